// Whole-file reading and the crash-safe rewrite. The failures are made in ways that
// hold for root, who ignores file permissions.
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "StoreTestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A missing file is an ordinary answer here: the reader gives an empty optional instead of an
// error, so a caller can tell "nothing stored yet" from "stored but unreadable".
TEST(SafeFileWrite, ReadsWholeFilesAndMissingOnes)
{
    TempFolder folder;
    // Three kinds of absence count the same: no such file, no such parent folder, and an empty
    // path.
    EXPECT_FALSE(ReadWholeFile(folder.File("absent.ini")).has_value());
    EXPECT_FALSE(ReadWholeFile(folder.File("absent/TabData_00.ini")).has_value());
    EXPECT_FALSE(ReadWholeFile("").has_value());
    // The length 3 has to be given, because a string built from the literal alone would end at the
    // NUL and hold just "x".
    WriteBytes(folder.File("a.ini"), std::string("x\0y", 3));
    EXPECT_EQ(ReadWholeFile(folder.File("a.ini")), std::string("x\0y", 3));
}

// Something that exists but is no regular file must raise CannotOpen, unlike a missing one, or it
// would pass for absent data.
TEST(SafeFileWrite, SomethingUnreadableAtThePathFails)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    fs::create_directory(path);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(path); }), ErrorAsText(TErrorCode::CannotOpen, path));
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // reader that opens it plainly would hang this test instead of failing it.
    const std::string fifo = folder.File("Rivuka.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(fifo); }), ErrorAsText(TErrorCode::CannotOpen, fifo));
}

TEST(SafeFileWrite, ReplacesTheFileWholeAndKeepsItsMode)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    WriteWholeFile(path, "first");
    EXPECT_EQ(ReadBytes(path), "first");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    WriteWholeFile(path, "second, longer");
    EXPECT_EQ(ReadBytes(path), "second, longer");
    EXPECT_EQ(
        fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Renaming a temporary file onto the link would turn the link into a regular file and leave the
// target with "old". The two checks at the end catch one half of that each.
TEST(SafeFileWrite, ALinkStaysALink)
{
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    const std::string target = folder.File("real/TabData_00.ini");
    WriteBytes(target, "old");
    const std::string link = folder.File("TabData_00.ini");
    fs::create_symlink(target, link);
    WriteWholeFile(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new");
}

// One way to make a write fail. Prepare gets the path by reference and may point it elsewhere, so
// it builds the expected message only after the path is final.
struct FailureCase
{
    const char* Name;
    // Prepares the failure in folder for the file at path; returns the expected text.
    std::function<std::string(const TempFolder& folder, std::string& path)> Prepare;
};

TEST(SafeFileWrite, FailuresLeaveTheOldFileWhole)
{
    const FailureCase cases[] = {
        {"the data folder is a file",
            [](const TempFolder& folder, std::string& path) {
                // A regular file used as a folder gives ENOTDIR for every user, root included.
                WriteBytes(folder.File("notafolder"), "old");
                path = folder.File("notafolder/TabData_00.ini");
                return ErrorAsText(TErrorCode::CannotCreate, path, ENOTDIR);
            }},
        {"the temporary name is taken by a folder",
            [](const TempFolder&, std::string& path) {
                // The folder blocks the temporary name, yet the expected message carries the path
                // of the real file, the one a user knows.
                fs::create_directory(path + ".tmp");
                return ErrorAsText(TErrorCode::CannotCreate, path, EISDIR);
            }},
        {"the file is a folder",
            [](const TempFolder& folder, std::string& path) {
                path = folder.File("dir.ini");
                fs::create_directory(path);
                // With a file inside, the folder can't be removed by a plain rmdir to make room
                // for the new file.
                WriteBytes(path + "/inside", "old");
                return ErrorAsText(TErrorCode::CannotCreate, path, EISDIR);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        std::string path = folder.File("TabData_00.ini");
        WriteBytes(path, "old");
        // This has to run before the write, since it both sets up the obstacle and settles which
        // path is written.
        const std::string expected = c.Prepare(folder, path);
        EXPECT_EQ(ErrorOf([&] { WriteWholeFile(path, "new content"); }), expected);
        // This looks at the original page, not at path: in the second case that is the very
        // target, in the other two it is a neighbour that must not be touched.
        EXPECT_EQ(ReadBytes(folder.File("TabData_00.ini")), "old");
        // The check is for a regular file, not for existence, because in the second case the
        // test's own folder stays at the temporary name.
        EXPECT_FALSE(fs::is_regular_file(path + ".tmp"));
    }
}

TEST(SafeFileWrite, AShortWriteLeavesTheOldFileWhole)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    WriteBytes(path, "old");
    std::string error;
    {
        // The limit lives only for this block, so the checks below run without it. Writing 1000
        // bytes against a limit of 100 ends in EFBIG after the old file already existed.
        const FileSizeLimit limit(100);
        error = ErrorOf([&] { WriteWholeFile(path, std::string(1000, 'x')); });
    }
    EXPECT_EQ(error, ErrorAsText(TErrorCode::WriteError, path, EFBIG));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Memos hold passwords: under the usual umask 022 everything Rivuka makes is the
// user's alone, and what the user made keeps its mode.
class UsualUmask
{
public:
    // The umask belongs to the whole process. Setting it returns the previous value, which the
    // destructor puts back, so other tests are not affected; copying is barred so that this
    // happens once.
    UsualUmask()
        : Before(::umask(022))
    {
    }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;
    ~UsualUmask() { ::umask(Before); }

private:
    mode_t Before;
};

// If stat fails the answer is 07777, a mode that no test here expects, so a missing file can't
// pass for a match.
mode_t ModeOf(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

TEST(SafeFileWrite, NewFilesAreTheUsersAloneAndOldOnesKeepTheirMode)
{
    const UsualUmask umask022;
    TempFolder folder;
    struct Case
    {
        const char* Name;
        const char* File;
        int OldMode; // -1: no file yet
        // A leftover temporary file matters because opening an existing file keeps its mode, which
        // a rename would then carry over to the real file.
        int StaleTemporaryMode; // -1: none left over
        mode_t Expected;
    };
    // Under umask 022 a file created with the common 0666 would come out as 0644, so the 0600 of
    // the new files must be asked for explicitly. In the last row the old page's 0600 has to win
    // over the leftover's 0644.
    const Case cases[] = {
        {"new page", "TabData_00.ini", -1, -1, 0600},
        {"new settings beside a wide leftover temporary file", "Rivuka.ini", -1, 0666, 0600},
        {"the user's readable page", "TabData_01.ini", 0644, -1, 0644},
        {"the user's private page", "TabData_02.ini", 0600, 0644, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.File(c.File);
        // The mode is set by chmod, which ignores the umask, so the old file has exactly the mode
        // in the table.
        if (c.OldMode >= 0) {
            WriteBytes(path, "old");
            ::chmod(path.c_str(), static_cast<mode_t>(c.OldMode));
        }
        if (c.StaleTemporaryMode >= 0) {
            WriteBytes(path + ".tmp", "stale");
            ::chmod((path + ".tmp").c_str(), static_cast<mode_t>(c.StaleTemporaryMode));
        }
        WriteWholeFile(path, "new");
        EXPECT_EQ(ModeOf(path), c.Expected);
        EXPECT_EQ(ReadBytes(path), "new");
    }
}

TEST(SafeFileWrite, ANewDataFolderIsPrivateAndAnOldOneKeepsItsMode)
{
    const UsualUmask umask022;
    TempFolder folder;
    const std::string nested = folder.File("share/Rivuka");
    // Both levels are missing and the path ends in a slash; the privacy must still land on the
    // last named folder. Its parent gets the usual 0777 less 022, which is 0755.
    ASSERT_TRUE(MakePrivateFolder(nested + "/"));
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(folder.File("share")), 0755u); // not ours to narrow
    fs::create_directory(folder.File("old"));
    ::chmod(folder.File("old").c_str(), 0755);
    EXPECT_TRUE(MakePrivateFolder(folder.File("old")));
    EXPECT_EQ(ModeOf(folder.File("old")), 0755u);
    WriteBytes(folder.File("plain"), "x");
    // A regular file in the way, as the folder itself or as its parent, is reported by false.
    EXPECT_FALSE(MakePrivateFolder(folder.File("plain")));
    EXPECT_FALSE(MakePrivateFolder(folder.File("plain/below")));
}

// A full disk, as root meets it too: a tiny tmpfs mounted in a mount namespace of a
// child process of its own, so nothing outside the test sees it.
TEST(SafeFileWrite, AFullDiskIsNamedInTheMessage)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    // After the fork the child's test results would not reach this process, so it sends its
    // findings back as text through a pipe.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // Plain unshare needs privileges, so a user namespace is tried next. The mounts must be
        // made private before the tmpfs is mounted, or it could spread to the parent's namespace.
        const bool mounted = (::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0)
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=16k") == 0;
        std::string text = "no mount";
        if (mounted) {
            // The old content is written after mounting, because the tmpfs hides whatever the
            // folder held before. The 64 KiB that follow can't fit into 16 KiB.
            WriteWholeFile(path, "old");
            text = ErrorOf([&] { WriteWholeFile(path, std::string(64 * 1024, 'x')); });
            text += "|" + ReadBytes(path) + "|" + (fs::exists(path + ".tmp") ? "tmp" : "");
        }
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[512];
    // The loop ends when read returns 0, which needs every write end closed: the child's by its
    // exit, this process's by the close above.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    if (text == "no mount") {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    // The empty part after the last bar means that no temporary file was left.
    EXPECT_EQ(text, ErrorAsText(TErrorCode::WriteError, path, ENOSPC) + "|old|");
}

} // namespace
