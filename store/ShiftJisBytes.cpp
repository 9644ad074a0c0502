#include "ShiftJisBytes.h"

#include <algorithm>
#include <cstring>

namespace {

// Length of the run of lead-range bytes that ends directly ahead of i, walking no
// further left than `floor`.
std::size_t LeadRunBefore(std::string_view text, std::size_t i, std::size_t floor = 0)
{
    std::size_t j = i;
    while (j > floor && IsLeadByte(static_cast<unsigned char>(text[j - 1]))) {
        --j;
    }
    return i - j;
}

std::string_view UpToNul(std::string_view s)
{
    if (s.empty()) {
        return s; // an empty view may have no data pointer for memchr
    }
    const void* nul = std::memchr(s.data(), 0, s.size());
    return nul ? s.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - s.data())) : s;
}

unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

} // namespace

bool IsTrailByteAt(std::string_view text, std::size_t i)
{
    if (i >= text.size() || text[i] == '\0') {
        return false;
    }
    return LeadRunBefore(text, i) % 2 == 1;
}

bool IsLeadByteAt(std::string_view text, std::size_t i)
{
    if (i >= text.size() || !IsLeadByte(static_cast<unsigned char>(text[i]))) {
        return false;
    }
    return LeadRunBefore(text, i) % 2 == 0;
}

TPatternSearch::TPatternSearch(std::string_view text, std::string_view pattern)
    : Text(UpToNul(text))
    , Pattern(UpToNul(pattern))
{
}

std::size_t TPatternSearch::Next(std::size_t from)
{
    if (Text.empty() || Pattern.empty() || from >= Text.size()) {
        return std::string::npos;
    }
    // The byte type at a candidate depends on the lead-range run ahead of it. Walking
    // back only as far as the last position whose type is known keeps the searches
    // linear even in long runs of lead-range bytes.
    if (from < Known) {
        Known = 0; // a search that goes back starts its account afresh
        KnownOdd = false;
    }
    std::size_t pos = from;
    while ((pos = Text.find(Pattern, pos)) != std::string_view::npos) {
        const std::size_t run = LeadRunBefore(Text, pos, Known);
        bool odd = run % 2 == 1;
        if (pos - run == Known) {
            odd = odd != KnownOdd;
        }
        Known = pos;
        KnownOdd = odd;
        if (!odd) {
            return pos;
        }
        ++pos;
    }
    return std::string::npos;
}

std::size_t FindPattern(std::string_view text, std::string_view pattern, std::size_t from)
{
    return TPatternSearch(text, pattern).Next(from);
}

std::string TrimBytes(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) {
        ++b;
    }
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

std::string WithoutLeadingBlankLines(std::string_view memo)
{
    std::size_t first = 0;
    while (first < memo.size() && static_cast<unsigned char>(memo[first]) <= 0x20)
        ++first;
    if (first == memo.size())
        return {};
    const std::size_t lineBreak = memo.find_last_of("\r\n", first);
    return std::string(memo.substr(lineBreak == std::string_view::npos ? 0 : lineBreak + 1));
}

std::size_t ReplaceNulBytes(std::string& bytes)
{
    std::size_t count = 0;
    for (char* at = static_cast<char*>(std::memchr(bytes.data(), 0, bytes.size())); at != nullptr;
         at = static_cast<char*>(std::memchr(at + 1, 0, static_cast<std::size_t>(bytes.data() + bytes.size() - at - 1)))) {
        *at = ' ';
        ++count;
    }
    return count;
}

std::size_t TextEnd(std::string_view text)
{
    return UpToNul(text).size();
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string NormalizeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    ForEachLine(text, [&](std::string_view line) {
        out += line;
        out += "\r\n";
    });
    return out;
}

bool SameLines(std::string_view a, std::string_view b)
{
    std::vector<std::string_view> lines;
    ForEachLine(a, [&](std::string_view line) { lines.push_back(line); });
    std::size_t i = 0;
    bool same = true;
    ForEachLine(b, [&](std::string_view line) {
        same = same && i < lines.size() && lines[i] == line;
        ++i;
    });
    return same && i == lines.size();
}

std::string UpperAscii(std::string_view s)
{
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(c)) {
            ++i; // the trail byte is never folded
        } else {
            out[i] = static_cast<char>(FoldAscii(c));
        }
    }
    return out;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Section and key names are plain ASCII: while both are, a byte is a whole
    // character and compares folded, without the double-byte bookkeeping below
    // (a page's start looks names up a few thousand times).
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if ((ca | cb) >= 0x80) {
            break;
        }
        if (ca != cb && FoldAscii(ca) != FoldAscii(cb)) {
            return false;
        }
    }
    // No lead byte came before i, so neither text is inside a character there.
    bool trailA = false, trailB = false;
    for (; i < a.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        const bool leadA = !trailA && IsLeadByte(ca);
        const bool leadB = !trailB && IsLeadByte(cb);
        if (!trailA && !leadA) {
            ca = FoldAscii(ca);
        }
        if (!trailB && !leadB) {
            cb = FoldAscii(cb);
        }
        if (ca != cb) {
            return false;
        }
        trailA = leadA;
        trailB = leadB;
    }
    return true;
}
