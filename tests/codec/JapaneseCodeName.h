#pragma once
// Failure messages name the code instead of showing its bytes.
#include "JapaneseCode.h"

#include <ostream>

inline void PrintTo(JapaneseCode code, std::ostream* os)
{
    static const char* const names[] = {"Ascii", "NotText", "Jis", "Jis1978", "EucJp",
        "ShiftJis", "EucJpOrShiftJis", "Utf16Le", "Utf16Be", "Utf8Bom", "Utf8"};
    const int n = static_cast<int>(code);
    if (n >= 0 && n <= 10)
        *os << names[n] << " (" << n << ")";
    else
        *os << n;
}
