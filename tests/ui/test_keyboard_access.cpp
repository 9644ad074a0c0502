// The main window, the viewer and the about box without a mouse: the Tab chain
// in reading order, the arrow keys through the memo column and the pages, the
// keys for pages and memos against every other key of the window, a way out of
// each editor that types tabs, and a focus that shows on every coloured button.
#include "MainAccess.h"
#include "MainWindowFixture.h"
#include "SpeedButton.h"

#include <QAction>
#include <QImage>
#include <QShortcut>
#include <set>

namespace {

QString FocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("<none>");
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

class TKeyboardAccessTest : public TMainWindowTest
{
protected:
    TF_Main* OpenActive()
    {
        TF_Main* window = Open();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    int ShownPage() const { return Child<QTabBar>("TabControl1")->currentIndex(); }
};

// From the first tool text, Tab visits every control once, left to right and top
// to bottom; the memo column is one stop (its shown memo), and Shift+Tab walks back.
TEST_F(TKeyboardAccessTest, TabFollowsTheReadingOrder)
{
    OpenActive();
    const QStringList expected = {
        "StaticText_Tab", "StaticText_Save", "StaticText_Edit_Enable", "StaticText_AllSelect", "StaticText_Copy",
        "StaticText_Paste", "StaticText_Undo", "StaticText_Clear", // the URL toggle is off in view mode
        "StaticText_Orikaesi", "TabControl1", "SpeedButton1", "SpeedButton_Down", "SpeedButton_Up",
        "SpeedButton_Move", "StaticText_MoveTop", "StaticText_MoveEnd", "StaticText_Copy2",
        "StaticText_Paste_Add", "StaticText_DateTime", "StaticText_Date", "SpeedButton_CopyPaste",
        "CheckBox_Uetume", "RichEdit", "StaticText_Tab"};
    Child<TToolText>("StaticText_Tab")->setFocus(Qt::TabFocusReason);
    QStringList walked = {FocusName()};
    for (int i = 1; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        walked << FocusName();
    }
    EXPECT_EQ(walked, expected);

    QStringList back = {FocusName()};
    for (int i = 1; i < expected.size(); ++i) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        back << FocusName();
    }
    QStringList reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(back, reversed);
}

// The arrows reach all 17 memo buttons without showing a memo, Enter shows the
// focused one; the arrows on the tab strip reach all 10 pages and stay there.
TEST_F(TKeyboardAccessTest, ArrowsReachEveryMemoButtonAndEveryPage)
{
    OpenActive();
    SlotButton(0)->setFocus(Qt::TabFocusReason);
    QStringList walked = {FocusName()};
    for (int i = 1; i < 17; ++i) {
        Press(Qt::Key_Down);
        walked << FocusName();
    }
    QStringList all;
    for (int i = 1; i <= 17; ++i)
        all << QStringLiteral("SpeedButton%1").arg(i);
    EXPECT_EQ(walked, all);
    EXPECT_EQ(CheckedSlot(), 0) << "moving the focus shows no memo";
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusName(), "SpeedButton17") << "the column ends at its last button";
    Press(Qt::Key_Home);
    EXPECT_EQ(FocusName(), "SpeedButton1");
    Press(Qt::Key_End);
    Press(Qt::Key_Up);
    EXPECT_EQ(FocusName(), "SpeedButton16");

    Press(Qt::Key_Return);
    EXPECT_EQ(CheckedSlot(), 15);
    EXPECT_EQ(FocusName(), "RichEdit") << "a shown memo has the focus";
    SlotButton(15)->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Up);
    Press(Qt::Key_Space);
    EXPECT_EQ(CheckedSlot(), 14);
    // Only the shown memo's button is on the Tab chain.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(bool(SlotButton(i)->focusPolicy() & Qt::TabFocus), i == 14) << i;

    Child<QTabBar>("TabControl1")->setFocus(Qt::TabFocusReason);
    std::vector<int> pages = {ShownPage()};
    for (int i = 1; i < 10; ++i) {
        Press(Qt::Key_Right);
        pages.push_back(Window->Memos().Pages().GetTabIndex());
        EXPECT_EQ(FocusName(), "TabControl1") << "page " << i;
    }
    EXPECT_EQ(pages, (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Every key the window had before, gathered from its menus, pop-up items and
// shortcuts, and the keys the guide describes: the keys for pages, memos and
// leaving the editor are none of them, and they act from the editor in write
// mode without typing anything.
TEST_F(TKeyboardAccessTest, PageAndMemoKeysCollideWithNoOtherKey)
{
    OpenActive();
    std::set<int> navigation;
    std::set<QString> names;
    for (const TNavigationKey& key : NavigationKeys()) {
        navigation.insert(key.Key.toCombined());
        names.insert(QString::fromLatin1(key.Name));
    }
    ASSERT_EQ(navigation.size(), NavigationKeys().size()) << "two navigation keys are the same";
    navigation.insert((Qt::CTRL | Qt::Key_Tab).toCombined());
    navigation.insert((Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab).toCombined());

    std::set<int> others;
    for (const QAction* action : Window->findChildren<QAction*>()) {
        for (const QKeySequence& sequence : action->shortcuts())
            others.insert(sequence[0].toCombined());
    }
    for (const QShortcut* shortcut : Window->findChildren<QShortcut*>()) {
        if (!names.count(shortcut->objectName()))
            others.insert(shortcut->key()[0].toCombined());
    }
    // The described keys, whether or not an item carries them today.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_F,
             Qt::CTRL | Qt::SHIFT | Qt::Key_F, QKeyCombination(Qt::Key_F4), Qt::SHIFT | Qt::Key_F4,
             Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::Key_T, Qt::CTRL | Qt::Key_C,
             Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_G,
             QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::Key_F2), QKeyCombination(Qt::Key_F3),
             Qt::SHIFT | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Delete, Qt::ALT | Qt::Key_F, Qt::ALT | Qt::Key_E,
             Qt::ALT | Qt::Key_L, Qt::ALT | Qt::Key_O, Qt::ALT | Qt::Key_H})
        others.insert(key.toCombined());
    EXPECT_GT(others.size(), 20u);
    for (const int key : navigation)
        EXPECT_FALSE(others.count(key)) << QKeySequence(key).toString().toStdString();

    // From the editor in write mode, with text in it.
    QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(Window->Memos().WriteMode());
    Type(QStringLiteral("abc"));
    struct TCase
    {
        QKeyCombination Key;
        int Page, Slot;
    };
    const TCase cases[] = {
        {Qt::ALT | Qt::Key_Down, 0, 1},
        {Qt::ALT | Qt::Key_Down, 0, 2},
        {Qt::ALT | Qt::Key_Up, 0, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1, 0},
        {Qt::CTRL | Qt::Key_PageUp, 0, 1},
        {Qt::CTRL | Qt::Key_PageUp, 9, 0}, // round from the first page to the last
        {Qt::CTRL | Qt::Key_PageDown, 0, 1},
        {Qt::ALT | Qt::Key_Up, 0, 0},
        {Qt::ALT | Qt::Key_Up, 0, 16}, // round from the first memo to the last
    };
    for (const TCase& c : cases) {
        QTest::keyClick(QApplication::focusWidget(), c.Key.key(), c.Key.keyboardModifiers());
        EXPECT_EQ(ShownPage(), c.Page) << QKeySequence(c.Key).toString().toStdString();
        EXPECT_EQ(CheckedSlot(), c.Slot) << QKeySequence(c.Key).toString().toStdString();
    }
    EXPECT_EQ(Page(0).GetMemo(0), "abc") << "the typing went into its memo, the keys typed nothing";
}

// Tab types a tab in write mode; Ctrl+Tab and Ctrl+Shift+Tab leave the editor.
TEST_F(TKeyboardAccessTest, CtrlTabLeavesTheEditorWhereTabTypesATab)
{
    OpenActive();
    TMemoEdit* editor = Child<TMemoEdit>("RichEdit");
    editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(EditorText(), "\t");
    EXPECT_EQ(FocusName(), "RichEdit");
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(FocusName(), "StaticText_Tab");
    editor->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "CheckBox_Uetume");
    EXPECT_EQ(EditorText(), "\t") << "leaving typed nothing";
}

// Space and Enter press a focused tool text; the two toggles tell their state.
TEST_F(TKeyboardAccessTest, SpaceAndEnterPressToolTexts)
{
    OpenActive();
    auto* mode = Child<TToolText>("StaticText_Edit_Enable");
    mode->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_TRUE(Window->Memos().WriteMode());
    EXPECT_TRUE(mode->IsChecked());
    mode->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_FALSE(Window->Memos().WriteMode());
    EXPECT_FALSE(mode->IsChecked());

    auto* wrap = Child<TToolText>("StaticText_Orikaesi");
    wrap->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_NE(Child<TMemoEdit>("RichEdit")->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(wrap->IsChecked());
}

// The focus shows on every tool text and speed button, coloured or not, pressed or not.
TEST_F(TKeyboardAccessTest, FocusShowsOnEveryColouredButton)
{
    OpenActive();
    SlotButton(0)->setChecked(true);
    std::vector<QWidget*> buttons;
    for (TToolText* text : Window->findChildren<TToolText*>())
        buttons.push_back(text);
    for (TSpeedButton* button : Window->findChildren<TSpeedButton*>()) {
        if (button->isEnabled())
            buttons.push_back(button);
    }
    ASSERT_GT(buttons.size(), 35u);
    for (QWidget* button : buttons) {
        Child<TMemoEdit>("RichEdit")->setFocus(Qt::OtherFocusReason);
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus()) << button->objectName().toStdString();
        const QImage focused = button->grab().toImage();
        EXPECT_NE(plain, focused) << button->objectName().toStdString() << " shows no focus";
    }
}

// No window traps the focus: the viewer's editor, where Tab types a tab, lets
// Ctrl+Tab go; the about box's Tab goes round its parts and Esc closes it.
TEST_F(TKeyboardAccessTest, NoWindowTrapsTheFocus)
{
    TF_View view(*this);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* viewer = ChildOf<TMemoEdit>(view, QStringLiteral("RichEdit1"));
    viewer->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(viewer, Qt::Key_Tab);
    EXPECT_EQ(viewer->toPlainText(), "\t");
    QTest::keyClick(viewer, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(FocusName(), "SpeedButton1");
    view.hide();

    TF_About about;
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    QStringList walked = {FocusName()};
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Tab);
        walked << FocusName();
    }
    EXPECT_EQ(walked, (QStringList {"Button1", "Edit_Site", "Memo1", "Button1"}));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
