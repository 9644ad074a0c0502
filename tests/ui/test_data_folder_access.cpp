// Who may use a data folder: a second start while the running Rivuka is busy still
// gets its answer, and a folder that cannot be written is opened for reading.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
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
