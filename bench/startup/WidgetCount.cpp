// Prints how many widgets Rivuka's main window holds once shown (its descendants,
// menus included), so the bare comparison window can be given the same number.
// Runs on the offscreen platform in a throw-away data folder.
#include "Dialogs.h"
#include "TF_Main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    TF_Main window(folder.path().toStdString(), BoxDialogs());
    window.show();
    QApplication::processEvents();
    std::printf("%lld\n", static_cast<long long>(window.findChildren<QWidget*>().size()));
    return 0;
}
