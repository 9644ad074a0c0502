#pragma once
// The recognition of the encodings without a mark: ASCII, not text, ISO-2022-JP,
// EUC-JP and Shift_JIS. Returns a JapaneseCode value from 0 to 6.
#include "JapaneseCode.h"

#include <string_view>

JapaneseCode ScanLegacyCode(std::string_view text);
