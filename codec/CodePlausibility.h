#pragma once
// The tie-break of the legacy scan: a text that reads as Shift_JIS and as EUC-JP to
// its end is judged by which reading looks more like Japanese text.
#include "JapaneseCode.h"

#include <string_view>

// Oddities of each reading, weighed: the higher, the less the reading looks like text.
struct TReadingOddities
{
    int ShiftJis = 0;
    int EucJp = 0;
};

// Both readings must hold from the start to the last byte but one (the scan does not
// step on the last byte; here it counts only when it leaves a character unfinished).
TReadingOddities WeighReadings(std::string_view text);

// EucJp when the Shift_JIS reading is the odder one, else EucJpOrShiftJis: a text that
// looks like Shift_JIS at least as much as like EUC-JP is never converted.
JapaneseCode JudgeUndecided(std::string_view text);
