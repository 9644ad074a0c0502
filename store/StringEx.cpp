/*
 * Edits one piece of Shift_JIS text in place: a caller loads it, chains cuts, splits and
 * replacements, and reads the outcome from the same record. A split leaves the pieces around the
 * match in Before and After, from where TakeBefore or TakeAfter brings one back into Text for the
 * next step. The length cuts may halve a double-byte character, which DropTrailingLeadByte then
 * repairs.
 */
#include "StringEx.h"

#include "ShiftJisBytes.h"

namespace {

// The search ends a pattern at its first NUL, so the step over a match must use this length and
// not the size of the view.
std::size_t PatternLength(std::string_view pattern)
{
    return TextEnd(pattern);
}

} // namespace

void TStringEx::Clear()
{
    Text.clear();
    After.clear();
    Before.clear();
}

void TStringEx::SetText(std::string_view s)
{
    Text = s;
}

void TStringEx::Append(std::string_view s)
{
    Text += s;
}

void TStringEx::Prepend(std::string_view s)
{
    Text.insert(0, s);
}

void TStringEx::Truncate(std::size_t n)
{
    if (Text.size() >= n) {
        Text.resize(n);
    }
}

void TStringEx::PadRight(std::size_t n)
{
    // The resize works both ways: with n = 3, "a" gains two spaces and "abcde" is cut to "abc".
    Text.resize(n, ' ');
}

std::string TStringEx::LeftText(std::size_t n) const
{
    // A text shorter than n gives an empty string, not the bytes there are: "ab" with n = 3 yields
    // "".
    return Text.size() >= n ? Text.substr(0, n) : std::string();
}

std::string TStringEx::WithoutRight(std::size_t n) const
{
    return n > Text.size() ? std::string() : Text.substr(0, Text.size() - n);
}

std::string TStringEx::WithoutLeft(std::size_t n) const
{
    return n > Text.size() ? std::string() : Text.substr(n);
}

void TStringEx::DropRight(std::size_t n)
{
    Text = WithoutRight(n);
}

void TStringEx::DropLeft(std::size_t n)
{
    Text = WithoutLeft(n);
}

void TStringEx::TrimText()
{
    Text = TrimBytes(Text);
}

void TStringEx::DropTrailingLeadByte()
{
    // The run of lead-range bytes decides: in 82 A0 82 the last byte opens a character and goes,
    // in 81 81 it is a trail byte and stays.
    if (!Text.empty() && IsLeadByteAt(Text, Text.size() - 1)) {
        Text.pop_back();
    }
}

bool TStringEx::Contains(std::string_view s) const
{
    return FindPattern(Text, s) != std::string::npos;
}

bool TStringEx::SplitAt(std::string_view s)
{
    After.clear();
    Before.clear();
    const std::size_t pos = FindPattern(Text, s);
    if (pos == std::string::npos) {
        return false;
    }
    Before = Text.substr(0, pos);
    After = Text.substr(pos + PatternLength(s));
    return true;
}

void TStringEx::TakeBefore()
{
    Text = Before;
}

void TStringEx::TakeAfter()
{
    Text = After;
}

bool TStringEx::ReplaceAll(std::string_view oldText, std::string_view newText)
{
    // Case folding keeps every length, so positions in the copies are positions in Text.
    const std::string upperText = UpperAscii(Text);
    const std::string upperOld = UpperAscii(oldText);
    // Only the folded copies are searched, so inserted text is never matched again, even when
    // newText contains oldText.
    TPatternSearch search(upperText, upperOld);
    const std::size_t oldLength = search.PatternLength();
    std::size_t pos = search.Next(0);
    if (pos == std::string::npos) {
        return false;
    }
    std::string result;
    result.reserve(Text.size());
    std::size_t done = 0;
    while (pos != std::string::npos) {
        result.append(Text, done, pos - done);
        result += newText;
        done = pos + oldLength;
        pos = search.Next(done);
    }
    result.append(Text, done, std::string::npos);
    // Replacing a word by itself counts as no change.
    if (result == Text) {
        return false;
    }
    Text = std::move(result);
    return true;
}

// "a[b]c" with "[" and "]" gives Before "a", Text "b" and After "c". Without a closing mark Text
// stays whole, though Before is already filled.
bool TStringEx::Between(std::string_view open, std::string_view close)
{
    Rest.clear();
    After.clear();
    Before.clear();
    const std::size_t openPos = FindPattern(Text, open);
    if (openPos == std::string::npos) {
        return false;
    }
    Before = Text.substr(0, openPos);
    const std::string_view inner = std::string_view(Text).substr(openPos + PatternLength(open));
    // The closing mark counts only behind the opening one.
    const std::size_t closePos = FindPattern(inner, close);
    if (closePos == std::string::npos) {
        return false;
    }
    // inner is a view into Text, so After must be copied out before Text is overwritten.
    After = inner.substr(closePos + PatternLength(close));
    Rest = After;
    Text = std::string(inner.substr(0, closePos));
    return true;
}

bool TStringEx::SplitFirstLine()
{
    std::size_t lineCount = 0;
    std::string first;
    std::string rest;
    ForEachLine(Text, [&](std::string_view line) {
        if (lineCount++ == 0) {
            first = line;
        } else {
            rest += line;
            rest += "\r\n";
        }
    });
    if (lineCount == 0) {
        return false;
    }
    // Text may change only now, since the lines passed above were views into it. "a\nb" leaves "a"
    // here and "b\r\n" in Rest.
    Text = std::move(first);
    Rest = std::move(rest);
    return true;
}

bool TStringEx::WordAt(std::string_view leftMark, std::string_view rightMark, std::size_t pos)
{
    if (pos > Text.size() || TrimBytes(Text).empty()) {
        return false;
    }
    // A pos at the very end has no byte under it; the word is then what stands between the last
    // space and the end.
    const bool hasAnchor = pos < Text.size();
    if (hasAnchor && !leftMark.empty() && Text[pos] == leftMark.front()) {
        return false;
    }
    // The left walk always stops at a space; leftMark only guards the anchor.
    std::size_t start = pos;
    while (start > 0 && Text[start - 1] != ' ') {
        --start;
    }
    std::size_t end = pos;
    if (hasAnchor) {
        // The byte at pos belongs to the word even if it equals rightMark: in "ab cd>ef" with ">"
        // and pos 4 the result is "cd".
        end = pos + 1;
        while (end < Text.size() && (rightMark.empty() || Text[end] != rightMark.front())) {
            ++end;
        }
    }
    Text = Text.substr(start, end - start);
    return true;
}
