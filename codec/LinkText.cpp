/*
 * Cuts links and the word at a column out of a line, and writes text as URL bytes. The line
 * functions work on a TStringEx copy, testing for a prefix before splitting at it. The two
 * encoders differ on purpose: search text goes to UTF-8 first and is escaped strictly, while a
 * link keeps its code page 932 bytes and its ASCII punctuation.
 */
#include "LinkText.h"

#include "CodeNormalization.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

#include <algorithm>

namespace {

constexpr char HexLower[] = "0123456789abcdef";
constexpr char HexUpper[] = "0123456789ABCDEF";

bool IsSearchTextByte(unsigned char b)
{
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9'))
        return true;
    return std::string_view("!$'()*-.@_").find(static_cast<char>(b)) != std::string_view::npos;
}

// The part of text behind the first match of prefix, cut before the first space.
std::string LinkBehind(std::string_view text, std::string_view prefix)
{
    TStringEx s;
    s.SetText(text);
    s.SplitAt(prefix);
    s.TakeAfter();
    if (s.SplitAt(" "))
        s.TakeBefore();
    return std::string(prefix) + s.Text;
}

bool Holds(std::string_view line, std::string_view pattern)
{
    TStringEx s;
    s.SetText(line);
    return s.Contains(pattern);
}

} // namespace

bool LineHasLink(std::string_view line)
{
    return Holds(line, "http://") || Holds(line, "https://");
}

std::string LinkOfLine(std::string_view line)
{
    for (std::string_view prefix : {std::string_view("http://"), std::string_view("https://")}) {
        if (Holds(line, prefix))
            return LinkBehind(line, prefix);
    }
    return {};
}

std::string TitleUrlOfLine(std::string_view line)
{
    if (!LineHasLink(line))
        return {};
    return LinkBehind(line, "http");
}

std::string WordAtColumn(std::string_view line, std::size_t col)
{
    TStringEx s;
    s.SetText(line);
    // A caret past the delivered part of a long line counts as standing at its end.
    s.WordAt(" ", " ", std::min(col, line.size()));
    return s.Text;
}

std::string EncodeSearchText(std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    std::string out;
    // A byte grows to three characters at most, so the string need not reallocate.
    out.reserve(utf8.size() * 3);
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (IsSearchTextByte(b)) {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HexLower[b >> 4];
            out += HexLower[b & 0x0F];
        }
    }
    return out;
}

std::string SearchUrlFor(std::string_view sjisText)
{
    // Conversion must come before escaping, which works on single bytes and would otherwise encode
    // the code page 932 values.
    return std::string(SearchEndpoint) + EncodeSearchText(ShiftJisToUtf8(sjisText));
}

std::string_view WithoutFragment(std::string_view url)
{
    // "#" (0x23) is never a trail byte, so a plain search cannot cut a character.
    return url.substr(0, url.find('#'));
}

std::string EscapeUrlBytes(std::string_view url)
{
    std::string out;
    out.reserve(url.size());
    const auto escape = [&out](unsigned char b) {
        out += '%';
        out += HexUpper[b >> 4];
        out += HexUpper[b & 0x0F];
    };
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto b = static_cast<unsigned char>(url[i]);
        if (IsLeadByte(b) && i + 1 < url.size()) {
            // The trail byte goes too: it may look like "@" or "|".
            escape(b);
            // The increment here consumes the trail byte, so 81 40 gives "%81%40" and no bare "@".
            escape(static_cast<unsigned char>(url[++i]));
        } else if (b <= 0x20 || b >= 0x7F) {
            escape(b);
        } else {
            // "%" passes unchanged, so escapes already in the link are not escaped twice.
            out += url[i];
        }
    }
    return out;
}
