// The modal questions of the main window: the input box and the positioned
// warning with OK and Cancel.
//
// Each goes through a replaceable answerer so that tests can answer it; with no
// answerer installed the real modal dialog is shown.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// Gives the typed text on OK, nothing on Cancel.
using InputAnswerer = std::function<std::optional<QString>(
    const QString& caption, const QString& prompt, const QString& start)>;
// Gives true for OK.
using ConfirmAnswerer = std::function<bool(const QString& text, QPoint topLeft)>;

// The input box: the typed text on OK, the starting text on Cancel.
QString InputBox(QWidget* parent, const QString& caption, const QString& prompt, const QString& start);

// A warning with the buttons OK and Cancel whose top left corner stands at
// topLeft (screen coordinates); true when the user chose OK.
bool ConfirmWarning(QWidget* parent, const QString& text, QPoint topLeft);

InputAnswerer SetInputAnswerer(InputAnswerer answerer);
ConfirmAnswerer SetConfirmAnswerer(ConfirmAnswerer answerer);
