// The calculator and the terminal of the tool menu: the first of a short list of
// common Linux programs that is found on PATH and starts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The calculators tried, in this order.
const QStringList& CalculatorPrograms();
// The terminal emulators tried, in this order; the Debian alternative first, so the
// user's own choice wins.
const QStringList& TerminalPrograms();

// Starts the program at path detached, with no arguments and no shell, in the
// user's home folder; true when it started.
bool StartDetached(const QString& path);

using ProgramStarter = std::function<bool(const QString& path)>;

// Hands each of programs that is an executable in folders (the PATH folders when
// folders is empty) to start, in order, until one starts. Gives the path of the
// one that started, empty when none did.
QString StartFirstProgram(const QStringList& programs, const ProgramStarter& start = StartDetached,
    const QStringList& folders = {});

// StartFirstProgram for a tool of the menu, named what ("電卓"): empty when one
// started, else the status bar's message naming the programs looked for (none
// found) or the ones found (none started), so that a missing program is not taken
// for a broken menu.
QString StartToolProgram(const QString& what, const QStringList& programs,
    const ProgramStarter& start = StartDetached, const QStringList& folders = {});
