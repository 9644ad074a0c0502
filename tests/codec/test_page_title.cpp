// Title extraction from the bytes of a downloaded page.
#include "PageTitle.h"
#include "RivukaError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace std::string_literals;

std::string ReadData(const std::string& name)
{
    std::ifstream in(std::string(RIVUKA_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "凜とした日本語" in code page 932.
const std::string KanjiTitle = "\xea\xa3\x82\xc6\x82\xb5\x82\xbd\x93\xfa\x96\x7b\x8c\xea";

TEST(PageTitle, Extraction)
{
    struct Case
    {
        std::string Body;
        std::string Expected;
    };
    const Case cases[] = {
        {"<TITLE>Hello</TITLE>", "Hello"},
        {"<title>My Title Page</title>", "My title Page"}, // the fold reaches the title too
        {"<Title>a</TITLE>", "a"}, {"<title>\r\n  News\r\n</title>", "\r\n  News\r\n"},
        {"<title>\n  News\r</title>", "\r\n  News\r\n"}, // lines come back joined with CR LF
        {"<title> spaced </title>", " spaced "}, // no trimming
        {"<title>a &amp; b</title>", "a &amp; b"}, // references stay
        {"<title></title>", ""}, {"<title lang=\"ja\">X</title>", ""}, // attributes hide the mark
        {"<title>X", ""},
        {"</title><title>A</title>", "A"}, // the closing mark counts only behind the opening one
        {"<title>a</title><title>b</title>", "a"}, {"<title>A\0</title>"s, ""}, // a NUL ends the page
        {"", ""},
        // UTF-8 lines go to code page 932 ("日本語" behind a tag)
        {"<title>\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e</title>", "\x93\xfa\x96\x7b\x8c\xea"},
        {"<title>" + KanjiTitle + "</title>", KanjiTitle}, // code page 932 stays
        // a title lies in the head: reading stops where the head ends
        {"<html><head><title>A</title></head>", "A"},
        {"<head>\r\n</HEAD>\r\n<title>A</title>", ""},
        {"<html>\n<Body>\n<title>A</title>", ""},
        {"<head></head><title>A</title>", ""},
        {"<title>A</head></title>", "A</head>"}, // inside the title the marks do not count
        {"<title>\r\n<body>A</title>", "\r\n<body>A"},
        {"\n\n\n\n<title>A</title>", "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractTitle(c.Body), c.Expected) << c.Body;
}

TEST(PageTitle, UndecodableUtf8LineEndsTheExtraction)
{
    // A line marked as UTF-8 that holds no UTF-8 character at all.
    EXPECT_THROW(ExtractTitle("\xef\xbb\xbf\xff\xff\r\n<title>x</title>"), RivukaError);
}

TEST(PageTitle, ReadingStopsAtTheTitleOrTheHeadEnd)
{
    // The undecodable line behind the stop is never read.
    const std::string badLine = "\r\n\xef\xbb\xbf\xff\xff\r\n";
    EXPECT_EQ(ExtractTitle("<title>x</title>" + badLine), "x");
    EXPECT_EQ(ExtractTitle("<head></head>" + badLine + "<title>x</title>"), "");
    EXPECT_THROW(ExtractTitle("<head>" + badLine + "<title>x</title>"), RivukaError);
}

TEST(PageTitle, ForeignPagesGiveShiftJisTitles)
{
    EXPECT_EQ(ExtractTitle(ReadData("page_eucjp.html")), KanjiTitle);
    EXPECT_EQ(ExtractTitle(ReadData("page_sjis.html")), KanjiTitle);
}

} // namespace
