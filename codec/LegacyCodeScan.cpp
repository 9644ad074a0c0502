#include "LegacyCodeScan.h"

#include "CodePlausibility.h"

#include <algorithm>
#include <cstddef>

// Shift_JIS and EUC-JP share most byte values, so the scan reads the text both ways at
// once, each reading keeping its own character boundaries. The first reading to meet
// a sequence its encoding never writes loses. Leads 0x81-0x8D and 0x8F-0x9F only
// Shift_JIS writes; EUC-JP loses there (its JIS X 0212 prefix 0x8F is far rarer than
// the Shift_JIS lead). EUC-JP leads 0xF0-0xF9 and 0xFD-0xFE name
// EUC-JP at once. Leads 0xFA-0xFC do not: code page 932 writes its IBM extensions
// there (髙 is 0xFB 0xFC), and text from our own clipboard conversion must not be
// taken for EUC-JP and garbled.

namespace {

bool IsNotTextByte(unsigned char b)
{
    return b <= 0x07 || b == 0xFF;
}

struct Reading
{
    std::size_t next = 0; // where its next character starts
    bool broken = false;
};

enum class Step { Ok, Broken, NamesEucJp };

Step StepShiftJis(const unsigned char* b, std::size_t i, Reading& r)
{
    const unsigned char c = b[i];
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
        r.next = i + 1;
        return Step::Ok;
    }
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    const unsigned char t = b[i + 1];
    if (lead && t >= 0x40 && t <= 0xFC && t != 0x7F) {
        r.next = i + 2;
        return Step::Ok;
    }
    return Step::Broken;
}

Step StepEucJp(const unsigned char* b, std::size_t i, Reading& r)
{
    const unsigned char c = b[i];
    const unsigned char t = b[i + 1];
    if (c < 0x80) {
        r.next = i + 1;
        return Step::Ok;
    }
    if (c == 0x8E) {
        if (t < 0xA1 || t > 0xDF)
            return Step::Broken;
        r.next = i + 2;
        return Step::Ok;
    }
    // Rows 9-12, 14 and 15 of JIS X 0208 are empty; row 13 holds the NEC symbols.
    const bool emptyRow = c >= 0xA9 && c <= 0xAF && c != 0xAD;
    if (c < 0xA1 || c > 0xFE || emptyRow || t < 0xA1 || t > 0xFE)
        return Step::Broken;
    r.next = i + 2;
    if (c >= 0xF0 && (c <= 0xF9 || c >= 0xFD))
        return Step::NamesEucJp;
    return Step::Ok;
}

} // namespace

JapaneseCode ScanLegacyCode(std::string_view text)
{
    const std::size_t n = text.size();
    if (n == 0)
        return JapaneseCode::NotText;
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());

    // Control bytes near the start mark binary data; the last byte may be a terminator.
    const std::size_t head = std::min<std::size_t>(512, n - 1);
    if (std::any_of(b, b + head, IsNotTextByte))
        return JapaneseCode::NotText;

    Reading sjis;
    Reading euc;
    bool high = false;
    // Every step may look at the byte after it, so the scan stops short of the last byte.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const unsigned char c = b[i];
        if (IsNotTextByte(c))
            return JapaneseCode::NotText;
        if (c == 0x1B && i + 2 < n && b[i + 1] == '$') {
            if (b[i + 2] == 'B')
                return JapaneseCode::Jis;
            if (b[i + 2] == '@')
                return JapaneseCode::Jis1978;
        }
        high = high || c >= 0x80;
        if (!sjis.broken && sjis.next == i)
            sjis.broken = StepShiftJis(b, i, sjis) == Step::Broken;
        if (!euc.broken && euc.next == i) {
            const Step step = StepEucJp(b, i, euc);
            if (step == Step::NamesEucJp)
                return JapaneseCode::EucJp;
            euc.broken = step == Step::Broken;
        }
        if (sjis.broken && euc.broken)
            return JapaneseCode::EucJpOrShiftJis; // neither: leave it as it is
        if (sjis.broken)
            return JapaneseCode::EucJp;
        if (euc.broken)
            return JapaneseCode::ShiftJis;
    }
    // Both readings hold to the end: the more plausible one decides (CodePlausibility.h).
    return high ? JudgeUndecided(text) : JapaneseCode::Ascii;
}
