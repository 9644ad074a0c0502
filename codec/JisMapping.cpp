/*
 * Turns escape-switched JIS and EUC-JP bytes into Shift_JIS in one forward pass. Both converters
 * reduce a double-byte character to two seven-bit JIS bytes and hand them to one arithmetic
 * helper, which writes the pair and returns the moved output pointer. No state outlives a call.
 */
#include "JisMapping.h"

namespace {

bool IsJisByte(unsigned char b)
{
    return b >= 0x21 && b <= 0x7E;
}

bool IsEucByte(unsigned char b)
{
    return b >= 0xA1 && b <= 0xFE;
}

bool IsHalfWidthKana(unsigned char b)
{
    return b >= 0xA1 && b <= 0xDF;
}

// Two rows of 94 JIS cells share one Shift_JIS lead byte; the odd row takes the trail
// bytes 0x40-0x9E (skipping 0x7F), the even row 0x9F-0xFC.
char* PutShiftJis(char* out, unsigned j1, unsigned j2)
{
    // The larger offset jumps over the one-byte katakana 0xA1-0xDF: row byte 0x5E gives lead 0x9F,
    // and 0x5F gives 0xE0.
    const unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    // JIS 24 22 is in an even row: its lead is 0x12 + 0x70 = 0x82 and its trail 0x22 + 0x7E =
    // 0xA0.
    const unsigned s2 = j2 + ((j1 & 1) ? (j2 <= 0x5F ? 0x1F : 0x20) : 0x7E);
    *out++ = static_cast<char>(s1);
    *out++ = static_cast<char>(s2);
    return out;
}

} // namespace

std::string JisToShiftJis(std::string_view text)
{
    // The input size is enough because no branch writes more bytes than it reads; the final resize
    // cuts the rest.
    std::string out(text.size(), '\0');
    char* o = out.data();
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    bool twoByte = false;
    std::size_t i = 0;
    while (i < n) {
        if (b[i] == 0x1B) {
            if (i + 1 < n) {
                if (b[i + 1] == '$')
                    twoByte = true;
                else if (b[i + 1] == '(')
                    twoByte = false;
            }
            // An escape cut off by the end can carry i past n, which just ends the loop.
            i += 3;
        } else if (twoByte && i + 1 < n && IsJisByte(b[i]) && IsJisByte(b[i + 1])) {
            o = PutShiftJis(o, b[i], b[i + 1]);
            i += 2;
        } else {
            *o++ = static_cast<char>(b[i++]);
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string EucJpToShiftJis(std::string_view text)
{
    std::string out(text.size(), '\0');
    char* o = out.data();
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c <= 0x80 || c == 0xFF) {
            *o++ = static_cast<char>(c);
            ++i;
        } else if (c == 0x8E && i + 1 < n && IsHalfWidthKana(b[i + 1])) {
            *o++ = static_cast<char>(b[i + 1]);
            i += 2;
        } else if (c == 0x8F && i + 2 < n && IsEucByte(b[i + 1]) && IsEucByte(b[i + 2])) {
            // JIS X 0212 has no Shift_JIS form.
            *o++ = '?';
            i += 3;
        } else if (IsEucByte(c) && i + 1 < n && IsEucByte(b[i + 1])) {
            // Clearing the high bits gives the JIS pair: A4 A2 becomes 24 22.
            o = PutShiftJis(o, c & 0x7F, b[i + 1] & 0x7F);
            i += 2;
        } else {
            // A stray byte: a lone lead byte copied through would swallow what follows it.
            *o++ = '?';
            // Stepping one byte lets the next be judged afresh: A4 0A gives "?" and keeps the line
            // break.
            ++i;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}
