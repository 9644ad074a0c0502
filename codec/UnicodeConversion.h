#pragma once
// The Unicode forms to and from code page 932 through glibc iconv. A character without
// a code page 932 form, and a malformed sequence, each become one "?".
#include <string>
#include <string_view>

// 16-bit units up to the first unit 0 or the end; a leading byte-order mark is a
// signature, not a character, and is dropped. A lone surrogate is malformed.
std::string Utf16ToShiftJis(std::string_view text, bool bigEndian);

// Decoding stops at the first NUL. A malformed sequence (a stray continuation byte, a
// cut-off, overlong or surrogate form) becomes one "?" per maximal ill-formed part, so
// that one damaged byte does not cost the whole text. Throws RivukaError when the text
// holds no character at all (every byte malformed).
std::string Utf8ToShiftJis(std::string_view text);

// Bytes that are no code page 932 character (a lone lead byte, an undefined code)
// become "?".
std::string Cp932ToUtf8(std::string_view text);

// Length of the well-formed UTF-8 character at the front of `s`, or 0 when the front
// is malformed; `*illFormed` then gets the length of its maximal ill-formed part.
std::size_t Utf8CharLength(std::string_view s, std::size_t* illFormed);
