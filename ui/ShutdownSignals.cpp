/*
 * Turns SIGTERM, SIGINT and SIGHUP into an ordinary call from the event loop: the handler writes
 * one byte to a socket pair, and a notifier on the other end runs onSignal.
 */
#include "ShutdownSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int SignalFds[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    // Nothing else is async-signal-safe enough to do here.
    [[maybe_unused]] const ssize_t written = ::write(SignalFds[1], &byte, 1);
}
} // namespace

void InstallShutdownSignals(QObject* parent, std::function<void()> onSignal)
{
    // The pair is made once and reused by later calls. If it cannot be made, no handler is
    // installed and the signals keep their previous effect.
    if (SignalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalFds) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalFds[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [onSignal = std::move(onSignal)] {
        char bytes[16];
        // Takes up to 16 waiting bytes at once, so signals in quick succession may lead to a
        // single call.
        [[maybe_unused]] const ssize_t got = ::read(SignalFds[0], bytes, sizeof bytes);
        onSignal();
    });
    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that support it resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
