// Command availability: the editing items of a menu, found by name in the
// owning window, enabled from write mode, selection, clipboard text and a link
// in the caret line.
#include "../MenuItemSuffixes.h"
#include "test_edit_support_fixture.h"

#include <QAction>
#include <QMenu>
#include <set>

class TMenuStateTest : public TEditorTest
{
protected:
    void SetUp() override
    {
        TEditorTest::SetUp();
        // Items sit in menus, as in the windows.
        auto* menu = new QMenu(Window.get());
        for (const char* suffix : Suffixes) {
            auto* action = new QAction(menu);
            action->setObjectName(QString("PM") + suffix);
            menu->addAction(action);
        }
    }

    QAction* Item(const std::string& name) const
    {
        return Window->findChild<QAction*>(QString::fromStdString(name));
    }

    std::set<std::string> Enabled(const std::string& prefix) const
    {
        std::set<std::string> names;
        for (const char* suffix : Suffixes) {
            if (QAction* item = Item(prefix + suffix); item != nullptr && item->isEnabled())
                names.insert(suffix);
        }
        return names;
    }
};

TEST_F(TMenuStateTest, RulesFollowModeSelectionClipboardAndLink)
{
    struct TCase
    {
        const char* Name;
        std::string Text;
        bool Write;
        int SelStart;
        int SelLength;
        bool ClipboardText;
        std::set<std::string> Expected;
    };
    const std::set<std::string> all(std::begin(Suffixes), std::end(Suffixes));
    const TCase cases[] = {
        {"view mode, selection, clipboard, link", "see http://p/1\r\n", false, 0, 3, true,
            {"_Copy", "_Copy_Excel", "_Copy_Excel2", "_Google", "_HtmlLink"}},
        {"view mode, selection, clipboard, no link", "plain\r\n", false, 0, 3, true,
            {"_Copy", "_Copy_Excel", "_Copy_Excel2", "_Google"}},
        {"write mode with nothing", "plain\r\n", true, 0, 0, false,
            {"_Undo", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku"}},
        {"write mode with everything", "https://p/\r\n", true, 0, 5, true, all},
        {"upper-case scheme is no link", "HTTP://P/\r\n", true, 0, 0, false,
            {"_Undo", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku"}},
        {"link on another line", "http://p/\r\nplain", true, 13, 0, false,
            {"_Undo", "_Date", "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku"}},
        {"link on the line of the selection end", "plain\r\nx http://p/", true, 1, 8, false,
            {"_Undo", "_Copy", "_Copy_Excel", "_Copy_Excel2", "_Cut", "_Delete", "_Delete_EmptyLine", "_Date",
                "_DateTime", "_Spase_Indent", "_Spase_Indent_Gyaku", "_HtmlLink", "_Html_InsertTitle",
                "_Google", "_TrimRight", "_Trim", "_SpaceChange", "_InsertStr_Left", "_InsertStr_Right"}},
        {"link behind Japanese text", Sj("リンク") + "http://p/", false, 0, 0, false, {"_HtmlLink"}},
        // 82 68 is one character: its trail byte does not start "http://".
        {"no link from a trail byte", Sj("Ｉttp://p/"), false, 0, 0, false, {}},
    };
    for (const TCase& c : cases) {
        Support.SetText(c.Text);
        Support.SetWritable(c.Write);
        Support.SetSelection(c.SelStart, c.SelLength);
        if (c.ClipboardText)
            QGuiApplication::clipboard()->setText("x");
        else
            QGuiApplication::clipboard()->clear();
        Support.UpdateMenuState("PM");
        EXPECT_EQ(Enabled("PM"), c.Expected) << c.Name;
    }
}

TEST_F(TMenuStateTest, MissingItemsAreSkippedAndOthersLeftAlone)
{
    // Only some items carry the prefix "MM"; the select-all item is never touched.
    for (const char* name : {"MM_Copy", "MM_Google", "MM_SelectAll", "MM_Undo"}) {
        auto* action = new QAction(Window.get());
        action->setObjectName(name);
        action->setEnabled(false);
    }
    Support.SetText("abc");
    Support.SetWritable(true);
    Support.SetSelection(0, 2);
    Support.UpdateMenuState("MM");
    EXPECT_EQ(Enabled("MM"), (std::set<std::string> {"_Copy", "_Google", "_Undo"}));
    EXPECT_FALSE(Item("MM_SelectAll")->isEnabled());
    // The other prefix's items keep their state.
    for (const char* suffix : Suffixes)
        EXPECT_TRUE(Item(std::string("PM") + suffix)->isEnabled()) << suffix;

    Support.OwnerForm = nullptr;
    Support.UpdateMenuState("MM"); // no window: nothing to do
}
