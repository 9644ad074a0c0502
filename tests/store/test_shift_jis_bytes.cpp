// The byte rules of Shift_JIS text: byte-type test, search, trim, lines, case folding.
#include "ShiftJisBytes.h"

#include <gtest/gtest.h>
#include <random>

using namespace std::string_literals;

namespace {

struct ByteTypeCase
{
    std::string Text;
    std::size_t Index;
    bool Lead;
    bool Trail;
};

TEST(ShiftJisBytes, ByteTypeTest)
{
    const ByteTypeCase cases[] = {
        {"\x81\x81", 0, true, false}, {"\x81\x81", 1, false, true}, // a trail byte in the lead range
        {"\x81\x81\x81", 2, true, false}, // an even run ahead: a lead byte again
        {"\x83\x5C", 1, false, true}, // katakana whose trail byte is a backslash
        {"a\x83\x5C\x5C", 3, false, false}, {"\x81@", 1, false, true}, // full-width space
        {"\xA0\x81", 1, true, false}, // 0xA0 is no lead byte
        {"\xB1", 0, false, false}, // half-width katakana is a single byte
        {"\x81\0"s, 1, false, false}, // NUL is always a single byte
        {"ab", 5, false, false}, // beyond the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Text) + " at " + std::to_string(c.Index));
        EXPECT_EQ(IsLeadByteAt(c.Text, c.Index), c.Lead);
        EXPECT_EQ(IsTrailByteAt(c.Text, c.Index), c.Trail);
    }
}

struct FindCase
{
    std::string Text;
    std::string Pattern;
    std::size_t From;
    std::size_t Expected;
};

TEST(ShiftJisBytes, FindPatternSkipsTrailBytes)
{
    const auto none = std::string::npos;
    const FindCase cases[] = {
        {"a b c", " ", 0, 1}, {"a b c", " ", 2, 3}, {"\x83\x5C", "\\", 0, none}, {"\x83\x5C\\", "\\", 0, 2},
        {"\x81\x81\x81\x81\x5C", "\\", 0, 4}, {"\x81\x81\x81\x81\x81\x5C", "\\", 0, none},
        {"\x81\x81\x81\x81", "\x81", 1, 2}, // the candidate at 1 is a trail byte
        {"xAbAb", "Ab", 2, 3}, {"abc", "", 0, none}, {"", "a", 0, none}, {"abc", "c", 3, none},
        {"ab\0cd"s, "cd", 0, none}, // the text ends at NUL
        {"abc", "c\0zz"s, 0, 2}, // so does the pattern
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Text) + " / " + ::testing::PrintToString(c.Pattern));
        EXPECT_EQ(FindPattern(c.Text, c.Pattern, c.From), c.Expected);
    }
}

// The search keeps its own account of byte types between candidates; it must agree
// with the byte-type test at every start position, also in long lead-range runs.
TEST(ShiftJisBytes, FindPatternAgreesWithByteTypeTest)
{
    std::mt19937 random(7);
    const char alphabet[] = {'\x81', '\x5C', 'a', '\xE0', '@'};
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 24, ' ');
        for (char& c : text) {
            c = alphabet[random() % sizeof alphabet];
        }
        std::string pattern(1 + random() % 2, ' ');
        for (char& c : pattern) {
            c = alphabet[random() % sizeof alphabet];
        }
        const std::size_t from = random() % (text.size() + 1);
        std::size_t expected = std::string::npos;
        for (std::size_t i = from; i + pattern.size() <= text.size(); ++i) {
            if (text.compare(i, pattern.size(), pattern) == 0 && !IsTrailByteAt(text, i)) {
                expected = i;
                break;
            }
        }
        ASSERT_EQ(FindPattern(text, pattern, from), expected)
            << ::testing::PrintToString(text) << " / " << ::testing::PrintToString(pattern) << " from "
            << from;
        // Walking through all matches with one search object gives the same positions.
        TPatternSearch search(text, pattern);
        for (std::size_t at = search.Next(0), next = 0; at != std::string::npos; at = search.Next(next)) {
            ASSERT_EQ(at, FindPattern(text, pattern, next)) << ::testing::PrintToString(text);
            next = at + 1;
        }
    }
}

TEST(ShiftJisBytes, TrimDropsControlBytesAndSpacesOnly)
{
    EXPECT_EQ(TrimBytes("\t\r\n a b \0\x1F"s), "a b");
    EXPECT_EQ(TrimBytes("\x81\x40x\x81\x40"), "\x81\x40x\x81\x40"); // the full-width space stays
    EXPECT_EQ(TrimBytes(" \t "), "");
    EXPECT_EQ(TrimBytes(""), "");
}

struct LinesCase
{
    std::string Text;
    std::vector<std::string> Lines;
};

TEST(ShiftJisBytes, LineRules)
{
    const LinesCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two breaks
        {"a\r\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"\r\nx", {"", "x"}},
        {"a\r\nb\0c\r\n"s, {"a", "b"}}, // NUL ends the text
        {"\x83\x5C\r\n\x81\n", {"\x83\x5C", "\x81"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Text));
        EXPECT_EQ(SplitLines(c.Text), c.Lines);
        std::string joined;
        for (const auto& line : c.Lines) {
            joined += line + "\r\n";
        }
        EXPECT_EQ(JoinLines(c.Lines), joined);
        EXPECT_EQ(NormalizeLineBreaks(c.Text), joined);
    }
}

TEST(ShiftJisBytes, CaseFoldingTouchesAsciiLettersOnly)
{
    EXPECT_EQ(UpperAscii("Title=abc"), "TITLE=ABC");
    // 0x82 0x61 is one character: its trail byte 'a' is not a letter.
    EXPECT_EQ(UpperAscii("\x82\x61x\x82\x81"), "\x82\x61X\x82\x81");
    EXPECT_TRUE(SameTextIgnoringCase("tab", "Tab"));
    EXPECT_TRUE(SameTextIgnoringCase("BUTTON3", "button3"));
    EXPECT_FALSE(SameTextIgnoringCase("\x82\x61", "\x82\x41"));
    EXPECT_FALSE(SameTextIgnoringCase("Tab", "Tab "));
    // An ASCII start, then a double-byte character: its trail byte still does not fold.
    EXPECT_TRUE(SameTextIgnoringCase("memo\x82\x61x", "MEMO\x82\x61X"));
    EXPECT_FALSE(SameTextIgnoringCase("memo\x82\x61", "MEMO\x82\x41"));
    EXPECT_FALSE(SameTextIgnoringCase("memo1", "memo2"));
}

} // namespace
