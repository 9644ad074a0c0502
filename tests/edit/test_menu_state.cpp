// Command availability: the facts about the editor that the editing commands'
// enable rules read (write mode, selection, clipboard text, a link in the caret
// line), and the rules themselves.
#include "test_edit_support_fixture.h"

#include <QClipboard>

namespace {

// Checks command availability in two halves: the facts Support.State gathers from a live editor,
// and the rules that turn such facts into enabled or disabled. The fixture tests set text, mode,
// selection and clipboard, then compare the TEditorState that comes back. A bit mask says which of
// the costlier facts to take, and FactsOf gives the mask a rule needs, which ties the halves
// together. The rule test uses hand-made states, so it needs no editor.
const unsigned AllFacts = FactClipboardText | FactLinkAtCaret;

class TMenuStateTest : public TEditorTest
{
};

TEST_F(TMenuStateTest, FactsFollowModeSelectionClipboardAndLink)
{
    struct TCase
    {
        const char* Name;
        std::string Text;
        bool Write;
        // Start and length count bytes of the Shift JIS text. In "link on the line of the
        // selection end", 1 + 8 = 9 lies in the second line, which starts at byte 7, so the link
        // there counts although the selection starts in the first line.
        int SelStart;
        int SelLength;
        bool ClipboardText;
        TEditorState Expected; // Write, Selection, ClipboardText, LinkAtCaret
    };
    const TCase cases[] = {
        {"view mode, selection, clipboard, link", "see http://p/1\r\n", false, 0, 3, true,
            {false, true, true, true}},
        {"view mode, selection, clipboard, no link", "plain\r\n", false, 0, 3, true, {false, true, true, false}},
        {"write mode with nothing", "plain\r\n", true, 0, 0, false, {true, false, false, false}},
        {"write mode with everything", "https://p/\r\n", true, 0, 5, true, {true, true, true, true}},
        {"upper-case scheme is no link", "HTTP://P/\r\n", true, 0, 0, false, {true, false, false, false}},
        {"link on another line", "http://p/\r\nplain", true, 13, 0, false, {true, false, false, false}},
        {"link on the line of the selection end", "plain\r\nx http://p/", true, 1, 8, false,
            {true, true, false, true}},
        {"link behind Japanese text", Sj("リンク") + "http://p/", false, 0, 0, false, {false, false, false, true}},
        // 82 68 is one character: its trail byte does not start "http://".
        {"no link from a trail byte", Sj("Ｉttp://p/"), false, 0, 0, false, {false, false, false, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Support.SetText(c.Text);
        Support.SetWritable(c.Write);
        // The offsets refer to the text just set, so the selection has to come after SetText.
        Support.SetSelection(c.SelStart, c.SelLength);
        // The clipboard outlives a case, so it is set or cleared each time; otherwise the "x" of
        // one case would give the next a false ClipboardText.
        if (c.ClipboardText)
            QGuiApplication::clipboard()->setText("x");
        else
            QGuiApplication::clipboard()->clear();
        const TEditorState state = Support.State(AllFacts);
        EXPECT_EQ(state.Write, c.Expected.Write);
        EXPECT_EQ(state.Selection, c.Expected.Selection);
        EXPECT_EQ(state.ClipboardText, c.Expected.ClipboardText);
        EXPECT_EQ(state.LinkAtCaret, c.Expected.LinkAtCaret);
    }
}

TEST_F(TMenuStateTest, CostlyFactsAreTakenOnlyWhenAskedFor)
{
    Support.SetText("see http://p/\r\n");
    Support.SetWritable(true);
    Support.SetSelection(0, 3);
    QGuiApplication::clipboard()->setText("x");
    // Clipboard text and a link are both present here, so the two false values below can only come
    // from the empty mask. Write and Selection are filled in without being asked for.
    const TEditorState cheap = Support.State(0);
    EXPECT_TRUE(cheap.Write);
    EXPECT_TRUE(cheap.Selection);
    EXPECT_FALSE(cheap.ClipboardText);
    EXPECT_FALSE(cheap.LinkAtCaret);
    EXPECT_TRUE(Support.State(FactClipboardText).ClipboardText);
    EXPECT_FALSE(Support.State(FactClipboardText).LinkAtCaret);
    EXPECT_TRUE(Support.State(FactLinkAtCaret).LinkAtCaret);
}

TEST(EnableRules, EachRuleReadsItsFacts)
{
    using R = TEnableRule;
    struct TCase
    {
        R Rule;
        // The mask must name each costly fact the rule reads. A fact left out stays false in the
        // state, and the command would then stay disabled even when it applies.
        unsigned Facts;
        // Enabled for the states none, write only, everything but write, everything.
        bool None, WriteOnly, AllButWrite, All;
    };
    const TCase cases[] = {
        {R::Always, 0, true, true, true, true},
        {R::Write, 0, false, true, false, true},
        {R::Selection, 0, false, false, true, true},
        {R::ClipboardAndWrite, FactClipboardText, false, false, false, true},
        {R::SelectionAndWrite, 0, false, false, false, true},
        {R::Link, FactLinkAtCaret, false, false, true, true},
        {R::LinkAndWrite, FactLinkAtCaret, false, false, false, true},
    };
    const TEditorState none {};
    const TEditorState writeOnly {true, false, false, false};
    const TEditorState allButWrite {false, true, true, true};
    const TEditorState all {true, true, true, true};
    for (const TCase& c : cases) {
        // Rules have no printable name here, so a failure is traced by the enumerator's number.
        SCOPED_TRACE(static_cast<int>(c.Rule));
        EXPECT_EQ(FactsOf(c.Rule), c.Facts);
        EXPECT_EQ(IsEnabled(c.Rule, none), c.None);
        EXPECT_EQ(IsEnabled(c.Rule, writeOnly), c.WriteOnly);
        EXPECT_EQ(IsEnabled(c.Rule, allButWrite), c.AllButWrite);
        EXPECT_EQ(IsEnabled(c.Rule, all), c.All);
    }
    // Each selection-and-write rule needs both facts.
    EXPECT_FALSE(IsEnabled(R::SelectionAndWrite, {false, true, true, true}));
    // Each state lacks just the one fact besides Write that the rule needs, so the other facts
    // must not stand in for it.
    EXPECT_FALSE(IsEnabled(R::ClipboardAndWrite, {true, true, false, true}));
    EXPECT_FALSE(IsEnabled(R::LinkAndWrite, {true, true, true, false}));
}

} // namespace
