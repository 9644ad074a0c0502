// The find bar under the editor and the search window over all memos, driven by
// keys on the offscreen platform, on a small store with planted words.
#include "../edit/FindStoreFixture.h"
#include "FindBar.h"
#include "MainWindowFixture.h"
#include "MemoSeals.h"
#include "SafeFileWrite.h"
#include "TF_Search.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <map>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class FindWindows : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        TTabMemo pages(FolderBytes());
        PlantMemos(pages);
        pages.SaveAll();
    }

    // Opens the window on page and slot.
    void OpenOn(int page, int slot)
    {
        Open();
        ClickTab(page);
        ClickSlot(slot);
        Window->activateWindow();
        Child<TMemoEdit>("RichEdit")->setFocus();
    }

    QString Selected() const { return Child<TMemoEdit>("RichEdit")->textCursor().selectedText(); }
    TFindBar* Bar() const { return Child<TFindBar>("FindBar"); }

    // page caption, slot caption, line, text of every row of the search window
    std::vector<QString> Rows() const
    {
        std::vector<QString> rows;
        const QAbstractItemModel* model = Child<TF_Search>("F_Search")->List_Hits->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows.push_back(cells.join(QLatin1Char('|')));
        }
        return rows;
    }
};

TEST_F(FindWindows, TheFindBarFindsAsYouTypeAndStepsThroughTheHitsWrapping)
{
    OpenOn(0, 5); // "ﾘﾌﾞｶ" / "rivuka 1.0 と RIVUKA 2.0"
    for (bool writeMode : {false, true}) {
        SCOPED_TRACE(writeMode ? "write mode" : "view mode");
        if (writeMode)
            ToggleMode();
        QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(Bar()->isVisible());
        ASSERT_TRUE(Bar()->Edit_Find->hasFocus());
        QLineEdit* field = Bar()->Edit_Find;
        field->clear();

        QTest::keyClicks(field, QStringLiteral("riv"));
        EXPECT_EQ(Bar()->HitCount(), 2);
        EXPECT_EQ(Selected(), QStringLiteral("riv"));
        QTest::keyClicks(field, QStringLiteral("uka"));
        EXPECT_EQ(Bar()->HitCount(), 2);
        EXPECT_EQ(Child<TMemoEdit>("RichEdit")->extraSelections().size(), 2);
        EXPECT_EQ(Bar()->Label_Count->text(), QStringLiteral("1 / 2"));
        EXPECT_EQ(Selected(), QStringLiteral("rivuka"));

        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Selected(), QStringLiteral("RIVUKA"));
        QTest::keyClick(field, Qt::Key_Return); // wraps to the first
        EXPECT_EQ(Selected(), QStringLiteral("rivuka"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier); // and back to the last
        EXPECT_EQ(Selected(), QStringLiteral("RIVUKA"));
        QTest::keyClick(field, Qt::Key_F4);
        EXPECT_EQ(Selected(), QStringLiteral("rivuka"));
        QTest::keyClick(field, Qt::Key_F4, Qt::ShiftModifier);
        EXPECT_EQ(Selected(), QStringLiteral("RIVUKA"));

        // half-width katakana found by full-width
        field->setText(U("リブカ"));
        EXPECT_EQ(Selected(), U("ﾘﾌﾞｶ"));
        field->setText(U("ない言葉"));
        EXPECT_EQ(Bar()->HitCount(), 0);
        EXPECT_EQ(Bar()->Label_Count->text(), U("見つかりません"));
        // a new text is found from the hit the steps last reached
        field->setText(QStringLiteral("Rivuka"));
        EXPECT_EQ(Selected(), QStringLiteral("RIVUKA"));

        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(Bar()->isVisible());
        EXPECT_TRUE(Child<TMemoEdit>("RichEdit")->hasFocus());
        EXPECT_TRUE(Child<TMemoEdit>("RichEdit")->extraSelections().isEmpty());
        EXPECT_EQ(Selected(), QStringLiteral("RIVUKA")); // the caret stays on the hit
        EXPECT_EQ(Window->Memos().WriteMode(), writeMode);
    }
    // The find changed nothing.
    ToggleMode();
    EXPECT_EQ(Window->Memos().Pages().Pages[0]->Memos[5], PlantedBytes(PlantedMemos[1].Text));
}

TEST_F(FindWindows, TheFindBarFollowsTheTextBeingTyped)
{
    OpenOn(0, 5);
    ToggleMode();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Bar()->Edit_Find, QStringLiteral("rivuka"));
    EXPECT_EQ(Bar()->HitCount(), 2);
    Child<TMemoEdit>("RichEdit")->setFocus();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral(" Rivuka"));
    // F4 finds in the text as it is now, from the caret: wraps to the first hit.
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F4);
    EXPECT_EQ(Bar()->HitCount(), 3);
    EXPECT_EQ(Bar()->CurrentHit(), 0);
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), QStringLiteral("Rivuka"));
}

// Typing in the memo while the bar is open: the bar marks the hits anew after each
// pause but leaves the caret alone, so no key ever replaces a hit.
TEST_F(FindWindows, TypingInTheMemoWithTheBarOpenReplacesNoHit)
{
    {
        TTabMemo pages(FolderBytes());
        PlantMemos(pages);
        pages.Pages[0]->SetMemo(1, Sj("foo bar\r\nsecond line"));
        pages.SaveAll();
    }
    OpenOn(0, 1);
    TMemoEdit* editor = Child<TMemoEdit>("RichEdit");
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(Window->Memos().WriteMode());
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Bar()->Edit_Find, QStringLiteral("foo"));
    EXPECT_EQ(Bar()->HitCount(), 1);

    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 5));
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral("X"));
    QTest::qWait(1000);
    Type(QStringLiteral("Y"));
    QTest::qWait(1000);
    EXPECT_EQ(editor->document()->toRawText(), U("foo bar\u2029second line\u2029XY"));
    EXPECT_TRUE(editor->textCursor().atEnd());
    EXPECT_EQ(Bar()->HitCount(), 1);
    EXPECT_EQ(editor->extraSelections().size(), 1); // the marks follow
    EXPECT_EQ(Bar()->Label_Count->text(), U("1 件")); // the caret is on no hit

    // Only a step moves to a hit.
    QTest::keyClick(editor, Qt::Key_F4);
    EXPECT_EQ(Selected(), QStringLiteral("foo"));
    EXPECT_EQ(Bar()->Label_Count->text(), QStringLiteral("1 / 1"));
}

// Over a long memo only the hits on screen (and a screen around it) carry marks,
// which follow a scroll.
TEST_F(FindWindows, TheMarksOfALongMemoFollowTheScreen)
{
    std::string memo;
    for (int line = 0; line < 3000; ++line)
        memo += "x " + std::to_string(line) + "\r\n";
    {
        TTabMemo pages(FolderBytes());
        PlantMemos(pages);
        pages.Pages[0]->SetMemo(1, memo);
        pages.SaveAll();
    }
    OpenOn(0, 1);
    TMemoEdit* editor = Child<TMemoEdit>("RichEdit");
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Bar()->Edit_Find, QStringLiteral("x"));
    EXPECT_EQ(Bar()->HitCount(), 3000);
    const auto marked = [&](int line) {
        const int at = editor->document()->findBlockByNumber(line).position();
        for (const QTextEdit::ExtraSelection& mark : editor->extraSelections()) {
            if (mark.cursor.selectionStart() == at)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(2999));
    EXPECT_LT(editor->extraSelections().size(), 1000);

    editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
    EXPECT_TRUE(marked(2999));
    EXPECT_FALSE(marked(0));
}

TEST_F(FindWindows, TheWindowsKeysCollideWithNoOtherKey)
{
    Open();
    std::map<QString, QString> owners;
    for (QAction* action : Window->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString();
            EXPECT_TRUE(owners.emplace(text, action->objectName()).second)
                << text.toStdString() << ": " << owners[text].toStdString() << " and "
                << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(owners[QStringLiteral("Ctrl+F")], QStringLiteral("MM_FindInMemo"));
    EXPECT_EQ(owners[QStringLiteral("Ctrl+Shift+F")], QStringLiteral("MM_FindAll"));
    EXPECT_EQ(owners[QStringLiteral("F4")], QStringLiteral("Action_FindNext"));
    EXPECT_EQ(owners[QStringLiteral("Shift+F4")], QStringLiteral("Action_FindPrevious"));
}

TEST_F(FindWindows, TheSearchWindowListsEveryHitAndShowsTheChosenOne)
{
    OpenOn(0, 0);
    Window->Memos().Hold({PlantedBytes(PlantedHeldMemo), 0, ""});
    ToggleMode();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_End, Qt::ControlModifier);
    Commit(U("追記のｶﾞｲﾄﾞ")); // typed, not yet committed
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    TF_Search* search = Child<TF_Search>("F_Search");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());

    // The list fills as the user types.
    search->Edit_Search->insert(U("ガ"));
    const std::size_t afterOne = Rows().size();
    EXPECT_GE(afterOne, 3u);
    search->Edit_Search->insert(U("イ"));
    search->Edit_Search->insert(U("ド"));
    const std::vector<QString> expected = {
        U("ページ1|会議メモ|3|追記のｶﾞｲﾄﾞ"),
        U("ページ4|ガイド|1|ガイド"),
        U("ページ4|ガイド|3|ｶﾞｲﾄﾞは半角"),
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(search->Label_Count->text(), U("3 件"));

    // Enter on the third row: the typing is committed as a switch commits it, and
    // page 4, slot 17 shows with the hit selected.
    search->List_Hits->setFocus();
    search->List_Hits->setCurrentIndex(search->List_Hits->model()->index(2, 0));
    QTest::keyClick(search->List_Hits, Qt::Key_Return);
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 3);
    EXPECT_EQ(Window->Memos().Pages().GetTabIndex(), 3);
    EXPECT_TRUE(SlotButton(16)->isChecked());
    EXPECT_FALSE(Window->Memos().WriteMode());
    EXPECT_EQ(Selected(), U("ｶﾞｲﾄﾞ"));
    EXPECT_EQ(Child<TMemoEdit>("RichEdit")->textCursor().blockNumber(), 2);
    EXPECT_NE(Window->Memos().Pages().Pages[0]->Memos[0].find(Sj("追記のｶﾞｲﾄﾞ")), std::string::npos);
    EXPECT_EQ(Window->StatusText(1), U("6 桁 , 3 行")); // the caret status follows the hit

    // A double click on the first row (page 1) from the field's Enter: the field's
    // Enter chooses the current row.
    search->List_Hits->setCurrentIndex(search->List_Hits->model()->index(0, 0));
    QTest::keyClick(search->Edit_Search, Qt::Key_Return);
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 0);
    EXPECT_TRUE(SlotButton(0)->isChecked());
    EXPECT_EQ(Selected(), U("ｶﾞｲﾄﾞ"));

    // The held memo is listed last and cannot be shown: the status bar says so.
    search->Edit_Search->setText(QStringLiteral("RIVUKA"));
    const std::vector<QString> rivuka = Rows();
    ASSERT_EQ(rivuka.size(), 4u);
    EXPECT_EQ(rivuka[3], U("一時メモリ||1|一時 rivuka"));
    search->List_Hits->setCurrentIndex(search->List_Hits->model()->index(3, 0));
    QTest::keyClick(search->List_Hits, Qt::Key_Return);
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 0);
    EXPECT_TRUE(Window->StatusText(3).contains(U("一時メモリ")));

    // Closing the window lets its prepared memos go; opening it searches again.
    QTest::keyClick(search->Edit_Search, Qt::Key_Escape);
    EXPECT_FALSE(search->isVisible());
    EXPECT_TRUE(search->Hits().empty());
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(FindWindows, ADoubleClickShowsTheHitAndTheTopTrimDoesNotLoseIt)
{
    // The memo being edited starts with blank lines, which the commit before the
    // jump trims away: the hit is still the one chosen (the second of the memo).
    OpenOn(9, 2);
    ToggleMode();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_Home, Qt::ControlModifier);
    PressReturn();
    PressReturn();
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    TF_Search* search = Child<TF_Search>("F_Search");
    search->Edit_Search->setText(U("パスワード"));
    const std::vector<QString> expected = {
        U("ページ10|表\\記とソ|4|パスワード: ﾊﾟｽﾜｰﾄﾞ"),
        U("ページ10|表\\記とソ|4|パスワード: ﾊﾟｽﾜｰﾄﾞ"),
    };
    EXPECT_EQ(Rows(), expected);

    QTableView* list = search->List_Hits;
    const QRect row = list->visualRect(list->model()->index(1, 3));
    // A widget's double click in QTest is the second press only: the first comes before.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(Window->Memos().WriteMode()) << "a single click chooses nothing";
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_FALSE(Window->Memos().WriteMode());
    EXPECT_EQ(Window->Memos().Pages().Pages[9]->Memos[2], PlantedBytes(PlantedMemos[3].Text));
    EXPECT_EQ(Selected(), U("ﾊﾟｽﾜｰﾄﾞ"));
    EXPECT_EQ(Child<TMemoEdit>("RichEdit")->textCursor().blockNumber(), 1);
}

// A sealed memo is searched only once its key is open in this run: before, it is
// left out, caption and all, and the count says so; after, its clear text is found
// (its lines masked, as a secret memo's) and a change of memo keeps it found.
TEST_F(FindWindows, SealedMemosAreLeftOutUntilOpenAndCounted)
{
    WriteWholeFile(FolderBytes() + "/Rivuka.ini", "[Option]\r\nSealKeyring=0\r\n");
    std::string sealedHeld;
    {
        TTabMemo pages(FolderBytes());
        TSealKeys keys(FolderBytes(), nullptr, TArgonLimits {1, 8192});
        keys.CreateFirstKey("kumo");
        const TMemoSeals seals(keys);
        pages.Pages[3]->SetMemo(16, seals.Seal(PlantedBytes(PlantedMemos[2].Text)));
        pages.SaveAll();
        sealedHeld = seals.Seal(PlantedBytes("一時のガイド\r\n"));
    }
    OpenOn(0, 0);
    Window->Memos().Hold({sealedHeld, 0, ""});
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    TF_Search* search = Child<TF_Search>("F_Search");
    search->Edit_Search->setText(U("ガイド"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(search->Label_Count->text(), U("見つかりません（鍵のかかったメモ 2 件は探していません）"));
    // The sealed memo shown with its lock line is left out too.
    PassphraseAnswers = {std::nullopt};
    ClickTab(3);
    ClickSlot(16);
    search->Search();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(search->Label_Count->text(), U("見つかりません（鍵のかかったメモ 2 件は探していません）"));

    // Opened (write mode asks the passphrase), then another memo shown: the stored
    // memo and the held one are opened for the search.
    PassphraseAnswers = {QString("kumo")};
    ToggleMode();
    ASSERT_TRUE(Window->Memos().WriteMode());
    ClickSlot(0);
    search->Search();
    const std::vector<QString> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], U("ページ4|ガイド|1|ガイド"));
    EXPECT_TRUE(rows[1].startsWith(U("ページ4|ガイド|3|")));
    EXPECT_FALSE(rows[1].contains(U("半角"))) << "a sealed memo's lines are masked";
    EXPECT_EQ(rows[2], U("一時メモリ||1|一時のガイド"));
    EXPECT_EQ(search->Label_Count->text(), U("3 件"));
}

} // namespace
