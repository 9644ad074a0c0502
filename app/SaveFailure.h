// What happens to the memos when the files cannot be written at the end of a run.
//
// A close by the user asks (TDialogs::AskAfterFailedSave, with SaveFailureQuestion):
// try again, keep the program open, or put the unsaved memos into the rescue folder
// and end. When no rescue folder takes them either, the user is asked again
// (TDialogs::AskAfterFailedRescue): try again or keep the program open. Where
// nobody can answer (a signal, the end of the session) the rescue is written first
// and the message says where (ShutdownFailureMessage).
#pragma once

#include <QString>

enum class TSaveFailureChoice {
    Retry,
    KeepOpen,
    RescueAndEnd,
};

// The question's text after a failed save.
QString SaveFailureQuestion(const QString& error);

// The message after a failed end: the error, and where the unsaved memos went
// (rescueFolder; lasting false: a runtime or temporary folder, which does not
// outlive the session or a reboot), or that they could not be put anywhere
// (rescueError). Both empty: nothing was unsaved.
QString ShutdownFailureMessage(
    const QString& error, const QString& rescueFolder, const QString& rescueError, bool lasting = true);
