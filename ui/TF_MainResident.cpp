// The window's part in being hidden and shown from anywhere: the save before a
// hide, the page titles for the tray menu, the settings item.
#include "Dialogs.h"
#include "ErrorText.h"
#include "TF_Main.h"

#include <QTabBar>

bool TF_Main::SaveBeforeHide()
{
    // Nothing was shown, so nothing can have changed; a read-only folder is never written.
    if (FirstShow || !TheSession || TheSession->ReadOnly())
        return true;
    try {
        MM_SaveClick(this);
        return true;
    } catch (const std::exception& error) {
        Dialogs.ShowError(this, ErrorText(error));
        return false;
    }
}

QString TF_Main::PageTitle(int page) const
{
    return TabControl1->tabText(page);
}

void TF_Main::MM_ResidentClick(QObject*)
{
    emit ResidentSettingsAsked();
}
