#pragma once
// Code normalisation: text that arrives from the clipboard or a web page in another
// Japanese encoding is recognised and converted to Shift_JIS (code page 932), the one
// encoding the memos are kept in. Plain C++, no Qt; the Unicode forms go through glibc
// iconv. Every function takes a byte string and returns a new one; none keeps state.
#include "JapaneseCode.h"

#include <string>
#include <string_view>

// Recognises the encoding of a text; one of the JapaneseCode values (see JapaneseCode.h).
JapaneseCode DetectJapaneseCode(std::string_view text);

// The text in Shift_JIS: codes 2-4 and 7-10 are converted, every other code leaves the
// text as it is. A character that has no Shift_JIS form becomes "?", and so does a
// malformed sequence. Throws RivukaError Utf8Conversion when a
// text taken for UTF-8 holds no well-formed UTF-8 character at all.
std::string ToShiftJis(std::string_view text);

// A Shift_JIS text in UTF-8. A byte sequence that is no code page 932 character
// becomes "?".
std::string ShiftJisToUtf8(std::string_view text);
