// Reference check against glibc iconv: a Japanese sample kept as Shift_JIS is turned
// into every encoding the program recognises by iconv, and ToShiftJis must give the
// sample's bytes back, for the whole text and line by line (web pages arrive a line
// at a time). ISO-2022-JP lacks half-width katakana and the NEC symbols, so it is
// checked on the lines without them.
#include "CodeNormalization.h"
#include "JisMapping.h"
#include "JapaneseCodeName.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadSample()
{
    std::ifstream file(RIVUKA_TEST_DATA "/codec/sample_sjis.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The whole text through iconv, or nothing when iconv refuses any of it.
std::optional<std::string> Iconv(const char* from, const char* to, std::string_view text)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(text.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(text.data());
    std::size_t srcLeft = text.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)
        && iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(out.size() - dstLeft);
    return out;
}

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        lines.emplace_back(text.substr(start, end - start));
    return lines;
}

// True when every character of the Shift_JIS line is in JIS X 0208.
bool OnlyJisX0208(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0xA1 && c <= 0xDF)
            return false; // half-width katakana
        if ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) {
            if (c == 0x87 || c >= 0xED)
                return false; // NEC symbols, IBM extensions
            ++i;
        }
    }
    return true;
}

std::string JisX0208Part(std::string_view sample)
{
    std::string part;
    for (const std::string& line : Lines(sample))
        if (OnlyJisX0208(line))
            part += line + "\r\n";
    return part;
}

struct Encoding
{
    const char* name;
    JapaneseCode code;
    std::function<std::optional<std::string>(std::string_view)> encode; // from Shift_JIS
    bool onlyJisX0208;
};

void PrintTo(const Encoding& e, std::ostream* os)
{
    *os << e.name;
}

std::function<std::optional<std::string>(std::string_view)> Through(
    const char* from, const char* to, std::string mark = "")
{
    return [=](std::string_view sjis) -> std::optional<std::string> {
        auto converted = Iconv(from, to, sjis);
        if (converted)
            converted->insert(0, mark);
        return converted;
    };
}

// Encodings without a mark also arrive a line at a time.
const Encoding Unmarked[] = {
    {"ShiftJis", JapaneseCode::ShiftJis, [](std::string_view s) { return std::string(s); }, false},
    {"EucJp", JapaneseCode::EucJp, Through("CP932", "EUC-JP-MS"), false},
    // The JIS mapping of glibc's SHIFT_JIS reads 0x8160 as U+301C, which ISO-2022-JP has.
    {"Iso2022Jp", JapaneseCode::Jis, Through("SHIFT_JIS", "ISO-2022-JP"), true},
    {"Utf8", JapaneseCode::Utf8, Through("CP932", "UTF-8"), false},
};
const Encoding Marked[] = {
    {"Utf8WithMark", JapaneseCode::Utf8Bom, Through("CP932", "UTF-8", "\xEF\xBB\xBF"), false},
    {"Utf16Le", JapaneseCode::Utf16Le, Through("CP932", "UTF-16LE", "\xFF\xFE"), false},
    {"Utf16Be", JapaneseCode::Utf16Be, Through("CP932", "UTF-16BE", "\xFE\xFF"), false},
};

class Reference : public testing::TestWithParam<Encoding>
{
};

TEST_P(Reference, WholeSampleComesBack)
{
    const Encoding& e = GetParam();
    const std::string sample = e.onlyJisX0208 ? JisX0208Part(ReadSample()) : ReadSample();
    const std::optional<std::string> encoded = e.encode(sample);
    ASSERT_TRUE(encoded.has_value()) << "iconv refused the sample";
    EXPECT_EQ(DetectJapaneseCode(*encoded), e.code);
    EXPECT_EQ(ToShiftJis(*encoded), sample);
}

const auto EncodingName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Unmarked, Reference, testing::ValuesIn(Unmarked), EncodingName);
INSTANTIATE_TEST_SUITE_P(Marked, Reference, testing::ValuesIn(Marked), EncodingName);

class ReferenceLines : public testing::TestWithParam<Encoding>
{
};

TEST_P(ReferenceLines, EachLineComesBack)
{
    const Encoding& e = GetParam();
    for (const std::string& line : Lines(ReadSample())) {
        if (e.onlyJisX0208 && !OnlyJisX0208(line))
            continue;
        const std::optional<std::string> encoded = e.encode(line);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(ToShiftJis(*encoded), line) << "line: " << testing::PrintToString(*encoded);
    }
}

INSTANTIATE_TEST_SUITE_P(Unmarked, ReferenceLines, testing::ValuesIn(Unmarked), EncodingName);

TEST(ReferenceSample, HoldsTheCharactersUnderTest)
{
    const std::string sample = ReadSample();
    ASSERT_GT(Lines(sample).size(), 5u);
    for (const char* sjis :
        {"\x81\x60", "\x87\x40", "\xB6\xC0", "\x82\x60", "\x82\x4F", "\xEA\xA4", "\x83\x52"})
        EXPECT_NE(sample.find(sjis), std::string::npos)
            << testing::PrintToString(sjis); // ～ ① ｶﾀ Ａ ０ 熙 コ
    EXPECT_NE(JisX0208Part(sample).size(), sample.size());
}

TEST(ReferenceSample, ShiftJisToUtf8MatchesIconv)
{
    const std::string sample = ReadSample();
    EXPECT_EQ(ShiftJisToUtf8(sample), Iconv("CP932", "UTF-8", sample).value());
}

// Every JIS X 0208 cell through EUC-JP and ISO-2022-JP against glibc's standard JIS
// mapping, which has no vendor twins.
TEST(ReferenceMapping, EveryJisX0208Cell)
{
    int cells = 0;
    for (int row = 0x21; row <= 0x7E; ++row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            const std::string euc {static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
            const std::optional<std::string> expected = Iconv("EUC-JP", "SHIFT_JIS", euc);
            if (!expected || expected->size() != 2)
                continue; // not a JIS X 0208 character
            ++cells;
            const std::string jis {static_cast<char>(row), static_cast<char>(cell)};
            ASSERT_EQ(EucJpToShiftJis(euc), *expected) << testing::PrintToString(euc);
            ASSERT_EQ(JisToShiftJis("\x1B$B" + jis + "\x1B(B"), *expected) << testing::PrintToString(jis);
        }
    }
    EXPECT_GT(cells, 6800) << "glibc's JIS tables are missing";
}

} // namespace
