// Conflict copies that came into the data folder while Rivuka was not running on
// this machine: a sync engine's (name.sync-conflict-<date>-<time>-<device>.ini)
// or Rivuka's own from the end of the last run, which nobody may have read.
//
// The time of the last start is kept per data folder in the user's state folder
// ($XDG_STATE_HOME/Rivuka/starts, else ~/.local/state/Rivuka/starts), as the
// time of a small empty file: the data folder may be synced to other machines,
// each with starts of its own.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// When Rivuka last started on dataFolder here (invalid: never, as far as is
// known); this start takes its place.
QDateTime TakeLastStart(const QString& dataFolder);

// The file names of the conflict copies in dataFolder changed after since, oldest
// first.
QStringList ConflictCopiesSince(const QString& dataFolder, const QDateTime& since);
