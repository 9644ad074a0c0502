/*
 * Converts UTF-16 and UTF-8 to code page 932, and code page 932 to UTF-8. Each converter opens its
 * own descriptor and runs ConvertReplacing, which alternates between iconv and a lambda that
 * measures the sequence iconv stopped at. That measured length decides how many "?" appear and
 * where reading resumes, so it must cover exactly one refused sequence.
 */
#include "UnicodeConversion.h"

#include "IconvConverter.h"
#include "RivukaError.h"

namespace {

constexpr const char* Cp932 = "CP932";

unsigned Unit(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
}

} // namespace

// Needs a non-empty s, since the first byte is read unchecked. *illFormed is written only when the
// result is 0.
std::size_t Utf8CharLength(std::string_view s, std::size_t* illFormed)
{
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    const unsigned char c = b[0];
    if (c < 0x80)
        return 1;
    std::size_t need = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the malformed case
    // with stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0)
            lo = 0xA0; // overlong
        if (c == 0xED)
            hi = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0)
            lo = 0x90; // overlong
        if (c == 0xF4)
            hi = 0x8F; // above U+10FFFF
    } else {
        *illFormed = 1;
        return 0;
    }
    // Only the second byte has the narrowed range; later ones are plain continuations.
    for (std::size_t k = 1; k <= need; ++k) {
        const unsigned char min = k == 1 ? lo : 0x80;
        const unsigned char max = k == 1 ? hi : 0xBF;
        // k is both the index of the failing byte and the number of bytes accepted before it. E3
        // 81 41 fails at k = 2, so two bytes are skipped and the "A" is read again; E0 80 fails at
        // k = 1.
        if (k >= n || b[k] < min || b[k] > max) {
            *illFormed = k;
            return 0;
        }
    }
    return need + 1;
}

std::string Utf16ToShiftJis(std::string_view text, bool bigEndian)
{
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    // The division drops an odd last byte, so Unit never reads past the end.
    std::size_t units = text.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        if (Unit(b + 2 * u, bigEndian) == 0) {
            units = u;
            break;
        }
    }
    // The test for units keeps an empty text from being read. Only a mark in the stated byte order
    // reads as 0xFEFF.
    const std::size_t start = units > 0 && Unit(b, bigEndian) == 0xFEFF ? 1 : 0;
    const std::string_view body = text.substr(2 * start, 2 * (units - start));

    IconvConverter converter(Cp932, bigEndian ? "UTF-16BE" : "UTF-16LE");
    return ConvertReplacing(converter, body, [bigEndian](std::string_view rest) {
        const auto* p = reinterpret_cast<const unsigned char*>(rest.data());
        const unsigned first = Unit(p, bigEndian);
        // A valid surrogate pair is one character, so D83D DE00 costs four bytes and one "?". A
        // high surrogate without its partner costs two, leaving the next unit to be read by
        // itself.
        if (first >= 0xD800 && first <= 0xDBFF && rest.size() >= 4) {
            const unsigned second = Unit(p + 2, bigEndian);
            if (second >= 0xDC00 && second <= 0xDFFF)
                return RefusedSequence {4, true};
        }
        const bool lone = first >= 0xD800 && first <= 0xDFFF;
        return RefusedSequence {2, !lone};
    });
}

std::string Utf8ToShiftJis(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    // Noted before the cut, because afterwards a text that began with NUL looks the same as an
    // empty one.
    const bool endsAtNul = nul != std::string_view::npos;
    if (endsAtNul)
        text = text.substr(0, nul);

    IconvConverter converter(Cp932, "UTF-8");
    bool decodedAny = false;
    std::string out = ConvertReplacing(
        converter, text,
        [](std::string_view rest) {
            std::size_t illFormed = 0;
            const std::size_t length = Utf8CharLength(rest, &illFormed);
            return length > 0 ? RefusedSequence {length, true} : RefusedSequence {illFormed, false};
        },
        &decodedAny);
    // The NUL itself is a character: only text with none at all has failed.
    if (!decodedAny && !endsAtNul && !text.empty())
        throw RivukaError(TErrorCode::Utf8Conversion);
    return out;
}

std::string Cp932ToUtf8(std::string_view text)
{
    // Unlike the two functions above, this one does not stop at a NUL.
    IconvConverter converter("UTF-8", Cp932);
    return ConvertReplacing(converter, text, [](std::string_view rest) {
        const auto lead = static_cast<unsigned char>(rest[0]);
        const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        if (isLead && rest.size() >= 2) {
            const auto trail = static_cast<unsigned char>(rest[1]);
            if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F)
                return RefusedSequence {2, false}; // an undefined code
        }
        // Only the lead is given up when the trail is out of range or absent, so 81 0A becomes "?"
        // and the line break stays.
        return RefusedSequence {1, false};
    });
}
