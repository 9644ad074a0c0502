// The start at login: ~/.config/autostart/rivuka.desktop (under $XDG_CONFIG_HOME
// when it is set), the file every freedesktop.org desktop starts its programs
// from. Whether it exists is the setting; it is the machine's, not the data
// folder's, so it is not kept in Rivuka.ini.
#pragma once

#include <QString>
#include <QStringList>

QString AutostartFilePath();

bool AutostartOn();

// The desktop entry that starts program with arguments. The arguments are quoted
// for the entry's Exec key, so a path with blanks, quotes or dollars stays one
// argument. Empty when an argument holds a line break (no entry can hold it).
QString AutostartEntry(const QString& program, const QStringList& arguments);

// Writes the entry (crash-safely) or removes the file. The message for the user
// when the file cannot be written or removed; empty on success.
QString WriteAutostart(const QString& program, const QStringList& arguments);
QString RemoveAutostart();
