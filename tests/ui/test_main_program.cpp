// One Rivuka per data folder, and where the data folder is.
#include "DataFolder.h"
#include "RivukaStyle.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TResult = TSingleInstance::TResult;

TEST(SingleInstance, SecondStartOnTheSameFolderCallsTheFirstForward)
{
    QTemporaryDir folder;
    TSingleInstance first(folder.path());
    ASSERT_EQ(first.Acquire(), TResult::Owner);
    QSignalSpy activations(&first, &TSingleInstance::ActivationRequested);

    TSingleInstance second(folder.path());
    EXPECT_EQ(second.Acquire(), TResult::OtherRunning);
    EXPECT_TRUE(activations.count() == 1 || activations.wait(5000));

    // Another folder has an owner of its own.
    QTemporaryDir other;
    TSingleInstance third(other.path());
    EXPECT_EQ(third.Acquire(), TResult::Owner);
}

TEST(SingleInstance, TheLockFileIsTheUsersAlone)
{
    const mode_t before = ::umask(022);
    QTemporaryDir folder;
    TSingleInstance owner(folder.path());
    ASSERT_EQ(owner.Acquire(), TResult::Owner);
    const QFile::Permissions expected = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    EXPECT_EQ(QFile::permissions(TSingleInstance::LockPath(folder.path())), expected);
    ::umask(before);
}

// The lock is not in the data folder, which a sync engine may share with another
// machine; one folder reached through a symbolic link still has one owner; the lock
// file of an older version is removed by the new owner, and while an older Rivuka
// still holds it, that one is the owner.
TEST(SingleInstance, TheLockIsOutsideTheFolderAndNamedAfterItsResolvedPath)
{
    QTemporaryDir folder;
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("memos"));
    ASSERT_TRUE(QFile::link(folder.path(), link));
    {
        TSingleInstance owner(folder.path());
        ASSERT_EQ(owner.Acquire(), TResult::Owner);
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(TSingleInstance::LockPath(link), TSingleInstance::LockPath(folder.path()));
        TSingleInstance throughTheLink(link);
        EXPECT_EQ(throughTheLink.Acquire(), TResult::OtherRunning);
    }

    const QString oldLock = QDir(folder.path()).filePath(TSingleInstance::OldLockFileName());
    QFile old(oldLock);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    {
        // An older Rivuka holds its lock in the folder.
        ASSERT_EQ(::flock(old.handle(), LOCK_EX | LOCK_NB), 0);
        const pid_t child = fork();
        if (child == 0) {
            TSingleInstance newer(folder.path());
            _exit(newer.Acquire() == TResult::Owner ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a newer start became a second owner";
        ::flock(old.handle(), LOCK_UN);
    }
    old.close();
    TSingleInstance owner(folder.path());
    ASSERT_EQ(owner.Acquire(), TResult::Owner);
    EXPECT_FALSE(QFile::exists(oldLock));
}

TEST(SingleInstance, LockOfACrashedRunIsTakenOver)
{
    QTemporaryDir folder;
    const QString lockPath = TSingleInstance::LockPath(folder.path());
    // A child takes the folder and dies without letting anything go.
    const pid_t child = fork();
    if (child == 0) {
        TSingleInstance crashing(folder.path());
        _exit(crashing.Acquire() == TResult::Owner ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(lockPath));

    TSingleInstance instance(folder.path());
    EXPECT_EQ(instance.Acquire(), TResult::Owner);
}

TEST(SingleInstance, FolderThatIsAFileCannotBeOwned)
{
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath("plain");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TSingleInstance instance(notAFolder);
    EXPECT_EQ(instance.Acquire(), TResult::Failed);
}

// The menu bar's overflow button gets a drawn picture; every other picture is the
// desktop style's own.
TEST(RivukaStyle, DrawsTheOverflowChevronsAndLeavesTheRestAlone)
{
    TRivukaStyle style;
    const QImage chevrons
        = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(QSize(16, 16)).toImage();
    ASSERT_EQ(chevrons.size(), QSize(16, 16));
    int painted = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            painted += qAlpha(chevrons.pixel(x, y)) > 0;
    }
    EXPECT_GT(painted, 10);
    EXPECT_EQ(qAlpha(chevrons.pixel(0, 0)), 0);
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton).isNull());
}

TEST(DataFolder, OptionThenEnvironmentThenFilledProgramFolderThenUserFolder)
{
    QTemporaryDir exe;
    const QString user = QStringLiteral("/home/someone/.local/share/Rivuka");
    struct TCase
    {
        const char* Name;
        const char* Option; // --data-dir; null: not given
        const char* Environment; // null: unset
        const char* FileInExeFolder;
        QString Expected;
    };
    const TCase cases[] = {
        {"option wins", "/opt/memos", "/data/memos/", "Rivuka.ini", QStringLiteral("/opt/memos")},
        {"environment wins", nullptr, "/data/memos/", "Rivuka.ini", QStringLiteral("/data/memos")},
        {"settings file in the program folder", nullptr, nullptr, "Rivuka.ini", exe.path()},
        {"a page data file in the program folder", nullptr, nullptr, "TabData_07.ini", exe.path()},
        {"other files do not count", nullptr, nullptr, "TabData_7.ini", user},
        {"empty program folder", nullptr, nullptr, nullptr, user},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString& name : QDir(exe.path()).entryList(QDir::Files))
            QFile::remove(exe.filePath(name));
        if (c.FileInExeFolder) {
            QFile file(exe.filePath(QString::fromLatin1(c.FileInExeFolder)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (c.Environment)
            qputenv("RIVUKA_DATA_DIR", c.Environment);
        else
            qunsetenv("RIVUKA_DATA_DIR");
        EXPECT_EQ(ChooseDataFolder(exe.path(), user, c.Option ? QString::fromLatin1(c.Option) : QString()), c.Expected);
    }
    qunsetenv("RIVUKA_DATA_DIR");
}

} // namespace
