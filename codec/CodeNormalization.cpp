#include "CodeNormalization.h"

#include "JisMapping.h"
#include "LegacyCodeScan.h"
#include "UnicodeConversion.h"

#include <algorithm>

namespace {

bool StartsWith(std::string_view text, std::string_view mark)
{
    return text.substr(0, mark.size()) == mark;
}

bool IsContinuation(unsigned char b)
{
    return b >= 0x80 && b <= 0xBF;
}

// UTF-8 without a mark is taken only on evidence: the first positions (at most 512,
// and never the last five bytes) hold nothing but ASCII and three-byte sequences, at
// least one of them. Two- and four-byte forms end the scan: such text goes to the
// legacy recognition.
bool LooksLikeUtf8(std::string_view text)
{
    if (text.size() <= 5)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t limit = std::min<std::size_t>(512, text.size() - 5);
    bool threeByte = false;
    std::size_t i = 0;
    while (i < limit) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        const bool sequence = c == 0xE0
            ? (b[i + 1] >= 0xA0 && b[i + 1] <= 0xBF && IsContinuation(b[i + 2]))
            : (c >= 0xE1 && c <= 0xEF && IsContinuation(b[i + 1]) && IsContinuation(b[i + 2]));
        if (!sequence)
            return false;
        threeByte = true;
        i += 3;
    }
    return threeByte;
}

} // namespace

JapaneseCode DetectJapaneseCode(std::string_view text)
{
    if (text.empty())
        return JapaneseCode::NotText;
    if (StartsWith(text, "\xFF\xFE"))
        return JapaneseCode::Utf16Le;
    if (StartsWith(text, "\xFE\xFF"))
        return JapaneseCode::Utf16Be;
    if (text.size() >= 4 && StartsWith(text, "\xEF\xBB\xBF"))
        return JapaneseCode::Utf8Bom;
    if (LooksLikeUtf8(text))
        return JapaneseCode::Utf8;
    return ScanLegacyCode(text);
}

std::string ToShiftJis(std::string_view text)
{
    switch (DetectJapaneseCode(text)) {
    case JapaneseCode::Jis:
    case JapaneseCode::Jis1978:
        return JisToShiftJis(text);
    case JapaneseCode::EucJp:
        return EucJpToShiftJis(text);
    case JapaneseCode::Utf16Le:
        return Utf16ToShiftJis(text, false);
    case JapaneseCode::Utf16Be:
        return Utf16ToShiftJis(text, true);
    case JapaneseCode::Utf8Bom:
        return Utf8ToShiftJis(text.substr(3));
    case JapaneseCode::Utf8:
        return Utf8ToShiftJis(text);
    default:
        return std::string(text);
    }
}

std::string ShiftJisToUtf8(std::string_view text)
{
    return Cp932ToUtf8(text);
}
