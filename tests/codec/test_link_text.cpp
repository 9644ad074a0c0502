// Link, token and search-address rules on code page 932 lines.
#include "LinkText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

// "\x82" "h" is the full-width letter I: its trail byte looks like an "h".
const std::string FullWidthI = "\x82h";
const std::string FullWidthSpace = "\x81\x40";

struct LineCase
{
    std::string Line;
    std::string Expected;
};

TEST(LinkText, LinkOfLine)
{
    const LineCase cases[] = {
        {"see https://p/1 and http://q/2", "http://q/2"}, // http:// wins wherever it stands
        {"https://p/1 x", "https://p/1"},
        {"http://p/1\tnext", "http://p/1\tnext"}, // a tab belongs to the link
        {"http://p/1" + FullWidthSpace + "x y", "http://p/1" + FullWidthSpace + "x"},
        {"<a href=\"http://p/q\">", "http://p/q\">"},
        {"http://", "http://"}, // a bare prefix is opened as it stands
        {"x http:// y", "http://"},
        {"HTTP://P/", ""},
        {"no link", ""},
        {"", ""},
        {FullWidthI + "ttp://p/", ""}, // never matched at a trail byte
        {FullWidthI + "ttp://p/ http://q/", "http://q/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkOfLine(c.Line), c.Expected) << c.Line;
}

TEST(LinkText, TitleUrlStartsAtTheFirstHttp)
{
    const LineCase cases[] = {
        {"httpd docs at http://p/", "httpd"}, // the first "http" wins even off the link
        {"https://p/ x", "https://p/"},
        {"see http://p/a b", "http://p/a"},
        {"x https://p/#frag", "https://p/#frag"},
        {"httpd only", ""}, // no link, no address
        {"HTTPS://P/", ""},
        {FullWidthI + "ttp http://p/", "http://p/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleUrlOfLine(c.Line), c.Expected) << c.Line;
}

TEST(LinkText, WordAtColumn)
{
    struct Case
    {
        std::string Line;
        std::size_t Col;
        std::string Expected;
    };
    const std::string kana = "\x82\xa0\x82\xa2"; // two hiragana
    const Case cases[] = {
        {"abc def ghi", 5, "def"},
        {"abc def ghi", 4, "def"},
        {"abc def ghi", 0, "abc"},
        {"abc def ghi", 3, "abc def ghi"}, // on a space: the whole line
        {"abc def ghi", 7, "abc def ghi"},
        {"abc def ghi", 10, "ghi"},
        {"abc def ghi", 11, "ghi"}, // at the end: the last run
        {"abc def ghi", 5000, "ghi"}, // past the delivered part of a long line
        {"abc ", 4, ""},
        {"", 0, ""},
        {"  \t ", 1, "  \t "}, // a blank line is copied as it stands
        {"a\tb c", 0, "a\tb"}, // only a space delimits
        {kana + " x", 1, kana}, // a column on a trail byte keeps the characters whole
        {"pw:" + FullWidthSpace + "secret next", 2, "pw:" + FullWidthSpace + "secret"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordAtColumn(c.Line, c.Col), c.Expected) << c.Line << " @" << c.Col;
}

TEST(LinkText, EncodeSearchText)
{
    const LineCase cases[] = {
        {"a b&c", "a+b%26c"},
        {"AZaz09!$'()*-.@_", "AZaz09!$'()*-.@_"},
        {"/~+,=?#%", "%2f%7e%2b%2c%3d%3f%23%25"},
        {"\t\n\x7f", "%09%0a%7f"},
        {"\xe3\x81\x82", "%e3%81%82"},
        {" x ", "+x+"},
        {"a\0b"s, "a"}, // read up to the first NUL
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeSearchText(c.Line), c.Expected) << c.Line;
}

TEST(LinkText, SearchUrlForShiftJisText)
{
    const std::string prefix(SearchEndpoint);
    EXPECT_EQ(prefix, "http://www.google.com/search?q=");
    const LineCase cases[] = {
        {"\x82\xa0", prefix + "%e3%81%82"}, // hiragana a goes out as UTF-8
        {"foo bar", prefix + "foo+bar"},
        {"a b&c", prefix + "a+b%26c"},
        {"", prefix},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchUrlFor(c.Line), c.Expected) << c.Line;
}

TEST(LinkText, WithoutFragmentAndEscapes)
{
    EXPECT_EQ(WithoutFragment("http://p/page#part"), "http://p/page");
    EXPECT_EQ(WithoutFragment("http://p/a#b#c"), "http://p/a");
    EXPECT_EQ(WithoutFragment("http://p/page"), "http://p/page");

    const LineCase cases[] = {
        {"http://p/a\tb", "http://p/a%09b"}, {"http://p/" + FullWidthSpace, "http://p/%81%40"},
        {"http://p/\x7f", "http://p/%7F"},
        {"http://p/\x83\x5c|", "http://p/%83%5C|"}, // a trail byte that looks like a backslash
        {"http://p/?a=1&b=%20\"<>", "http://p/?a=1&b=%20\"<>"}, // printable bytes stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeUrlBytes(c.Line), c.Expected) << c.Line;
}

} // namespace
