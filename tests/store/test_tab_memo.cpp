// TTabMemo: the ten pages as one set, their files and the current page.
#include "StoreTestSupport.h"
#include "TabMemo.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Checks that a set of pages keeps memory and disk in step: each test gives TTabMemo a temporary
// folder of its own, changes pages through their setters, then saves, reloads or destroys the set.
// The outcome is read from the page objects, from the files, or through a second TTabMemo on the
// same folder, which sees only what reached the disk. Indexing Pages loads a page that has only
// its title so far, so the tests of late loading look through Pages.AsItIs and TitleOf, which
// leave it unloaded. FileCount counts whatever lies in the folder, so a stray file fails a test
// too.
std::size_t FileCount(const TempFolder& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) {
        ++count;
    }
    return count;
}

TEST(TabMemo, EmptyFolderGivesTenEmptyPagesAndWritesNothing)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    EXPECT_EQ(memo.Count(), 10);
    EXPECT_EQ(memo.GetTabIndex(), 0);
    // Compares addresses: Current must hand out the page object of the set itself, not a copy.
    EXPECT_EQ(&memo.Current(), memo.Pages[0].get());
    for (int page = 0; page < memo.Count(); ++page) {
        EXPECT_EQ(memo.Pages[page]->PageNumber, page);
        EXPECT_FALSE(memo.Pages[page]->Modified);
    }
    memo.SaveAll();
    EXPECT_EQ(FileCount(folder), 0u);
}

TEST(TabMemo, SaveAllWritesOnlyModifiedPages)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    memo.Pages[2]->SetTitle("two");
    memo.Pages[7]->SetMemo(3, "seven");
    memo.SaveAll();
    EXPECT_TRUE(fs::exists(folder.File("TabData_02.ini")));
    EXPECT_TRUE(fs::exists(folder.File("TabData_07.ini")));
    // Exactly two entries also means that no temporary file stays behind after a save.
    EXPECT_EQ(FileCount(folder), 2u);

    TTabMemo reread(folder.Path());
    EXPECT_EQ(reread.Pages[2]->GetTitle(), "two");
    // The text was set without a line end and reads back with one: "seven" becomes "seven\r\n".
    EXPECT_EQ(reread.Pages[7]->Memos[3], "seven\r\n");
}

TEST(TabMemo, LoadAllDropsChangesAndKeepsTheCurrentPage)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    memo.Pages[1]->SetTitle("saved");
    memo.SaveAll();
    memo.Pages[1]->SetTitle("changed");
    // Page 4 was never saved, so LoadAll finds no file for it and must empty it, while page 1
    // returns to its saved title.
    memo.Pages[4]->SetCurrentMemo("changed");
    memo.SetTabIndex(4);
    memo.LoadAll();
    EXPECT_EQ(memo.GetTabIndex(), 4);
    EXPECT_EQ(memo.Pages[1]->GetTitle(), "saved");
    EXPECT_EQ(memo.Pages[4]->GetCurrentMemo(), "");
    for (const auto& page : memo.Pages) {
        EXPECT_FALSE(page->Modified);
    }
}

TEST(TabMemo, TabIndexOutsideThePagesSelectsPageZero)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    // 9 comes just before 10 on purpose: the expected 0 after it shows that an index out of range
    // neither keeps the old page nor stops at the last one.
    for (const int index : {0, 5, 9, 10, -1, 1000}) {
        SCOPED_TRACE(index);
        memo.SetTabIndex(index);
        const int expected = index >= 0 && index <= 9 ? index : 0;
        EXPECT_EQ(memo.GetTabIndex(), expected);
        EXPECT_EQ(&memo.Current(), memo.Pages[expected].get());
    }
    // Writing the field passes by SetTabIndex, so Current has to check the range itself; 12 still
    // gives page 0.
    memo.TabIndex = 12; // the field itself
    EXPECT_EQ(&memo.Current(), memo.Pages[0].get());
}

TEST(TabMemo, TitleAlignmentReachesEveryPage)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    memo.Pages[8]->SetMemo(0, "abc");
    EXPECT_EQ(memo.Pages[8]->GetCaption(0), "abc");
    memo.SetTitleAlignLeft(true);
    // One space, three letters and 23 spaces: the left-aligned caption is filled up to 27
    // characters.
    EXPECT_EQ(memo.Pages[8]->GetCaption(0), " abc" + std::string(23, ' '));
}

TEST(TabMemo, DestroyingSavesNothing)
{
    TempFolder folder;
    {
        // The inner scope runs the destructor before the folder is read again. Page 0 has a saved
        // file under its later change, page 3 has none.
        TTabMemo memo(folder.Path());
        memo.Pages[0]->SetTitle("saved");
        memo.SaveAll();
        memo.Pages[0]->SetTitle("lost");
        memo.Pages[3]->SetTitle("lost");
    }
    const TTabMemo memo(folder.Path());
    EXPECT_EQ(memo.Pages[0]->GetTitle(), "saved");
    EXPECT_EQ(memo.Pages[3]->GetTitle(), "");
}

TEST(TabMemo, FirstFailingPageEndsTheCall)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    for (const auto& page : memo.Pages) {
        page->SetTitle("new");
    }
    const std::string blocked = folder.File("TabData_04.ini");
    // A directory where page 4's temporary file should go makes its creation fail with EISDIR, yet
    // the error names the final file.
    fs::create_directory(blocked + ".tmp");
    EXPECT_EQ(ErrorOf([&] { memo.SaveAll(); }), ErrorAsText(TErrorCode::CannotCreate, blocked, EISDIR));
    for (int page = 0; page < memo.Count(); ++page) {
        SCOPED_TRACE(page);
        // Pages are saved in order: 0 to 3 are written and unmodified, 4 to 9 keep their changes
        // for the next call.
        EXPECT_EQ(memo.Pages[page]->Modified, page >= 4);
        EXPECT_EQ(fs::exists(folder.File(TButtonsMemo::FileName(page))), page < 4);
    }
    fs::remove(blocked + ".tmp");
    memo.SaveAll(); // a later call writes the rest
    EXPECT_FALSE(memo.Pages[9]->Modified);

    // The second SaveAll has made this file, so it must go before a directory can take its name.
    fs::remove(blocked);
    fs::create_directory(blocked);
    EXPECT_EQ(ErrorOf([&] { memo.LoadAll(); }), ErrorAsText(TErrorCode::CannotOpen, blocked));
    EXPECT_EQ(ErrorOf([&] { TTabMemo again(folder.Path()); }), ErrorAsText(TErrorCode::CannotOpen, blocked));
    EXPECT_EQ(ErrorOf([&] { TTabMemo again(folder.Path(), TButtonsMemo::TFirstRead::TitleOnly); }),
        ErrorAsText(TErrorCode::CannotOpen, blocked));
}

// The start reads the pages not shown with their titles only; their memos come at
// their first use, from the file as it is then.
TEST(TabMemo, APageReadWithItsTitleOnlyLoadsAtItsFirstUse)
{
    TempFolder folder;
    {
        TTabMemo memo(folder.Path());
        for (int page = 0; page < memo.Count(); ++page) {
            memo.Pages[page]->SetTitle("title" + std::to_string(page));
            memo.Pages[page]->SetMemo(3, "memo" + std::to_string(page));
        }
        memo.SaveAll();
    }
    const std::string pageFive = ReadBytes(folder.File("TabData_05.ini"));
    // Must be made before the other writer saves; otherwise "newer" would be there from the start
    // and prove nothing about late reading.
    TTabMemo memo(folder.Path(), TButtonsMemo::TFirstRead::TitleOnly);
    {
        TTabMemo elsewhere(folder.Path()); // another writer, before the first use
        elsewhere.Pages[2]->SetMemo(3, "newer");
        elsewhere.SaveAll();
    }
    for (int page = 0; page < memo.Count(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(memo.TitleOf(page), "title" + std::to_string(page));
        // Holds for page 0 as well, though it is the current page.
        EXPECT_FALSE(memo.Pages.AsItIs(page).IsLoaded());
        EXPECT_FALSE(memo.Pages.AsItIs(page).Modified);
    }
    EXPECT_EQ(memo.Pages[1]->Memos[3], "memo1\r\n");
    EXPECT_EQ(memo.Pages[2]->Memos[3], "newer\r\n");
    EXPECT_TRUE(memo.Pages.AsItIs(1).IsLoaded());
    memo.SaveAll(); // nothing changed: no page is written
    // Page 5 still has only its title in memory here, so writing it out in that state could cost
    // its memos.
    EXPECT_EQ(ReadBytes(folder.File("TabData_05.ini")), pageFive);

    memo.LoadTheRest();
    for (int page = 0; page < memo.Count(); ++page)
        EXPECT_TRUE(memo.Pages.AsItIs(page).IsLoaded());
}

TEST(TabMemo, ATitleChangedSinceTheStartComesWithTheLoad)
{
    TempFolder folder;
    {
        TTabMemo memo(folder.Path());
        memo.Pages[6]->SetTitle("before");
        memo.SaveAll();
    }
    TTabMemo memo(folder.Path(), TButtonsMemo::TFirstRead::TitleOnly);
    {
        TTabMemo elsewhere(folder.Path());
        elsewhere.Pages[6]->SetTitle("after");
        elsewhere.SaveAll();
    }
    EXPECT_EQ(memo.TitleOf(6), "before");
    memo.LoadTheRest();
    EXPECT_EQ(memo.TitleOf(6), "after");
}

// NUL bytes are repaired at the start as always: such a page loads whole at once.
TEST(TabMemo, APageWithNulBytesLoadsWholeAtTheStart)
{
    TempFolder folder;
    // The length is given because a plain literal would end at the NUL, after 33 of the 37 bytes.
    WriteBytes(folder.File("TabData_04.ini"), std::string("[Tab]\r\nTitle=t\r\n[Button0]\r\nMemo=a\0b\r\n", 37));
    const TTabMemo memo(folder.Path(), TButtonsMemo::TFirstRead::TitleOnly);
    const TButtonsMemo& page = memo.Pages.AsItIs(4);
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(page.NulBytesReplaced, 1u);
    // The repair counts as a change although nobody edited the page, so the next SaveAll writes
    // it.
    EXPECT_TRUE(page.Modified);
    EXPECT_FALSE(memo.Pages.AsItIs(3).IsLoaded());
}

} // namespace
