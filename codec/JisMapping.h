#pragma once
// ISO-2022-JP and EUC-JP to Shift_JIS by the arithmetic mapping of JIS X 0208.
// The output is never longer than the input.
#include <string>
#include <string_view>

// Walks the escapes: ESC $ x switches to two-byte mode, ESC ( x to one-byte mode, and
// every escape's three bytes are dropped. In two-byte mode a pair of bytes 0x21-0x7E is
// a JIS X 0208 code; any other byte (a line break the sender left in two-byte mode) is
// copied as it stands.
std::string JisToShiftJis(std::string_view text);

// Bytes 0x00-0x80 and 0xFF are copied, 0x8E with a half-width katakana byte gives that
// byte, a pair of bytes 0xA1-0xFE is a JIS X 0208 code. A JIS X 0212 character (0x8F
// and two bytes) and every broken sequence become "?".
std::string EucJpToShiftJis(std::string_view text);
