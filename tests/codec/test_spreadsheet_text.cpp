// Comma lines to tab text and back, as the spreadsheet clipboard commands use them.
#include "SpreadsheetText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Name only labels a failure; Text is the input and Expected the exact bytes that must come back,
// breaks included.
struct Case
{
    const char* Name;
    std::string Text;
    std::string Expected;
};

TEST(CommasToTabs, ReplacesEveryCommaAndNothingElse)
{
    // The NUL row passes its length, 7, because a plain literal would end at the NUL; the comma
    // behind it must stay.
    const Case cases[] = {
        {"NoComma", "abc\r\ndef", "abc\r\ndef"},
        {"QuotedCommaToo", "\"a,b\",c\r\n", "\"a\tb\"\tc\r\n"},
        {"BreaksStay", "a,b\nc,,d\r", "a\tb\nc\t\td\r"},
        // 82 CD is a double-byte character next to the commas.
        {"DoubleByte", "\x82\xCD,\x82\xCD", "\x82\xCD\t\x82\xCD"},
        {"Empty", "", ""},
        {"StopsAtNul", std::string("a,b\0c,d", 7), std::string("a\tb\0c,d", 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommasToTabs(c.Text), c.Expected) << c.Name;
}

// Unlike the plain replacements, this one rebuilds lines: lone CR or LF and a missing final break
// become CR LF.
TEST(CsvAndSpacesToTabs, SplitsFieldsLineByLine)
{
    // Blanks around a comma merge into its one tab, while "a,,b" keeps its empty field and "a,"
    // gains none. The wide-space literal is split because \x40 would otherwise take in the hex
    // digit b.
    const Case cases[] = {
        {"CommaAndSpace", "a,b c", "a\tb\tc\r\n"},
        {"BlanksAroundSeparators", "  a ,\tb  ,  c  ", "a\tb\tc\r\n"},
        {"QuotedFieldStaysWhole", "\"x y,z\",w", "x y,z\tw\r\n"},
        {"DoubledQuote", "\"say \"\"hi\"\"\" x", "say \"hi\"\tx\r\n"},
        {"EmptyField", "a,,b", "a\t\tb\r\n"},
        {"TrailingComma", "a,", "a\r\n"},
        {"BlankLineUnchanged", "   \r\n\t\r\n", "   \r\n\t\r\n"},
        {"WideSpaceIsNoSeparator",
            "a\x81\x40"
            "b,c",
            "a\x81\x40"
            "b\tc\r\n"},
        {"SeveralLines", "a,b\rc d\ne", "a\tb\r\nc\td\r\ne\r\n"},
        {"Empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvAndSpacesToTabs(c.Text), c.Expected) << c.Name;
}

// Without quoting, a comma inside a cell cannot be told from a separator afterwards.
TEST(TabsToCommas, ReplacesTabsWithoutQuoting)
{
    const Case cases[] = {
        {"TwoRows", "a\tb\tc\r\nd\te\tf\r\n", "a,b,c\r\nd,e,f\r\n"},
        {"CellWithComma", "x,y\t\"q\"\r\n", "x,y,\"q\"\r\n"},
        {"BreaksStay", "a\tb\nc\rd", "a,b\nc\rd"},
        {"EmptyCells", "\t\t", ",,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabsToCommas(c.Text), c.Expected) << c.Name;
}

} // namespace
