// The command line, read before anything needs a display: the options of Rivuka
// itself, and the standard options of Qt (-platform, -style, -display, ...), which
// are accepted here and left to the QApplication.
//
// To add an option: one QCommandLineOption in CommandLine.cpp, one field here for
// its value, and where it acts (main.cpp for a mode that runs without a window and
// ends, RunRivuka for one that changes how the windows start).
#pragma once

#include "OwnerCommand.h"

#include <QString>
#include <QStringList>

struct TCommandLine
{
    // Run: start the program with the fields below. Exit: print Output (to stdout
    // when ExitCode is 0, else to stderr) and end with ExitCode, before any window.
    enum class TOutcome
    {
        Run,
        Exit,
    };
    TOutcome Outcome = TOutcome::Run;
    int ExitCode = 0;
    QString Output;

    // --data-dir: the data folder as given, made absolute; empty when not given.
    QString DataDir;

    // --find TEXT: print the hits of FindText and end (FindCommand.h).
    bool Find = false;
    QString FindText;
    // --show-secrets: --find prints the lines of secret memos in clear.
    bool ShowSecrets = false;

    // --show, --hide, --toggle: a command for the Rivuka that owns the data folder
    // (OwnerCommand.h).
    TOwnerCommand Command = TOwnerCommand::None;

    // --hidden: the program starts without showing its window.
    bool Hidden = false;

    // --lang ja|en: the interface's language, kept for the next starts; empty when
    // not given (InterfaceLanguage.h).
    QString Language;
};

// arguments: the program's argv as text, the program name first.
TCommandLine ParseCommandLine(const QStringList& arguments);

// argv as text, without needing a QCoreApplication.
QStringList CommandLineArguments(int argc, char* argv[]);

// Prints line.Output where it belongs.
void PrintCommandLineOutput(const TCommandLine& line);
