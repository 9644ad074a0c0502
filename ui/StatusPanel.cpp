#include "StatusPanel.h"

#include <QAccessible>

TStatusPanel::TStatusPanel(TOwner owner, int index, QWidget* parent)
    : QLabel(parent)
    , Owner(owner)
    , Index(index)
{
}

bool TStatusPanel::IsMessageLine() const
{
    return Index == (Owner == TOwner::Main ? 3 : 2);
}

void ShowStatusText(QLabel* panel, const QString& text)
{
    auto* status = qobject_cast<TStatusPanel*>(panel);
    if (status != nullptr)
        status->Spoken.clear();
    panel->setText(text); // a changed text tells the screen reader the new name
    if (status == nullptr || !status->IsMessageLine() || text.trimmed().isEmpty())
        return;
    // A notification that shows is spoken (Orca reads a status bar's notifications
    // this way); the panel never hides, so each message shows it anew.
    QAccessibleEvent shown(panel, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void ShowStatusTextQuietly(QLabel* panel, const QString& text, const QString& spoken)
{
    if (auto* status = qobject_cast<TStatusPanel*>(panel))
        status->Spoken = spoken;
    panel->setText(text);
}
