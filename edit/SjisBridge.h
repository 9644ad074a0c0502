// The bridge between memo bytes (code page 932) and the Unicode text of the Qt editor.
//
// Reading never loses a byte: a byte that does not decode (a lone lead byte, an
// undefined code, a stray byte) becomes one reserved private-use character,
// U+F700 plus the byte value, and writes back as that byte. Codes that code page
// 932 holds twice for one character (0xED40 and 0xFA5C, 0x8790 and 0x81E0, ...)
// read as that character and write back as the one code the system conversion
// writes for it. Everything else comes back byte for byte. A raw-byte character
// copied or typed elsewhere in the text still writes its byte.
//
// All functions are pure and thread-safe; the tables are built into the program.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <string_view>

// First of the 256 private-use characters that stand for undecodable bytes.
inline constexpr char16_t SjisRawByteBase = 0xF700;

inline bool IsSjisRawByte(QChar c)
{
    return (c.unicode() & 0xFF00) == SjisRawByteBase;
}

// Decodes code page 932 bytes; the result has at most bytes.size() UTF-16 units.
QString SjisToQString(std::string_view bytes);

// Encodes text as code page 932. A character without a code page 932 form (a
// surrogate pair counts as one, a lone surrogate as one) becomes "?"; their
// number is stored in *replaced when replaced is not null.
std::string QStringToSjis(QStringView text, int* replaced = nullptr);

// QStringToSjis for the raw text of a document, whose blocks are joined by the
// paragraph separator U+2029: each separator writes CR LF and is not counted as
// replaced. One pass, so reading a 1 MB memo costs no extra copy.
std::string QStringToSjisJoined(QStringView text, int* replaced = nullptr);

// The byte length QStringToSjis(text) would have, without building it.
std::size_t SjisByteLength(QStringView text);

// text with every character that has no code page 932 form replaced by "?", as
// QStringToSjis would write it; the number replaced goes to *replaced when not
// null.
QString ReplaceUnmappable(QStringView text, int* replaced);
