/*
 * Turns the program's arguments into a TCommandLine and prints the text of one that ends the
 * program at once. CommandLineArguments decodes argv, then ParseCommandLine checks the options in
 * a fixed order; the first problem, or a request for help or the version, returns early through
 * Exit with a code and a text. PrintCommandLineOutput sends such a text to the stream that fits
 * the code. Otherwise the returned line carries the folder, search, command, language and hidden
 * flag for the caller to act on.
 */
#include "CommandLine.h"

#include "BuildInfo.h"
#include "InterfaceLanguage.h"

#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <utility>

namespace {

// Options that QGuiApplication, QApplication or the platform plugins take out of
// argv themselves. They are known here only so that they are not refused; their
// values are left alone.
void AddQtOptions(QCommandLineParser& parser)
{
    // These must be declared as taking a value: in "-platform offscreen" the parser would
    // otherwise see offscreen as a positional argument, which ParseCommandLine refuses.
    static const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
        "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
        "title", "icon", "name", "visual", "style", "stylesheet"};
    static const char* const flags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The help text with the program's own name in its usage line (the parser would
// put the name of whatever executable runs it there).
QString HelpText(const QCommandLineParser& parser)
{
    const QString text = parser.helpText();
    // Everything from the first line break on is kept, so only the parser's usage line is
    // replaced.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: rivuka [options]") + text.mid(lineEnd);
}

// "ja, en".
QString LanguageList()
{
    QStringList names;
    // The length is passed along because a string_view need not end in a null character.
    for (std::string_view language : InterfaceLanguages())
        names << QString::fromLatin1(language.data(), qsizetype(language.size()));
    return names.join(QStringLiteral(", "));
}

TCommandLine Exit(int code, const QString& output)
{
    TCommandLine line;
    line.Outcome = TCommandLine::TOutcome::Exit;
    line.ExitCode = code;
    line.Output = output;
    return line;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // One dash or two alike, as Qt's own options are written with one (-platform).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Rivuka, a memo pad of 170 short memos in 10 tabbed pages. Without options it opens\n"
        "the main window on the data folder."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
        QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Shows the version and ends."));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Keeps the memos in DIR (wins over RIVUKA_DATA_DIR)."), QStringLiteral("DIR"));
    const QCommandLineOption find(QStringLiteral("find"),
        QStringLiteral("Prints every hit of TEXT in the memos (page, slot, line, text) and ends; "
                       "needs no display. Exit code 0: found, 1: not found, 2: error."),
        QStringLiteral("TEXT"));
    const QCommandLineOption showSecrets(QStringLiteral("show-secrets"),
        QStringLiteral("With --find: prints the lines of secret memos in clear (by default every "
                       "line but a secret memo's first is masked)."));
    const QCommandLineOption show(QStringLiteral("show"),
        QStringLiteral("Brings the window of the Rivuka running on the data folder forward; "
                       "starts Rivuka when none runs. Needs no display when one runs."));
    const QCommandLineOption hide(QStringLiteral("hide"),
        QStringLiteral("Hides the window of the Rivuka running on the data folder; does "
                       "nothing when none runs. Needs no display."));
    const QCommandLineOption toggle(QStringLiteral("toggle"),
        QStringLiteral("Hides the window of the running Rivuka when it is in front, else "
                       "brings it forward; starts Rivuka when none runs. A command for a "
                       "desktop key binding."));
    const QCommandLineOption hidden(QStringLiteral("hidden"),
        QStringLiteral("Starts without showing the window (with the tray icon, at login)."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(dataDir);
    parser.addOption(find);
    parser.addOption(showSecrets);
    parser.addOption(show);
    parser.addOption(hide);
    parser.addOption(toggle);
    const QCommandLineOption lang(QStringLiteral("lang"),
        QStringLiteral("Shows the interface in LANG (ja: Japanese, en: English) from now on."),
        QStringLiteral("LANG"));
    parser.addOption(hidden);
    parser.addOption(lang);
    AddQtOptions(parser);

    // Refusals end with code 2 and the full help. Both texts go into one arg call, since with two
    // chained calls a %2 typed by the user and quoted in error would be replaced by the help.
    const auto refuse = [&parser](const QString& error) {
        return Exit(2, QStringLiteral("rivuka: %1\n%2").arg(error, HelpText(parser)));
    };
    // parse, unlike process, neither prints nor exits, so errors, help and version are all left to
    // the code below.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    // Help and version come after the syntax checks but before the options are checked against
    // each other: "--help --show --hide" shows the help, while "--help extra" is refused.
    if (parser.isSet(help))
        return Exit(0, HelpText(parser));
    if (parser.isSet(version))
        return Exit(0, QStringLiteral("rivuka %1\n").arg(QStringLiteral(RIVUKA_VERSION)));

    TCommandLine line;
    if (parser.isSet(dataDir)) {
        const QString folder = parser.value(dataDir);
        if (folder.isEmpty())
            return refuse(QStringLiteral("--data-dir needs a folder."));
        // A relative folder is resolved here against the current one: ../memos given in /home/a/b
        // becomes /home/a/memos, whatever the current folder is later.
        line.DataDir = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    }
    if (parser.isSet(find)) {
        line.Find = true;
        line.FindText = parser.value(find);
        // An empty text can arrive from --find "" and is refused, so a returned line with Find set
        // has something to look for.
        if (line.FindText.isEmpty())
            return refuse(QStringLiteral("--find needs a text to find."));
    }
    if (parser.isSet(showSecrets)) {
        if (!line.Find)
            return refuse(QStringLiteral("--show-secrets goes with --find."));
        line.ShowSecrets = true;
    }
    const std::pair<const QCommandLineOption*, TOwnerCommand> commands[] = {
        {&show, TOwnerCommand::Show}, {&hide, TOwnerCommand::Hide}, {&toggle, TOwnerCommand::Toggle}};
    // Counts the commands that exclude each other, with --find as one of them. "--find x --show"
    // makes 2 and is refused below; --show given twice is still one set option and counts 1.
    int given = line.Find ? 1 : 0;
    for (const auto& [option, command] : commands) {
        if (parser.isSet(*option)) {
            line.Command = command;
            ++given;
        }
    }
    if (given > 1)
        return refuse(QStringLiteral("Only one of --find, --show, --hide and --toggle can be given."));
    if (parser.isSet(lang)) {
        line.Language = parser.value(lang);
        if (!IsInterfaceLanguage(line.Language.toStdString()))
            return refuse(QStringLiteral("--lang takes one of: %1.").arg(LanguageList()));
    }
    line.Hidden = parser.isSet(hidden);
    // At this point given is 0 or 1. --data-dir and --lang are not counted, so --hidden may go
    // with them.
    if (line.Hidden && given > 0)
        return refuse(QStringLiteral("--hidden starts the program; it goes with no other command."));
    return line;
}

QStringList CommandLineArguments(int argc, char* argv[])
{
    // argv[0] is kept, because QCommandLineParser::parse takes the first entry as the program's
    // name and skips it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void PrintCommandLineOutput(const TCommandLine& line)
{
    // Help and version go to stdout, where they can be piped; refusals, with their non-zero code,
    // go to stderr.
    std::FILE* stream = line.ExitCode == 0 ? stdout : stderr;
    std::fputs(line.Output.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
