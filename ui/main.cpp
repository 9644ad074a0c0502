#include "CommandLine.h"
#include "Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The command line first: --help, --version and a wrong option need no display.
    const TCommandLine line = ParseCommandLine(CommandLineArguments(argc, argv));
    if (line.Outcome == TCommandLine::TOutcome::Exit) {
        PrintCommandLineOutput(line);
        return line.ExitCode;
    }
    // Modes that print and end without a window go here, before the QApplication.

    QApplication app(argc, argv);
    return RunRivuka(app, line);
}
