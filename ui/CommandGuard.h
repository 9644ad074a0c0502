// Every user command runs inside RunGuarded: an error that the command raises
// (a file that cannot be written, text that is not UTF-8) ends that command and
// is shown in a message box with an OK button, through the dialogs the window was
// handed; the program goes on running.
#pragma once

#include "Dialogs.h"
#include "ErrorText.h"

#include <exception>

template<class Command> void RunGuarded(TDialogs& dialogs, QWidget* parent, Command&& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        dialogs.ShowError(parent, ErrorText(error));
    }
}
