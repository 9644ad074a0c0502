#include "SjisBridge.h"

#include "Cp932Tables.h"

#include <cstdint>
#include <cstring>

static_assert(SjisRawByteBase == Cp932RawByteBase);

namespace {

inline char16_t RawByte(unsigned char b)
{
    return static_cast<char16_t>(Cp932RawByteBase + b);
}

inline bool IsHighSurrogate(char16_t c)
{
    return (c & 0xFC00) == 0xD800;
}

inline bool IsLowSurrogate(char16_t c)
{
    return (c & 0xFC00) == 0xDC00;
}

inline bool AllAscii(const unsigned char* s)
{
    std::uint64_t word;
    std::memcpy(&word, s, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

// Units the unmappable character starting at s takes: a surrogate pair is one character.
inline std::ptrdiff_t UnmappableUnits(const char16_t* s, const char16_t* end)
{
    return IsHighSurrogate(*s) && s + 1 < end && IsLowSurrogate(s[1]) ? 2 : 1;
}

} // namespace

QString SjisToQString(std::string_view bytes)
{
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(result.data());
    char16_t* out = begin;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = s + bytes.size();
    const unsigned char* const last = end - (end != s);
    // Text comes in runs of ASCII and runs of two-byte characters; each run gets
    // its own tight loop, so that the kind of character is guessed right.
    while (s < end) {
        if (*s < 0x80) {
            while (end - s >= 8 && AllAscii(s)) {
                out[0] = s[0], out[1] = s[1], out[2] = s[2], out[3] = s[3];
                out[4] = s[4], out[5] = s[5], out[6] = s[6], out[7] = s[7];
                s += 8;
                out += 8;
            }
            while (s < end && *s < 0x80)
                *out++ = *s++;
            continue;
        }
        while (s < last && Cp932IsLead(*s)) {
            const char16_t pair = Cp932DoubleByte[Cp932DoubleIndex(s[0], s[1])];
            if (pair == 0)
                break;
            *out++ = pair;
            s += 2;
        }
        if (s == end)
            break;
        const unsigned char b = *s;
        const char16_t single = Cp932SingleByte[b];
        if (single != Cp932LeadMark) {
            *out++ = single;
            ++s;
        } else {
            // A lead byte the loop above left: last in the text, or its code is
            // undefined. An undefined code keeps both bytes, as the byte-type rules
            // see them, unless the next byte cannot trail and so starts a character.
            *out++ = RawByte(b);
            ++s;
            if (s < end && Cp932IsTrail(*s))
                *out++ = RawByte(*s++);
        }
    }
    result.truncate(out - begin);
    return result;
}

namespace {

template<bool JoinBlocks> std::string Encode(QStringView text, int* replaced)
{
    // Two bytes per unit is the most any text needs (CR LF for a separator too);
    // the loop stores two bytes even for a one-byte code, which that bound always
    // leaves room for.
    std::string result(static_cast<std::size_t>(text.size()) * 2, '\0');
    char* out = result.data();
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    int count = 0;
    while (s < end) {
        const unsigned char* bytes = Cp932Encode[*s];
        if (bytes[1] == Cp932NoForm) [[unlikely]] {
            if (JoinBlocks && *s == u'\u2029') {
                *out++ = '\r';
                *out++ = '\n';
                ++s;
                continue;
            }
            *out++ = '?';
            ++count;
            s += UnmappableUnits(s, end);
            continue;
        }
        // One- and two-byte codes mix at random in Japanese text: no branch on the length.
        std::memcpy(out, bytes, 2);
        out += 1 + (bytes[1] != 0);
        ++s;
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    if (replaced)
        *replaced = count;
    return result;
}

} // namespace

std::string QStringToSjis(QStringView text, int* replaced)
{
    return Encode<false>(text, replaced);
}

std::string QStringToSjisJoined(QStringView text, int* replaced)
{
    return Encode<true>(text, replaced);
}

std::size_t SjisByteLength(QStringView text)
{
    std::size_t length = 0;
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    while (s < end) {
        const unsigned char* bytes = Cp932Encode[*s];
        if (bytes[1] == Cp932NoForm) [[unlikely]] {
            ++length;
            s += UnmappableUnits(s, end);
            continue;
        }
        length += 1 + (bytes[1] != 0);
        ++s;
    }
    return length;
}

QString ReplaceUnmappable(QStringView text, int* replaced)
{
    QString result;
    result.reserve(text.size());
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    int count = 0;
    while (s < end) {
        const char16_t* next = s;
        while (next < end && Cp932Encode[*next][1] != Cp932NoForm)
            ++next;
        result.append(QStringView(s, next));
        if (next == end)
            break;
        result.append(QLatin1Char('?'));
        ++count;
        s = next + UnmappableUnits(next, end);
    }
    if (replaced)
        *replaced = count;
    return result;
}
