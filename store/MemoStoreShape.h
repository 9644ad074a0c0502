// The shape of the memo store: ten pages of seventeen memo slots. Every count,
// array size and range check of pages and slots uses these two.
#pragma once

inline constexpr int PageCount = 10;
inline constexpr int SlotCount = 17;
