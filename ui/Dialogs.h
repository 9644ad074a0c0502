// The modal questions and messages of the windows, as one interface handed to each
// window: the program hands the real one (BoxDialogs, boxes on the screen); a test
// hands its own, which records the question and gives the answer.
//
// parent is the window a box belongs to (nullptr before there is one).
#pragma once

#include "SaveFailure.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class TDialogs
{
public:
    virtual ~TDialogs() = default;

    // An error in a modal box with an OK button.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // A notice that does not wait for the user; with no window on show it goes to stderr.
    virtual void ShowNotice(QWidget* parent, const QString& text) = 0;
    // The input box: the typed text on OK, nothing on Cancel.
    virtual std::optional<QString> Input(
        QWidget* parent, const QString& caption, const QString& prompt, const QString& start)
        = 0;
    // A warning with the buttons OK and Cancel whose top left corner stands at
    // topLeft (screen coordinates); true when the user chose OK.
    virtual bool Confirm(QWidget* parent, const QString& text, QPoint topLeft) = 0;
    // The question after a failed save at a close by the user (message: the error
    // and what it means for the memos); a dismissed box keeps the program open.
    virtual TSaveFailureChoice AskAfterFailedSave(QWidget* parent, const QString& message) = 0;
    // The question when the rescue chosen after it found no place either (message:
    // what the memos could not be put anywhere): Retry or KeepOpen; a dismissed box
    // keeps the program open.
    virtual TSaveFailureChoice AskAfterFailedRescue(QWidget* parent, const QString& message) = 0;
    // The earlier version of a page to restore: an index into items (newest
    // first), nothing when cancelled.
    virtual std::optional<int> ChooseVersion(QWidget* parent, const QStringList& items) = 0;
    // The passphrase of sealed memos, typed unseen: the text on OK, nothing on Cancel.
    virtual std::optional<QString> AskPassphrase(QWidget* parent, const QString& caption, const QString& prompt) = 0;
};

// The boxes on the screen; one for the whole program.
TDialogs& BoxDialogs();

// The input box as the commands use it: the starting text on Cancel.
QString InputBox(TDialogs& dialogs, QWidget* parent, const QString& caption, const QString& prompt,
    const QString& start);
