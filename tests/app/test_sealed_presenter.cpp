// Sealed memos through the presenter (fake editor and view): an opened memo shows
// clear and commits its stored bytes unless edited; an edit is sealed afresh and the
// page file never holds the clear text; a memo whose key is not open shows its
// caption and the lock line, refuses write mode and is never committed from the
// editor; sealing and opening for good.
#include "ButtonsMemo.h"
#include "MemoSeals.h"
#include "PresenterFakes.h"
#include "SafeFileWrite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TArgonLimits TestLimits{1, 8192};
const std::string Clear = "bank\r\npass: s3cret-4711\r\n";

class TSealedPresenterTest : public testing::Test
{
protected:
    std::string Path() const { return Folder.path().toStdString(); }
    std::string PageFile() const { return *ReadWholeFile(Path() + "/TabData_00.ini"); }
    std::string SealedLine() const
    {
        const std::string file = PageFile();
        const auto start = file.find("[Button0]");
        return file.substr(start, file.find("[Button1]") - start);
    }

    // Page 0: slot 0 sealed (as a run with the key left it), slot 1 plain.
    void Prepare()
    {
        TSealKeys keys(Path(), nullptr, TestLimits);
        keys.CreateFirstKey("kumo");
        TButtonsMemo page(0, Path());
        page.SetMemo(0, TMemoSeals(keys).Seal(Clear));
        page.SetMemo(1, "note\r\nplain body\r\n");
        page.SetButtonIndex(0);
        page.Save();
    }

    QTemporaryDir Folder;
    TFakeEditor Editor;
    TRecordingView View;
};

TEST_F(TSealedPresenterTest, AnOpenedMemoShowsClearAndKeepsItsBytesUntilEdited)
{
    Prepare();
    const std::string before = PageFile();
    TSealKeys keys(Path(), nullptr, TestLimits);
    ASSERT_EQ(keys.Unlock("kumo"), TUnlockStatus::Unlocked);
    TMemoSeals seals(keys);
    TMemoPresenter memos(Path(), Editor, View);
    memos.SetSeals(&seals);
    memos.ShowFirst();
    EXPECT_EQ(Editor.Text, Clear);
    EXPECT_EQ(memos.CurrentSealState(), TSealState::Opened);

    // Viewing, the way to another memo and back, a save: the page stays as it was.
    memos.SelectSlot(1);
    memos.SelectSlot(0);
    memos.Save();
    EXPECT_EQ(PageFile(), before);

    // An edit is sealed afresh: the clear text is in no file.
    memos.SetWriteMode(true);
    ASSERT_TRUE(Editor.Writable);
    Editor.Text = Clear + "pin: 9911\r\n";
    EXPECT_TRUE(IsSealedMemo(memos.TextForSlot()));
    memos.SetWriteMode(false);
    memos.Save();
    EXPECT_NE(PageFile(), before);
    EXPECT_EQ(PageFile().find("s3cret"), std::string::npos);
    EXPECT_EQ(PageFile().find("9911"), std::string::npos);
    EXPECT_NE(PageFile().find("bank"), std::string::npos);
    EXPECT_EQ(seals.Unseal(memos.Page().GetCurrentMemo()), Clear + "pin: 9911\r\n");
}

TEST_F(TSealedPresenterTest, AMemoWithoutItsKeyShowsTheLockAndIsNeverCommittedFromTheEditor)
{
    Prepare();
    const std::string before = SealedLine();
    TSealKeys keys(Path(), nullptr, TestLimits); // not unlocked
    TMemoSeals seals(keys);
    TMemoPresenter memos(Path(), Editor, View);
    memos.SetSeals(&seals);
    memos.ShowFirst();
    EXPECT_EQ(Editor.Text, "bank\r\n" + TMemoSeals::LockedLine());
    EXPECT_EQ(memos.CurrentSealState(), TSealState::Locked);
    memos.SetWriteMode(true);
    EXPECT_FALSE(Editor.Writable);
    EXPECT_FALSE(memos.WriteMode());
    Editor.Text = "bank\r\noverwritten";
    memos.SelectSlot(1);
    memos.SelectSlot(0);
    memos.Save();
    EXPECT_EQ(SealedLine(), before);

    // The key opened while the lock line is shown: that line is still not committed;
    // the next show is clear.
    ASSERT_EQ(keys.Unlock("kumo"), TUnlockStatus::Unlocked);
    memos.SetWriteMode(true);
    EXPECT_FALSE(memos.WriteMode());
    memos.Save();
    EXPECT_EQ(SealedLine(), before);
    memos.ShowCurrentMemo();
    EXPECT_EQ(Editor.Text, Clear);
    memos.SetWriteMode(true);
    EXPECT_TRUE(memos.WriteMode());
}

TEST_F(TSealedPresenterTest, SealingAndOpeningForGoodChangeOnlyTheSlotAsked)
{
    Prepare();
    TSealKeys keys(Path(), nullptr, TestLimits);
    TMemoSeals seals(keys);
    TMemoPresenter memos(Path(), Editor, View);
    memos.SetSeals(&seals);
    memos.ShowFirst();
    // No key open: nothing can be sealed or opened.
    EXPECT_FALSE(memos.SetSealed(1, true));
    EXPECT_FALSE(memos.SetSealed(0, false));
    ASSERT_EQ(keys.Unlock("kumo"), TUnlockStatus::Unlocked);
    ASSERT_TRUE(memos.SetSealed(1, true));
    EXPECT_TRUE(IsSealedMemo(memos.Page().Memos[1]));
    EXPECT_EQ(seals.Unseal(memos.Page().Memos[1]), "note\r\nplain body\r\n");
    // The memo shown (with the lock line, from before the unlock) is opened for good
    // and shown clear.
    ASSERT_TRUE(memos.SetSealed(0, false));
    EXPECT_EQ(memos.Page().Memos[0], Clear);
    EXPECT_EQ(Editor.Text, Clear);
    memos.Save();
    EXPECT_NE(PageFile().find("s3cret"), std::string::npos);
    EXPECT_EQ(PageFile().find("plain body"), std::string::npos);
}

} // namespace
