// SIGTERM, SIGINT and SIGHUP end Rivuka the normal way (commit, save,
// settings) instead of killing it: the signal handler only writes a byte to a
// pipe, and the event loop runs onSignal when it reads it.
#pragma once

#include <functional>

class QObject;

// Installs the handlers once; onSignal runs on the event loop's thread for every
// signal that arrives. The notifier is a child of parent.
void InstallShutdownSignals(QObject* parent, std::function<void()> onSignal);
