#pragma once
// The encodings the code recognition tells apart, and what ToShiftJis does with each.

enum class JapaneseCode {
    Ascii = 0, // no byte above 0x7F and no escape: unchanged
    NotText = 1, // empty, or a byte 0x00-0x07 / 0xFF: unchanged
    Jis = 2, // ISO-2022-JP announced by ESC $ B
    Jis1978 = 3, // ISO-2022-JP announced by ESC $ @
    EucJp = 4, // converted from EUC-JP
    ShiftJis = 5, // unchanged
    EucJpOrShiftJis = 6, // undecided: unchanged
    Utf16Le = 7, // begins FF FE
    Utf16Be = 8, // begins FE FF
    Utf8Bom = 9, // begins EF BB BF (and has 4 bytes or more)
    Utf8 = 10, // UTF-8 without a mark
};
