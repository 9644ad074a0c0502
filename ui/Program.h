// The program: the data folder, one owner per folder, the three windows, the
// event loop and the normal shutdown (also on SIGTERM, SIGINT, SIGHUP and at
// the end of the desktop session).
#pragma once

#include "CommandLine.h"
#include "Dialogs.h"

class QApplication;

// Runs Rivuka in app with the options of line; the exit code of the program. Every
// window asks and tells through dialogs (tests hand their own).
int RunRivuka(QApplication& app, const TCommandLine& line = {}, TDialogs& dialogs = BoxDialogs());
