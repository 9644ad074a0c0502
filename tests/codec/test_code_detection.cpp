// Recognition of the Japanese encodings: the marks, the UTF-8 scan and its limits,
// and the Shift_JIS versus EUC-JP scan on short texts (real text is in
// test_code_reference.cpp).
#include "CodeNormalization.h"
#include "HexBytes.h"
#include "JapaneseCodeName.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct DetectionCase
{
    const char* name;
    std::string bytes;
    JapaneseCode code;
};

void PrintTo(const DetectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Detection : public testing::TestWithParam<DetectionCase>
{
};

TEST_P(Detection, GivesCode)
{
    EXPECT_EQ(DetectJapaneseCode(GetParam().bytes), GetParam().code);
}

using enum JapaneseCode;

const DetectionCase MarkCases[] = {
    {"Empty", "", NotText}, {"Utf16LeMarkAlone", Hex("FF FE"), Utf16Le},
    {"Utf16Le", Hex("FF FE 42 30"), Utf16Le}, // あ
    {"Utf16Be", Hex("FE FF 30 42"), Utf16Be}, // あ
    {"Utf8Mark", Hex("EF BB BF 41"), Utf8Bom}, // A
    {"Utf8MarkNeedsFourBytes", Hex("EF BB BF"), EucJpOrShiftJis}, // the mark alone is no mark
};
INSTANTIATE_TEST_SUITE_P(Marks, Detection, testing::ValuesIn(MarkCases),
    [](const auto& info) { return std::string(info.param.name); });

const DetectionCase Utf8Cases[] = {
    {"OneCharacterTooShort", Hex("E3 81 82"), ShiftJis}, // あ: no position to scan
    {"FiveBytesTooShort", Hex("61 E3 81 82 62"), ShiftJis}, // aあb
    {"SixBytes", Hex("E3 81 82 E3 81 84"), Utf8}, // あい
    {"E0NeedsA0OrAbove", Hex("E0 9F 80 E3 81 82 41"), ShiftJis}, // overlong form
    {"TwoByteFormEndsScan", Hex("63 61 66 C3 A9 20 E3 81 82 E3 81 84 E3 81 86"), ShiftJis}, // café あいう
    {"FourByteFormEndsScan", Hex("F0 9F 98 80 E3 81 82 E3 81 84"), ShiftJis}, // 😀あい
    {"StrayContinuationEndsScan", Hex("61 80 E3 81 82 E3 81 84"), EucJpOrShiftJis}, // a(stray)あい
};
INSTANTIATE_TEST_SUITE_P(Utf8Scan, Detection, testing::ValuesIn(Utf8Cases),
    [](const auto& info) { return std::string(info.param.name); });

const DetectionCase LegacyCases[] = {
    {"Ascii", "plain text\r\n", Ascii},
    {"HighByteOnlyAtTheEnd", Hex("61 62 82"), Ascii}, // never scanned
    {"NulInside", Hex("61 00 62"), NotText},
    {"BellInside", Hex("61 07 62"), NotText},
    {"FFInside", Hex("61 FF 62"), NotText},
    {"NulAsLastByteIsATerminator", Hex("61 62 00"), Ascii},
    {"BackspaceIsText", Hex("61 08 62"), Ascii},
    {"Jis1983", Hex("1B 24 42 24 22 1B 28 42"), Jis}, // あ
    {"Jis1978", Hex("1B 24 40 30 21 1B 28 4A"), Jis1978}, // 亜
    {"EscapeCutOff", Hex("61 62 1B 24"), Ascii},
    {"ShiftJisHiragana", Hex("82 A0 82 A2 82 A4"), ShiftJis}, // あいう
    {"ShiftJisLead8F", Hex("8F 54 82 CC"), ShiftJis}, // 週の
    {"ShiftJisHalfWidthOddRun", Hex("B6 C0 B6 0D 0A"), ShiftJis}, // ｶﾀｶ
    {"ShiftJisHalfWidthPairs", Hex("B6 C0 B6 C5"), EucJpOrShiftJis}, // ｶﾀｶﾅ, or EUC-JP kanji
    {"ShiftJisIbmExtension", Hex("FB FC 8B B4"), ShiftJis}, // 髙橋 (0xFB may lead EUC-JP too)
    {"ShiftJisIbmExtensionAlone", Hex("FB FC"), EucJpOrShiftJis}, // 髙
    {"EucJpHiragana", Hex("A4 A2 A4 A4 A4 A6"), EucJp}, // あいう
    {"EucJpLeadF4", Hex("F4 A3 A4 AB"), EucJp}, // 遙か
    {"EucJpLeadFD", Hex("FD A1 A4 A2"), EucJp}, // (user-defined)あ
    {"EucJpKanjiBeforeLineBreak", Hex("C6 FC CB DC B8 EC 0D 0A"), EucJp}, // 日本語
    {"EucJpHalfWidthKana", Hex("8E B1 A4 A2"), EucJp}, // ｱあ
    {"EucJpKanjiOnly", Hex("C6 FC CB DC B8 EC"), EucJp}, // 日本語: Shift_JIS reads it as ﾆ, no character, ﾜｸ and half a character
    {"HalfWidthKanaInEmptyEucJpRows", Hex("A9 AA AB AC"), ShiftJis}, // ｩｪｫｬ
    {"Neither", Hex("80 80 80"), EucJpOrShiftJis},
};
INSTANTIATE_TEST_SUITE_P(Legacy, Detection, testing::ValuesIn(LegacyCases),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that read as Shift_JIS and as EUC-JP to their end: the more plausible
// reading decides, and a text that may well be Shift_JIS is never converted.
const DetectionCase TieBreakCases[] = {
    // EUC-JP kanji read as Shift_JIS scatter half-width katakana between two-byte
    // characters, or put sound marks and small kana where none can stand.
    {"EucJpTeishi", Hex("C4 E4 BB DF"), EucJp}, // 停止; Shift_JIS: ﾄ, a kanji, ﾟ
    {"EucJpShutoku", Hex("BC E8 C6 C0"), EucJp}, // 取得
    {"EucJpJokyushaMode", Hex("BE E5 B5 E9 BC D4 A5 E2 A1 BC A5 C9"), EucJp}, // 上級者モード
    {"EucJpParenJokino", Hex("28 BE E5 B5 AD A4 CE"), EucJp}, // (上記の
    {"EucJpShuryo", Hex("BD AA CE BB"), EucJp}, // 終了; Shift_JIS: ｽｪﾎｻ, no such sound
    {"EucJpArcade", Hex("A5 A2 A1 BC A5 B1 A1 BC A5 C9"), EucJp}, // アーケード; Shift_JIS: ･｢｡ｼ･ｱ｡ｼ･ﾉ
    {"EucJpTsuyoi", Hex("B6 AF A4 A4"), EucJp}, // 強い; Shift_JIS: ｶｯ､､
    {"EucJpAfterHalfACharacter", Hex("C6 FC CB DC B8 EC"), EucJp}, // 日本語: Shift_JIS ends inside a character
    // Half-width katakana in Shift_JIS reads as EUC-JP too; it stays as it is.
    {"ShiftJisDotTesuto", Hex("A5 C3 BD C4"), EucJpOrShiftJis}, // ･ﾃｽﾄ; EUC-JP: ッ縦, a small tsu before a kanji
    {"ShiftJisCommaAi", Hex("A4 B1 B2"), EucJpOrShiftJis}, // ､ｱｲ; EUC-JP would end inside a character
    {"ShiftJisSanRui", Hex("BB DD A5 D9 B2"), EucJpOrShiftJis}, // ｻﾝ･ﾙｲ
    {"ShiftJisKwanchi", Hex("B8 A7 DD C1"), EucJpOrShiftJis}, // ｸｧﾝﾁ
    {"ShiftJisDeta", Hex("C3 DE B0 C0"), EucJpOrShiftJis}, // ﾃﾞｰﾀ
    {"ShiftJisWithComma", Hex("BA B3 BA D9 A4 CA"), EucJpOrShiftJis}, // ｺｳｺﾙ､ﾊ (EUC-JP: 些細な)
    {"ShiftJisIbmKanji", Hex("FB FC"), EucJpOrShiftJis}, // 髙; EUC-JP: a user-defined character
    // Where both readings are plain, nothing tells them apart: 偽 is also ｵｶ.
    {"EitherItsuwariOka", Hex("B5 B6"), EucJpOrShiftJis}, // 偽 or ｵｶ
    {"EitherMidashi", Hex("B8 AB BD D0 A4 B7"), EucJpOrShiftJis}, // 見出し or ｸｫｽﾐ､ｷ
    {"EitherHenkoHamukeke", Hex("CA D1 B9 B9"), EucJpOrShiftJis}, // 変更 or ﾊﾑｹｹ
};
INSTANTIATE_TEST_SUITE_P(TieBreak, Detection, testing::ValuesIn(TieBreakCases),
    [](const auto& info) { return std::string(info.param.name); });

// The UTF-8 scan covers positions 1 to 512 and needs one three-byte sequence in them.
TEST(DetectionLimits, Utf8ScanStopsAtPosition512)
{
    const std::string kana = Hex("E3 81 82 E3 81 84 E3 81 86"); // あいう
    EXPECT_EQ(DetectJapaneseCode(std::string(511, 'a') + kana), Utf8);
    EXPECT_EQ(DetectJapaneseCode(std::string(512, 'a') + kana), ShiftJis);
    // What follows the scanned positions is not looked at.
    EXPECT_EQ(DetectJapaneseCode(kana + std::string(600, 'a') + Hex("C3 A9 FF")), Utf8);
}

// Control bytes count from the start of the text to position 512, and beyond it only
// while the scan is still undecided.
TEST(DetectionLimits, NotTextBytesBeyond512)
{
    const std::string ascii(600, 'a');
    EXPECT_EQ(DetectJapaneseCode(ascii + Hex("00 62")), NotText);
    EXPECT_EQ(DetectJapaneseCode(Hex("82 A0") + ascii + Hex("00 62")), ShiftJis);
    EXPECT_EQ(DetectJapaneseCode(std::string(511, 'a') + Hex("00")), Ascii);
}

} // namespace
