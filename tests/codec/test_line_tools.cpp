// The line tools on blocks of code page 932 lines: what each tool makes of a
// selected block, including the line rules every tool shares.
#include "DateStamp.h"
#include "LineTools.h"
#include "SpreadsheetText.h"
#include "StringEx.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// 81 40 is the full-width space; 88 9F a kanji whose trail byte lies in the lead range.
const std::string Wide = "\x81\x40";

struct BlockCase
{
    const char* Name;
    std::function<std::string(std::string_view)> Tool;
    std::string Block;
    std::string Expected;
};

std::ostream& operator<<(std::ostream& os, const BlockCase& c)
{
    return os << c.Name;
}

class BlockTool : public testing::TestWithParam<BlockCase>
{
};

TEST_P(BlockTool, RebuildsTheBlock)
{
    const BlockCase& c = GetParam();
    EXPECT_EQ(c.Tool(c.Block), c.Expected);
}

auto Indent = [](std::string_view b) { return SpaceIndentBlock(b, true); };
auto Outdent = [](std::string_view b) { return SpaceIndentBlock(b, false); };
auto Prefix = [](std::string_view b) { return InsertAtLineStartBlock(b, "> "); };
auto Suffix = [](std::string_view b) { return InsertAtLineEndBlock(b, ";"); };
auto PrefixNothing = [](std::string_view b) { return InsertAtLineStartBlock(b, ""); };
auto SuffixNothing = [](std::string_view b) { return InsertAtLineEndBlock(b, ""); };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BlockTool, testing::Values(
    // Shared line rules: a missing final break is added, lone CR and LF become CR LF,
    // LF CR is two breaks, an empty selection gives nothing.
    BlockCase{"TrimOpenLastLine", TrimBlock, "ab\r\ncd", "ab\r\ncd\r\n"},
    BlockCase{"TrimLoneBreaks", TrimBlock, "a\rb\nc\r\n", "a\r\nb\r\nc\r\n"},
    BlockCase{"TrimLfCrIsTwoBreaks", TrimBlock, "a\n\rb", "a\r\n\r\nb\r\n"},
    BlockCase{"TrimEmpty", TrimBlock, "", ""},
    BlockCase{"PrefixNothingStillRebuilds", PrefixNothing, "a\rb\nc", "a\r\nb\r\nc\r\n"},
    BlockCase{"SuffixNothingStillRebuilds", SuffixNothing, "a\r\n \r\nb", "a\r\n \r\nb\r\n"},
    BlockCase{"IndentEmpty", Indent, "", ""},

    // Indent: every non-empty line, blank ones too; the empty line stays.
    BlockCase{"IndentLines", Indent, "a\r\n\r\n \r\n", "  a\r\n\r\n   \r\n"},
    BlockCase{"IndentWide", Indent, Wide + "x", "  " + Wide + "x\r\n"},
    // Outdent: at most two half-width spaces; a tab or a full-width space stops it.
    BlockCase{"OutdentThreeSpaces", Outdent, "   x\r\n", " x\r\n"},
    BlockCase{"OutdentOneSpace", Outdent, " x\r\n", "x\r\n"},
    BlockCase{"OutdentTab", Outdent, "\tx\r\n", "\tx\r\n"},
    BlockCase{"OutdentSpaceTab", Outdent, " \t x\r\n", "\t x\r\n"},
    BlockCase{"OutdentWide", Outdent, Wide + "x\r\n", Wide + "x\r\n"},
    BlockCase{"OutdentSpaceOnly", Outdent, " \r\n\r\n", "\r\n\r\n"},

    // Trims: bytes 0x00 to 0x20 go, the full-width space stays.
    BlockCase{"TrimBothEnds", TrimBlock, " \ta b\t \x01\r\n", "a b\r\n"},
    BlockCase{"TrimKeepsWide", TrimBlock, Wide + " a " + Wide + " \r\n", Wide + " a " + Wide + "\r\n"},
    BlockCase{"TrimBlankToEmpty", TrimBlock, " \t\r\n", "\r\n"},
    BlockCase{"TrimRightOnly", TrimRightBlock, "  a \t\r\n\t\r\n", "  a\r\n\r\n"},
    BlockCase{"TrimRightKeepsWide", TrimRightBlock, "a" + Wide + " ", "a" + Wide + "\r\n"},
    // 88 9F ends a line whose trail byte is in the lead range; nothing to cut.
    BlockCase{"TrimRightDoubleByte", TrimRightBlock, "\x88\x9F\x88\x9F", "\x88\x9F\x88\x9F\r\n"},

    // Prefix and suffix skip blank lines (spaces, tabs, control bytes).
    BlockCase{"PrefixSkipsBlank", Prefix, "a\r\n  \r\nb\r\n", "> a\r\n  \r\n> b\r\n"},
    BlockCase{"PrefixSkipsEmptyAndControl", Prefix, "\r\n\t\x01\r\n" + Wide, "\r\n\t\x01\r\n> " + Wide + "\r\n"},
    BlockCase{"SuffixSkipsBlank", Suffix, " a \r\n\t\r\nb", " a ;\r\n\t\r\nb;\r\n"},

    // Deleting blank lines keeps the order; a block of blanks gives nothing.
    BlockCase{"DeleteBlank", DeleteEmptyLinesBlock, "a\r\n\r\n \t\r\nb\r\n" + Wide + "\r\n",
              "a\r\nb\r\n" + Wide + "\r\n"},
    BlockCase{"DeleteAllBlank", DeleteEmptyLinesBlock, " \r\n\t\r\n\r\n", ""},
    BlockCase{"DeleteLoneBreaks", DeleteEmptyLinesBlock, "a\n\n\rb\r", "a\r\nb\r\n"}
), [](const testing::TestParamInfo<BlockCase>& info) { return info.param.Name; });
// clang-format on

TEST(IsBlankLine, OnlyLowBytesAreBlank)
{
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_TRUE(IsBlankLine(" \t\x01\x1F\x20"));
    EXPECT_FALSE(IsBlankLine(Wide));
    EXPECT_FALSE(IsBlankLine(" x "));
}

TEST(WideSpacesToHalf, ReplacesWholeCharactersOnly)
{
    struct Case
    {
        std::string Text, Expected;
    };
    const Case cases[] = {
        {"a" + Wide + "b" + Wide, "a  b  "},
        {"no wide\r\n", "no wide\r\n"},
        {"", ""},
        // 88 81 is a kanji; its trail byte 81 and the '@' (40) behind it are no space.
        {"\x88\x81@", "\x88\x81@"},
        {"\x88\x81" + Wide + "\r\n", "\x88\x81  \r\n"},
        // 81 81 is a whole character, so the next 81 40 is a real full-width space.
        {"\x81\x81\x81\x40", "\x81\x81  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideSpacesToHalf(c.Text), c.Expected) << testing::PrintToString(c.Text);
}

// The linear replacements must find exactly what the search rule finds: every byte
// string of up to six bytes over lead-range, trail-only, comma, tab and NUL bytes
// gives the same result as TStringEx.ReplaceAll (a comma behind a lone lead byte is
// its trail byte and stays).
TEST(Replacements, AgreeWithTheSearchRule)
{
    const char alphabet[] = {'\x81', '\x40', '\x88', ',', '\t', '\0'};
    auto viaReplaceAll = [](const std::string& text, std::string_view from, std::string_view to) {
        TStringEx s;
        s.SetText(text);
        s.ReplaceAll(from, to);
        return s.Text;
    };
    std::string text;
    std::function<void()> each = [&] {
        EXPECT_EQ(WideSpacesToHalf(text), viaReplaceAll(text, Wide, "  ")) << testing::PrintToString(text);
        EXPECT_EQ(CommasToTabs(text), viaReplaceAll(text, ",", "\t")) << testing::PrintToString(text);
        EXPECT_EQ(TabsToCommas(text), viaReplaceAll(text, "\t", ",")) << testing::PrintToString(text);
        if (text.size() == 6 || testing::Test::HasFailure())
            return;
        for (char c : alphabet) {
            text.push_back(c);
            each();
            text.pop_back();
        }
    };
    each();
}

TEST(DateStamp, PadsFieldsAndUsesTheSeparators)
{
    const TStampTime t {2013, 10, 9, 8, 5, 3};
    EXPECT_EQ(DateStamp(t, "/"), "2013/10/09");
    EXPECT_EQ(DateTimeStamp(t, "/", ":"), "2013/10/09 08:05:03");
    EXPECT_EQ(DateTimeStamp(t, ".", "."), "2013.10.09 08.05.03");
    EXPECT_EQ(DateTimeStamp({987, 1, 31, 23, 59, 0}, "-", ":"), "0987-01-31 23:59:00");
}

TEST(SeparatorOfFormat, TakesTheTextBetweenTwoNumericFields)
{
    struct Case
    {
        const char* Format;
        const char* Expected;
    };
    const Case cases[] = {
        {"yyyy/MM/dd", "/"},
        {"dd.MM.yy", "."},
        {"M/d/yy", "/"},
        {"dd-MM-yyyy", "-"},
        {"yyyy. MM. dd.", ". "},
        {"yyyy'年'M'月'd'日'", "年"},
        {"HH:mm:ss", ":"},
        {"H.mm", "."},
        {"HH''mm", "'"},
        // Names and the AM/PM mark are no neighbours of the separator.
        {"AP h:mm", ":"},
        {"dddd, d.M.yyyy", "."},
        {"d MMM yyyy", "#"},
        // Nothing between the fields, a single field, no format: the fallback.
        {"yyyyMMdd", "#"},
        {"HH", "#"},
        {"", "#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeparatorOfFormat(c.Format, "#"), c.Expected) << c.Format;
}

} // namespace
