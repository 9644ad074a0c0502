// Comma text: the one-value form of a list of lines, both directions.
#include "CommaText.h"
#include "ShiftJisBytes.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

namespace {

struct EncodeCase
{
    Lines List;
    std::string Value;
};

// Each list comes back unchanged from its value.
const EncodeCase RoundTrips[] = {
    {{}, ""},
    {{"a", "b"}, "a,b"},
    {{"a b", "c"}, "\"a b\",c"},
    {{"a\"b"}, "\"a\"\"b\""},
    {{"a", "", "b"}, "a,,b"},
    {{""}, "\"\""},
    {{"a", ""}, "a,\"\""}, // the empty last line is kept as ""
    {{"", ""}, ",\"\""},
    {{"a", "", ""}, "a,,\"\""},
    {{"a\tb"}, "\"a\tb\""}, // a TAB makes the item quoted and survives
    {{"a,b", "\"\""}, "\"a,b\",\"\"\"\"\"\""},
    {{"\x83\x5C", "\x82\xA0 \x82\xA2"}, "\x83\x5C,\"\x82\xA0 \x82\xA2\""},
    // Bytes that only look like a comma or a quote as trail bytes stay as they are.
    {{"\x81,", "\x81\" x"}, "\x81,,\"\x81\" x\""},
};

TEST(CommaText, EncodesAndDecodesBack)
{
    for (const auto& c : RoundTrips) {
        SCOPED_TRACE(::testing::PrintToString(c.List));
        EXPECT_EQ(EncodeCommaText(c.List), c.Value);
        EXPECT_EQ(DecodeCommaText(c.Value), c.List);
        // The text forms used by the pages agree with the list forms.
        EXPECT_EQ(EncodeTextAsCommaText(JoinLines(c.List)), c.Value);
        std::string text = "kept";
        DecodeCommaTextAsText(c.Value, text);
        EXPECT_EQ(text, "kept" + JoinLines(c.List));
    }
}

struct DecodeCase
{
    std::string Value;
    Lines List;
};

TEST(CommaText, DecodesTextOfOtherHands)
{
    const DecodeCase cases[] = {
        {"a,b", {"a", "b"}}, {"a , b", {"a", "b"}},
        {"a b", {"a", "b"}}, // blanks outside quotes separate items
        {"\t a\tb ", {"a", "b"}}, {"", {}}, {" \t ", {}},
        {"a,", {"a"}}, // the classic form of 'a' and an empty line
        {",b", {"", "b"}}, {"\"ab\"cd,e", {"ab", "cd", "e"}}, {"a\0,b"s, {"a"}}, // NUL ends the value
        {"a,\"b,c", {"a", "b,c"}}, // an unclosed quote takes the rest
        {"\"x\"\"", {"x\""}}, {"\"\x81\"\"", {"\x81\""}}, // the first quote is a trail byte
        {"\x81", {"\x81"}}, // a lead byte that ends the value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Value));
        EXPECT_EQ(DecodeCommaText(c.Value), c.List);
    }
}

} // namespace
