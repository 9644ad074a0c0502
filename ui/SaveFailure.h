// What happens to the memos when the files cannot be written at the end of a run.
//
// A close by the user asks (AskAfterFailedSave): try again, keep the program open,
// or put the unsaved memos into the rescue folder and end. When no rescue folder
// takes them either, the user is asked again (AskAfterFailedRescue): try again or
// keep the program open. Where nobody can answer (a signal, the end of the
// session) the rescue is written first and the message says where
// (ShutdownFailureMessage).
#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class TSaveFailureChoice {
    Retry,
    KeepOpen,
    RescueAndEnd,
};

using SaveFailureAnswerer = std::function<TSaveFailureChoice(const QString& message)>;

// The question after a failed save at a close by the user; a dismissed box keeps
// the program open. Goes through the answerer when one is installed (tests).
TSaveFailureChoice AskAfterFailedSave(QWidget* parent, const QString& error);
SaveFailureAnswerer SetSaveFailureAnswerer(SaveFailureAnswerer answerer);

// The question when the chosen rescue found no place either (message: what
// ShutdownFailureMessage says): Retry or KeepOpen; a dismissed box keeps the
// program open. Goes through the same answerer, where any answer but Retry keeps
// the program open.
TSaveFailureChoice AskAfterFailedRescue(QWidget* parent, const QString& message);

// The message after a failed end: the error, and where the unsaved memos went
// (rescueFolder; lasting false: a runtime or temporary folder, which does not
// outlive the session or a reboot), or that they could not be put anywhere
// (rescueError). Both empty: nothing was unsaved.
QString ShutdownFailureMessage(
    const QString& error, const QString& rescueFolder, const QString& rescueError, bool lasting = true);
