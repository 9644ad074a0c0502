// The bridge between memo bytes and the editor's Unicode text, checked against
// glibc iconv "CP932" as the reference conversion.
#include "SjisBridge.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

std::string Code(unsigned code)
{
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Whole conversion through iconv, or nothing when any part does not convert.
class Iconv
{
public:
    Iconv(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Iconv() { iconv_close(cd_); }

    std::optional<std::string> operator()(std::string_view in) const
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(in.size() * 4 + 4, '\0');
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return std::nullopt;
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

std::optional<QString> IconvDecode(std::string_view bytes)
{
    static const Iconv decoder("UTF-16LE", "CP932");
    const auto utf16 = decoder(bytes);
    if (!utf16)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(utf16->data()), static_cast<qsizetype>(utf16->size() / 2));
}

std::optional<std::string> IconvEncode(const QString& text)
{
    static const Iconv encoder("CP932", "UTF-16LE");
    return encoder(std::string_view(reinterpret_cast<const char*>(text.utf16()), text.size() * 2u));
}

std::string RoundTrip(std::string_view bytes)
{
    return QStringToSjis(SjisToQString(bytes));
}

// Converts both ways and checks the invariants every read text must keep.
void ExpectReadsAndWritesBack(std::string_view bytes, std::string_view expectedBack)
{
    const QString text = SjisToQString(bytes);
    int replaced = -1;
    const std::string back = QStringToSjis(text, &replaced);
    EXPECT_EQ(Hex(back), Hex(expectedBack)) << "read from " << Hex(bytes);
    EXPECT_EQ(replaced, 0) << Hex(bytes);
    EXPECT_EQ(SjisByteLength(text), back.size()) << Hex(bytes);
    EXPECT_LE(text.size(), static_cast<qsizetype>(bytes.size()));
}

struct CodeCase
{
    std::string bytes;
    std::u16string text;
};

TEST(SjisBridge, ReadsAndWritesCodePage932)
{
    const std::vector<CodeCase> cases = {
        {"", u""},
        {std::string("a\0b\r\nc\r", 7), std::u16string(u"a\0b\r\nc\r", 7)}, // NUL and line ends stay
        {"\x5C\x7E", u"\\~"}, {"\x82\xA0\x88\x9F", u"あ亜"}, {"\xB1\xDF", u"ｱﾟ"}, // half-width katakana
        {"\x81\x60", u"\uFF5E"}, // ～ the wave dash
        {"\x81\x61\x81\x7C", u"\u2225\uFF0D"}, // ∥－
        {"\x81\x91\x81\x92\x81\xCA", u"\uFFE0\uFFE1\uFFE2"}, // ￠￡￢
        {"\x81\x5C", u"\u2015"}, // ― horizontal bar
        {"\x87\x40\x87\x54\x87\x82\x87\x8A", u"①Ⅰ№㈱"}, // NEC special characters
        {"\xFA\x40\xFA\x5C\xFC\x4B", u"ⅰ纊黑"}, // IBM extensions
        {"\xF0\x40\xF9\xFC", u"\uE000\uE757"}, // user-defined area
    };
    for (const auto& c : cases) {
        const QString expected = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
        EXPECT_EQ(SjisToQString(c.bytes), expected) << Hex(c.bytes);
        ExpectReadsAndWritesBack(c.bytes, c.bytes);
    }
}

TEST(SjisBridge, TwinCharactersWriteTheCodePage932Code)
{
    const std::vector<std::pair<char16_t, std::string>> cases = {
        {u'\u301C', "\x81\x60"}, // 〜 as Linux input methods type the wave dash
        {u'\uFF5E', "\x81\x60"}, // ～
        {u'\u2016', "\x81\x61"}, // ‖
        {u'\u2225', "\x81\x61"}, // ∥
        {u'\u2212', "\x81\x7C"}, // −
        {u'\uFF0D', "\x81\x7C"}, // －
        {u'\u00A2', "\x81\x91"}, // ¢
        {u'\uFFE0', "\x81\x91"}, // ￠
        {u'\u00A3', "\x81\x92"}, // £
        {u'\uFFE1', "\x81\x92"}, // ￡
        {u'\u00AC', "\x81\xCA"}, // ¬
        {u'\uFFE2', "\x81\xCA"}, // ￢
        {u'\u2014', "\x81\x5C"}, // —
        {u'\u2015', "\x81\x5C"}, // ―
        {u'\u00A5', "\x5C"}, // ¥ as the system conversion writes it
        {u'\u203E', "\x7E"}, // ‾
    };
    for (const auto& [character, code] : cases) {
        const QString text(QChar {character});
        int replaced = -1;
        EXPECT_EQ(Hex(QStringToSjis(text, &replaced)), Hex(code)) << std::hex << int(character);
        EXPECT_EQ(replaced, 0);
        EXPECT_EQ(SjisByteLength(text), code.size());
    }
}

// Codes held twice for one character, and the code written back for each.
const std::vector<std::pair<unsigned, unsigned>> DuplicateCodes = {
    {0x8790, 0x81E0}, // ≒ NEC row 13 duplicates of row 2
    {0x8791, 0x81DF}, // ≡
    {0x8792, 0x81E7}, // ∫
    {0x8795, 0x81E3}, // √
    {0x8796, 0x81DB}, // ⊥
    {0x8797, 0x81DA}, // ∠
    {0x879A, 0x81E6}, // ∵
    {0x879B, 0x81BF}, // ∩
    {0x879C, 0x81BE}, // ∪
    {0xFA4A, 0x8754}, // Ⅰ IBM duplicates of NEC row 13 and row 2
    {0xFA4B, 0x8755}, // Ⅱ
    {0xFA4C, 0x8756}, // Ⅲ
    {0xFA4D, 0x8757}, // Ⅳ
    {0xFA4E, 0x8758}, // Ⅴ
    {0xFA4F, 0x8759}, // Ⅵ
    {0xFA50, 0x875A}, // Ⅶ
    {0xFA51, 0x875B}, // Ⅷ
    {0xFA52, 0x875C}, // Ⅸ
    {0xFA53, 0x875D}, // Ⅹ
    {0xFA54, 0x81CA}, // ￢
    {0xFA58, 0x878A}, // ㈱
    {0xFA59, 0x8782}, // №
    {0xFA5A, 0x8784}, // ℡
    {0xFA5B, 0x81E6}, // ∵
    {0xED40, 0xFA5C}, // 纊 NEC-selected IBM extensions, 0xED40-0xEEFC
    {0xED41, 0xFA5D}, // 褜
    {0xEEEC, 0xFC4B}, // 黑
    {0xEEEF, 0xFA40}, // ⅰ
    {0xEEF8, 0xFA49}, // ⅹ
    {0xEEF9, 0x81CA}, // ￢
    {0xEEFA, 0xFA55}, // ￤
    {0xEEFB, 0xFA56}, // ＇
    {0xEEFC, 0xFA57}, // ＂
};

TEST(SjisBridge, DuplicateCodesComeBackAsTheWrittenCode)
{
    for (const auto& [code, written] : DuplicateCodes) {
        ExpectReadsAndWritesBack(Code(code), Code(written));
        EXPECT_EQ(SjisToQString(Code(code)), SjisToQString(Code(written))) << std::hex << code;
    }
}

TEST(SjisBridge, UndecodableBytesBecomeRawCharactersAndComeBack)
{
    const std::vector<CodeCase> cases = {
        {"\x81", u"\uF781"}, // lone lead byte at the end
        {"\x81 ", u"\uF781 "}, // lead byte before a byte that cannot trail
        {"\x81\r\n", u"\uF781\r\n"}, // ... before a line end
        {std::string("\x81\0", 2), std::u16string(u"\uF781\0", 2)}, // ... before NUL
        {"\x82\x7F", u"\uF782\u007F"}, // 0x7F never trails
        {"\x85\x40", u"\uF785\uF740"}, // undefined code keeps its two bytes
        {"\xEF\xFC\xEB\x9F", u"\uF7EF\uF7FC\uF7EB\uF79F"}, // undefined rows
        {"\x85\x88\x9F", u"\uF785\uF788\uF79F"}, // the undefined code takes the 0x88
        {"\x88\x9F\x81", u"亜\uF781"},
        {"\x80\xA0\xFD\xFE\xFF", u"\uF780\uF7A0\uF7FD\uF7FE\uF7FF"}, // stray bytes
    };
    for (const auto& c : cases) {
        const QString expected = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
        EXPECT_EQ(SjisToQString(c.bytes), expected) << Hex(c.bytes);
        ExpectReadsAndWritesBack(c.bytes, c.bytes);
    }
}

TEST(SjisBridge, EveryTwoByteValueRoundTripsAndMatchesTheSystemConversion)
{
    std::set<unsigned> changed;
    for (unsigned value = 0; value < 0x10000; ++value) {
        const std::string bytes = Code(value);
        const QString text = SjisToQString(bytes);
        int replaced = -1;
        const std::string back = QStringToSjis(text, &replaced);
        ASSERT_EQ(replaced, 0) << Hex(bytes);
        ASSERT_EQ(SjisByteLength(text), 2u) << Hex(bytes);
        if (const auto reference = IconvDecode(bytes)) {
            ASSERT_EQ(text, *reference) << Hex(bytes);
            ASSERT_EQ(std::optional(back), IconvEncode(text)) << Hex(bytes);
        } else {
            ASSERT_EQ(Hex(back), Hex(bytes));
        }
        if (back != bytes)
            changed.insert(value);
    }

    // Only the duplicates change: the listed ones and the whole NEC-selected IBM block.
    std::set<unsigned> expected;
    for (const auto& duplicate : DuplicateCodes)
        expected.insert(duplicate.first);
    for (unsigned code = 0xED40; code <= 0xEEFC; ++code) {
        if (IconvDecode(Code(code)))
            expected.insert(code);
    }
    EXPECT_EQ(changed, expected);
}

TEST(SjisBridge, RandomBytesRoundTrip)
{
    auto isDuplicate = [](std::string_view pair) { return pair.size() == 2 && RoundTrip(pair) != pair; };
    // Lead bytes, the duplicate blocks and line ends, more often than uniform bytes give them.
    const unsigned char salient[] = {
        0x81, 0x82, 0x87, 0x88, 0xED, 0xEE, 0xFA, 0xFC, 0x40, 0x7F, 0x80, 0x9F, 0xA0, 0xFD, 0x00, 0x0D, 0x0A};
    std::mt19937 random(932);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() % 2 ? random() % 256 : salient[random() % sizeof salient]);
        const std::string back = RoundTrip(bytes);
        ASSERT_EQ(back.size(), bytes.size()) << Hex(bytes);
        ASSERT_EQ(RoundTrip(back), back) << Hex(bytes);
        ASSERT_EQ(SjisByteLength(SjisToQString(bytes)), bytes.size()) << Hex(bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (back[i] == bytes[i])
                continue;
            const std::string_view view(bytes);
            ASSERT_TRUE((i > 0 && isDuplicate(view.substr(i - 1, 2))) || isDuplicate(view.substr(i, 2)))
                << "byte " << i << " of " << Hex(bytes) << " became " << Hex(back);
        }
    }
}

struct UnmappableCase
{
    std::u16string text;
    std::string bytes;
    std::u16string filtered;
    int replaced;
};

TEST(SjisBridge, CharactersWithoutCodePage932FormBecomeQuestionMarks)
{
    const std::vector<UnmappableCase> cases = {
        {u"abc", "abc", u"abc", 0}, {u"a\U0001F600b", "a?b", u"a?b", 1}, // a surrogate pair is one character
        {u"\xD83D", "?", u"?", 1}, // lone high surrogate at the end
        {u"\xDE00x", "?x", u"?x", 1}, // lone low surrogate
        {u"\xD83D\xD83D\xDE00", "??", u"??", 2}, // lone high before a pair
        {u"é한€\uFFFF\uF8F0", "?????", u"?????", 5}, // no form in code page 932
        {u"あ\U0001F600〜", "\x82\xA0?\x81\x60", u"あ?〜", 1}, // twins keep their own character
        {u"\uF781\uF740", "\x81\x40", u"\uF781\uF740", 0}, // raw bytes copied inside the editor
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
        int replaced = -1;
        EXPECT_EQ(Hex(QStringToSjis(text, &replaced)), Hex(c.bytes));
        EXPECT_EQ(replaced, c.replaced) << Hex(c.bytes);
        EXPECT_EQ(QStringToSjis(text), c.bytes);
        EXPECT_EQ(SjisByteLength(text), c.bytes.size()) << Hex(c.bytes);

        int filteredCount = -1;
        const QString filtered = ReplaceUnmappable(text, &filteredCount);
        EXPECT_EQ(filtered, QString::fromUtf16(c.filtered.data(), static_cast<qsizetype>(c.filtered.size())));
        EXPECT_EQ(filteredCount, c.replaced);
        EXPECT_EQ(QStringToSjis(filtered, &replaced), c.bytes);
        EXPECT_EQ(replaced, 0);
    }
    EXPECT_EQ(ReplaceUnmappable(u"a\U0001F600", nullptr), QStringLiteral("a?"));
}

} // namespace
