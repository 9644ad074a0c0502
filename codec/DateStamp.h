// The date and date-and-time stamps of the line tools, and the separators they
// take from the user's locale. Pure functions, no clock: the caller passes the time.
#pragma once

#include <string>
#include <string_view>

struct TStampTime
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// yyyy/mm/dd with each "/" replaced by dateSeparator.
std::string DateStamp(const TStampTime& t, std::string_view dateSeparator);

// yyyy/mm/dd hh:nn:ss (hour 00 to 23) with the two separators put in.
std::string DateTimeStamp(
    const TStampTime& t, std::string_view dateSeparator, std::string_view timeSeparator);

// The literal text between the first two neighbouring numeric fields of a locale
// date or time format: "/" in "yyyy/MM/dd", ":" in "AP h:mm". Letters make fields,
// text in single quotes is literal and '' is one quote. fallback when there is no
// such text, as in "d MMM yyyy" (the C locale). Works on UTF-8 and gives UTF-8.
std::string SeparatorOfFormat(std::string_view format, std::string_view fallback);
