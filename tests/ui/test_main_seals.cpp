// Sealed memos in the main window: 「鍵をかける」 with the first passphrase and its
// warning, the page file without the clear text, a restart that shows the caption and
// the lock without asking, write mode that asks the passphrase (a wrong one first), an
// edit sealed afresh, 「鍵を外す」 from the buttons' pop-up, a damaged value, and the
// passphrase asked at the start when the setting says so.
#include "MainWindowFixture.h"
#include "MemoSeals.h"
#include "SafeFileWrite.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

class MainSeals : public TMainWindowTest
{
protected:
    std::string PageFile() const { return *ReadWholeFile(FolderBytes() + "/TabData_00.ini"); }
    void Trigger(const char* name) { Child<QAction>(name)->trigger(); }
};

TEST_F(MainSeals, ASealedMemoIsCipherOnDiskLockedAfterARestartAndOpenedByThePassphrase)
{
    {
        TButtonsMemo page(0, FolderBytes());
        page.SetMemo(0, "bank\r\npin 1234\r\n");
        page.SetMemo(1, "mail\r\nplain\r\n");
        page.Save();
    }
    // The keyring stays out of the test (tests/keyring has a real one).
    WriteWholeFile(FolderBytes() + "/Rivuka.ini", "[Option]\r\nSealKeyring=0\r\n");
    Open();
    PassphraseAnswers = {QString("kumo"), QString("kumo")};
    Trigger("MM_Seal");
    ASSERT_EQ(PassphrasePrompts.size(), 2u);
    EXPECT_TRUE(PassphrasePrompts[0].contains(QStringLiteral("忘れると")));
    EXPECT_TRUE(IsSealedMemo(Page(0).Memos[0]));
    EXPECT_TRUE(Page(0).IsSecret(0));
    EXPECT_EQ(EditorText(), "bank\r\npin 1234\r\n");
    Trigger("MM_Save");
    EXPECT_EQ(PageFile().find("1234"), std::string::npos);
    EXPECT_NE(PageFile().find("Memo=bank,rivuka-sealed:1:"), std::string::npos);
    Close();

    // The next start shows the caption and the lock, and asks nothing yet.
    PassphrasePrompts.clear();
    Open();
    EXPECT_EQ(EditorText(), "bank\r\n" + TMemoSeals::LockedLine());
    EXPECT_TRUE(PassphrasePrompts.empty());
    // Write mode asks; a wrong passphrase is said and asked again.
    PassphraseAnswers = {QString("kaze"), QString("kumo")};
    Trigger("MM_WriteMode");
    ASSERT_EQ(PassphrasePrompts.size(), 2u);
    EXPECT_TRUE(PassphrasePrompts[1].contains(QStringLiteral("違います")));
    EXPECT_TRUE(Window->Memos().WriteMode());
    EXPECT_EQ(EditorText(), "bank\r\npin 1234\r\n");
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral("5678"));
    Trigger("MM_WriteMode");
    Trigger("MM_Save");
    EXPECT_EQ(PageFile().find("5678"), std::string::npos);
    const std::string sealedBefore = Page(0).Memos[0];

    // Viewing another memo and back rewrites nothing.
    ClickSlot(1);
    ClickSlot(0);
    EXPECT_EQ(Page(0).Memos[0], sealedBefore);

    // The pop-up's 「鍵を外す」 writes the memo in clear again.
    emit SlotButton(0)->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(Child<QAction>("PM_Memo_Unseal")->isEnabled());
    EXPECT_FALSE(Child<QAction>("PM_Memo_Seal")->isEnabled());
    Trigger("PM_Memo_Unseal");
    Child<QMenu>("PopupMenu_Memo")->close();
    EXPECT_FALSE(IsSealedMemo(Page(0).Memos[0]));
    Trigger("MM_Save");
    EXPECT_NE(PageFile().find("5678"), std::string::npos);
}

TEST_F(MainSeals, ADamagedValueSaysSoAndIsNeverRewritten)
{
    WriteWholeFile(FolderBytes() + "/Rivuka.ini", "[Option]\r\nSealKeyring=0\r\n");
    std::string damaged;
    {
        TSealKeys keys(FolderBytes(), nullptr, TArgonLimits{1, 8192});
        keys.CreateFirstKey("kumo");
        damaged = TMemoSeals(keys).Seal("bank\r\npin 1234\r\n");
        damaged[damaged.size() - 4] = damaged[damaged.size() - 4] == 'A' ? 'B' : 'A';
        TButtonsMemo page(0, FolderBytes());
        page.SetMemo(0, damaged);
        page.SetMemo(1, "mail\r\n");
        page.SetButtonIndex(1);
        page.Save();
    }
    Open();
    // Its key opens (the passphrase asked at the first opening); the value does not.
    PassphraseAnswers = {QString("kumo")};
    ClickSlot(0);
    EXPECT_EQ(PassphrasePrompts.size(), 1u);
    EXPECT_EQ(EditorText(), "bank\r\n" + TMemoSeals::DamagedLine());
    Trigger("MM_WriteMode");
    EXPECT_FALSE(Window->Memos().WriteMode());
    ClickSlot(1);
    Trigger("MM_Save");
    Close();
    // The value after the caption, byte for byte.
    EXPECT_NE(PageFile().find("Memo=bank," + damaged.substr(6) + "\r\n"), std::string::npos);
}

TEST_F(MainSeals, TheSettingAsksThePassphraseOnceAtTheStartAndOpensTheMemo)
{
    {
        TSealKeys keys(FolderBytes(), nullptr, TArgonLimits{1, 8192});
        keys.CreateFirstKey("kumo");
        TButtonsMemo page(0, FolderBytes());
        page.SetMemo(0, TMemoSeals(keys).Seal("bank\r\npin 1234\r\n"));
        page.SetMemo(1, "mail\r\n");
        page.Save();
    }
    struct TCase
    {
        const char* Ini;
        std::deque<std::optional<QString>> Answers;
        std::size_t Asked;
        std::string Shown;
        bool Ticked;
    };
    const std::string locked = "bank\r\n" + TMemoSeals::LockedLine();
    const TCase cases[] = {
        {"SealKeyring=0\r\nSealAskAtStart=1\r\n", {QString("kaze"), QString("kumo")}, 2, "bank\r\npin 1234\r\n", true},
        {"SealKeyring=0\r\nSealAskAtStart=1\r\n", {std::nullopt}, 1, locked, true},
        {"SealKeyring=0\r\n", {}, 0, locked, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ini);
        WriteWholeFile(FolderBytes() + "/Rivuka.ini", std::string("[Option]\r\n") + c.Ini);
        PassphrasePrompts.clear();
        PassphraseAnswers = c.Answers;
        Open();
        EXPECT_EQ(Child<QAction>("MM_SealAskAtStart")->isChecked(), c.Ticked);
        QTest::qWait(50);
        if (c.Asked)
            QTRY_COMPARE(PassphrasePrompts.size(), c.Asked);
        EXPECT_EQ(PassphrasePrompts.size(), c.Asked);
        EXPECT_EQ(EditorText(), c.Shown);
        // Once at the start stands for the first opening: choosing the memo asks no more.
        ClickSlot(1);
        ClickSlot(0);
        EXPECT_EQ(PassphrasePrompts.size(), c.Asked ? c.Asked : 1u);
        Close();
    }
}

} // namespace
