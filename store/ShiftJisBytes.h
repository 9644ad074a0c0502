#pragma once
// Byte rules for Shift_JIS (code page 932) text held in std::string: the byte-type
// test, the search rule, the trim rule, the line rules and ASCII-only case folding.
// Every position and length is in bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// 0x81-0x9F and 0xE0-0xFC open a double-byte character.
inline bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The byte-type test for the byte at offset i: it is a trail byte when the run of
// lead-range bytes directly ahead of it is odd. A NUL byte, and any i at or beyond
// the end, is a single byte.
bool IsTrailByteAt(std::string_view text, std::size_t i);
bool IsLeadByteAt(std::string_view text, std::size_t i);

// The search rule: the 0-based position of the first exact occurrence of pattern at
// or behind `from` whose first byte is not a trail byte (judged from the start of
// text). Text and pattern end at their first NUL; an empty one never matches.
// Returns std::string::npos when there is no match.
std::size_t FindPattern(std::string_view text, std::string_view pattern, std::size_t from = 0);

// Repeated searches of one pattern in one text by the search rule, each starting at
// or behind the last match: the text is cut at its NUL once and byte types are
// tracked from call to call, so a search through the whole text stays linear.
// Keeps views: text and pattern must outlive it.
class TPatternSearch
{
public:
    TPatternSearch(std::string_view text, std::string_view pattern);
    // As FindPattern(text, pattern, from); fastest when from never goes back.
    std::size_t Next(std::size_t from);
    std::size_t PatternLength() const { return Pattern.size(); }

private:
    std::string_view Text;
    std::string_view Pattern;
    std::size_t Known = 0; // a position whose byte type is known,
    bool KnownOdd = false; // and whether the lead-range run ahead of it is odd
};

// The trim rule: drops bytes 0x00-0x20 at both ends (the full-width space stays).
std::string TrimBytes(std::string_view s);

// The top trim of a memo: the lines before the first that holds more than the
// trim rule drops go, as a commit with 上詰 ticked removes them from the editor.
std::string WithoutLeadingBlankLines(std::string_view memo);

// The line rules: cut at CR, LF and CR LF (LF CR is two breaks); a final break opens
// no empty line; a NUL ends the text. Join puts CR LF after every line.
std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLines(const std::vector<std::string>& lines);

// JoinLines(SplitLines(text)) without building the list.
std::string NormalizeLineBreaks(std::string_view text);

// Whether two texts have the same lines by the line rules (NormalizeLineBreaks of
// both equal), without building either.
bool SameLines(std::string_view a, std::string_view b);

// Calls f(line) for each line of text by the line rules; the views point into text.
template<class F> void ForEachLine(std::string_view text, F&& f);

// Replaces each NUL byte by a space and returns how many there were. A NUL ends a
// text by the line rules and a stored value, so none may reach a memo.
std::size_t ReplaceNulBytes(std::string& bytes);

// Upper-cases ASCII letters only; both bytes of a double-byte character are kept as
// they are, so a trail byte is never folded and every length stays the same.
std::string UpperAscii(std::string_view s);

// Equal after UpperAscii on both sides (section and key names).
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// ---- implementation of the template ----

// End of the text by the line rules (the first NUL).
std::size_t TextEnd(std::string_view text);

template<class F> void ForEachLine(std::string_view text, F&& f)
{
    const std::size_t end = TextEnd(text);
    const char* const base = text.data();
    std::size_t p = 0;
    // Cached positions of the next CR and LF keep the scan linear even when one of
    // the two never occurs.
    std::size_t nextCr = 0, nextLf = 0;
    bool crValid = false, lfValid = false;
    auto findFrom = [&](char c, std::size_t from) -> std::size_t {
        if (from >= end) {
            return end;
        }
        const void* hit = std::char_traits<char>::find(base + from, end - from, c);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : end;
    };
    while (p < end) {
        if (!crValid || nextCr < p) {
            nextCr = findFrom('\r', p);
            crValid = true;
        }
        if (!lfValid || nextLf < p) {
            nextLf = findFrom('\n', p);
            lfValid = true;
        }
        const std::size_t brk = nextCr < nextLf ? nextCr : nextLf;
        f(std::string_view(base + p, brk - p));
        if (brk == end) {
            break;
        }
        p = brk + 1;
        if (base[brk] == '\r' && p < end && base[p] == '\n') {
            ++p;
        }
    }
}
