/*
 * Supplies the candidate lists and tries them in order through a replaceable starter.
 * StartToolProgram wraps the caller's starter in one that notes each program found, and hands it
 * to StartFirstProgram, which does the lookup and the trying. What was noted then decides which of
 * two messages is given.
 */
#include "ExternalTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

const QStringList& CalculatorPrograms()
{
    static const QStringList programs {
        QStringLiteral("gnome-calculator"),
        QStringLiteral("kcalc"),
        QStringLiteral("mate-calc"),
        QStringLiteral("galculator"),
        QStringLiteral("qalculate-gtk"),
        QStringLiteral("xcalc"),
    };
    return programs;
}

const QStringList& TerminalPrograms()
{
    static const QStringList programs {
        QStringLiteral("x-terminal-emulator"),
        QStringLiteral("gnome-terminal"),
        QStringLiteral("konsole"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("qterminal"),
        QStringLiteral("xterm"),
    };
    return programs;
}

bool StartDetached(const QString& path)
{
    return QProcess::startDetached(path, {}, QDir::homePath());
}

QString StartToolProgram(
    const QString& what, const QStringList& programs, const ProgramStarter& start, const QStringList& folders)
{
    QStringList found;
    const ProgramStarter noteAndStart = [&](const QString& path) {
        // Noted before the start is tried, so a program that fails is still listed. If only xterm
        // exists and does not start, found holds "xterm" and the second message names it.
        found.push_back(QFileInfo(path).fileName());
        return start(path);
    };
    // A path means success here, while this function reports success with an empty string.
    if (!StartFirstProgram(programs, noteAndStart, folders).isEmpty())
        return {};
    if (found.isEmpty())
        return QCoreApplication::translate("ExternalTools", " %1が見つかりません (%2)").arg(what, programs.join(QStringLiteral(", ")));
    return QCoreApplication::translate("ExternalTools", " %1を起動できません (%2)").arg(what, found.join(QStringLiteral(", ")));
}

QString StartFirstProgram(
    const QStringList& programs, const ProgramStarter& start, const QStringList& folders)
{
    // One that is found but fails to start gives way to the next.
    for (const QString& program : programs) {
        const QString path = QStandardPaths::findExecutable(program, folders);
        // The && keeps start from being called with an empty path.
        if (!path.isEmpty() && start(path))
            return path;
    }
    return {};
}
