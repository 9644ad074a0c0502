// TTabMemo: the ten pages as one set, their files and the current page.
#include "StoreTestSupport.h"
#include "TabMemo.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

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
    EXPECT_EQ(FileCount(folder), 2u);

    TTabMemo reread(folder.Path());
    EXPECT_EQ(reread.Pages[2]->GetTitle(), "two");
    EXPECT_EQ(reread.Pages[7]->Memos[3], "seven\r\n");
}

TEST(TabMemo, LoadAllDropsChangesAndKeepsTheCurrentPage)
{
    TempFolder folder;
    TTabMemo memo(folder.Path());
    memo.Pages[1]->SetTitle("saved");
    memo.SaveAll();
    memo.Pages[1]->SetTitle("changed");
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
    for (const int index : {0, 5, 9, 10, -1, 1000}) {
        SCOPED_TRACE(index);
        memo.SetTabIndex(index);
        const int expected = index >= 0 && index <= 9 ? index : 0;
        EXPECT_EQ(memo.GetTabIndex(), expected);
        EXPECT_EQ(&memo.Current(), memo.Pages[expected].get());
    }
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
    EXPECT_EQ(memo.Pages[8]->GetCaption(0), " abc" + std::string(23, ' '));
}

TEST(TabMemo, DestroyingSavesNothing)
{
    TempFolder folder;
    {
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
    fs::create_directory(blocked + ".tmp");
    EXPECT_EQ(ErrorOf([&] { memo.SaveAll(); }), ErrorAsText(TErrorCode::CannotCreate, blocked, EISDIR));
    for (int page = 0; page < memo.Count(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(memo.Pages[page]->Modified, page >= 4);
        EXPECT_EQ(fs::exists(folder.File(TButtonsMemo::FileName(page))), page < 4);
    }
    fs::remove(blocked + ".tmp");
    memo.SaveAll(); // a later call writes the rest
    EXPECT_FALSE(memo.Pages[9]->Modified);

    fs::remove(blocked);
    fs::create_directory(blocked);
    EXPECT_EQ(ErrorOf([&] { memo.LoadAll(); }), ErrorAsText(TErrorCode::CannotOpen, blocked));
    EXPECT_EQ(ErrorOf([&] { TTabMemo again(folder.Path()); }), ErrorAsText(TErrorCode::CannotOpen, blocked));
}

} // namespace
