#pragma once
// Code normalisation: text that arrives from the clipboard or a web page in another
// Japanese encoding is recognised and converted to Shift_JIS (code page 932), the one
// encoding the memos are kept in. Plain C++, no Qt; the Unicode forms go through glibc
// iconv. Every function takes a byte string and returns a new one; none keeps state.
#include <string>
#include <string_view>

// The codes DetectJapaneseCode returns, and what ToShiftJis does with each.
namespace JapaneseCode {
inline constexpr int Ascii = 0; // no byte above 0x7F and no escape: unchanged
inline constexpr int NotText = 1; // empty, or a byte 0x00-0x07 / 0xFF: unchanged
inline constexpr int Jis = 2; // ISO-2022-JP announced by ESC $ B
inline constexpr int Jis1978 = 3; // ISO-2022-JP announced by ESC $ @
inline constexpr int EucJp = 4; // converted from EUC-JP
inline constexpr int ShiftJis = 5; // unchanged
inline constexpr int EucJpOrShiftJis = 6; // undecided: unchanged
inline constexpr int Utf16Le = 7; // begins FF FE
inline constexpr int Utf16Be = 8; // begins FE FF
inline constexpr int Utf8Bom = 9; // begins EF BB BF (and has 4 bytes or more)
inline constexpr int Utf8 = 10; // UTF-8 without a mark
} // namespace JapaneseCode

// Recognises the encoding of a text; one of the JapaneseCode values.
int DetectJapaneseCode(std::string_view text);

// The text in Shift_JIS: codes 2-4 and 7-10 are converted, every other code leaves the
// text as it is. A character that has no Shift_JIS form becomes "?", and so does a
// malformed sequence. Throws RivukaError("UTF8の文字列変換に失敗しました.") when a
// text taken for UTF-8 holds no well-formed UTF-8 character at all.
std::string ToShiftJis(std::string_view text);

// A Shift_JIS text in UTF-8. A byte sequence that is no code page 932 character
// becomes "?".
std::string ShiftJisToUtf8(std::string_view text);
