// The recovery file of the memo being typed: its round trip, its mode, and what a
// start does with it.
#include "EarlierVersions.h"
#include "MachineState.h"
#include "RecoveryJournal.h"
#include "StoreTestSupport.h"
#include "TabMemo.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TRecoveryEntry Entry(int page, int slot, std::string memo, std::string host = RecoveryJournal::ThisHost())
{
    TRecoveryEntry entry;
    entry.Page = page;
    entry.Slot = slot;
    entry.Memo = std::move(memo);
    entry.Host = std::move(host);
    return entry;
}

TEST(RecoveryJournal, RoundTripIsPrivateAndRemovable)
{
    TempFolder folder;
    EXPECT_FALSE(RecoveryJournal::Read(folder.Path()));
    // Quotes, commas, a trail byte 0x5C and a blank first line survive.
    const std::string memo = "\r\n\"a\",b\r\n\x95\x5C\t";
    RecoveryJournal::Write(folder.Path(), Entry(9, 16, memo));
    struct stat st = {};
    ASSERT_EQ(stat(RecoveryJournal::PathIn(folder.Path()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const auto read = RecoveryJournal::Read(folder.Path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Page, 9);
    EXPECT_EQ(read->Slot, 16);
    EXPECT_EQ(read->Memo, memo + "\r\n");
    EXPECT_EQ(read->Host, RecoveryJournal::ThisHost());
    EXPECT_FALSE(fs::exists(RecoveryJournal::PathIn(folder.Path()) + ".tmp"));
    RecoveryJournal::Remove(folder.Path());
    EXPECT_FALSE(fs::exists(RecoveryJournal::PathIn(folder.Path())));
}

TEST(RecoveryJournal, AStartRestoresOnlyWhatDiffersAndIsOurs)
{
    struct Case
    {
        const char* Name;
        TRecoveryEntry Journal;
        bool Restored;
        bool JournalStays;
    };
    const Case cases[] = {
        {"typed text differs from the stored memo", Entry(3, 5, "typed before the crash"), true, false},
        {"the stored memo already holds it", Entry(3, 5, "stored"), false, false},
        {"the same text without its last line break", Entry(3, 5, "stored\r\n"), false, false},
        {"another machine's journal, carried by a sync engine", Entry(3, 5, "typed there", "elsewhere"),
            false, true},
        {"a slot that does not exist", Entry(3, 17, "typed"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        {
            TTabMemo seed(folder.Path());
            seed.Pages[3]->SetMemo(5, "stored");
            seed.SaveAll();
        }
        RecoveryJournal::Write(folder.Path(), c.Journal);
        TTabMemo pages(folder.Path());
        const RecoveryJournal::TRestored restored = RecoveryJournal::RestoreInto(pages, folder.Path());
        EXPECT_EQ(restored.Restored, c.Restored);
        EXPECT_EQ(fs::exists(RecoveryJournal::PathIn(folder.Path())), c.JournalStays);
        const std::string pagePath = pages.Pages[3]->FilePath();
        const auto versions = EarlierVersions::List(pagePath);
        TButtonsMemo onDisk(3, folder.Path());
        if (c.Restored) {
            EXPECT_EQ(restored.Page, 3);
            EXPECT_EQ(restored.Slot, 5);
            EXPECT_EQ(onDisk.Memos[5], c.Journal.Memo + "\r\n");
            EXPECT_FALSE(pages.Pages[3]->Modified);
            // The stored version went to the earlier versions first.
            ASSERT_EQ(versions.size(), 1u);
            EXPECT_NE(ReadBytes(versions[0].Path).find("stored"), std::string::npos);
        } else {
            EXPECT_EQ(onDisk.Memos[5], "stored\r\n");
            EXPECT_TRUE(versions.empty());
        }
    }
}

// The folder key names this machine's state folder and lock: a key that changed from
// one version to the next would leave the journal of a crashed run behind unseen.
TEST(RecoveryJournal, TheFolderKeyStaysTheSameAcrossVersions)
{
    EXPECT_EQ(MachineState::FolderKey("/nonexistent/rivuka-data"), "954c1eed0f568ae1");
}

// The journal is this machine's: it lives in the state folder, out of the data folder
// that a sync engine may share. One that an older version left in the data folder is
// still restored, and removed.
TEST(RecoveryJournal, LivesOutsideTheDataFolderAndTakesAnOlderVersionsJournal)
{
    TempFolder folder;
    RecoveryJournal::Write(folder.Path(), Entry(0, 0, "typed"));
    EXPECT_EQ(fs::path(RecoveryJournal::PathIn(folder.Path())).parent_path(),
        fs::path(MachineState::StateFolderOf(folder.Path())));
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    RecoveryJournal::Remove(folder.Path());

    for (const bool ours : {true, false}) {
        SCOPED_TRACE(ours ? "this machine's" : "another machine's");
        TempFolder data;
        WriteBytes(RecoveryJournal::OldPathIn(data.Path()),
            "[Recovery]\r\nHost=" + (ours ? RecoveryJournal::ThisHost() : std::string("elsewhere"))
                + "\r\nPage=2\r\nSlot=4\r\nMemo=typedbeforetheupdate\r\n\r\n");
        TTabMemo pages(data.Path());
        EXPECT_EQ(RecoveryJournal::RestoreInto(pages, data.Path()).Restored, ours);
        EXPECT_EQ(TButtonsMemo(2, data.Path()).Memos[4], ours ? "typedbeforetheupdate\r\n" : "");
        EXPECT_FALSE(fs::exists(RecoveryJournal::OldPathIn(data.Path())));
    }
}

} // namespace
