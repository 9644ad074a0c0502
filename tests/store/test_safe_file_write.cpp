// Whole-file reading and the crash-safe rewrite. The failures are made in ways that
// hold for root, who ignores file permissions.
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "StoreTestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(SafeFileWrite, ReadsWholeFilesAndMissingOnes)
{
    TempFolder folder;
    EXPECT_FALSE(ReadWholeFile(folder.File("absent.ini")).has_value());
    EXPECT_FALSE(ReadWholeFile(folder.File("absent/TabData_00.ini")).has_value());
    EXPECT_FALSE(ReadWholeFile("").has_value());
    WriteBytes(folder.File("a.ini"), std::string("x\0y", 3));
    EXPECT_EQ(ReadWholeFile(folder.File("a.ini")), std::string("x\0y", 3));
}

TEST(SafeFileWrite, SomethingUnreadableAtThePathFails)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    fs::create_directory(path);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(path); }), "ファイル " + path + " は開けません");
    const std::string fifo = folder.File("Rivuka.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(fifo); }), "ファイル " + fifo + " は開けません");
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
                WriteBytes(folder.File("notafolder"), "old");
                path = folder.File("notafolder/TabData_00.ini");
                return "ファイル " + path + " を作成できません";
            }},
        {"the temporary name is taken by a folder",
            [](const TempFolder&, std::string& path) {
                fs::create_directory(path + ".tmp");
                return "ファイル " + path + " を作成できません";
            }},
        {"the file is a folder",
            [](const TempFolder& folder, std::string& path) {
                path = folder.File("dir.ini");
                fs::create_directory(path);
                WriteBytes(path + "/inside", "old");
                return "ファイル " + path + " を作成できません";
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        std::string path = folder.File("TabData_00.ini");
        WriteBytes(path, "old");
        const std::string expected = c.Prepare(folder, path);
        EXPECT_EQ(ErrorOf([&] { WriteWholeFile(path, "new content"); }), expected);
        EXPECT_EQ(ReadBytes(folder.File("TabData_00.ini")), "old");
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
        const FileSizeLimit limit(100);
        error = ErrorOf([&] { WriteWholeFile(path, std::string(1000, 'x')); });
    }
    EXPECT_EQ(error, "ストリームへの書き込みエラー");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

} // namespace
