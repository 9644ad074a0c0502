// The command line: what each option gives, and the real program answering
// --help, --version and a wrong option without a display.
#include "CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TOutcome = TCommandLine::TOutcome;

// Each row is parsed inside the test process, so nothing is started here. The rows fall into three
// groups: options that let the program run, requests that print and end with 0, and wrong use that
// ends with 2.
TEST(CommandLine, OptionsAndTheirOutcome)
{
    struct TCase
    {
        const char* Name;
        QStringList Arguments; // after the program name
        TOutcome Outcome;
        int ExitCode;
        // Only the beginning of the output is compared, so a row can stop before text that
        // changes, such as the number after "rivuka ". An empty string matches any output, so the
        // Run rows check nothing about it.
        const char* OutputStart;
        // The folder comes back absolute and without a trailing slash: "/data/memos/" gives
        // "/data/memos". The rows that exit expect it empty, even "--data-dir /x --help", where a
        // folder was named before the help option.
        QString DataDir;
    };
    // A relative folder is resolved against the folder the test runs in, so the expected value is
    // built at run time: in /work, "memos" must give "/work/memos".
    const QString here = QDir::currentPath();
    const TCase cases[] = {
        {"nothing", {}, TOutcome::Run, 0, "", {}},
        {"help", {"--help"}, TOutcome::Exit, 0, "Usage: rivuka [options]\n", {}},
        {"short help", {"-h"}, TOutcome::Exit, 0, "Usage: rivuka [options]\n", {}},
        {"version", {"--version"}, TOutcome::Exit, 0, "rivuka ", {}},
        {"help before other options", {"--data-dir", "/x", "--help"}, TOutcome::Exit, 0, "Usage:", {}},
        {"data folder", {"--data-dir", "/data/memos/"}, TOutcome::Run, 0, "", "/data/memos"},
        {"data folder with =", {"--data-dir=/data/memos"}, TOutcome::Run, 0, "", "/data/memos"},
        {"relative data folder", {"--data-dir", "memos"}, TOutcome::Run, 0, "", here + "/memos"},
        {"Qt's own options pass", {"-platform", "offscreen", "-style", "fusion", "-reverse"}, TOutcome::Run,
            0, "", {}},
        {"unknown option", {"--frobnicate"}, TOutcome::Exit, 2, "rivuka: Unknown option 'frobnicate'.\nUsage:",
            {}},
        {"missing folder", {"--data-dir"}, TOutcome::Exit, 2, "rivuka: Missing value after '--data-dir'.\n", {}},
        {"empty folder", {"--data-dir", ""}, TOutcome::Exit, 2, "rivuka: --data-dir needs a folder.\n", {}},
        {"stray argument", {"memo.txt"}, TOutcome::Exit, 2, "rivuka: Unexpected argument 'memo.txt'.\n", {}},
        {"English", {"--lang", "en"}, TOutcome::Run, 0, "", {}},
        {"Japanese", {"--lang=ja"}, TOutcome::Run, 0, "", {}},
        {"a language without a catalogue", {"--lang", "fr"}, TOutcome::Exit, 2,
            "rivuka: --lang takes one of: ja, en.\n", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The parser expects the program name as the first element, as in argv. The messages still
        // begin with plain "rivuka: ", not with this path.
        const TCommandLine line = ParseCommandLine(QStringList{"/usr/bin/rivuka"} + c.Arguments);
        EXPECT_EQ(line.Outcome, c.Outcome);
        EXPECT_EQ(line.ExitCode, c.ExitCode);
        const QString start = QString::fromUtf8(c.OutputStart);
        // left() returns the whole text when the output is shorter than the expected start, so an
        // output that is too short fails the comparison instead of being read past its end.
        EXPECT_EQ(line.Output.left(start.size()), start) << line.Output.toStdString();
        EXPECT_EQ(line.DataDir, c.DataDir);
    }
}

TEST(CommandLine, CommandsForTheRunningProgram)
{
    struct TCase
    {
        QStringList Arguments;
        // Compared for accepted rows only; in the refused rows None merely fills the place.
        TOwnerCommand Command;
        bool Hidden;
        const char* Refusal; // the start of the message; nullptr: accepted
    };
    // The single-dash "-toggle" must mean the same as "--toggle", and a command may stand beside
    // --data-dir. Two commands together, or a command with --hidden, are refused.
    const TCase cases[] = {
        {{"--show"}, TOwnerCommand::Show, false, nullptr},
        {{"--hide"}, TOwnerCommand::Hide, false, nullptr},
        {{"--toggle", "--data-dir", "/m"}, TOwnerCommand::Toggle, false, nullptr},
        {{"-toggle"}, TOwnerCommand::Toggle, false, nullptr},
        {{"--hidden"}, TOwnerCommand::None, true, nullptr},
        {{"--show", "--hide"}, TOwnerCommand::None, false, "rivuka: Only one of --find, --show, --hide"},
        {{"--toggle", "--find", "x"}, TOwnerCommand::None, false, "rivuka: Only one of --find, --show, --hide"},
        {{"--hidden", "--toggle"}, TOwnerCommand::None, false, "rivuka: --hidden starts the program"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const TCommandLine line = ParseCommandLine(QStringList {"rivuka"} + c.Arguments);
        if (c.Refusal != nullptr) {
            EXPECT_EQ(line.Outcome, TOutcome::Exit);
            EXPECT_EQ(line.ExitCode, 2);
            EXPECT_TRUE(line.Output.startsWith(QString::fromUtf8(c.Refusal))) << line.Output.toStdString();
            continue;
        }
        EXPECT_EQ(line.Outcome, TOutcome::Run);
        EXPECT_EQ(line.Command, c.Command);
        EXPECT_EQ(line.Hidden, c.Hidden);
    }
}

TEST(CommandLine, HelpNamesEveryOptionOfRivukaAndNoneOfQt)
{
    const QString help = ParseCommandLine({"rivuka", "--help"}).Output;
    for (const char* option : {"--help", "--version", "--data-dir <DIR>", "--find <TEXT>", "--show", "--hide",
             "--toggle", "--hidden", "--show-secrets", "--lang <LANG>"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
    // Qt's options are accepted, as the "-platform" row of the first test shows, but the help does
    // not list them.
    EXPECT_FALSE(help.contains(QStringLiteral("platform")));

    // A description runs on to the width the lines are wrapped at: a line that the
    // next one continues is no short one.
    const QStringList lines = help.section(QStringLiteral("Options:\n"), 1).split(QLatin1Char('\n'));
    // Each line is judged together with the one after it, so the loop stops before the last line
    // to keep i + 1 in range.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // Five leading spaces mark a continuation, so the lines that name an option must be
        // indented less than that. A line of 45 characters followed by such a line fails, because
        // its text was broken too early.
        const bool continued = lines[i + 1].startsWith(QStringLiteral("     "));
        if (continued) {
            EXPECT_GE(lines[i].size(), 60) << lines[i].toStdString() << "\n" << lines[i + 1].toStdString();
        }
    }
}

// The program's own words spell "folder" one way in its messages, the guide, the
// man page and the README.
TEST(CommandLine, TheProgramsWordsSpellFolderOneWay)
{
    const QDir root(QStringLiteral(RIVUKA_TEST_DATA "/../.."));
    QStringList files {QStringLiteral("docs/guide.html"), QStringLiteral("data/rivuka.1"), QStringLiteral("README.md")};
    for (const char* folder : {"ui", "edit", "store", "codec"}) {
        // entryList looks at the folder itself and not at its subfolders.
        for (const QString& name : QDir(root.filePath(QString::fromLatin1(folder))).entryList({"*.cpp", "*.h"}))
            files << QString::fromLatin1(folder) + QLatin1Char('/') + name;
    }
    // Three names are listed by hand, so this asks for at least 18 source files. Without it,
    // folder listings that came back empty would let the test pass on those three alone.
    ASSERT_GT(files.size(), 20);
    for (const QString& name : files) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Only the spelling with the long-vowel mark at the end is rejected; the shorter one does
        // not contain it. The literal here does not trip the test, since tests/ui is not among the
        // folders read.
        EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8("フォルダー"))) << name.toStdString();
    }
}

struct TRun
{
    // -1 stands for a program that crashed, which differs from the codes 0 and 2 that the tests
    // expect.
    int ExitCode;
    QString Stdout;
    QString Stderr;
};

// The installed program's way: no display at all, and the X11 platform asked for,
// so anything that opened a window would fail.
TRun RunWithoutDisplay(const QStringList& arguments)
{
    // A copy of the test's own environment: the changes below reach only the started program,
    // while variables a test sets beforehand are passed on to it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Replaces an inherited value. With a platform that needs no display, such as offscreen, a
    // window could open unnoticed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RIVUKA_EXE), arguments);
    // An ASSERT cannot be used here because it returns without a value, and this function has to
    // return a TRun.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAllStandardOutput()),
        QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, ProgramAnswersWithoutADisplay)
{
    const TRun help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Stdout.startsWith(QStringLiteral("Usage: rivuka [options]\n"))) << help.Stdout.toStdString();
    EXPECT_EQ(help.Stderr, QString());

    const TRun version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Stdout, QStringLiteral("rivuka " RIVUKA_VERSION_TEXT "\n"));

    // The folder is named beside the wrong option so that the last check can show the program
    // ended without creating it.
    const TRun wrong = RunWithoutDisplay({"--frobnicate", "--data-dir", "/nonexistent/never-made"});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_EQ(wrong.Stdout, QString());
    const QStringList lines = wrong.Stderr.split(QLatin1Char('\n'));
    // Both lines are indexed below, so the test has to stop here if the output has fewer.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("rivuka: Unknown option 'frobnicate'."));
    EXPECT_EQ(lines[1], QStringLiteral("Usage: rivuka [options]"));
    EXPECT_FALSE(QDir(QStringLiteral("/nonexistent/never-made")).exists());
}

TEST(CommandLine, HideWithNoRivukaRunningEndsAtOnceAndStartsNothing)
{
    QTemporaryDir folder;
    QTemporaryDir runtime;
    // Set before the start because RunWithoutDisplay copies the environment at that moment. The
    // fresh folder also keeps a Rivuka already running for this user out of the test.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const TRun hide = RunWithoutDisplay({"--hide", "--data-dir", folder.path()});
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(hide.ExitCode, 0);
    // Joining both streams checks in one step that neither got any text.
    EXPECT_EQ(hide.Stdout + hide.Stderr, QString());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(QDir(runtime.path()).isEmpty());
}

} // namespace
