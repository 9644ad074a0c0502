// Status panel 3 speaks of the memo shown: what it said about one memo is gone
// when another memo is shown, while the word the copy-paste assist copied stays.
#include "MainWindowFixture.h"

namespace {

using TStatusTexts = TMainWindowTest;

TEST_F(TStatusTexts, ANoteAboutTheMemoGoesWhenAnotherMemoIsShown)
{
    const QString replaced = QStringLiteral(" 1 文字を ? に置換");
    struct TCase
    {
        const char* Name;
        std::function<void()> Switch;
    };
    const TCase cases[] = {
        {"another slot", [this] { ClickSlot(3); }},
        {"another page", [this] { ClickTab(2); }},
    };
    Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ToggleMode();
        Commit(QStringLiteral("a\U0001F600")); // the emoji has no code page 932 form
        ASSERT_EQ(Window->StatusText(3), replaced);
        c.Switch();
        EXPECT_EQ(Window->StatusText(3), QString());
    }
}

TEST_F(TStatusTexts, TheCopiedWordStaysWhenAnotherMemoIsShown)
{
    WriteBytes(PathOf("TabData_00.ini"), "[Button0]\r\nMemo=user secret\r\n");
    Open();
    QTest::mouseClick(Child<QToolButton>("SpeedButton_CopyPaste"), Qt::LeftButton);
    TMemoEdit* editor = Child<TMemoEdit>("RichEdit");
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier,
        editor->cursorRect(editor->textCursor()).center() + QPoint(2, 0));
    const QString copied = Window->StatusText(3);
    ASSERT_TRUE(copied.startsWith(QStringLiteral(" Copy: "))) << copied.toStdString();
    ClickSlot(1);
    EXPECT_EQ(Window->StatusText(3), copied);
}

} // namespace
