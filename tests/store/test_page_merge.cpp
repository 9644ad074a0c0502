// The merge of a page changed here and elsewhere, memo by memo (PageMerge.h).
#include "IniStore.h"
#include "PageMerge.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A page with the given memos from slot 0 on (each becomes one stored line), the
// rest empty. A memo written "text|marks" carries marks as its other keys.
TPageVersion Page(std::initializer_list<const char*> memos, int selected = 0, const char* title = "T")
{
    TPageVersion page;
    page.Title = title;
    page.ButtonIndex = selected;
    // The slot advances for an empty memo too, so Page({"", "B"}) leaves slot 0 empty and puts B
    // in slot 1. The list may not hold more memos than the page has slots.
    int slot = 0;
    for (const char* memo : memos) {
        std::string text = memo;
        const std::size_t bar = text.find('|');
        if (bar != std::string::npos) {
            // The marks have to be copied out before the resize below cuts them off. "A|Secret=1"
            // ends as text "A" and marks "Secret=1\n", the same form TPageVersion::Of gives for a
            // key read from a file.
            page.Memos[slot].Marks = text.substr(bar + 1) + "\n";
            text.resize(bar);
        }
        // An empty memo gets no line end, so a cleared memo compares equal to a slot that was
        // never filled.
        page.Memos[slot].Text = text.empty() ? std::string() : text + "\r\n";
        ++slot;
    }
    return page;
}

// Puts a page on one line for comparison with the table. Empty slots are left out, so the text
// does not tell which slot a memo sits in: both {"B2"} and {"", "B2"} show as "T/0: B2". TopPos is
// not shown either; the scroll test below checks it.
std::string Shown(const TPageVersion& page)
{
    std::string out = page.Title + "/" + std::to_string(page.ButtonIndex) + ":";
    for (const TMergeMemo& memo : page.Memos) {
        if (memo.Text.empty() && memo.Marks.empty()) {
            continue;
        }
        // Only the first line of a memo is shown. A memo with marks but no text has no CR to find,
        // and substr then yields the empty text.
        out += " " + memo.Text.substr(0, memo.Text.find('\r'));
        if (!memo.Marks.empty()) {
            // Drops the line feed that ends the marks.
            out += "|" + memo.Marks.substr(0, memo.Marks.size() - 1);
        }
    }
    return out;
}

// One row of the merge table: three versions of a page and the result expected from them. Base is
// the version both sides started from, Ours the page changed here, Theirs the one changed
// elsewhere.
struct TMergeCase
{
    const char* Name;
    TPageVersion Base, Ours, Theirs;
    // Pages we saved after Base, oldest first. An empty list leaves Base as the only version to
    // measure Theirs against.
    std::vector<TPageVersion> OwnSaves;
    const char* Merged; // as Shown gives it
    // Slot numbers, counted from 0, where both sides changed the memo differently and ours was
    // kept.
    std::vector<int> Conflicts;
    bool TitleConflict;
};

} // namespace

// Slots are merged by position, not by following a memo that moved. A side that differs from Base
// wins its slot, equal changes count once, and unequal ones keep ours and list the slot. So with
// Base "A B", ours "B A" and theirs "A2 B", slot 0 is a conflict of B against A2, while slot 1
// changed only here and takes A. Text and marks count as one unit: a mark set there against new
// text here is a conflict too.
TEST(PageMerge, MemoByMemoTable)
{
    // The rows with own saves turn on whether Theirs was built on one of them. With save "A1 B",
    // ours "A1 B" and theirs "A12 B", their text follows on from ours and is taken without
    // conflict. With save "A1 B1" and theirs "A B2", slot 0 still has Base's A, so the save never
    // reached them and B2 conflicts with B1. After several saves the latest one they hold counts:
    // theirs "A1 B2" contains the first save, so its A1 is old and our A123 stays.
    const TMergeCase cases[] = {
        {"nothing changed", Page({"A", "B"}), Page({"A", "B"}), Page({"A", "B"}), {}, "T/0: A B", {}, false},
        {"different memos on each side", Page({"A", "B", "C"}), Page({"A2", "B", "C"}), Page({"A", "B", "C2"}), {},
            "T/0: A2 B C2", {}, false},
        {"only theirs changed", Page({"A", "B"}), Page({"A", "B"}), Page({"A", "B2"}), {}, "T/0: A B2", {}, false},
        {"only ours changed", Page({"A", "B"}), Page({"A", "B2"}), Page({"A", "B"}), {}, "T/0: A B2", {}, false},
        {"same memo, same new text", Page({"A", "B"}), Page({"A2", "B"}), Page({"A2", "B"}), {}, "T/0: A2 B", {},
            false},
        {"same memo, different texts: ours kept", Page({"A", "B"}), Page({"A1", "B2"}), Page({"A2", "B"}), {},
            "T/0: A1 B2", {0}, false},
        {"memo cleared on one side", Page({"A", "B"}), Page({"", "B"}), Page({"A", "B2"}), {}, "T/0: B2", {}, false},
        {"memo cleared here, changed there", Page({"A"}), Page({""}), Page({"A2"}), {}, "T/0:", {0}, false},
        {"a move here and an edit of another memo there", Page({"A", "B", "C"}), Page({"B", "A", "C"}, 1),
            Page({"A", "B", "C2"}), {}, "T/1: B A C2", {}, false},
        {"a move there and an edit of another memo here", Page({"A", "B", "C"}), Page({"A", "B", "C2"}),
            Page({"B", "A", "C"}, 1), {}, "T/1: B A C2", {}, false},
        {"a move here of a memo edited there", Page({"A", "B"}), Page({"B", "A"}, 1), Page({"A2", "B"}), {},
            "T/1: B A", {0}, false},
        {"the same move on both sides", Page({"A", "B"}), Page({"B", "A"}, 1), Page({"B", "A"}, 1), {}, "T/1: B A", {},
            false},
        {"title changed there", Page({"A"}, 0, "T"), Page({"A2"}, 0, "T"), Page({"A"}, 0, "U"), {}, "U/0: A2", {},
            false},
        {"title changed here", Page({"A"}, 0, "T"), Page({"A"}, 0, "V"), Page({"A2"}, 0, "T"), {}, "V/0: A2", {},
            false},
        {"title changed on both sides", Page({"A"}, 0, "T"), Page({"A"}, 0, "V"), Page({"A"}, 0, "U"), {}, "V/0: A",
            {}, true},
        {"selection moved there", Page({"A", "B"}, 0), Page({"A2", "B"}, 0), Page({"A", "B"}, 1), {}, "T/1: A2 B", {},
            false},
        {"selection moved on both sides: ours", Page({"A", "B", "C"}, 0), Page({"A", "B", "C"}, 2),
            Page({"A", "B", "C"}, 1), {}, "T/2: A B C", {}, false},
        {"a mark set there", Page({"A", "B"}), Page({"A", "B2"}), Page({"A|Secret=1", "B"}), {},
            "T/0: A|Secret=1 B2", {}, false},
        {"a mark set there, the text changed here", Page({"A"}), Page({"A2"}), Page({"A|Secret=1"}), {}, "T/0: A2",
            {0}, false},
        {"a mark removed there", Page({"A|Secret=1", "B"}), Page({"A|Secret=1", "B2"}), Page({"A", "B"}), {},
            "T/0: A B2", {}, false},
        {"a mark set here, another memo changed there", Page({"A", "B"}), Page({"A|Secret=1", "B"}),
            Page({"A", "B2"}), {}, "T/0: A|Secret=1 B2", {}, false},
        {"marks set on both sides on different memos", Page({"A", "B"}), Page({"A|Secret=1", "B"}),
            Page({"A", "B|Secret=1"}), {}, "T/0: A|Secret=1 B|Secret=1", {}, false},
        {"theirs took our earlier save and changed another memo", Page({"A", "B"}), Page({"A2", "B"}),
            Page({"A1", "B2"}), {Page({"A1", "B"})}, "T/0: A2 B2", {}, false},
        {"theirs took our save and changed the same memo further", Page({"A", "B"}), Page({"A1", "B"}),
            Page({"A12", "B"}), {Page({"A1", "B"})}, "T/0: A12 B", {}, false},
        {"theirs lacks our save (an engine kept only theirs) and changed the same memo", Page({"A", "B"}),
            Page({"A1", "B1"}), Page({"A", "B2"}), {Page({"A1", "B1"})}, "T/0: A1 B1", {1}, false},
        {"theirs took our first save but not the second", Page({"A", "B"}), Page({"A1", "B1"}),
            Page({"A1", "B", "C"}), {Page({"A1", "B"}), Page({"A1", "B1"})}, "T/0: A1 B1 C", {}, false},
        {"theirs has our first save but neither of the two after it", Page({"A", "B"}), Page({"A123", "B"}),
            Page({"A1", "B2"}), {Page({"A1", "B"}), Page({"A12", "B"}), Page({"A123", "B"})}, "T/0: A123 B2", {},
            false},
        {"theirs kept our earlier save's title", Page({"A"}, 0, "T"), Page({"A"}, 0, "W"), Page({"A"}, 0, "V"),
            {Page({"A"}, 0, "V")}, "W/0: A", {}, false},
    };
    for (const TMergeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPageMergeResult result = MergePages(c.Base, c.Ours, c.Theirs, c.OwnSaves);
        EXPECT_EQ(Shown(result.Page), c.Merged);
        EXPECT_EQ(result.ConflictSlots, c.Conflicts);
        EXPECT_EQ(result.TitleConflict, c.TitleConflict);
        // A title changed on both sides has no slot number and is reported by its own flag, so
        // HasConflict must cover both. Differing selections are settled in favour of ours and are
        // no conflict.
        EXPECT_EQ(result.HasConflict(), c.TitleConflict || !c.Conflicts.empty());
    }
}

TEST(PageMerge, ScrollPositionTravelsWithTheMemoTaken)
{
    TPageVersion base = Page({"A", "B"});
    TPageVersion ours = Page({"A2", "B"});
    ours.Memos[0].TopPos = 4;
    TPageVersion theirs = Page({"A", "B2"});
    theirs.Memos[0].TopPos = 9; // scrolled there, text unchanged
    theirs.Memos[1].TopPos = 7;
    // Slot 0 changed only here, so it keeps our TopPos 4 and their 9 is dropped. Slot 1 changed
    // only there, so B2 arrives together with its TopPos 7.
    const TPageMergeResult result = MergePages(base, ours, theirs);
    EXPECT_EQ(result.Page.Memos[0].TopPos, 4);
    EXPECT_EQ(result.Page.Memos[1].TopPos, 7);
    // Scrolling alone does not make a memo theirs: slot 0 is absent although its TopPos differs
    // there.
    EXPECT_EQ(result.TheirSlots, std::vector<int>({1}));
}

TEST(PageMerge, PageVersionReadsTheFileAsAPageDoes)
{
    // A memo's lines come out of the comma text with CR LF after each, as the page
    // stores them; other keys of a memo's section are the memo's marks.
    const TIniStore store = TIniStore::FromBytes("[Tab]\r\nTitle=Work\r\nButtonIndex=3\r\n\r\n"
                                                 "[Button0]\r\nMemo=a,b\r\nTopPos=2\r\n\r\n"
                                                 "[Button1]\r\nMemo=c\r\nSecret=1\r\nTopPos=0\r\n\r\n");
    const TPageVersion page = TPageVersion::Of(store);
    EXPECT_EQ(page.Title, "Work");
    EXPECT_EQ(page.ButtonIndex, 3);
    EXPECT_EQ(page.Memos[0].TopPos, 2);
    // Memo and TopPos have fields of their own and stay out of the marks, wherever they stand in
    // the section. A mark ends in a bare line feed, unlike the lines of a memo; Page() above
    // builds its marks the same way and has to stay in step.
    EXPECT_EQ(page.Memos[1].Marks, "Secret=1\n");
    // The file has no section for this slot, which reads as an empty memo.
    EXPECT_TRUE(page.Memos[2].Text.empty());
    EXPECT_EQ(page.Memos[0].Text, "a\r\nb\r\n");
}
