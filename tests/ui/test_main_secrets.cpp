// Secret memos in the main window: marking from the edit menu and the buttons'
// pop-up, the lock mark, the masked editor and 「表示」, the コピペ word from a masked
// memo with its count-down, the clear at the end of the run, and a restart.
#include "AccessibleInterfaces.h"
#include "MainWindowFixture.h"
#include "SecretClipboard.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>

namespace {

class MainSecrets : public TMainWindowTest
{
protected:
    QLabel* LockMark(int slot) const { return Child<QLabel>(QStringLiteral("LockMark%1").arg(slot + 1)); }
    QString Shown() const { return Child<TMemoEdit>("RichEdit")->toPlainText(); }
};

TEST_F(MainSecrets, AMarkedMemoIsMaskedCopiedAsASecretAndKeptAcrossARestart)
{
    {
        TButtonsMemo page(0, FolderBytes());
        page.SetMemo(0, "bank\r\npin 1234\r\n");
        page.SetMemo(1, "mail\r\nhidden too\r\n");
        page.Save();
    }
    Open();
    EXPECT_FALSE(LockMark(0)->isVisible());
    auto* showSecret = Child<QCheckBox>("CheckBox_ShowSecret");
    EXPECT_FALSE(showSecret->isVisible());

    Child<QAction>("MM_Secret")->trigger();
    EXPECT_TRUE(Page(0).IsSecret(0));
    EXPECT_TRUE(LockMark(0)->isVisible());
    EXPECT_TRUE(showSecret->isVisible());
    EXPECT_EQ(Shown(), QStringLiteral("bank\n*** ****\n"));
    EXPECT_EQ(EditorText(), "bank\r\npin 1234\r\n");
    Window->Memos().SetWriteMode(true);
    EXPECT_EQ(Shown(), QStringLiteral("bank\npin 1234\n"));
    Window->Memos().SetWriteMode(false);
    EXPECT_EQ(Shown(), QStringLiteral("bank\n*** ****\n"));

    // The pop-up of another button marks that memo.
    emit SlotButton(1)->customContextMenuRequested(QPoint(5, 5));
    auto* memoMenu = Child<QMenu>("PopupMenu_Memo");
    EXPECT_EQ(Child<QAction>("PM_Memo_Secret")->text(), QStringLiteral("秘密のメモにする"));
    Child<QAction>("PM_Memo_Secret")->trigger();
    memoMenu->close();
    EXPECT_TRUE(Page(0).IsSecret(1));
    EXPECT_TRUE(LockMark(1)->isVisible());

    // 「表示」 lasts while the memo is shown.
    showSecret->setChecked(true);
    EXPECT_EQ(Shown(), QStringLiteral("bank\npin 1234\n"));
    ClickSlot(1);
    EXPECT_EQ(Shown(), QStringLiteral("mail\n****** ***\n"));
    EXPECT_FALSE(showSecret->isChecked());
    ClickSlot(0);
    EXPECT_EQ(Shown(), QStringLiteral("bank\n*** ****\n"));

    // The コピペ click on the masked word copies the word, counts down, shows it masked.
    QTest::mouseClick(Child<QToolButton>("SpeedButton_CopyPaste"), Qt::LeftButton);
    auto* editor = Child<TMemoEdit>("RichEdit");
    QTextCursor place(editor->document());
    place.setPosition(11); // inside "1234"
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, editor->cursorRect(place).center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1234"));
    EXPECT_TRUE(SecretClipboard::HasHint(QGuiApplication::clipboard()->mimeData()));
    const QString status = Window->StatusText(3);
    EXPECT_TRUE(status.startsWith(QStringLiteral(" Copy: ****"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("20 秒後に消去"))) << status.toStdString();

    // A normal end takes the secret off the clipboard; the marks are in the file.
    Close();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    Open();
    EXPECT_TRUE(LockMark(0)->isVisible());
    EXPECT_TRUE(LockMark(1)->isVisible());
    EXPECT_EQ(Shown(), QStringLiteral("bank\n*** ****\n"));
    Child<QAction>("MM_Secret")->trigger(); // 「秘密のメモを解除」
    EXPECT_FALSE(Page(0).IsSecret(0));
    EXPECT_EQ(Shown(), QStringLiteral("bank\npin 1234\n"));
}

// What a screen reader is handed: the secret memo's button says so, the masked
// editor gives neither the mask nor the memo but that it is hidden, and a secret
// copy's count-down keeps the words it was announced with while the seconds tick
// (the announcements themselves are counted on the real bus, tests/a11y).
TEST_F(MainSecrets, AScreenReaderIsHandedNoMaskNoSecretAndNoTicks)
{
    {
        TButtonsMemo page(0, FolderBytes());
        page.SetMemo(0, "bank\r\npin 1234\r\n");
        page.SetSecret(0, true);
        page.Save();
    }
    InstallAccessibleInterfaces();
    Open();
    auto* editor = Child<TMemoEdit>("RichEdit");
    auto name = [](QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); };
    auto spoken = [](QObject* object) {
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(object)->textInterface();
        return text->text(0, text->characterCount());
    };
    EXPECT_EQ(name(SlotButton(0)), QStringLiteral("タブ 1 のメモ 1: bank（秘密のメモ）"));
    EXPECT_EQ(spoken(editor), QStringLiteral("bank\n秘密のメモ（隠されています）"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(editor)->state().readOnly);
    Window->Memos().SetWriteMode(true);
    EXPECT_EQ(spoken(editor), QStringLiteral("bank\npin 1234\n"));
    Window->Memos().SetWriteMode(false);
    Child<QAction>("MM_Secret")->trigger(); // 「秘密のメモを解除」
    EXPECT_EQ(name(SlotButton(0)), QStringLiteral("タブ 1 のメモ 1: bank"));
    Child<QAction>("MM_Secret")->trigger();

    QTest::mouseClick(Child<QToolButton>("SpeedButton_CopyPaste"), Qt::LeftButton);
    QTextCursor place(editor->document());
    place.setPosition(11); // inside "1234"
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, editor->cursorRect(place).center());
    auto* panel = Child<QLabel>("StatusBar1_Panel3");
    const QString heard = name(panel);
    EXPECT_TRUE(heard.contains(QStringLiteral("Copy: **** … 20 秒後に消去"))) << heard.toStdString();
    auto* copies = Child<TSecretClipboard>("SecretCopies");
    emit copies->CountDown(19);
    emit copies->CountDown(18);
    EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("18 秒後に消去")));
    EXPECT_EQ(name(panel), heard);
    emit copies->CountDown(0);
    EXPECT_EQ(Window->StatusText(3), QStringLiteral(" Copy: ****"));
    EXPECT_FALSE(name(panel).contains(QStringLiteral("秒後")));
}

} // namespace
