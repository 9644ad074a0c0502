// Conversion tables of code page 932, generated at build time from the system
// conversion (glibc iconv "CP932") by Cp932TableGen, so that the program builds
// nothing at start. Plain C++: the generator includes this header too.
#pragma once

#include <cstdint>

// First of the 256 private-use characters that stand for undecodable bytes.
inline constexpr char16_t Cp932RawByteBase = 0xF700;
// Cp932SingleByte value of a lead byte: the character needs the next byte.
inline constexpr char16_t Cp932LeadMark = 0xFFFF;
// Second Cp932Encode byte of a character without a code page 932 form; no trail
// byte has this value.
inline constexpr unsigned char Cp932NoForm = 0xFF;

// Lead bytes are 0x81-0x9F and 0xE0-0xFC; flipping bit 5 makes them the one range
// 0xA1-0xDC, one test instead of four.
inline bool Cp932IsLead(unsigned b)
{
    return ((b ^ 0x20u) - 0xA1u) < 0x3Cu;
}

inline bool Cp932IsTrail(unsigned b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Place of a two-byte code in Cp932DoubleByte: the code itself, less the first lead byte.
inline constexpr unsigned Cp932DoubleFirst = 0x8100;
inline constexpr unsigned Cp932DoubleSize = 0xFD00 - Cp932DoubleFirst;

inline unsigned Cp932DoubleIndex(unsigned lead, unsigned trail)
{
    return (lead << 8 | trail) - Cp932DoubleFirst;
}

// Per byte: its character (0x00-0x7F stand for themselves), Cp932LeadMark for a
// lead byte, or the raw-byte character for a byte that never decodes.
extern const char16_t Cp932SingleByte[256];
// Per two-byte code from 0x8100 to 0xFCFF: its character, 0 where undefined (and
// for the first bytes 0xA0-0xDF, which are no lead bytes).
extern const char16_t Cp932DoubleByte[Cp932DoubleSize];
// Per UTF-16 unit: the bytes written for it as they stand in memory, {lead, trail}
// for a two-byte code, {byte, 0} for a one-byte code, {0xFF, Cp932NoForm} where
// there is none. Raw-byte characters write their byte.
extern const unsigned char Cp932Encode[65536][2];
