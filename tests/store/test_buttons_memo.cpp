// TButtonsMemo: one page, its captions, its Modified flag and its page data file.
#include "ButtonsMemo.h"
#include "RivukaError.h"
#include "StoreTestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Exercises one page object through its public methods and through the bytes it leaves on disk. A
// typical test builds a page over a scratch folder, changes it, and clears Modified so that only
// the step under test can set it. It then saves, and may construct another page on the same folder
// to see what the file gives back. Save acts only on a modified page and also brings the memos in
// memory to CR LF with a final break, so texts expected after a save differ from the texts set.
// Failures are provoked with real file system obstacles and compared as text through ErrorOf and
// ErrorAsText.
const std::string Hyou = "\x95\x5C"; // a kanji whose trail byte is 0x5C

// The count is in copies of s, not bytes: 14 copies of a two-byte character give 28 bytes. Zero or
// a negative n gives an empty string.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

TEST(ButtonsMemo, FileNames)
{
    EXPECT_EQ(TButtonsMemo::FileName(0), "TabData_00.ini");
    EXPECT_EQ(TButtonsMemo::FileName(9), "TabData_09.ini");
    EXPECT_EQ(TButtonsMemo::FileName(10), "TabData_10.ini");
    TempFolder folder;
    EXPECT_EQ(TButtonsMemo(3, folder.Path()).FilePath(), folder.Path() + "/TabData_03.ini");
    // A folder given with its trailing slash must not end up with two separators in the path.
    EXPECT_EQ(TButtonsMemo(3, folder.Path() + "/").FilePath(), folder.Path() + "/TabData_03.ini");
}

TEST(ButtonsMemo, PageWithoutFileAndTheFreshFile)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    // A missing file is no error for the constructor; the page starts with empty texts and zeros.
    EXPECT_EQ(page.GetTitle(), "");
    EXPECT_EQ(page.GetButtonIndex(), 0);
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(page.Memos[slot], "");
        EXPECT_EQ(page.TopPos[slot], 0);
    }
    EXPECT_FALSE(page.Modified);
    // The page is unmodified, so this save must not create a file.
    page.Save();
    EXPECT_FALSE(fs::exists(page.FilePath()));

    // Selecting the slot that is already selected still sets Modified. That is enough to get an
    // otherwise untouched page written out.
    page.SetButtonIndex(0);
    EXPECT_TRUE(page.Modified);
    page.Save();
    EXPECT_FALSE(page.Modified);
    EXPECT_EQ(ReadBytes(page.FilePath()), ReadBytes(TestData("page_fresh.ini")));
}

// Memo is the input; Plain is the caption expected with TitleAlignLeft off, Left the one with it
// on.
struct CaptionCase
{
    const char* Name;
    std::string Memo;
    std::string Plain;
    std::string Left;
};

TEST(ButtonsMemo, Captions)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"; // 40
    const std::string wide = "\x82\xA0"; // one full-width character
    // Caption widths count bytes, and a cut may not split a character. Fourteen of these take 28
    // bytes; the plain limit of 27 would fall inside the last one, so 13 characters (26 bytes)
    // remain. The left-aligned form spends one byte on a leading space and has 26 for the text, so
    // the same 13 characters fill it exactly.
    const CaptionCase cases[] = {
        {"empty memo", "", "", ""},
        {"empty first line", "\r\nx\r\n", "", std::string(27, ' ')},
        {"40 letters", letters + "\r\nsecond", letters.substr(0, 27), " " + letters.substr(0, 26)},
        {"14 wide characters", Repeat(wide, 14), Repeat(wide, 13), " " + Repeat(wide, 13)},
        {"10 letters", letters.substr(0, 10), letters.substr(0, 10),
            " " + letters.substr(0, 10) + std::string(16, ' ')},
        // The padded cut would end in half a character; a space takes its place.
        {"wide character at the end", letters.substr(0, 25) + wide, letters.substr(0, 25) + wide,
            " " + letters.substr(0, 25) + " "},
    };
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        page.SetMemo(4, c.Memo);
        page.TitleAlignLeft = false;
        EXPECT_EQ(page.GetCaption(4), c.Plain);
        page.TitleAlignLeft = true;
        EXPECT_EQ(page.GetCaption(4), c.Left);
        // Still with TitleAlignLeft on: an empty memo has no caption at all, while any of the
        // others is padded to the full 27 bytes. A memo whose first line is empty therefore gives
        // 27 spaces, not an empty caption.
        EXPECT_EQ(page.GetCaption(4).size(), c.Memo.empty() ? 0u : 27u);
    }
}

// Each step names what it does to an unmodified page with memo "a\r\n" in the
// selected slot 2, and whether that marks the page modified.
struct ModifiedCase
{
    const char* Name;
    std::function<void(TButtonsMemo&)> Step;
    bool Modified;
};

TEST(ButtonsMemo, WhatMarksThePageModified)
{
    const ModifiedCase cases[] = {
        {"same text", [](TButtonsMemo& p) { p.SetCurrentMemo("a\r\n"); }, false},
        // The editor's text lacks the final break that a stored memo has: same lines.
        {"text less its final break", [](TButtonsMemo& p) { p.SetCurrentMemo("a"); }, false},
        {"bare line feeds", [](TButtonsMemo& p) { p.SetCurrentMemo("a\n"); }, false},
        {"a line more", [](TButtonsMemo& p) { p.SetCurrentMemo("a\r\nb"); }, true},
        {"an empty line more", [](TButtonsMemo& p) { p.SetCurrentMemo("a\r\n\r\n"); }, true},
        {"top position", [](TButtonsMemo& p) { p.SetCurrentTopPos(40); }, false},
        {"read the selected memo", [](TButtonsMemo& p) { p.GetMemo(2); }, false},
        {"read another memo", [](TButtonsMemo& p) { p.GetMemo(3); }, true},
        {"same title", [](TButtonsMemo& p) { p.SetTitle(p.GetTitle()); }, true},
        {"same slot", [](TButtonsMemo& p) { p.SetButtonIndex(2); }, true},
        {"captions",
            [](TButtonsMemo& p) {
                // Slot 3 is not the selected one, and GetMemo(3) would mark the page. Building a
                // caption for it must not have that side effect.
                p.GetCaption(3);
                p.GetCurrentCaption();
            },
            false},
        {"clear an empty memo",
            [](TButtonsMemo& p) {
                // Selecting slot 5 marks the page by itself, so the flag is cleared again before
                // the clear that is being tested.
                p.SetButtonIndex(5);
                p.Modified = false;
                p.ClearCurrent();
            },
            false},
        {"clear a memo", [](TButtonsMemo& p) { p.ClearCurrent(); }, true},
        {"reload", [](TButtonsMemo& p) { p.ReloadCurrent(); }, false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new page for each case, since the steps leave text, selection and flag behind. No case
        // saves, so the folder stays without a page file and the reload case finds nothing to
        // read.
        TButtonsMemo page(0, folder.Path());
        // The slot is chosen first because SetCurrentMemo writes to the selected slot. Both calls
        // mark the page, so Modified is reset only after them.
        page.SetButtonIndex(2);
        page.SetCurrentMemo("a\r\n");
        page.Modified = false;
        c.Step(page);
        EXPECT_EQ(page.Modified, c.Modified);
    }
}

TEST(ButtonsMemo, TopPositionAloneWritesNothing)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    // A scroll position is stored with the page but is no reason to write it; it reaches the file
    // when some other change causes a save.
    page.SetCurrentTopPos(99);
    page.Save();
    EXPECT_FALSE(fs::exists(page.FilePath()));
}

TEST(ButtonsMemo, MovesCarryTheSelection)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    page.SetButtonIndex(0);
    page.Modified = false;
    // Slot 0 has nothing above it and slot 16 nothing below. A refused move returns false and
    // leaves the flag alone.
    EXPECT_FALSE(page.MoveUp());
    EXPECT_FALSE(page.Modified);
    page.SetButtonIndex(16);
    page.Modified = false;
    EXPECT_FALSE(page.MoveDown());
    EXPECT_FALSE(page.Modified);

    page.SetButtonIndex(5);
    page.Modified = false;
    EXPECT_TRUE(page.MoveUp()); // both memos empty: still a move
    EXPECT_TRUE(page.Modified);
    EXPECT_EQ(page.GetButtonIndex(), 4);

    page.SetMemo(4, "four");
    page.SetMemo(5, "five");
    page.TopPos[4] = 40;
    page.TopPos[5] = 50;
    // Slot 4 is selected after the move up. Moving down swaps slots 4 and 5 with their top
    // positions, so \"four\" and 40 arrive in slot 5, \"five\" and 50 in slot 4, and the selection
    // follows \"four\".
    EXPECT_TRUE(page.MoveDown());
    EXPECT_EQ(page.GetButtonIndex(), 5);
    EXPECT_EQ(page.Memos[4], "five");
    EXPECT_EQ(page.Memos[5], "four");
    EXPECT_EQ(page.TopPos[4], 50);
    EXPECT_EQ(page.GetCurrentTopPos(), 40);
}

TEST(ButtonsMemo, SaveNormalisesAndKeepsAnEmptyLastLine)
{
    TempFolder folder;
    TButtonsMemo page(1, folder.Path());
    // The inputs cover a bare line feed without a final break, a last line that is empty, a memo
    // of one empty line, and characters that need quoting in the file.
    page.SetMemo(0, "a\nb");
    page.SetMemo(1, "a\r\n\r\n");
    page.SetMemo(2, "\r\n");
    page.SetMemo(3, "x\ty\r\n\"q\"");
    page.Save();
    // Save changes the memo in memory too, so that it equals what a later load returns.
    EXPECT_EQ(page.Memos[0], "a\r\nb\r\n");
    EXPECT_EQ(page.Memos[1], "a\r\n\r\n");
    const std::string file = ReadBytes(page.FilePath());
    // A memo is one comma-separated value with an item for each line. An empty line is written as
    // a pair of quotes, which keeps it distinct from no line. Items with a tab or a quote are
    // quoted and inner quotes doubled, so the line \"q\" becomes \"\"\"q\"\"\".
    EXPECT_NE(file.find("[Button0]\r\nMemo=a,b\r\n"), std::string::npos);
    EXPECT_NE(file.find("[Button1]\r\nMemo=a,\"\"\r\n"), std::string::npos);
    EXPECT_NE(file.find("[Button2]\r\nMemo=\"\"\r\n"), std::string::npos);
    EXPECT_NE(file.find("[Button3]\r\nMemo=\"x\ty\",\"\"\"q\"\"\"\r\n"), std::string::npos);

    const TButtonsMemo loaded(1, folder.Path());
    EXPECT_EQ(loaded.Memos[1], "a\r\n\r\n");
    EXPECT_EQ(loaded.Memos[2], "\r\n");
    EXPECT_EQ(loaded.Memos[3], "x\ty\r\n\"q\"\r\n");
}

TEST(ButtonsMemo, ProgramWrittenFileComesBackByteIdentical)
{
    TempFolder folder;
    {
        TButtonsMemo page(0, folder.Path());
        page.SetTitle(Hyou + " title");
        page.SetButtonIndex(16);
        // The kanji's second byte equals a backslash and a real backslash follows it; neither may
        // be taken for an escape. The memo also holds empty lines in the middle and at the end,
        // and a leading tab.
        page.SetMemo(0, "plain\r\n\r\nwith space\r\n\tTAB\r\n" + Hyou + "\\\r\n\r\n");
        page.SetMemo(7, "\"quoted\",comma\r\n");
        page.TopPos[7] = 1234;
        page.Save();
    }
    const std::string written = ReadBytes(folder.File("TabData_00.ini"));
    TButtonsMemo page(0, folder.Path());
    EXPECT_EQ(page.GetButtonIndex(), 16);
    EXPECT_EQ(page.TopPos[7], 1234);
    // This marks the page without changing any value. Without it Save would write nothing, and the
    // comparison below would hold without testing the writer.
    page.SetButtonIndex(page.GetButtonIndex());
    page.Save();
    EXPECT_EQ(ReadBytes(folder.File("TabData_00.ini")), written);
}

TEST(ButtonsMemo, HandEditedFileGolden)
{
    TempFolder folder;
    WriteBytes(folder.File("TabData_00.ini"), ReadBytes(TestData("page_hand_edited.ini")));
    TButtonsMemo page(0, folder.Path());
    EXPECT_EQ(page.GetTitle(), "x"); // from '[tab]' and 'title=x'
    EXPECT_EQ(page.GetButtonIndex(), 10); // 0x0A
    EXPECT_EQ(page.Memos[0], "a b\r\nc\r\n");
    EXPECT_EQ(page.TopPos[0], 16); // $10
    EXPECT_EQ(page.Memos[3], "first\r\n"); // the first of two sections
    EXPECT_EQ(page.TopPos[3], 7);
    // Both characters here have 0x5C as their trail byte, which must come through the reader
    // unchanged.
    EXPECT_EQ(page.Memos[5], "col1\tcol2\r\n\x83\x5C\x83\x5C\r\n");
    EXPECT_EQ(page.TopPos[5], 0); // 'abc' reads as the default
    // The title change makes the page modified, so the save really rewrites the hand-edited file.
    page.SetTitle(Hyou);
    page.Save();
    EXPECT_EQ(ReadBytes(page.FilePath()), ReadBytes(TestData("page_hand_edited_saved.ini")));
}

// The secret mark belongs to the memo: it moves with it, leaves with a clear, comes
// back from the file, and is a key of the memo's section that nothing else touches.
TEST(ButtonsMemo, TheSecretMarkTravelsWithItsMemo)
{
    TempFolder folder;
    std::string withoutMarks;
    {
        TButtonsMemo page(0, folder.Path());
        page.SetMemo(4, "four");
        page.SetMemo(5, "five");
        page.Save();
        // Kept as the reference for the end of the test, where the page is unmarked and must give
        // these bytes again.
        withoutMarks = ReadBytes(page.FilePath());
        page.SetSecret(4, true);
        EXPECT_TRUE(page.Modified);
        EXPECT_TRUE(page.TextModified);
        page.Save();
    }
    const std::string marked = ReadBytes(folder.File("TabData_00.ini"));
    EXPECT_NE(marked.find("[Button4]\r\nMemo=four\r\nTopPos=0\r\nSecret=1\r\n\r\n"), std::string::npos);
    // The search starts at slot 5's header, so it covers that section and everything after it. An
    // unmarked memo gets no Secret key, not even one with the value 0.
    EXPECT_EQ(marked.find("Secret", marked.find("[Button5]")), std::string::npos);

    TButtonsMemo page(0, folder.Path());
    EXPECT_TRUE(page.IsSecret(4));
    EXPECT_FALSE(page.IsSecret(5));
    page.SetButtonIndex(4);
    EXPECT_TRUE(page.IsCurrentSecret());
    EXPECT_TRUE(page.MoveDown());
    EXPECT_EQ(page.Memos[5], "four\r\n");
    EXPECT_TRUE(page.IsSecret(5));
    EXPECT_FALSE(page.IsSecret(4));
    page.Save();
    EXPECT_TRUE(TButtonsMemo(0, folder.Path()).IsSecret(5));

    // The memo as the file holds it, mark and all.
    page.SetCurrentSecret(false);
    // The mark was removed only in memory. The file still has it for slot 5, so the reload brings
    // it back.
    page.ReloadCurrent();
    EXPECT_TRUE(page.IsCurrentSecret());

    // Unmarked again, the page is written as if it had never been marked.
    page.SetCurrentSecret(false);
    // For the byte comparison the memo must be back in slot 4 and slot 0 selected again, as they
    // were when the reference was saved.
    EXPECT_TRUE(page.MoveUp());
    page.SetButtonIndex(0);
    page.Save();
    EXPECT_EQ(ReadBytes(page.FilePath()), withoutMarks);
    page.SetButtonIndex(4);

    page.SetCurrentSecret(true);
    page.ClearCurrent();
    EXPECT_FALSE(page.IsCurrentSecret());
    // Slot 17 is one past the last; asking about it answers false.
    EXPECT_FALSE(page.IsSecret(17));
    page.SetSecret(-1, true); // outside the slots: nothing
    page.Save();
    EXPECT_EQ(ReadBytes(page.FilePath()).find("Secret"), std::string::npos);
}

// Another program of the same format wrote the file: its own keys stay, the mark is
// read by the integer rule, and a rewrite changes only what was changed.
TEST(ButtonsMemo, TheSecretMarkOfAnotherProgramsFile)
{
    TempFolder folder;
    const std::string original = ReadBytes(TestData("page_secret_marks.ini"));
    WriteBytes(folder.File("TabData_00.ini"), original);
    TButtonsMemo page(0, folder.Path());
    EXPECT_TRUE(page.IsSecret(0));
    EXPECT_FALSE(page.IsSecret(1)); // Secret=0
    EXPECT_TRUE(page.IsSecret(2)); // Secret=$1
    // An edit to a different slot, so that the rewrite covers more than the marks.
    page.SetMemo(3, "new");
    page.SetSecret(1, true);
    page.SetSecret(2, false);
    page.Save();
    const std::string file = ReadBytes(page.FilePath());
    // Color is a key the page does not use itself; it must stay in its place after Secret.
    EXPECT_NE(file.find("[Button0]\r\nMemo=bank,\"pin 1234\"\r\nTopPos=0\r\nSecret=1\r\nColor=$FF\r\n"),
        std::string::npos);
    EXPECT_NE(file.find("[Button1]\r\nMemo=shopping\r\nTopPos=0\r\nSecret=1\r\n\r\n"), std::string::npos);
    // Removing the mark deletes the key instead of writing Secret=0.
    EXPECT_NE(file.find("[Button2]\r\nMemo=wifi,key\r\nTopPos=0\r\n\r\n"), std::string::npos);
    EXPECT_NE(file.find("[Other]\r\nKept=yes\r\n"), std::string::npos);
}

TEST(ButtonsMemo, SlotIndexesStayInsideTheSlots)
{
    TempFolder folder;
    // The valid range is 0 to 16. The values are one past the end, one before the start, and the
    // largest 32-bit signed integer; each loads as slot 0.
    for (const std::string index : {"17", "-1", "0x7FFFFFFF"}) {
        SCOPED_TRACE(index);
        WriteBytes(folder.File("TabData_00.ini"),
            "[Tab]\r\nButtonIndex=" + index + "\r\n[Button0]\r\nMemo=zero\r\n");
        TButtonsMemo page(0, folder.Path());
        EXPECT_EQ(page.GetButtonIndex(), 0);
        EXPECT_EQ(page.GetCurrentMemo(), "zero\r\n");
    }
    TButtonsMemo page(0, folder.Path());
    page.SetButtonIndex(20);
    EXPECT_EQ(page.GetButtonIndex(), 0);
    // Writing the field bypasses the check in SetButtonIndex, so the methods that use it must cope
    // with a bad value. Here they behave as if slot 0 were selected, which is also why MoveUp is
    // refused.
    page.ButtonIndex = -3; // the field itself
    EXPECT_EQ(page.GetCurrentMemo(), "zero\r\n");
    EXPECT_FALSE(page.MoveUp());
    // Cleared because the calls above may have marked the page. GetMemo on another valid slot
    // would mark it, but one outside the range must not, and SetMemo there is ignored.
    page.Modified = false;
    EXPECT_EQ(page.GetMemo(17), "");
    EXPECT_EQ(page.GetCaption(-1), "");
    page.SetMemo(99, "x");
    EXPECT_FALSE(page.Modified);
}

TEST(ButtonsMemo, ReloadCurrentRestoresTheSavedSlotOnly)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    page.SetButtonIndex(2);
    page.SetCurrentMemo("saved\r\n");
    page.SetCurrentTopPos(12);
    page.SetMemo(3, "other");
    page.Save();
    page.SetCurrentMemo("edited");
    page.SetCurrentTopPos(99);
    page.SetMemo(3, "other edited");
    page.SetTitle("new title");
    // Only the selected slot's memo and top position come from the file. The edits to slot 3 and
    // the title are still unsaved, so Modified has to stay set.
    page.ReloadCurrent();
    EXPECT_EQ(page.GetCurrentMemo(), "saved\r\n");
    EXPECT_EQ(page.GetCurrentTopPos(), 12);
    EXPECT_EQ(page.Memos[3], "other edited");
    EXPECT_EQ(page.GetTitle(), "new title");
    EXPECT_TRUE(page.Modified);

    TButtonsMemo unsaved(4, folder.Path());
    unsaved.SetCurrentMemo("x");
    unsaved.SetCurrentTopPos(5);
    // Page 4 has no file, so reloading its slot gives an empty memo and position 0.
    unsaved.ReloadCurrent();
    EXPECT_EQ(unsaved.GetCurrentMemo(), "");
    EXPECT_EQ(unsaved.GetCurrentTopPos(), 0);
}

TEST(ButtonsMemo, FailedSaveKeepsTheOldFileAndModified)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    page.SetCurrentMemo("old memo");
    page.Save();
    const std::string old = ReadBytes(page.FilePath());

    page.SetCurrentMemo(std::string(5000, 'x'));
    // Save first writes to a .tmp file beside the page file. A directory of that name makes
    // creating it fail with EISDIR, while the error names the page file itself.
    fs::create_directory(page.FilePath() + ".tmp");
    EXPECT_EQ(ErrorOf([&] { page.Save(); }), ErrorAsText(TErrorCode::CannotCreate, page.FilePath(), EISDIR));
    EXPECT_TRUE(page.Modified);
    EXPECT_EQ(ReadBytes(page.FilePath()), old);
    // With the directory gone, the next attempt gets past creating the file and fails while
    // writing.
    fs::remove(page.FilePath() + ".tmp");

    std::string error;
    {
        // The memo of 5000 bytes exceeds the limit of 1000, so the write fails with EFBIG. The
        // limit holds for the whole process; the inner scope lifts it before the checks and the
        // final save.
        const FileSizeLimit limit(1000);
        error = ErrorOf([&] { page.Save(); });
    }
    EXPECT_EQ(error, ErrorAsText(TErrorCode::WriteError, page.FilePath(), EFBIG));
    EXPECT_TRUE(page.Modified);
    EXPECT_EQ(ReadBytes(page.FilePath()), old);
    // A write that fails partway must also remove its own partial file.
    EXPECT_FALSE(fs::exists(page.FilePath() + ".tmp"));

    page.Save(); // the next save tries again
    EXPECT_FALSE(page.Modified);
    EXPECT_NE(ReadBytes(page.FilePath()), old);
}

TEST(ButtonsMemo, FailedLoadChangesNothing)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    page.SetTitle("kept");
    fs::create_directory(page.FilePath());
    // The page file is a directory here, so it cannot be read. The unsaved title and the flag must
    // survive, which means that Load may not reset the page before the reading has succeeded.
    EXPECT_EQ(ErrorOf([&] { page.Load(); }), ErrorAsText(TErrorCode::CannotOpen, page.FilePath()));
    EXPECT_EQ(page.GetTitle(), "kept");
    EXPECT_TRUE(page.Modified);
    // The constructor loads as well, and passes the same error on.
    EXPECT_EQ(
        ErrorOf([&] { TButtonsMemo(0, folder.Path()); }), ErrorAsText(TErrorCode::CannotOpen, page.FilePath()));
}

// A page file of 17 memos in the program's own form; memo 1 is given as stored.
std::string SeventeenMemoPage(const std::string& firstMemoValue)
{
    std::string file = "[Tab]\r\nTitle=title\r\nButtonIndex=0\r\n\r\n";
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The first value goes in exactly as given, so the caller does any quoting. The others
        // contain spaces, which would end a bare item, and are therefore quoted here.
        const std::string value
            = slot == 0 ? firstMemoValue : "\"memo " + std::to_string(slot + 1) + " " + Hyou + "\"";
        file += "[Button" + std::to_string(slot) + "]\r\nMemo=" + value + "\r\nTopPos=0\r\n\r\n";
    }
    return file;
}

TEST(ButtonsMemo, ANulByteInTheFileHidesNoMemo)
{
    using namespace std::string_literals;
    struct Case
    {
        const char* Name;
        std::string File;
        std::string Title;
        std::string FirstMemo; // as read: the NUL is a space
    };
    std::string inTitle = SeventeenMemoPage("\"memo 1\"");
    // The search is case-sensitive and so skips the key Title and finds its value. The s suffix
    // keeps the bytes after the NUL; a plain literal would stop at \"ti\".
    inTitle.replace(inTitle.find("title"), 5, "ti\0le"s);
    const Case cases[] = {
        {"in a quoted memo", SeventeenMemoPage("\"memo\0 1 "s + Hyou + "\""), "title", "memo  1 " + Hyou + "\r\n"},
        // A space ends a bare item: the line splits, but no byte of it is lost.
        {"in a bare memo", SeventeenMemoPage("ab\0cd,ef"s), "title", "ab\r\ncd\r\nef\r\n"},
        {"in the title", inTitle, "ti le", "memo 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        WriteBytes(folder.File("TabData_00.ini"), c.File);

        TButtonsMemo page(0, folder.Path());
        EXPECT_EQ(page.NulBytesReplaced, 1u);
        EXPECT_EQ(page.GetTitle(), c.Title);
        EXPECT_EQ(page.Memos[0], c.FirstMemo);
        // Handling the text as a C string would end at the NUL and lose the slots behind it, so
        // each later memo is checked.
        for (int slot = 1; slot < SlotCount; ++slot) {
            EXPECT_EQ(page.Memos[slot], "memo " + std::to_string(slot + 1) + " " + Hyou + "\r\n") << slot;
        }
        // The page is written again with a space in the NUL's place, every memo kept.
        EXPECT_TRUE(page.Modified);
        page.Save();
        EXPECT_EQ(ReadBytes(page.FilePath()).find('\0'), std::string::npos);
        TButtonsMemo again(0, folder.Path());
        // The first save removed the NUL, so this load has nothing to replace and no reason to
        // mark the page.
        EXPECT_EQ(again.NulBytesReplaced, 0u);
        EXPECT_FALSE(again.Modified);
        for (int slot = 0; slot < SlotCount; ++slot) {
            EXPECT_EQ(again.Memos[slot], page.Memos[slot]) << slot;
        }
    }
}

TEST(ButtonsMemo, ASaveOfTheSameBytesLeavesTheFileInPlace)
{
    TempFolder folder;
    TButtonsMemo page(0, folder.Path());
    page.SetCurrentMemo("typed\r\nin the editor");
    page.Save();
    const std::string path = page.FilePath();
    // Save puts a new file in the old one's place, so the inode number tells a rewrite from a file
    // left alone, even when the bytes are equal.
    struct stat before = {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // What the editor gives back after the save: the memo less its final break.
    page.SetCurrentMemo("typed\r\nin the editor");
    EXPECT_FALSE(page.Modified);
    // A slot click on the selected slot marks the page, but its bytes stay the same.
    page.SetButtonIndex(0);
    // The save compares its output with the file, leaves the file as it is, and still clears
    // Modified.
    page.Save();
    EXPECT_FALSE(page.Modified);
    struct stat after = {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced by a copy of itself";

    page.SetCurrentMemo("typed\r\nin the editor\r\nand more");
    page.Save();
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The counterpart: with different bytes the file is replaced, which shows that the inode check
    // above can detect a rewrite.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_NE(ReadBytes(path).find("and more"), std::string::npos);
}

} // namespace
