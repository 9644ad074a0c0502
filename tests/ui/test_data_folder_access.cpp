// Who may use a data folder: a second start while the running Rivuka is busy still
// gets its answer, and a folder that cannot be written is opened for reading.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TResult = TSingleInstance::TResult;

// The owner's window is busy (a download, a modal box, a slow start): its event loop
// does not run while twenty second starts call at once. Each one is answered, and
// the window comes forward once the loop runs again.
TEST(SecondStart, ABusyOwnerAnswersEveryCall)
{
    QTemporaryDir folder;
    TSingleInstance owner(folder.path());
    ASSERT_EQ(owner.Acquire(), TResult::Owner);
    QSignalSpy activations(&owner, &TSingleInstance::ActivationRequested);

    constexpr int Starts = 20;
    std::vector<pid_t> children;
    for (int i = 0; i < Starts; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            TSingleInstance second(folder.path());
            ::_exit(second.Acquire() == TResult::OtherRunning ? 0 : 1);
        }
        children.push_back(child);
    }
    int answered = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        answered += WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_EQ(answered, Starts);

    for (int round = 0; round < 50 && activations.count() < Starts; ++round)
        activations.wait(100);
    EXPECT_EQ(activations.count(), Starts);
}

// An owner that has taken the lock but does not listen yet (it is still starting):
// a second start 0.7 s later waits for its answer instead of calling it busy; an
// owner that ends before it listens leaves the folder to the second start.
TEST(SecondStart, AnOwnerStillStartingIsWaitedFor)
{
    for (const bool listens : {true, false}) {
        SCOPED_TRACE(listens ? "the owner listens late" : "the owner ends first");
        QTemporaryDir folder;
        const QByteArray lockPath = QFile::encodeName(TSingleInstance::LockPath(folder.path()));
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        const QByteArray socketPath = QFile::encodeName(TSingleInstance::SocketPath(folder.path()));
        std::thread owner([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            if (!listens) {
                ::unlink(lockPath.constData());
                ::close(lock);
                return;
            }
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ::unlink(socketPath.constData());
            if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                && ::listen(server, 4) == 0) {
                const int call = ::accept(server, nullptr, nullptr);
                char request[64];
                if (call >= 0 && ::recv(call, request, sizeof request, 0) > 0)
                    ::send(call, "ok\n", 3, MSG_NOSIGNAL);
                if (call >= 0)
                    ::close(call);
            }
            ::close(server);
            ::unlink(socketPath.constData());
        });
        TSingleInstance second(folder.path());
        EXPECT_EQ(second.Acquire(), listens ? TResult::OtherRunning : TResult::Owner);
        owner.join();
        if (listens)
            ::close(lock);
    }
}

// A read-only file system, as root meets it too: a tmpfs mounted read-only in a mount
// namespace of a child process of its own.
TEST(DataFolderAccess, AFolderThatCannotBeWrittenIsOpenedForReading)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(2);
        QFile page(folder.filePath("TabData_00.ini"));
        if (!page.open(QIODevice::WriteOnly) || page.write("[Tab]\r\n") <= 0)
            ::_exit(3);
        page.close();
        if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(2);
        TSingleInstance instance(folder.path());
        ::_exit(instance.Acquire() == TResult::ReadOnly ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // A path that is no folder at all still cannot be used.
    QFile plain(folder.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    TSingleInstance onAFile(folder.filePath("plain"));
    EXPECT_EQ(onAFile.Acquire(), TResult::Failed);
}

} // namespace
