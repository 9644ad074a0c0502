#include "DateStamp.h"

#include <cstdio>
#include <vector>

namespace {

bool IsFieldLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A field of a locale format (a run of one letter) or the literal text between two.
struct TFormatToken
{
    bool Field;
    std::string Text;
};

// Year, month, day, hour, minute or second written as a number.
bool IsNumericField(const TFormatToken& t)
{
    if (!t.Field)
        return false;
    switch (t.Text.front()) {
    case 'y':
    case 'H':
    case 'h':
    case 'm':
    case 's':
        return true;
    case 'M':
    case 'd':
        return t.Text.size() <= 2; // MMM and ddd are names
    default:
        return false;
    }
}

std::string TwoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string FourDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", n);
    return buffer;
}

} // namespace

std::string DateStamp(const TStampTime& t, std::string_view dateSeparator)
{
    std::string s = FourDigits(t.Year);
    s += dateSeparator;
    s += TwoDigits(t.Month);
    s += dateSeparator;
    s += TwoDigits(t.Day);
    return s;
}

std::string DateTimeStamp(const TStampTime& t, std::string_view dateSeparator, std::string_view timeSeparator)
{
    std::string s = DateStamp(t, dateSeparator);
    s += ' ';
    s += TwoDigits(t.Hour);
    s += timeSeparator;
    s += TwoDigits(t.Minute);
    s += timeSeparator;
    s += TwoDigits(t.Second);
    return s;
}

std::string SeparatorOfFormat(std::string_view format, std::string_view fallback)
{
    // Cut the format into fields and the literal text between them.
    std::vector<TFormatToken> tokens;
    auto literal = [&]() -> std::string& {
        if (tokens.empty() || tokens.back().Field)
            tokens.push_back({false, {}});
        return tokens.back().Text;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (IsFieldLetter(c)) {
            std::size_t j = i;
            while (j < format.size() && format[j] == c)
                ++j;
            tokens.push_back({true, std::string(format.substr(i, j - i))});
            i = j;
        } else if (c != '\'') {
            literal() += c;
            ++i;
        } else if (i + 1 < format.size() && format[i + 1] == '\'') {
            literal() += '\'';
            i += 2;
        } else {
            // Quoted literal text, in which '' is one quote.
            std::string& text = literal();
            ++i;
            while (i < format.size()) {
                if (format[i] != '\'') {
                    text += format[i++];
                } else if (i + 1 < format.size() && format[i + 1] == '\'') {
                    text += '\'';
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            }
        }
    }
    // The separator stands between two numeric fields; month names, weekdays and
    // the AM/PM mark are no neighbours of it ("d MMM yyyy" has none).
    for (std::size_t k = 0; k + 2 < tokens.size(); ++k) {
        if (IsNumericField(tokens[k]) && !tokens[k + 1].Field && IsNumericField(tokens[k + 2]))
            return tokens[k + 1].Text;
    }
    return std::string(fallback);
}
