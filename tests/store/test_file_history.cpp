// The check before every write of a data file (conflict copies), the earlier
// versions in backup/ and their pruning, and the page set on a folder that a sync
// engine changes behind its back.
#include "CheckedFileWrite.h"
#include "EarlierVersions.h"
#include "PageHistory.h"
#include "RecoveryJournal.h"
#include "IniStore.h"
#include "RivukaError.h"
#include "StoreTestSupport.h"
#include "TabMemo.h"
#include "VersionRestore.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::time_t At(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local = {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

unsigned ModeOf(const std::string& path)
{
    struct stat st = {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) {
        return names;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The file as the program read it, for WriteCheckedFile.
struct TDisk
{
    std::optional<std::string> Bytes;
    TFileFingerprint Print;
    explicit TDisk(const std::string& path)
    {
        const TReadFile file = TReadFile::Read(path);
        Bytes = file.Bytes;
        Print = file.Print;
    }
    std::optional<std::string_view> View() const
    {
        return Bytes ? std::optional<std::string_view>(*Bytes) : std::nullopt;
    }
};

TEST(FileFingerprint, SameBytesIgnoresTheTimeButNotOneByte)
{
    const TFileFingerprint a = TFileFingerprint::OfBytes("memo 6", 1);
    EXPECT_TRUE(a.SameBytes(TFileFingerprint::OfBytes("memo 6", 2)));
    EXPECT_FALSE(a.SameBytes(TFileFingerprint::OfBytes("memo 7", 1)));
    EXPECT_FALSE(a.SameBytes(TFileFingerprint::Of(std::nullopt)));
    EXPECT_FALSE(TFileFingerprint::OfBytes("").SameBytes(TFileFingerprint::Of(std::nullopt)));
    // The hash takes the bytes eight at a time: one changed byte at either end of a
    // word, or in the short tail after the last whole word, still tells them apart.
    const std::string page = "[Tab]\r\nTitle=page\r\n[Button0]\r\nMemo=abc";
    for (std::size_t at : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(15), page.size() - 1}) {
        std::string changed = page;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_NE(TFileFingerprint::HashOf(changed), TFileFingerprint::HashOf(page)) << "byte " << at;
    }
    EXPECT_NE(TFileFingerprint::HashOf("ab"), TFileFingerprint::HashOf(std::string("ab\0", 3)));
}

TEST(CheckedFileWrite, ConflictCopyNames)
{
    const std::time_t t = At(2026, 12, 15, 8, 30, 12);
    EXPECT_EQ(ConflictCopyPath("/d/TabData_00.ini", t), "/d/TabData_00.sync-conflict-20261215-083012.ini");
    EXPECT_EQ(ConflictCopyPath("/d/Rivuka.ini", t), "/d/Rivuka.sync-conflict-20261215-083012.ini");
    EXPECT_EQ(ConflictCopyPath("/d.x/noext", t), "/d.x/noext.sync-conflict-20261215-083012");
}

TEST(CheckedFileWrite, WhatHappensToTheBytesOnDisk)
{
    const std::time_t now = At(2026, 12, 15, 8, 30, 12);
    struct Case
    {
        const char* Name;
        std::optional<std::string> AtRead; // the file when the program read it
        std::optional<std::string> Now; // the file just before the write
        std::vector<std::string> Backup; // names expected in backup/
        bool ConflictCopy;
        bool Private = false; // the file on disk is 0600, as the files Rivuka made are
    };
    const Case cases[] = {
        {"unchanged since read: an earlier version", "ours", "ours", {"TabData_00.20261215-083012.ini"}, false},
        {"unchanged private file: its old inode is the version", "ours", "ours",
            {"TabData_00.20261215-083012.ini"}, false, true},
        {"new file: nothing to keep", std::nullopt, std::nullopt, {}, false},
        {"changed on disk: a conflict copy", "ours", "theirs", {}, true},
        {"created on disk meanwhile: a conflict copy", std::nullopt, "theirs", {}, true},
        {"removed on disk meanwhile: written again", "ours", std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::string path = folder.File("TabData_00.ini");
        if (c.AtRead) {
            WriteBytes(path, *c.AtRead);
        }
        const TFileFingerprint asRead = TDisk(path).Print;
        fs::remove(path);
        if (c.Now) {
            WriteBytes(path, *c.Now);
            if (c.Private) {
                fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            }
        }
        const TDisk disk(path);
        const TCheckedWriteResult result = WriteCheckedFile(path, disk.View(), disk.Print, asRead, "new", now);
        EXPECT_EQ(ReadBytes(path), "new");
        EXPECT_TRUE(result.Written.SameBytes(TFileFingerprint::OfBytes("new")));
        // backup/<this machine>/
        const std::string backup = EarlierVersions::FolderOf(path);
        EXPECT_EQ(fs::path(backup).parent_path(), fs::path(folder.File("backup")));
        EXPECT_EQ(NamesIn(backup), c.Backup);
        for (const std::string& name : c.Backup) {
            EXPECT_EQ(ReadBytes(backup + "/" + name), *c.Now);
            EXPECT_EQ(ModeOf(backup + "/" + name), 0600u);
            EXPECT_EQ(ModeOf(backup), 0700u);
            EXPECT_EQ(ModeOf(folder.File("backup")), 0700u);
        }
        const std::string copy = folder.File("TabData_00.sync-conflict-20261215-083012.ini");
        EXPECT_EQ(result.ConflictCopy, c.ConflictCopy ? copy : "");
        EXPECT_EQ(fs::exists(copy), c.ConflictCopy);
        if (c.ConflictCopy) {
            EXPECT_EQ(ReadBytes(copy), *c.Now);
            EXPECT_EQ(ModeOf(copy), 0600u);
        }
    }
}

TEST(CheckedFileWrite, SameBytesAreNotWrittenAndASecondConflictGetsItsOwnName)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    const std::time_t now = At(2026, 12, 15, 8, 30, 12);
    WriteBytes(path, "same");
    const TDisk same(path);
    WriteCheckedFile(path, same.View(), same.Print, TFileFingerprint::OfBytes("other"), "same", now);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>({"TabData_00.ini"}));

    for (const char* theirs : {"theirs 1", "theirs 2"}) {
        WriteBytes(path, theirs);
        const TDisk disk(path);
        WriteCheckedFile(path, disk.View(), disk.Print, TFileFingerprint::OfBytes("ours"), "ours", now);
    }
    EXPECT_EQ(ReadBytes(folder.File("TabData_00.sync-conflict-20261215-083012.ini")), "theirs 1");
    EXPECT_EQ(ReadBytes(folder.File("TabData_00.sync-conflict-20261215-083013.ini")), "theirs 2");
}

TEST(CheckedFileWrite, AVersionThatCannotBeKeptDoesNotStopTheSave)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    WriteBytes(path, "old");
    WriteBytes(folder.File("backup"), "a file where the folder should be");
    const TDisk disk(path);
    const TCheckedWriteResult result = WriteCheckedFile(path, disk.View(), disk.Print, disk.Print, "new");
    EXPECT_EQ(ReadBytes(path), "new");
    ASSERT_TRUE(result.BackupError);
    EXPECT_EQ(ErrorAsText(*result.BackupError), ErrorAsText(TErrorCode::CannotCreate, folder.File("backup")));
}

TEST(EarlierVersions, PruningKeepsTheLastTenHourlyForTwoDaysAndDailyForThirty)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_03.ini");
    fs::create_directory(folder.File("backup"));
    // Versions every 20 minutes for 40 days (3 an hour), put there directly; the
    // last one is kept through Keep, which prunes.
    const std::time_t start = At(2026, 11, 1, 9, 0, 0);
    const int count = 40 * 24 * 3;
    std::time_t now = start;
    for (int i = 0; i < count - 1; ++i, now += 20 * 60) {
        WriteBytes(folder.File("backup/TabData_03." + EarlierVersions::StampOf(now) + ".ini"), "v" + std::to_string(i));
    }
    WriteBytes(folder.File("backup/TabData_04." + EarlierVersions::StampOf(start) + ".ini"), "another file");
    // Another machine's versions of the same file, in a synced folder.
    fs::create_directory(folder.File("backup/elsewhere"));
    for (int i = 0; i < 40; ++i) {
        WriteBytes(folder.File("backup/elsewhere/TabData_03." + EarlierVersions::StampOf(start + i * 86400) + ".ini"), "x");
    }
    EarlierVersions::Keep(path, "v" + std::to_string(count - 1), 0, now);
    EXPECT_EQ(NamesIn(folder.File("backup/elsewhere")).size(), 40u) << "another machine's versions were pruned";
    const std::vector<TEarlierVersion> versions = EarlierVersions::List(path);
    ASSERT_FALSE(versions.empty());
    // The last 10 saves, then one per hour for two days, then one per day to 30 days.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(versions[i].ReplacedAt, now - i * 20 * 60);
    }
    constexpr std::time_t Day = 24 * 60 * 60;
    std::set<std::string> hours;
    std::set<std::string> days;
    for (std::size_t i = 10; i < versions.size(); ++i) {
        const std::time_t age = now - versions[i].ReplacedAt;
        if (age <= 2 * Day) {
            EXPECT_TRUE(hours.insert(versions[i].Stamp.substr(0, 11)).second) << versions[i].Stamp;
        } else {
            EXPECT_TRUE(days.insert(versions[i].Stamp.substr(0, 8)).second) << versions[i].Stamp;
            EXPECT_LE(age, 30 * Day) << versions[i].Stamp;
        }
    }
    EXPECT_GE(hours.size(), 2u * 24 - 4);
    EXPECT_GE(days.size(), 27u);
    EXPECT_LE(versions.size(), 10u + 2 * 24 + 30);
    // Newest first; another file's versions are neither listed nor pruned.
    EXPECT_EQ(ReadBytes(versions.front().Path), "v" + std::to_string(count - 1));
    EXPECT_EQ(EarlierVersions::List(folder.File("TabData_04.ini")).size(), 1u);
}

// A page saved many times a second, and after the clock was set back: the order of
// the names stays the order of the saves, so the pruning never takes the newest
// versions for the oldest.
TEST(EarlierVersions, ManyVersionsInOneSecondKeepTheNewest)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    const std::time_t now = At(2026, 12, 15, 8, 30, 12);
    constexpr int Saves = 40;
    for (int i = 0; i < Saves; ++i) {
        EarlierVersions::Keep(path, "v" + std::to_string(i), 0, now);
    }
    EarlierVersions::Keep(path, "after the clock went back", 0, now - 3600);
    const std::vector<TEarlierVersion> versions = EarlierVersions::List(path);
    // The last ten, and the newest of the rest as the one of its hour.
    ASSERT_EQ(versions.size(), std::size_t(EarlierVersions::KeepLast) + 1);
    EXPECT_EQ(ReadBytes(versions[0].Path), "after the clock went back");
    for (std::size_t i = 1; i < versions.size(); ++i) {
        EXPECT_EQ(ReadBytes(versions[i].Path), "v" + std::to_string(Saves - i)) << versions[i].Path;
    }
}

// The whole folder is held to its budget: the oldest versions of any file go first,
// the newest of each file stays.
TEST(EarlierVersions, TheFolderIsHeldToItsSizeBudget)
{
    TempFolder folder;
    const std::uint64_t before = EarlierVersions::SizeBudget();
    EarlierVersions::SetSizeBudget(100 * 1024);
    const std::time_t start = At(2026, 12, 1, 8, 0, 0);
    const std::string big(20 * 1024, 'b');
    // An hour apart, so that the rules alone would keep every one.
    for (int i = 0; i < 12; ++i) {
        EarlierVersions::Keep(folder.File("TabData_00.ini"), big + std::to_string(i), 0, start + i * 3600);
        if (i == 0) {
            EarlierVersions::Keep(folder.File("TabData_01.ini"), "small and old", 0, start);
        }
    }
    EarlierVersions::SetSizeBudget(before);
    std::uint64_t total = 0;
    for (const auto& entry : fs::directory_iterator(EarlierVersions::FolderOf(folder.File("TabData_00.ini")))) {
        total += entry.file_size();
    }
    EXPECT_LE(total, 100u * 1024);
    const std::vector<TEarlierVersion> kept = EarlierVersions::List(folder.File("TabData_00.ini"));
    ASSERT_GE(kept.size(), 3u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(ReadBytes(kept[i].Path), big + std::to_string(11 - i));
    }
    ASSERT_EQ(EarlierVersions::List(folder.File("TabData_01.ini")).size(), 1u);
}

// A page of another mode than 0600 gets a copy as its earlier version. On a disk
// with room for the save but not for the save and the copy together, the save goes
// ahead.
TEST(CheckedFileWrite, ACopiedVersionNeverTakesTheRoomTheSaveNeeds)
{
    TempFolder folder;
    const std::string path = folder.File("TabData_00.ini");
    // 40 KB old and new: the tmpfs of 100 KB holds two of them, not three.
    const std::string text = OnSmallDisk(folder.Path(), "100k", [&] {
        WriteBytes(path, std::string(40000, 'o'));
        ::chmod(path.c_str(), 0644);
        const TDisk disk(path);
        std::string saved = ErrorOf([&] {
            const TCheckedWriteResult result
                = WriteCheckedFile(path, disk.View(), disk.Print, disk.Print, std::string(40000, 'n'));
            if (result.BackupError) {
                throw *result.BackupError;
            }
        });
        const std::vector<TEarlierVersion> versions = EarlierVersions::List(path);
        return saved + "|" + ReadBytes(path).substr(0, 1) + "|" + std::to_string(versions.size());
    });
    if (text == "no mount") {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    EXPECT_EQ(text, "no error|n|1");
}

TEST(EarlierVersions, TheOwnerRemovesTemporaryFilesOfVersions)
{
    TempFolder folder;
    fs::create_directory(folder.File("backup"));
    WriteBytes(folder.File("backup/TabData_00.20261215-083012.ini.tmp"), "half a ver");
    WriteBytes(folder.File("backup/TabData_00.20261215-083011.ini"), "a version");
    fs::create_directory(folder.File("backup/odd.tmp")); // a folder is not a file of ours
    EXPECT_EQ(EarlierVersions::RemoveStaleTemporaryFiles(folder.Path()), 1);
    EXPECT_EQ(NamesIn(folder.File("backup")),
        std::vector<std::string>({"TabData_00.20261215-083011.ini", "odd.tmp"}));
    EXPECT_EQ(EarlierVersions::RemoveStaleTemporaryFiles(folder.File("missing")), 0);
}

TEST(EarlierVersions, TwoInOneSecondAndTheSavedTime)
{
    TempFolder folder;
    const std::string path = folder.File("Rivuka.ini");
    const std::time_t now = At(2026, 12, 15, 8, 30, 12);
    const std::time_t saved = At(2026, 12, 1, 7, 0, 0);
    EarlierVersions::Keep(path, "first", std::int64_t(saved) * 1000000000, now);
    EarlierVersions::Keep(path, "second", 0, now);
    const std::vector<TEarlierVersion> versions = EarlierVersions::List(path);
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(fs::path(versions[0].Path).filename(), "Rivuka.20261215-083012-2.ini");
    EXPECT_EQ(ReadBytes(versions[0].Path), "second");
    EXPECT_EQ(fs::path(versions[1].Path).filename(), "Rivuka.20261215-083012.ini");
    EXPECT_EQ(versions[1].SavedAt, saved);
}

// A page set on a folder that a sync engine changes: the other side's version of a
// page is read when the page holds nothing unsaved, and kept as a conflict copy when
// both sides changed it.
class SyncedFolder : public ::testing::Test
{
protected:
    TempFolder Folder;
    std::string PagePath(int page) const { return Folder.File(TButtonsMemo::FileName(page)); }
    // Another machine's edit of one memo, arriving by rename as a sync engine's does.
    void EditOnTheOtherSide(int page, int slot, const std::string& text)
    {
        TButtonsMemo other(page, Folder.Path() + "/other");
        fs::create_directories(Folder.File("other"));
        if (fs::exists(PagePath(page))) {
            fs::copy_file(PagePath(page), other.FilePath(), fs::copy_options::overwrite_existing);
        }
        other.Load();
        other.SetMemo(slot, text);
        other.Save();
        fs::rename(other.FilePath(), PagePath(page));
    }
    std::vector<std::string> ConflictCopies() const
    {
        std::vector<std::string> names;
        for (const std::string& name : NamesIn(Folder.Path())) {
            if (name.find(".sync-conflict-") != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(SyncedFolder, APageWithoutUnsavedTextIsReadAgain)
{
    {
        TTabMemo seed(Folder.Path());
        seed.Pages[0]->SetMemo(2, "memo 2");
        seed.Pages[0]->SetMemo(6, "memo 6");
        seed.SaveAll();
    }
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[0];
    EXPECT_FALSE(page.ReloadIfChangedOnDisk());
    page.SetButtonIndex(4); // a selection is no text of our own
    EditOnTheOtherSide(0, 6, "memo 6 from the other machine");
    EXPECT_TRUE(page.ReloadIfChangedOnDisk());
    EXPECT_EQ(page.Memos[6], "memo 6 from the other machine\r\n");
    EXPECT_EQ(page.GetButtonIndex(), 4);
    memo.SaveAll();
    EXPECT_TRUE(ConflictCopies().empty());
    TButtonsMemo again(0, Folder.Path());
    EXPECT_EQ(again.Memos[6], "memo 6 from the other machine\r\n");
    EXPECT_EQ(again.GetButtonIndex(), 4);
}

TEST_F(SyncedFolder, DifferentMemosChangedOnBothSidesAreMerged)
{
    {
        TTabMemo seed(Folder.Path());
        seed.Pages[0]->SetMemo(6, "memo 6");
        seed.SaveAll();
    }
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[0];
    page.SetMemo(2, "memo 2 typed here");
    EditOnTheOtherSide(0, 6, "memo 6 from the other machine");
    EXPECT_TRUE(page.ReloadIfChangedOnDisk());
    EXPECT_EQ(page.Memos[2], "memo 2 typed here");
    EXPECT_EQ(page.Memos[6], "memo 6 from the other machine\r\n");
    EXPECT_TRUE(page.Modified);
    memo.SaveAll();

    TButtonsMemo merged(0, Folder.Path());
    EXPECT_EQ(merged.Memos[2], "memo 2 typed here\r\n");
    EXPECT_EQ(merged.Memos[6], "memo 6 from the other machine\r\n");
    EXPECT_TRUE(ConflictCopies().empty());
    const DataFileGuard::TNotices notices = DataFileGuard::TakeNotices();
    EXPECT_TRUE(notices.ConflictCopies.empty());
    EXPECT_TRUE(notices.MergeConflicts.empty());
}

// A memo's secret mark is part of the memo in the merge: a mark set on the other
// machine comes in with its memo, one set here stays, one removed there goes.
TEST_F(SyncedFolder, SecretMarksChangedOnEitherSideAreMerged)
{
    {
        TTabMemo seed(Folder.Path());
        seed.Pages[0]->SetMemo(2, "memo 2");
        seed.Pages[0]->SetMemo(6, "memo 6");
        seed.Pages[0]->SetMemo(9, "memo 9");
        seed.Pages[0]->SetSecret(9, true);
        seed.SaveAll();
    }
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[0];
    page.SetSecret(2, true);
    {
        TButtonsMemo other(0, Folder.Path() + "/other");
        fs::create_directories(Folder.File("other"));
        fs::copy_file(PagePath(0), other.FilePath(), fs::copy_options::overwrite_existing);
        other.Load();
        other.SetSecret(6, true);
        other.SetSecret(9, false);
        other.Save();
        fs::rename(other.FilePath(), PagePath(0));
    }
    EXPECT_TRUE(page.ReloadIfChangedOnDisk());
    EXPECT_TRUE(page.IsSecret(2));
    EXPECT_TRUE(page.IsSecret(6));
    EXPECT_FALSE(page.IsSecret(9));
    memo.SaveAll();

    const TButtonsMemo merged(0, Folder.Path());
    EXPECT_TRUE(merged.IsSecret(2));
    EXPECT_TRUE(merged.IsSecret(6));
    EXPECT_FALSE(merged.IsSecret(9));
    EXPECT_EQ(merged.Memos[6], "memo 6\r\n");
    EXPECT_TRUE(ConflictCopies().empty());
    EXPECT_TRUE(DataFileGuard::TakeNotices().MergeConflicts.empty());
}

TEST_F(SyncedFolder, TheSameMemoChangedOnBothSidesKeepsOursAndACopyOfTheirs)
{
    {
        TTabMemo seed(Folder.Path());
        seed.Pages[0]->SetMemo(6, "memo 6");
        seed.SaveAll();
    }
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[0];
    page.SetMemo(6, "memo 6 typed here");
    page.SetMemo(3, "memo 3 typed here");
    EditOnTheOtherSide(0, 6, "memo 6 from the other machine");
    memo.SaveAll(); // the save itself merges, without the watcher

    TButtonsMemo ours(0, Folder.Path());
    EXPECT_EQ(ours.Memos[6], "memo 6 typed here\r\n");
    EXPECT_EQ(ours.Memos[3], "memo 3 typed here\r\n");
    const std::vector<std::string> copies = ConflictCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].substr(0, 25), "TabData_00.sync-conflict-");
    EXPECT_EQ(copies[0].substr(copies[0].size() - 4), ".ini");
    const TIniStore theirs(Folder.File(copies[0]));
    EXPECT_EQ(theirs.ReadText("Button6", "Memo", ""), "\"memo 6 from the other machine\"");
    const DataFileGuard::TNotices notices = DataFileGuard::TakeNotices();
    ASSERT_EQ(notices.MergeConflicts.size(), 1u);
    EXPECT_EQ(notices.MergeConflicts[0].Path, page.FilePath());
    EXPECT_EQ(notices.MergeConflicts[0].ConflictCopy, Folder.File(copies[0]));
    EXPECT_EQ(notices.MergeConflicts[0].Slots, std::vector<int>({6}));
    EXPECT_TRUE(DataFileGuard::TakeNotices().MergeConflicts.empty());
    // The copy is offered with the earlier versions.
    ASSERT_EQ(EarlierVersions::ConflictCopies(page.FilePath()).size(), 1u);
}

// A sync engine that keeps only one side of two saves (the later file wins) replaced
// our save with the other machine's, made from the page as it was before our save.
TEST_F(SyncedFolder, ASaveThatTheEngineDroppedIsKeptAndMergedBack)
{
    {
        TTabMemo seed(Folder.Path());
        seed.Pages[0]->SetMemo(6, "memo 6");
        seed.SaveAll();
    }
    const std::string before = ReadBytes(PagePath(0));
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[0];
    page.SetMemo(2, "memo 2 saved here");
    page.Save();
    const std::string ourSave = ReadBytes(PagePath(0));
    WriteBytes(PagePath(0), before);
    EditOnTheOtherSide(0, 6, "memo 6 from the other machine");

    EXPECT_TRUE(page.ReloadIfChangedOnDisk());
    EXPECT_FALSE(page.Modified); // merged and saved at once
    TButtonsMemo onDisk(0, Folder.Path());
    EXPECT_EQ(onDisk.Memos[2], "memo 2 saved here\r\n");
    EXPECT_EQ(onDisk.Memos[6], "memo 6 from the other machine\r\n");
    EXPECT_TRUE(ConflictCopies().empty());
    bool kept = false;
    for (const TEarlierVersion& version : EarlierVersions::List(page.FilePath())) {
        kept = kept || ReadBytes(version.Path) == ourSave;
    }
    EXPECT_TRUE(kept) << "our own save is not among the earlier versions";

    // The other side then takes the merged page: nothing more to do here.
    EXPECT_FALSE(page.ReloadIfChangedOnDisk());
}

// A sync engine may leave the page missing or empty for a moment while it swaps files:
// neither is the other machine's version, so no memo is emptied by a merge with it.
TEST_F(SyncedFolder, APageMissingOrEmptyForAMomentEmptiesNoMemo)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "the page removed" : "the page emptied");
        TempFolder folder;
        {
            TTabMemo seed(folder.Path());
            seed.Pages[0]->SetMemo(0, "kept memo");
            seed.SaveAll();
        }
        TTabMemo memo(folder.Path());
        TButtonsMemo& page = *memo.Pages[0];
        const std::string seeded = ReadBytes(page.FilePath());
        const auto swapped = [&] {
            if (removed) {
                fs::remove(page.FilePath());
            } else {
                WriteBytes(page.FilePath(), "");
            }
        };

        // Nothing of ours yet: the page used to be read again, empty.
        swapped();
        EXPECT_FALSE(page.ReloadIfChangedOnDisk());
        EXPECT_EQ(std::string(page.Memos[0]).rfind("kept memo", 0), 0u);
        WriteBytes(page.FilePath(), seeded);
        page.SetMemo(1, "saved here");
        page.Save();
        swapped();
        EXPECT_FALSE(page.ReloadIfChangedOnDisk());
        EXPECT_EQ(std::string(page.Memos[0]).rfind("kept memo", 0), 0u);
        EXPECT_EQ(std::string(page.Memos[1]).rfind("saved here", 0), 0u);

        page.SetMemo(2, "typed after");
        page.Save();
        TButtonsMemo onDisk(0, folder.Path());
        EXPECT_EQ(onDisk.Memos[0], "kept memo\r\n");
        EXPECT_EQ(onDisk.Memos[1], "saved here\r\n");
        EXPECT_EQ(onDisk.Memos[2], "typed after\r\n");
        for (const std::string& name : NamesIn(folder.Path())) {
            EXPECT_EQ(name.find(".sync-conflict-"), std::string::npos) << "an empty conflict copy";
        }
    }
}

TEST_F(SyncedFolder, EverySaveKeepsTheVersionItReplaces)
{
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[1];
    for (const char* text : {"first", "second", "third"}) {
        page.SetMemo(0, text);
        page.Save();
    }
    const std::vector<TEarlierVersion> versions = EarlierVersions::List(page.FilePath());
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(TIniStore(versions[0].Path).ReadText("Button0", "Memo", ""), "second");
    EXPECT_EQ(TIniStore(versions[1].Path).ReadText("Button0", "Memo", ""), "first");
    EXPECT_EQ(ReadBytes(page.FilePath()).find("third") != std::string::npos, true);
}

TEST_F(SyncedFolder, RestoringAVersionKeepsTheCurrentOneAsAVersion)
{
    TTabMemo memo(Folder.Path());
    TButtonsMemo& page = *memo.Pages[0];
    page.SetMemo(1, "shopping\r\nmilk\r\n");
    page.SetMemo(6, "password list\r\n");
    page.SetSecret(6, true);
    page.Save();
    // A Clear and a wrong paste, saved.
    page.SetMemo(6, "");
    page.SetSecret(6, false);
    page.SetMemo(1, "pasted by mistake\r\n");
    page.Save();
    page.SetButtonIndex(3);
    page.SetMemo(3, "unsaved");

    const std::vector<TEarlierVersion> before = EarlierVersions::List(page.FilePath());
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(VersionRestore::DifferingSlots(page, before[0].Path), std::vector<int>({1, 3, 6}));
    EXPECT_EQ(VersionRestore::CaptionIn(before[0].Path, 6), "password list");
    EXPECT_EQ(VersionRestore::CaptionIn(before[0].Path, 2), "");

    VersionRestore::Restore(page, before[0].Path);
    EXPECT_EQ(page.Memos[6], "password list\r\n");
    EXPECT_TRUE(page.IsSecret(6));
    EXPECT_EQ(page.Memos[1], "shopping\r\nmilk\r\n");
    EXPECT_EQ(page.Memos[3], "");
    EXPECT_EQ(page.GetButtonIndex(), 3);
    TButtonsMemo onDisk(0, Folder.Path());
    EXPECT_EQ(onDisk.Memos[6], "password list\r\n");
    EXPECT_TRUE(onDisk.IsSecret(6));
    // The page as it was, with its unsaved memo, is now the newest earlier version.
    const std::vector<TEarlierVersion> after = EarlierVersions::List(page.FilePath());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(VersionRestore::CaptionIn(after[0].Path, 3), "unsaved");
    EXPECT_EQ(VersionRestore::CaptionIn(after[0].Path, 1), "pasted by mistake");
    EXPECT_TRUE(ConflictCopies().empty());
}

} // namespace

namespace {

// A version of page 0 that another machine made from bytes, arriving by rename.
void ReplaceWithTheirEdit(const TempFolder& folder, const std::string& from, int slot, const std::string& text)
{
    fs::create_directories(folder.File("other"));
    TButtonsMemo other(0, folder.Path() + "/other");
    WriteBytes(other.FilePath(), from);
    other.Load();
    other.SetMemo(slot, text);
    other.Save();
    fs::rename(other.FilePath(), folder.File(TButtonsMemo::FileName(0)));
}

struct TRestartCase
{
    const char* Name;
    bool TheyHadOurs; // the other machine worked on our save, not on the version before it
    int TheirSlot;
    const char* Memo3; // after the next start
    int ConflictCopies;
};

const TRestartCase RestartCases[] = {
    {"the other machine changed another memo", false, 6, "memo 3 typed here\r\n", 0},
    {"the other machine had our save and changed another memo", true, 6, "memo 3 typed here\r\n", 0},
    // Not to be told from a change made on top of our save, as in a running Rivuka:
    // theirs is taken, ours stays among the earlier versions.
    {"the other machine changed the memo we saved", false, 3, "from the other machine\r\n", 0},
};

} // namespace

// Rivuka saved and ended; a sync engine then replaced the page with the other
// machine's version, keeping only that side. The next start merges the two by memo
// from what the state folder kept of the page, as a running Rivuka would have.
TEST(PageHistory, AnOwnSaveReplacedWhileRivukaWasNotRunningIsMergedAtTheNextStart)
{
    using TFirstRead = TButtonsMemo::TFirstRead;
    for (const TFirstRead firstRead : {TFirstRead::Whole, TFirstRead::TitleOnly})
    for (const TRestartCase& c : RestartCases) {
        SCOPED_TRACE(c.Name);
        SCOPED_TRACE(firstRead == TFirstRead::Whole ? "pages read whole" : "pages read with their titles only");
        TempFolder folder;
        {
            TTabMemo seed(folder.Path());
            seed.Pages[0]->SetMemo(3, "memo 3");
            seed.Pages[0]->SetMemo(6, "memo 6");
            seed.Pages[5]->SetMemo(0, "memo 5"); // its own save stays the page on disk
            seed.SaveAll();
        }
        const std::string pagePath = folder.File(TButtonsMemo::FileName(0));
        const std::string before = ReadBytes(pagePath);
        {
            TTabMemo run(folder.Path());
            run.Pages[0]->SetMemo(3, "memo 3 typed here");
            run.SaveAll();
        }
        // What was kept is the page's own stored bytes, private.
        const std::string kept = PageHistory::FolderOf(folder.Path()) + "/TabData_00.written.ini";
        EXPECT_EQ(ReadBytes(kept), ReadBytes(pagePath));
        struct stat st = {};
        ASSERT_EQ(::stat(kept.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);

        ReplaceWithTheirEdit(folder, c.TheyHadOurs ? ReadBytes(pagePath) : before, c.TheirSlot, "from the other machine");
        DataFileGuard::TakeNotices();
        TTabMemo next(folder.Path(), firstRead);
        RecoveryJournal::RestoreInto(next, folder.Path());
        // A page whose own save is on disk needs no load for the look.
        EXPECT_EQ(next.Pages.AsItIs(5).IsLoaded(), firstRead == TFirstRead::Whole);

        const TButtonsMemo onDisk(0, folder.Path());
        EXPECT_EQ(onDisk.Memos[3], c.Memo3);
        EXPECT_EQ(onDisk.Memos[c.TheirSlot], c.TheirSlot == 3 ? c.Memo3 : "from the other machine\r\n");
        EXPECT_FALSE(next.Pages[0]->Modified);
        EXPECT_EQ(next.Pages[0]->Memos[3], onDisk.Memos[3]);
        int copies = 0;
        for (const std::string& name : NamesIn(folder.Path())) {
            copies += name.find(".sync-conflict-") != std::string::npos;
        }
        EXPECT_EQ(copies, c.ConflictCopies);
        const DataFileGuard::TNotices notices = DataFileGuard::TakeNotices();
        ASSERT_EQ(notices.MergeConflicts.size(), static_cast<std::size_t>(c.ConflictCopies));
        if (c.ConflictCopies > 0) {
            EXPECT_EQ(notices.MergeConflicts[0].Slots, std::vector<int>({3}));
            EXPECT_NE(ReadBytes(notices.MergeConflicts[0].ConflictCopy).find("from the other machine"), std::string::npos);
        }
        // Our save, replaced, is among the earlier versions whatever the merge made.
        bool ourSaveKept = false;
        for (const auto& version : EarlierVersions::List(pagePath)) {
            ourSaveKept = ourSaveKept || ReadBytes(version.Path).find("memo 3 typed here") != std::string::npos;
        }
        EXPECT_TRUE(ourSaveKept);
    }
}

// Rivuka was killed while a memo was being typed; the other machine changed the page
// before the next start. The journal's memo is merged with the page on disk against
// the version it was typed over: the other machine's change of that same memo is kept
// as a conflict copy instead of being overwritten.
TEST(PageHistory, AMemoRestoredFromTheJournalIsMergedWithTheOtherMachinesChanges)
{
    struct Case
    {
        const char* Name;
        int TheirSlot;
        int ConflictCopies;
    };
    const Case cases[] = {
        {"the other machine changed another memo", 6, 0},
        {"the other machine changed the memo being typed", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        {
            TTabMemo seed(folder.Path());
            seed.Pages[0]->SetMemo(3, "memo 3");
            seed.Pages[0]->SetMemo(6, "memo 6");
            seed.SaveAll();
        }
        const std::string pagePath = folder.File(TButtonsMemo::FileName(0));
        {
            TTabMemo run(folder.Path());
            TRecoveryEntry entry;
            entry.Page = 0;
            entry.Slot = 3;
            entry.Memo = "memo 3 typed here";
            entry.Host = RecoveryJournal::ThisHost();
            RecoveryJournal::Write(folder.Path(), entry);
        } // killed: nothing saved
        ReplaceWithTheirEdit(folder, ReadBytes(pagePath), c.TheirSlot, "from the other machine");
        DataFileGuard::TakeNotices();
        TTabMemo next(folder.Path());
        EXPECT_TRUE(RecoveryJournal::RestoreInto(next, folder.Path()).Restored);

        const TButtonsMemo onDisk(0, folder.Path());
        EXPECT_EQ(onDisk.Memos[3], "memo 3 typed here\r\n");
        if (c.TheirSlot != 3) {
            EXPECT_EQ(onDisk.Memos[c.TheirSlot], "from the other machine\r\n");
        }
        const DataFileGuard::TNotices notices = DataFileGuard::TakeNotices();
        ASSERT_EQ(notices.MergeConflicts.size(), static_cast<std::size_t>(c.ConflictCopies));
        if (c.ConflictCopies > 0) {
            EXPECT_EQ(notices.MergeConflicts[0].Slots, std::vector<int>({3}));
            EXPECT_NE(ReadBytes(notices.MergeConflicts[0].ConflictCopy).find("from the other machine"), std::string::npos);
        }
    }
}
