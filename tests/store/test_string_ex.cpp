// TStringEx: cuts, pads, trims, searches, splits, replacement and word picking.
#include "StringEx.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns a fresh object by value, so a check can call a method on it directly and no parts of an
// earlier split are carried along.
TStringEx With(const std::string& text)
{
    TStringEx s;
    s.SetText(text);
    return s;
}

// One edit applied in place: Edit receives the object by reference and the test then reads its
// Text.
struct EditCase
{
    const char* Name;
    std::string Text;
    std::function<void(TStringEx&)> Edit;
    std::string Expected;
};

TEST(StringEx, EditsOfText)
{
    const std::string thirty(30, 'x');
    // 26 letters, then one double-byte character at bytes 27 and 28 (1-based).
    const std::string cutInside = std::string(26, 'a') + "\x82\xA0" + "b";
    // Lengths count bytes, not characters. PadRight sets an exact length, filling with spaces or
    // cutting, and dropping more bytes than there are empties the text. For the run of three 0x81
    // bytes, the first two pair up as one character and only the third is a stray lead byte.
    const EditCase cases[] = {
        {"truncate keeps 27", thirty, [](TStringEx& s) { s.Truncate(27); }, std::string(27, 'x')},
        {"truncate short text", std::string(20, 'x'), [](TStringEx& s) { s.Truncate(27); },
            std::string(20, 'x')},
        {"truncate inside a character", cutInside, [](TStringEx& s) { s.Truncate(27); },
            cutInside.substr(0, 27)},
        {"then drop the lead byte", cutInside,
            [](TStringEx& s) {
                // The order matters: the cut to 27 bytes may split a character, and the second
                // call then removes the orphaned lead byte, leaving 26.
                s.Truncate(27);
                s.DropTrailingLeadByte();
            },
            std::string(26, 'a')},
        {"whole character in lead range stays", "\x81\x81", [](TStringEx& s) { s.DropTrailingLeadByte(); },
            "\x81\x81"},
        {"full-width space stays", "\x81\x40", [](TStringEx& s) { s.DropTrailingLeadByte(); }, "\x81\x40"},
        {"third lead byte goes", "\x81\x81\x81", [](TStringEx& s) { s.DropTrailingLeadByte(); }, "\x81\x81"},
        {"drop lead of empty", "", [](TStringEx& s) { s.DropTrailingLeadByte(); }, ""},
        {"pad short", "abc", [](TStringEx& s) { s.PadRight(5); }, "abc  "},
        {"pad long cuts", "abcdef", [](TStringEx& s) { s.PadRight(5); }, "abcde"},
        {"pad zero empties", "abc", [](TStringEx& s) { s.PadRight(0); }, ""},
        {"drop right all", "a", [](TStringEx& s) { s.DropRight(1); }, ""},
        {"drop right too many", "abc", [](TStringEx& s) { s.DropRight(5); }, ""},
        {"drop left", "\tA", [](TStringEx& s) { s.DropLeft(1); }, "A"},
        {"drop left too many", "abc", [](TStringEx& s) { s.DropLeft(4); }, ""},
        {"trim", " \t\x81\x40x\x81\x40\r\n", [](TStringEx& s) { s.TrimText(); }, "\x81\x40x\x81\x40"},
        {"append and prepend", "b",
            [](TStringEx& s) {
                s.Append("c");
                s.Prepend("a");
            },
            "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringEx s = With(c.Text);
        c.Edit(s);
        EXPECT_EQ(s.Text, c.Expected);
    }
}

// These methods return a cut copy, unlike Truncate, DropRight and DropLeft, which edit the object.
TEST(StringEx, ReadingCutsLeaveTextAlone)
{
    TStringEx s = With("abc");
    // Asking for 4 bytes of a 3-byte text gives an empty string, not the whole text, so a caller
    // must check the length first if it wants what there is.
    EXPECT_EQ(s.LeftText(4), "");
    EXPECT_EQ(s.LeftText(3), "abc");
    EXPECT_EQ(With("abcdef").LeftText(4), "abcd");
    EXPECT_EQ(s.WithoutRight(1), "ab");
    EXPECT_EQ(s.WithoutRight(4), "");
    EXPECT_EQ(s.WithoutLeft(2), "c");
    EXPECT_EQ(s.WithoutLeft(4), "");
    EXPECT_EQ(s.Text, "abc");
}

TEST(StringEx, SplitAtAndTakeParts)
{
    TStringEx s = With("a b c");
    // The cut is at the first match and the mark itself lands in neither part.
    ASSERT_TRUE(s.SplitAt(" "));
    EXPECT_EQ(s.Before, "a");
    EXPECT_EQ(s.After, "b c");
    EXPECT_EQ(s.Text, "a b c");
    // Splitting leaves Text alone, so walking through the parts needs this step: it makes "b c"
    // the new Text, and the next split then finds "b".
    s.TakeAfter();
    EXPECT_EQ(s.Text, "b c");
    s.SplitAt(" ");
    s.TakeBefore();
    EXPECT_EQ(s.Text, "b");

    s = With("abc ");
    ASSERT_TRUE(s.SplitAt(" "));
    EXPECT_EQ(s.Before, "abc");
    EXPECT_EQ(s.After, "");

    s = With("abc");
    // Old values are planted to show that a failed split clears both parts; a caller can't mistake
    // the parts of an earlier split for new ones.
    s.Before = "old";
    s.After = "old";
    EXPECT_FALSE(s.SplitAt(" "));
    EXPECT_EQ(s.Before, "");
    EXPECT_EQ(s.After, "");
    EXPECT_EQ(s.Text, "abc");
}

TEST(StringEx, SearchesNeverMatchATrailByte)
{
    // A plain byte search would find the backslash value inside this character, and a replacement
    // would then corrupt it.
    TStringEx s = With("\x83\x5C"); // one katakana character, trail byte 0x5C
    EXPECT_FALSE(s.Contains("\\"));
    EXPECT_FALSE(s.SplitAt("\\"));
    EXPECT_FALSE(s.ReplaceAll("\\", "/"));
    EXPECT_EQ(s.Text, "\x83\x5C");
    // Here bytes 0 and 1 form the character, and the backslash at 2 is a real one.
    EXPECT_TRUE(With("\x83\x5C\\x").Contains("\\"));
    EXPECT_FALSE(With("abc").Contains(""));
}

struct ReplaceCase
{
    std::string Text, Old, New;
    bool Changed;
    std::string Expected;
};

// The search ignores the case of ASCII letters, but the new text goes in exactly as given.
TEST(StringEx, ReplaceAllIgnoresCase)
{
    // The result tells whether the text differs, not whether something matched: replacing "title"
    // by itself finds a match and still gives false. In "aaa" the match at 0 takes two bytes and
    // the search goes on at 2, where one "a" is left, hence "ba".
    const ReplaceCase cases[] = {
        {"a,b,,c", ",", "\t", true, "a\tb\t\tc"}, {"abc", ",", "\t", false, "abc"},
        {"ABab", "ab", "x", true, "xx"},
        {"<TITLE>x</Title>", "title", "title", true, "<title>x</title>"}, // case alone is a change
        {"title", "title", "title", false, "title"}, {"aaa", "aa", "b", true, "ba"}, // no overlapping matches
        {"ab", "a", "aa", true, "aab"}, // the new text is never searched
        {"abc", "", "x", false, "abc"}, // an empty old text matches nothing
        {"\x82\x61"
         "a",
            "A", "x", true, "\x82\x61x"}, // a trail byte 'a' is no letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text + " / " + c.Old);
        TStringEx s = With(c.Text);
        EXPECT_EQ(s.ReplaceAll(c.Old, c.New), c.Changed);
        EXPECT_EQ(s.Text, c.Expected);
    }
}

// On success the text between the marks replaces Text, and what follows the closing mark goes into
// both After and Rest.
TEST(StringEx, Between)
{
    TStringEx s = With("x<title>T</title>y");
    ASSERT_TRUE(s.Between("<title>", "</title>"));
    EXPECT_EQ(s.Text, "T");
    EXPECT_EQ(s.Before, "x");
    EXPECT_EQ(s.After, "y");
    EXPECT_EQ(s.Rest, "y");

    // Three failures: no closing mark, the closing mark only before the opening one, and no marks
    // at all. Text stays as it was, but Rest is emptied.
    for (const std::string text : {"x<title>T", "x</title>T<title>y", "plain"}) {
        SCOPED_TRACE(text);
        s = With(text);
        s.Rest = "old";
        EXPECT_FALSE(s.Between("<title>", "</title>"));
        EXPECT_EQ(s.Text, text);
        EXPECT_EQ(s.Rest, "");
    }
    s = With("<TITLE>T</TITLE>");
    EXPECT_FALSE(s.Between("<title>", "</title>")); // marks match with case
}

struct FirstLineCase
{
    std::string Text;
    bool Result;
    std::string First, Rest;
};

// Rest is rebuilt from the split lines, so each one ends in CR LF whatever break it had, even a
// last line that had none. "\n\rx" holds two breaks: the first line is empty, and Rest begins with
// a second empty line.
TEST(StringEx, SplitFirstLine)
{
    const FirstLineCase cases[] = {
        {"a\r\nb\r\nc", true, "a", "b\r\nc\r\n"},
        {"a", true, "a", ""},
        {"\r\nx", true, "", "x\r\n"},
        {"\n\rx", true, "", "\r\nx\r\n"},
        {"a\nb\rc\r\n", true, "a", "b\r\nc\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Text));
        TStringEx s = With(c.Text);
        EXPECT_EQ(s.SplitFirstLine(), c.Result);
        EXPECT_EQ(s.Text, c.First);
        EXPECT_EQ(s.Rest, c.Rest);
    }
    // With no text there is no line to take: the call returns false and leaves Rest alone, whereas
    // a failed Between empties it.
    TStringEx empty;
    empty.Rest = "kept";
    EXPECT_FALSE(empty.SplitFirstLine());
    EXPECT_EQ(empty.Rest, "kept");
}

// Word is the Text expected after the call, which on failure is the whole original text.
struct WordCase
{
    std::string Text;
    std::size_t Pos;
    bool Result;
    std::string Word;
};

TEST(StringEx, WordAt)
{
    // Positions count bytes from 0. The one just past the end, 11 in an 11-byte text, still picks
    // the last word, while a position on a space picks nothing. In the last row position 1 is a
    // trail byte, and the word still comes out with its characters whole.
    const WordCase cases[] = {
        {"abc def ghi", 5, true, "def"},
        {"abc def ghi", 4, true, "def"},
        {"abc def ghi", 0, true, "abc"},
        {"abc def ghi", 10, true, "ghi"},
        {"abc def ghi", 11, true, "ghi"},
        {"abc def ghi", 3, false, "abc def ghi"},
        {"abc def ghi", 7, false, "abc def ghi"},
        {"   ", 1, false, "   "},
        {"abc", 12, false, "abc"}, // beyond the end
        {"\x82\xA0\x82\xA2 x", 1, true, "\x82\xA0\x82\xA2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text + " at " + std::to_string(c.Pos));
        TStringEx s = With(c.Text);
        EXPECT_EQ(s.WordAt(" ", " ", c.Pos), c.Result);
        EXPECT_EQ(s.Text, c.Word);
    }
    // The left walk stops at a space whatever the left mark; the right one at its mark.
    TStringEx s = With("k=v;w x");
    // Position 2 is the "v". Going left, the walk passes the "=" and reaches the start, as no
    // space comes first; going right, it stops at the ";" at 3. That leaves "k=v".
    EXPECT_TRUE(s.WordAt("=", ";", 2));
    EXPECT_EQ(s.Text, "k=v");
}

TEST(StringEx, ClearKeepsRest)
{
    TStringEx s = With("a\r\nb");
    // This fills Rest with the second line, which must outlive the Clear below so that a caller
    // can finish one line and go on with the remaining ones.
    s.SplitFirstLine();
    s.SplitAt("a");
    s.Clear();
    EXPECT_EQ(s.Text, "");
    EXPECT_EQ(s.Before, "");
    EXPECT_EQ(s.After, "");
    EXPECT_EQ(s.Rest, "b\r\n");
}

} // namespace
