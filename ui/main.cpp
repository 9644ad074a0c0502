#include "FindCommand.h"
#include "Program.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    if (IsFindCommand(argc, argv)) {
        QCoreApplication app(argc, argv); // no display
        return RunFindCommand();
    }
    QApplication app(argc, argv);
    return RunRivuka(app);
}
