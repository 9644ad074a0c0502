// The memo presenter without a window: a fake editor holding the text and a
// view that records what it is told. Showing and committing with the top trim,
// the two modes, slot and page choice, reordering, the temporary memory, and the
// files a save writes.
#include "ButtonsMemo.h"
#include "HeldMemo.h"
#include "MemoPresenter.h"
#include "PresenterFakes.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TMemoPresenterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // Page 0: "zero" in slot 0, "one" in slot 1, slot 1 selected; page 2 titled "two".
    TMemoPresenter& Open()
    {
        {
            TButtonsMemo page0(0, Path());
            page0.SetMemo(0, "zero\r\n");
            page0.SetMemo(1, "one\r\n");
            page0.SetButtonIndex(1);
            page0.Save();
            TButtonsMemo page2(2, Path());
            page2.SetTitle("two");
            page2.Save();
        }
        Presenter = std::make_unique<TMemoPresenter>(Path(), Editor, View);
        Presenter->ShowFirst();
        return *Presenter;
    }

    std::string Path() const { return Folder.path().toStdString(); }
    std::string Memo(int page, int slot) { return Presenter->Pages().Pages[page]->GetMemo(slot); }

    QTemporaryDir Folder;
    TFakeEditor Editor;
    TRecordingView View;
    std::unique_ptr<TMemoPresenter> Presenter;
};

TEST_F(TMemoPresenterTest, FirstShowPutsThePageAndItsSelectedMemoOnView)
{
    Open();
    EXPECT_EQ(View.Titles.size(), 10u);
    EXPECT_EQ(View.Titles[2], "two");
    EXPECT_EQ(View.Page, 0);
    EXPECT_EQ(View.Selected, 1);
    EXPECT_EQ(Editor.Text, "one\r\n");
    EXPECT_EQ(View.Captions[0].find("zero"), 0u);
    EXPECT_FALSE(Presenter->WriteMode());
}

TEST_F(TMemoPresenterTest, CommitTrimsLeadingBlankLinesOnlyWithTheTopTrim)
{
    struct TCase
    {
        const char* Name;
        bool Trim;
        std::string Typed, Stored;
    };
    // "\x81\x40" is a full-width space: a line of it is no blank line.
    const TCase cases[] = {
        {"blank lines dropped", true, "\r\n  \r\n\tx\r\n", "\tx\r\n"},
        {"full-width space kept", true, "\r\n\x81\x40\r\nx", "\x81\x40\r\nx"},
        {"only blank lines leave nothing", true, "\r\n \r\n", ""},
        {"trim off keeps everything", false, "\r\n\r\nx", "\r\n\r\nx"},
    };
    Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Presenter->SetTopTrim(c.Trim);
        Presenter->SetWriteMode(true);
        Editor.Text = c.Typed;
        Presenter->SetWriteMode(false); // leaving write mode commits
        EXPECT_EQ(Memo(0, 1), c.Stored);
        EXPECT_FALSE(Editor.Writable);
        EXPECT_FALSE(View.Write);
    }
}

TEST_F(TMemoPresenterTest, ChoosingASlotOrPageCommitsTheShownMemoFirst)
{
    Open();
    EXPECT_TRUE(Presenter->ToggleWriteMode());
    EXPECT_TRUE(Editor.Writable);
    EXPECT_EQ(Editor.Focused, 1);
    Editor.Text = "one more\r\n";
    Editor.TopPos = 5;
    Presenter->SelectSlot(0);
    EXPECT_FALSE(Presenter->WriteMode());
    EXPECT_EQ(Memo(0, 1), "one more\r\n");
    EXPECT_EQ(Presenter->Pages().Pages[0]->TopPos[1], 5);
    EXPECT_EQ(View.Captions[1].find("one more"), 0u);
    EXPECT_EQ(Editor.Text, "zero\r\n");
    EXPECT_EQ(View.Selected, 0);
    EXPECT_EQ(View.Status[1], "caret");

    Presenter->SelectPage(2);
    EXPECT_EQ(Presenter->Pages().GetTabIndex(), 2);
    EXPECT_EQ(Editor.Text, "");
    Presenter->ShowMemo(0, 1);
    EXPECT_EQ(View.Page, 0);
    EXPECT_EQ(Editor.Text, "one more\r\n");
    Presenter->ShowMemo(10, 0); // no such page
    Presenter->ShowMemo(0, 17); // no such slot
    EXPECT_EQ(Presenter->CurrentSlot(), 1);
}

TEST_F(TMemoPresenterTest, SaveWritesWhatTheStoreWritesAndRestoresComeBack)
{
    Open();
    Presenter->SetWriteMode(true);
    Editor.Text = "edited\r\n";
    Presenter->SetPageTitle("page zero");
    Presenter->Save();
    EXPECT_TRUE(Presenter->WriteMode()) << "saving keeps write mode";

    // The same memos saved by the store alone give the same bytes.
    QTemporaryDir other;
    {
        TButtonsMemo page(0, other.path().toStdString());
        page.SetTitle("page zero");
        page.SetMemo(0, "zero\r\n");
        page.SetMemo(1, "edited\r\n");
        page.SetButtonIndex(1);
        page.Save();
    }
    const std::string name = "/" + TButtonsMemo::FileName(0);
    EXPECT_EQ(FileBytes(Path() + name), FileBytes(other.path().toStdString() + name));

    Editor.Text = "scratch";
    Presenter->RestoreFromCache();
    EXPECT_EQ(Editor.Text, "edited\r\n");
    Presenter->Pages().Pages[0]->SetMemo(1, "changed in memory\r\n");
    Presenter->RestoreFromFile();
    EXPECT_EQ(Editor.Text, "edited\r\n");
    EXPECT_EQ(View.Captions[1].find("edited"), 0u);
}

TEST_F(TMemoPresenterTest, ArrowsReorderOrCarryAMemoThroughTheTemporaryMemory)
{
    Open();
    Presenter->Down(); // reorder mode: slot 1 swaps with slot 2
    EXPECT_EQ(Memo(0, 2), "one\r\n");
    EXPECT_EQ(View.Selected, 2);
    Presenter->Up();
    EXPECT_EQ(Memo(0, 1), "one\r\n");
    EXPECT_EQ(View.Selected, 1);

    Presenter->SetReorderMode(false);
    EXPECT_FALSE(View.Reorder);
    Editor.TopPos = 3;
    Presenter->Down(); // cut to the temporary memory
    EXPECT_EQ(Presenter->HeldMemo(), "one\r\n");
    EXPECT_EQ(Presenter->HeldTopPos(), 3);
    EXPECT_EQ(View.Status[0].find("one"), 0u);
    EXPECT_EQ(Memo(0, 1), "");
    EXPECT_EQ(Editor.Text, "");

    Presenter->SelectSlot(0);
    Presenter->Down(); // a second cut would lose the held memo
    EXPECT_EQ(Memo(0, 0), "zero\r\n");
    EXPECT_NE(View.Status[3].find("\x88\xea\x8e\x9e\x83\x81\x83\x82\x83\x8a"), std::string::npos); // 一時メモリ
    EXPECT_EQ(Presenter->HeldMemo(), "one\r\n");

    Presenter->SelectPage(2);
    Presenter->Up(); // pasted into the selected slot of page 2
    EXPECT_EQ(Memo(2, 0), "one\r\n");
    EXPECT_EQ(Editor.Text, "one\r\n");
    EXPECT_EQ(Editor.TopPos, 3);
    EXPECT_TRUE(Presenter->HeldMemo().empty());
    EXPECT_EQ(View.Status[0], "");
    Presenter->Up(); // nothing held: nothing happens
    EXPECT_EQ(Memo(2, 0), "one\r\n");
}

// The secret mark goes with its memo: through the arrows, the temporary memory and
// the held memo's file, a restart; the editor shows it masked and
// keeps a 「表示」 only while the memo stays the same.
TEST_F(TMemoPresenterTest, TheSecretMarkGoesWhereItsMemoGoes)
{
    Open();
    const std::string settings = Path() + "/HeldMemo.ini";
    Presenter->SetHeldMemoFile(settings);
    Presenter->SetSecret(1, true);
    EXPECT_TRUE(Editor.Secret);
    EXPECT_TRUE(View.Locks[1]);
    EXPECT_TRUE(Presenter->Page().Modified);

    Presenter->Down(); // reorder
    EXPECT_TRUE(Presenter->Page().IsSecret(2));
    EXPECT_FALSE(Presenter->Page().IsSecret(1));
    EXPECT_TRUE(View.Locks[2]);
    EXPECT_FALSE(View.Locks[1]);
    Presenter->SelectSlot(2); // the same memo, after its move
    EXPECT_TRUE(Editor.SameMemo);
    Presenter->SelectSlot(0);
    EXPECT_FALSE(Editor.SameMemo);
    EXPECT_FALSE(Editor.Secret);

    Presenter->SelectSlot(2);
    Presenter->SetReorderMode(false);
    Presenter->Down(); // cut: the mark goes to the temporary memory
    EXPECT_TRUE(Presenter->HeldSecret());
    EXPECT_FALSE(Presenter->Page().IsSecret(2));
    EXPECT_FALSE(Editor.Secret);
    Presenter->SavePages();
    const THeldMemo held = THeldMemo::Read(settings);
    EXPECT_EQ(held.Memo, "one\r\n");
    EXPECT_TRUE(held.Secret);
    EXPECT_NE(FileBytes(settings).find("[TempMemo]\r\nMemo=one\r\nTopPos=0\r\nCaption=one\r\nSecret=1\r\n"),
        std::string::npos);

    // A restart takes the held memo back with its mark.
    Presenter.reset();
    Presenter = std::make_unique<TMemoPresenter>(Path(), Editor, View);
    Presenter->SetHeldMemoFile(settings);
    Presenter->ShowFirst();
    Presenter->Hold(held);
    Presenter->SetReorderMode(false);
    Presenter->SelectPage(2);
    Presenter->Up(); // paste: the mark comes back with the memo
    EXPECT_TRUE(Presenter->Page().IsSecret(0));
    EXPECT_TRUE(Editor.Secret);
    EXPECT_FALSE(Presenter->HeldSecret());
    Presenter->SavePages();
    EXPECT_EQ(FileBytes(settings).find("Secret"), std::string::npos);
    EXPECT_TRUE(TButtonsMemo(2, Path()).IsSecret(0));

    // What cannot be saved is not marked either.
    Presenter->SetReadOnly(true);
    Presenter->SetSecret(0, false);
    EXPECT_TRUE(Presenter->Page().IsSecret(0));
}

} // namespace
