// ToShiftJis on short texts of every detected encoding, including malformed and
// unmappable input, and the failed UTF-8 decoding.
#include "CodeNormalization.h"
#include "HexBytes.h"
#include "RivukaError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ConversionCase
{
    const char* name;
    std::string in;
    std::string out;
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Conversion : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(Conversion, GivesShiftJis)
{
    EXPECT_EQ(ToShiftJis(GetParam().in), GetParam().out);
}

const ConversionCase Unchanged[] = {
    {"Empty", "", ""}, // nothing to recognise
    {"Ascii", "memo 1\r\n", "memo 1\r\n"},
    {"ShiftJis", Hex("83 81 83 82 92 A0 0D 0A"), Hex("83 81 83 82 92 A0 0D 0A")}, // メモ帳
    {"ShiftJisHalfWidthKana", Hex("B6 C0 B6 C5"), Hex("B6 C0 B6 C5")}, // ｶﾀｶﾅ
    {"ShiftJisIbmExtension", Hex("FA B1 82 B3 82 F1"), Hex("FA B1 82 B3 82 F1")}, // 﨑さん
    {"NotText", Hex("61 00 82 A0"), Hex("61 00 82 A0")},
    // One UTF-8 character is too short to be recognised.
    {"Utf8Hiragana", Hex("E3 81 82"), Hex("E3 81 82")}, // あ
    {"Utf8Kanji", Hex("E6 BC A2"), Hex("E6 BC A2")}, // 漢
    {"Utf8FullWidth", Hex("EF BC A1"), Hex("EF BC A1")}, // Ａ
    {"Utf8HalfWidth", Hex("EF BD B1"), Hex("EF BD B1")}, // ｱ
};
INSTANTIATE_TEST_SUITE_P(Unchanged, Conversion, testing::ValuesIn(Unchanged),
    [](const auto& info) { return std::string(info.param.name); });

const ConversionCase FromJis[] = {
    {"Hiragana", Hex("1B 24 42 24 22 1B 28 42"), Hex("82 A0")}, // あ
    {"Year1978Set", Hex("1B 24 40 30 21 1B 28 4A 41"), Hex("88 9F 41")}, // 亜A
    {"RowsAroundTheLeadSplit", Hex("1B 24 42 5E 7E 5F 21 74 26 1B 28 42"),
        Hex("9F FC E0 40 EA A4")}, // 滌漾熙
    {"MixedWithAscii", Hex("61 1B 24 42 25 61 25 62 1B 28 42 62"), Hex("61 83 81 83 82 62")}, // aメモb
    {"LineBreakInTwoByteMode", Hex("1B 24 42 24 22 0D 0A 24 24 1B 28 42"),
        Hex("82 A0 0D 0A 82 A2")}, // あ\r\nい
    {"UnknownEscapeKeepsMode", Hex("1B 24 42 24 22 1B 78 79 24 24 1B 28 42"), Hex("82 A0 82 A2")}, // あい
    {"CutOffPairAndEscape", Hex("1B 24 42 24 22 24 1B 28"), Hex("82 A0 24")},
};
INSTANTIATE_TEST_SUITE_P(FromJis, Conversion, testing::ValuesIn(FromJis),
    [](const auto& info) { return std::string(info.param.name); });

const ConversionCase FromEucJp[] = {
    {"Hiragana", Hex("A4 A2 A4 A4 A4 A6"), Hex("82 A0 82 A2 82 A4")}, // あいう
    {"LeadF4", Hex("F4 A3 A4 AB 0D 0A"), Hex("EA A1 82 A9 0D 0A")}, // 遙か
    {"HalfWidthKana", Hex("8E B1 A4 A2"), Hex("B1 82 A0")}, // ｱあ
    {"NecSymbols", Hex("F4 A3 AD A1 AD A2"), Hex("EA A1 87 40 87 41")}, // 遙①②
    {"JisX0212HasNoForm", Hex("F4 A3 8F B0 A1 A4 AB"), Hex("EA A1 3F 82 A9")}, // 遙(丂)か
    {"StrayBytes", Hex("F4 A3 A4 41 8E 41 90"), Hex("EA A1 3F 41 3F 41 3F")}, // 遙 and broken sequences
    {"CutOffLead", Hex("F4 A3 A4"), Hex("EA A1 3F")},
};
INSTANTIATE_TEST_SUITE_P(FromEucJp, Conversion, testing::ValuesIn(FromEucJp),
    [](const auto& info) { return std::string(info.param.name); });

const ConversionCase FromUtf16[] = {
    {"LittleEndian", Hex("FF FE 42 30 44 30 0D 00 0A 00"), Hex("82 A0 82 A2 0D 0A")}, // あい\r\n
    {"BigEndian", Hex("FE FF 30 42 30 44 00 41"), Hex("82 A0 82 A2 41")}, // あいA
    {"MarkAlone", Hex("FF FE"), ""},
    {"StopsAtUnitZero", Hex("FF FE 42 30 00 00 44 30"), Hex("82 A0")},
    {"OddByteDropped", Hex("FF FE 42 30 44"), Hex("82 A0")},
    {"WaveDashForms", Hex("FE FF 30 1C FF 5E"), Hex("81 60 81 60")}, // 〜～
    {"NoShiftJisForm", Hex("FF FE 3D D8 00 DE 42 30 AC 20"), Hex("3F 82 A0 3F")}, // 😀あ€
    {"LoneSurrogates", Hex("FE FF DC 00 30 42 D8 00"), Hex("3F 82 A0 3F")},
};
INSTANTIATE_TEST_SUITE_P(FromUtf16, Conversion, testing::ValuesIn(FromUtf16),
    [](const auto& info) { return std::string(info.param.name); });

const ConversionCase FromUtf8[] = {
    {"WithoutMark", Hex("E3 81 82 E3 81 84 E3 81 86"), Hex("82 A0 82 A2 82 A4")}, // あいう
    {"MarkDropped", Hex("EF BB BF E3 81 82"), Hex("82 A0")}, // あ
    {"MarkAndAscii", Hex("EF BB BF 41"), "A"},
    {"WaveDashForms", Hex("E3 80 9C EF BD 9E"), Hex("81 60 81 60")}, // 〜～
    {"CircledDigitsAndHalfWidth", Hex("E2 91 A0 EF BD B1 E9 AB 99"), Hex("87 40 B1 FB FC")}, // ①ｱ髙
    {"NoShiftJisForm", Hex("EF BB BF E3 81 82 F0 9F 98 80 C3 A9 E3 81 84"),
        Hex("82 A0 3F 3F 82 A2")}, // あ😀éい
    {"StopsAtNul", Hex("EF BB BF E3 81 82 00 E3 81 84"), Hex("82 A0")}, // あ
    // Each maximal malformed part becomes one "?".
    {"StrayByte", Hex("EF BB BF E3 81 82 FF E3 81 84"), Hex("82 A0 3F 82 A2")},
    {"CutOffSequence", Hex("E3 81 82 E3 81 84 E3 81 41"), Hex("82 A0 82 A2 3F 41")},
    {"SurrogateForm", Hex("EF BB BF ED A0 80 41"), Hex("3F 3F 3F 41")},
    {"OverlongForm", Hex("EF BB BF C0 AF 41"), Hex("3F 3F 41")},
    {"CutOffAtTheEnd", Hex("EF BB BF 41 E3 81"), Hex("41 3F")},
};
INSTANTIATE_TEST_SUITE_P(FromUtf8, Conversion, testing::ValuesIn(FromUtf8),
    [](const auto& info) { return std::string(info.param.name); });

// A text marked as UTF-8 that holds no character at all fails (the user is told);
// a NUL is a character, and one good character among broken ones is enough.
TEST(Utf8Failure, NoCharacterAtAll)
{
    for (const std::string& text : {Hex("EF BB BF FF"), Hex("EF BB BF 80 80 80"), Hex("EF BB BF E3 81")}) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_THAT([&] { ToShiftJis(text); },
            testing::Throws<RivukaError>(testing::Property(&RivukaError::Code, TErrorCode::Utf8Conversion)));
    }
    EXPECT_EQ(ToShiftJis(Hex("EF BB BF 00 FF")), "");
    EXPECT_EQ(ToShiftJis(Hex("EF BB BF FF 41")), "?A");
}

TEST(ShiftJisToUtf8, ConvertsAndReplacesBadBytes)
{
    EXPECT_EQ(ShiftJisToUtf8(""), "");
    EXPECT_EQ(ShiftJisToUtf8(Hex("83 81 83 82 20 81 60 87 40 B1")),
        Hex("E3 83 A1 E3 83 A2 20 EF BD 9E E2 91 A0 EF BD B1")); // メモ ～①ｱ
    // A lead byte before a space, an undefined code, a byte that is no character, a
    // lead byte cut off by the end.
    EXPECT_EQ(ShiftJisToUtf8(Hex("82 20 85 40 A0 82")), Hex("3F 20 3F 3F 3F"));
}

} // namespace
