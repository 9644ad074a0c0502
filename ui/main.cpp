#include "CommandLine.h"
#include "FindCommand.h"
#include "OwnerCommand.h"
#include "Program.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The command line first: --help, --version and a wrong option need no display.
    const TCommandLine line = ParseCommandLine(CommandLineArguments(argc, argv));
    if (line.Outcome == TCommandLine::TOutcome::Exit) {
        PrintCommandLineOutput(line);
        return line.ExitCode;
    }
    // Modes that print and end without a window.
    if (line.Find) {
        QCoreApplication app(argc, argv); // no display
        return RunFindCommand(line.FindText, line.DataDir, line.ShowSecrets, line.Language);
    }

    // A command for the running program: answered without a display. With no
    // program running, --show and --toggle go on to start it.
    if (line.Command != TOwnerCommand::None) {
        std::optional<int> code;
        {
            QCoreApplication app(argc, argv); // no display
            code = RunOwnerCommand(line.Command, line.DataDir);
        }
        if (code)
            return *code;
    }

    QApplication app(argc, argv);
    return RunRivuka(app, line);
}
