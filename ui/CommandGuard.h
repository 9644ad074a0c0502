// Every user command runs inside RunGuarded: an error that the command raises
// (a file that cannot be written, text that is not UTF-8) ends that command and
// is shown in a message box with an OK button; the program goes on running.
//
// The message box goes through a replaceable reporter so that tests can read
// the message instead of facing a modal dialog.
#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

using ErrorReporter = std::function<void(QWidget* parent, const QString& message)>;

// Shows message in a modal error box with an OK button, or hands it to the
// reporter installed with SetErrorReporter.
void ShowErrorMessage(QWidget* parent, const QString& message);

// Installs a reporter in place of the message box; an empty one restores the box.
// Returns the reporter that was installed before.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

template<class Command> void RunGuarded(QWidget* parent, Command&& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        ShowErrorMessage(parent, QString::fromUtf8(error.what()));
    }
}
