/*
 * Carries a window command to the process that owns a data folder, over a Unix stream socket, and
 * turns the outcome into an exit code. RunOwnerCommand() finds the socket for the folder,
 * SendOwnerCommand() does one request and reply, and ParseOwnerCommand() is the reading
 * counterpart of OwnerCommandRequest().
 */
#include "OwnerCommand.h"

#include "DataFolder.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

QByteArray OwnerCommandRequest(TOwnerCommand command)
{
    switch (command) {
    case TOwnerCommand::Show:
        return QByteArrayLiteral("show\n");
    case TOwnerCommand::Hide:
        return QByteArrayLiteral("hide\n");
    case TOwnerCommand::Toggle:
        return QByteArrayLiteral("toggle\n");
    case TOwnerCommand::None:
        break;
    }
    return {};
}

std::optional<TOwnerCommand> ParseOwnerCommand(QByteArrayView request)
{
    // Trimming drops the newline that ends a request; the word must then match exactly, in lower
    // case.
    const QByteArrayView word = request.trimmed();
    if (word == "activate" || word == "show")
        return TOwnerCommand::Show;
    if (word == "hide")
        return TOwnerCommand::Hide;
    if (word == "toggle")
        return TOwnerCommand::Toggle;
    return std::nullopt;
}

TOwnerAnswer SendOwnerCommand(const QString& socketPath, TOwnerCommand command, int timeoutMs)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, since one byte must remain for the terminating
    // zero. The copy below does not write it; the zeroed address supplies it.
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return TOwnerAnswer::NoOwner; // an owner cannot listen there either
    std::memcpy(address.sun_path, path.constData(), path.size());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TOwnerAnswer::NoContact;
    // Splits milliseconds into seconds and microseconds: 2500 becomes 2 and 500000.
    const timeval timeout {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // errno is read before close(), which may overwrite it.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // No socket, or one left by a run that crashed: nobody listens.
        const bool nobody = errno == ENOENT || errno == ECONNREFUSED;
        ::close(fd);
        return nobody ? TOwnerAnswer::NoOwner : TOwnerAnswer::NoContact;
    }
    const QByteArray request = OwnerCommandRequest(command);
    // MSG_NOSIGNAL makes a connection closed by the other side a failed send, where SIGPIPE would
    // end the process.
    bool answered = ::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) == request.size();
    if (answered) {
        char reply[8];
        ssize_t got;
        do
            got = ::recv(fd, reply, sizeof reply, 0);
        while (got < 0 && errno == EINTR);
        // Any byte counts as an answer, whatever it says; 0 means the owner closed the connection
        // without replying.
        answered = got > 0;
    }
    ::close(fd);
    return answered ? TOwnerAnswer::Done : TOwnerAnswer::NoContact;
}

std::optional<int> RunOwnerCommand(TOwnerCommand command, const QString& optionDir)
{
    QCoreApplication::setApplicationName(QStringLiteral("Rivuka"));
    const QString folder = DataFolder(optionDir);
    switch (SendOwnerCommand(TSingleInstance::SocketPath(folder), command, TSingleInstance::ContactTimeoutMs)) {
    case TOwnerAnswer::Done:
        return 0;
    case TOwnerAnswer::NoOwner:
        // Nothing to hide; --show and --toggle start the program.
        if (command == TOwnerCommand::Hide)
            return 0;
        // An empty result tells the caller to start the program itself, unlike exit code 0, which
        // ends the run.
        return std::nullopt;
    case TOwnerAnswer::NoContact:
        break;
    }
    std::fprintf(stderr, "rivuka: the Rivuka running on %s does not answer.\n", qPrintable(folder));
    return 1;
}
