/*
 * Turns the start at login on and off by writing or deleting one desktop entry, whose mere
 * presence AutostartOn reports. WriteAutostart has the text built by AutostartEntry, which passes
 * the program and each argument through ExecArgument; an empty text means that no entry is
 * possible. Failures come back as translated messages, and an empty string means success.
 */
#include "Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// One argument of an Exec key: quoted when it holds a reserved character, with
// the quoting's own escapes; then the escapes of a string value (a backslash
// doubled) and the field codes' "%" doubled.
QString ExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    // An empty argument must be written as a pair of quotes, or it would vanish from the command
    // line.
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    QString text;
    for (QChar c : argument) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            text += u'\\';
        text += c;
    }
    if (quote)
        text = u'"' + text + u'"';
    // The quoting's backslashes are already in the text and are doubled here in turn: a$b becomes
    // "a\$b" above and "a\\$b" now. The order matters, as backslashes added after this step would
    // stay single.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("%%"));
    return text;
}

} // namespace

QString AutostartFilePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an empty one, as the path would otherwise depend
    // on the current folder.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/rivuka.desktop");
}

bool AutostartOn()
{
    return QFileInfo::exists(AutostartFilePath());
}

QString AutostartEntry(const QString& program, const QStringList& arguments)
{
    QStringList exec {ExecArgument(program)};
    for (const QString& argument : arguments)
        exec << ExecArgument(argument);
    for (const QString& part : exec) {
        if (part.contains(u'\n') || part.contains(u'\r'))
            return {};
    }
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Rivuka\n"
                          "Comment=メモ帳を常駐させる\n"
                          "Exec=%1\n"
                          "Icon=rivuka\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec.join(u' '));
}

QString WriteAutostart(const QString& program, const QStringList& arguments)
{
    const QString path = AutostartFilePath();
    const QString entry = AutostartEntry(program, arguments);
    const QString failure = QCoreApplication::translate("Autostart", "ログイン時の起動を %1 に設定できません").arg(path);
    if (entry.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return failure;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the old entry only in commit, so a failed
    // write leaves the old one in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return failure + QCoreApplication::translate("Autostart", "（%1）").arg(file.errorString());
    return {};
}

QString RemoveAutostart()
{
    const QString path = AutostartFilePath();
    // A file that is already gone counts as removed.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return QCoreApplication::translate("Autostart", "ログイン時の起動の設定 %1 を削除できません").arg(path);
    return {};
}
