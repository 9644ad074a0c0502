#include "SingleInstance.h"

#include "OwnerCommand.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <poll.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr char ActivateMessage[] = "activate\n";
constexpr char AnswerMessage[] = "ok\n";
// How long the answering thread waits for a caller's request.
constexpr int RequestTimeoutMs = 2000;

timeval TimeoutOf(int milliseconds)
{
    return timeval {milliseconds / 1000, (milliseconds % 1000) * 1000};
}

// The address of a socket file; false when the path does not fit in one.
bool ToAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return true;
}

// Whether fd is still the file that path names.
bool IsStillNamed(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Whether a file can be made in folder: a folder on a read-only file system (or one
// the user may not write) cannot take one, root or not.
bool TakesNewFiles(const QString& folder)
{
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".Rivuka-write-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return !(errno == EROFS || errno == EACCES || errno == EPERM);
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

// Only a process of our own user may call the window forward.
bool PeerIsThisUser(int connection)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}
} // namespace

TSingleInstance::TSingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , Folder(dataFolder)
{
}

TSingleInstance::~TSingleInstance()
{
    if (Answerer.joinable()) {
        const char stop = 's';
        (void)!::write(StopPipe[1], &stop, 1);
        Answerer.join();
    }
    for (int fd : StopPipe) {
        if (fd >= 0)
            ::close(fd);
    }
    if (ServerFd >= 0) {
        ::close(ServerFd);
        ::unlink(ServerPath.constData());
    }
    ReleaseLock();
}

void TSingleInstance::ReleaseLock()
{
    if (LockFd >= 0) {
        // Removed while still locked: a start that opened it meanwhile finds its
        // lock on a file without a name and tries again (see Acquire).
        ::unlink(LockFile.constData());
        ::close(LockFd);
        LockFd = -1;
    }
}

QString TSingleInstance::LockPath(const QString& dataFolder)
{
    return SocketPath(dataFolder) + QStringLiteral(".lock");
}

QString TSingleInstance::SocketPath(const QString& dataFolder)
{
    QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(dataFolder).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("Rivuka-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(16))));
}

TSingleInstance::TResult TSingleInstance::Acquire()
{
    if (!QFileInfo(Folder).isDir())
        return TResult::Failed;
    // Nothing can be written there, so no writer can own it either.
    if (!TakesNewFiles(Folder))
        return TResult::ReadOnly;
    LockFile = QFile::encodeName(LockPath(Folder));
    for (;;) {
        const int fd = ::open(LockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return TResult::Failed;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool heldByAnother = errno == EWOULDBLOCK;
            ::close(fd);
            if (!heldByAnother)
                return TResult::Failed;
            switch (AskOwnerToActivate()) {
            case TContact::Answered:
                return TResult::OtherRunning;
            case TContact::NoAnswer:
                return TResult::NoContact;
            case TContact::OwnerEnded:
                continue; // the folder may be ours now
            }
        }
        if (IsStillNamed(fd, LockFile)) {
            LockFd = fd;
            if (OlderOwnerHoldsTheFolder()) {
                ReleaseLock();
                return AskOwnerToActivate() == TContact::Answered ? TResult::OtherRunning : TResult::NoContact;
            }
            StartServer();
            return TResult::Owner;
        }
        // The owner that just ended removed the file we locked; lock the new one.
        ::close(fd);
    }
}

bool TSingleInstance::OlderOwnerHoldsTheFolder()
{
    const QByteArray old = QFile::encodeName(QDir(Folder).filePath(OldLockFileName()));
    const int fd = ::open(old.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return true; // an older Rivuka runs on this folder: it answers on the same socket
    }
    // Left by an older version (or brought by a sync engine): ours to remove.
    ::unlink(old.constData());
    ::close(fd);
    return false;
}


bool TSingleInstance::LockIsHeld() const
{
    const int fd = ::open(LockFile.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // lets go of a lock taken just now
    return held;
}

TSingleInstance::TContact TSingleInstance::AskOwnerToActivate()
{
    sockaddr_un address;
    if (!ToAddress(QFile::encodeName(SocketPath(Folder)), address))
        return TContact::NoAnswer;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TContact::NoAnswer;
    const timeval timeout = TimeoutOf(ContactTimeoutMs);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // An owner that has taken the lock but is still starting has no socket yet (or
    // one left by a crashed run that nobody listens on): it is waited for, up to the
    // same limit, as long as it holds the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ContactTimeoutMs);
    bool connected = false;
    while (!(connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)) {
        const bool notListening = errno == ENOENT || errno == ECONNREFUSED;
        if (!notListening || std::chrono::steady_clock::now() >= deadline)
            break;
        if (!LockIsHeld()) {
            ::close(fd);
            return TContact::OwnerEnded;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ContactRetryMs));
    }
    const std::size_t length = sizeof ActivateMessage - 1;
    bool answered = connected && ::send(fd, ActivateMessage, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
    if (answered) {
        // The owner's answer; an owner that closes without one has read the request too.
        char reply[8];
        ssize_t got;
        do
            got = ::recv(fd, reply, sizeof reply, 0);
        while (got < 0 && errno == EINTR);
        answered = got >= 0;
    }
    ::close(fd);
    return answered ? TContact::Answered : TContact::NoAnswer;
}

void TSingleInstance::StartServer()
{
    const QByteArray path = QFile::encodeName(SocketPath(Folder));
    sockaddr_un address;
    if (!ToAddress(path, address))
        return; // the window cannot be brought forward, but the folder is still ours
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // We hold the lock, so a socket of that name is left over from a crashed run.
    ::unlink(path.constData());
    // Many starts at once (a desktop that opens the program for each of several
    // files) must all find room in the queue.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0 || ::pipe2(StopPipe, O_CLOEXEC) != 0) {
        ::close(fd);
        return;
    }
    ::chmod(path.constData(), S_IRUSR | S_IWUSR);
    ServerFd = fd;
    ServerPath = path;
    Answerer = std::thread([this] { Serve(); });
}

void TSingleInstance::Serve()
{
    for (;;) {
        pollfd watched[2] = {{ServerFd, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0)
            return;
        const int connection = ::accept4(ServerFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        if (PeerIsThisUser(connection))
            Answer(connection);
        ::close(connection);
    }
}

void TSingleInstance::Answer(int connection)
{
    // A caller that sends nothing cannot hold the thread for long.
    const timeval timeout = TimeoutOf(RequestTimeoutMs);
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    char bytes[64];
    ssize_t got;
    do
        got = ::recv(connection, bytes, sizeof bytes, 0);
    while (got < 0 && errno == EINTR);
    const std::optional<TOwnerCommand> command
        = got > 0 ? ParseOwnerCommand(QByteArrayView(bytes, got)) : std::nullopt;
    if (!command)
        return;
    ::send(connection, AnswerMessage, sizeof AnswerMessage - 1, MSG_NOSIGNAL);
    // The window changes on its own thread, when its event loop next runs.
    QMetaObject::invokeMethod(
        this,
        [this, command] {
            if (*command == TOwnerCommand::Hide)
                emit HideRequested();
            else if (*command == TOwnerCommand::Toggle)
                emit ToggleRequested();
            else
                emit ActivationRequested();
        },
        Qt::QueuedConnection);
}
