// Finding in one memo: width and case do not matter, hits are whole characters of
// the memo, and each hit knows its line and its bytes in the memo.
#include "FindText.h"
#include "SjisBridge.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The hits of query in text as the text's own pieces.
std::vector<QString> Pieces(const QString& text, const QString& query)
{
    std::vector<QString> pieces;
    const TFindText prepared(text);
    for (const auto& [start, end] : prepared.FindRanges(TFindText::FoldQuery(query)))
        pieces.push_back(text.mid(start, end - start));
    return pieces;
}

struct TMatchCase
{
    const char* Text;
    const char* Query;
    std::vector<const char*> Found; // the memo's own characters of each hit
};

class FindMatching : public testing::TestWithParam<TMatchCase>
{
};

TEST_P(FindMatching, FindsTheMemosOwnCharacters)
{
    const TMatchCase& c = GetParam();
    std::vector<QString> expected;
    for (const char* piece : c.Found)
        expected.push_back(U(piece));
    EXPECT_EQ(Pieces(U(c.Text), U(c.Query)), expected) << c.Text << " / " << c.Query;
}

INSTANTIATE_TEST_SUITE_P(WidthAndCase, FindMatching,
    testing::Values(
        // full-width letters and digits find half-width ones and back
        TMatchCase {"x ＡＢＣ１２３ y", "abc123", {"ＡＢＣ１２３"}},
        TMatchCase {"x abc123 y", "ＡＢＣ１２３", {"abc123"}},
        TMatchCase {"ＡＢＣ abc Abc ａＢｃ", "ABC", {"ＡＢＣ", "abc", "Abc", "ａＢｃ"}},
        // half-width katakana with voiced sound marks against full-width kana
        TMatchCase {"ここにｶﾞｷﾞがある", "ガギ", {"ｶﾞｷﾞ"}},
        TMatchCase {"ここにガギがある", "ｶﾞｷﾞ", {"ガギ"}},
        TMatchCase {"ﾊﾟｿｺﾝとパソコン", "パソコン", {"ﾊﾟｿｺﾝ", "パソコン"}},
        // mixed forms in one word
        TMatchCase {"ﾒﾓ帳Ｍｅｍｏ", "メモ帳memo", {"ﾒﾓ帳Ｍｅｍｏ"}},
        // hiragana and katakana stay distinct
        TMatchCase {"かな カナ ｶﾅ", "カナ", {"カナ", "ｶﾅ"}},
        TMatchCase {"かな カナ ｶﾅ", "かな", {"かな"}},
        // hits do not overlap
        TMatchCase {"ａａａ", "aa", {"ａａ"}},
        TMatchCase {"abc", "", {}},
        TMatchCase {"abc", "abcd", {}}));

INSTANTIATE_TEST_SUITE_P(WholeCharacters, FindMatching,
    testing::Values(
        // ｶ is not ガ: the voiced mark belongs to the character before it
        TMatchCase {"ｶﾞ", "ｶ", {}},
        TMatchCase {"ｶﾞ", "カ", {}},
        TMatchCase {"ガ", "ｶ", {}},
        TMatchCase {"ｶﾞｶ", "ｶ", {"ｶ"}},
        // one character that folds into two is found only whole
        TMatchCase {"㍻元年", "平", {}},
        TMatchCase {"㍻元年", "平成", {"㍻"}},
        TMatchCase {"㍻元年", "成元", {}},
        TMatchCase {"① と 1", "1", {"①", "1"}}));

INSTANTIATE_TEST_SUITE_P(LineBreaks, FindMatching,
    testing::Values(TMatchCase {"ab\r\ncd", "bc", {}}, TMatchCase {"ab\r\ncd", "b\r\nc", {}},
        TMatchCase {"ab\ncd", "b\nc", {}}, TMatchCase {"ab\r\ncd\r\n", "cd", {"cd"}}));

TEST(FindText, NeverMatchesAcrossALeadAndTrailByte)
{
    // 表 is 0x95 0x5C and ソ is 0x83 0x5C: the trail byte is "\" in ASCII; ア is
    // 0x83 0x41, whose trail byte is "A".
    const QString text = SjisToQString("\x95\x5C\x83\x5C\x83\x41");
    EXPECT_TRUE(Pieces(text, U("\\")).empty());
    EXPECT_TRUE(Pieces(text, U("a")).empty());
    EXPECT_EQ(Pieces(text, U("ｱ")), std::vector<QString> {U("ア")});
}

TEST(FindText, BytesThatDoNotDecodeStayThemselves)
{
    // 0x85 leads an undefined code: with the "a" after it, it is one character of
    // the memo that does not decode, so only the second "ab" is a hit.
    const std::string bytes = "x\x85" "ab ab";
    const QString text = SjisToQString(bytes);
    const TFindText prepared(text);
    const auto hits = prepared.FindAll(text, TFindText::FoldQuery(U("AB")));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].ByteStart, 5);
    EXPECT_EQ(hits[0].ByteEnd, 7);
    // a lone lead byte at the end takes nothing with it
    EXPECT_EQ(Pieces(SjisToQString("ab\x85"), U("ab")), std::vector<QString> {U("ab")});
}

struct TPlaceCase
{
    const char* Text;
    const char* Query;
    int Line;
    const char* LineText;
    int ByteStart;
    int ByteEnd;
};

class FindPlaces : public testing::TestWithParam<TPlaceCase>
{
};

TEST_P(FindPlaces, GiveLineAndBytes)
{
    const TPlaceCase& c = GetParam();
    const QString text = U(c.Text);
    const TFindText prepared(text);
    const auto hits = prepared.FindAll(text, TFindText::FoldQuery(U(c.Query)));
    ASSERT_FALSE(hits.empty()) << c.Text;
    const TFindHit& hit = hits.back();
    EXPECT_EQ(hit.Line, c.Line);
    EXPECT_EQ(text.mid(hit.LineStart, hit.LineEnd - hit.LineStart), U(c.LineText));
    EXPECT_EQ(hit.ByteStart, c.ByteStart);
    EXPECT_EQ(hit.ByteEnd, c.ByteEnd);
    // the bytes of the hit are the memo's own
    const std::string bytes = QStringToSjisJoined(text);
    EXPECT_EQ(SjisToQString(bytes.substr(hit.ByteStart, hit.ByteEnd - hit.ByteStart)),
        text.mid(hit.Start, hit.End - hit.Start));
}

INSTANTIATE_TEST_SUITE_P(Hits, FindPlaces,
    testing::Values(
        // the last hit of each text: CR LF, LF, CR and the editor's separator
        TPlaceCase {"一行目\r\nＡＢＣ abc\r\n", "abc", 1, "ＡＢＣ abc", 15, 18},
        TPlaceCase {"一\nＡＢＣ\n", "abc", 1, "ＡＢＣ", 3, 9},
        TPlaceCase {"一\r\r二ｶﾞ", "ガ", 2, "二ｶﾞ", 6, 8},
        TPlaceCase {"あ\u2029\u2029xyz", "Y", 2, "xyz", 7, 8},
        TPlaceCase {"abc", "ABC", 0, "abc", 0, 3},
        TPlaceCase {"a ㍻ b ㍻", "平成", 0, "a ㍻ b ㍻", 7, 9}));

TEST(FindText, ManyHitsOnOneLongLineShareTheLine)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += U("ﾃｽﾄ ");
    text += U("\r\nテスト");
    const TFindText prepared(text);
    const auto hits = prepared.FindAll(text, TFindText::FoldQuery(U("テスト")));
    ASSERT_EQ(hits.size(), 2001u);
    EXPECT_EQ(hits[1999].Line, 0);
    EXPECT_EQ(hits[1999].LineEnd, 2000 * 4);
    EXPECT_EQ(hits[1999].ByteStart, 1999 * 4);
    EXPECT_EQ(hits[2000].Line, 1);
    EXPECT_EQ(hits[2000].ByteStart, 2000 * 4 + 2);
    EXPECT_EQ(hits[2000].ByteEnd, 2000 * 4 + 2 + 6);
}

} // namespace
