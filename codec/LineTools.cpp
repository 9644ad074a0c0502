#include "LineTools.h"

#include "ShiftJisBytes.h"

#include <algorithm>
#include <vector>

namespace {

bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

template<class Change> std::string RebuildBlock(std::string_view block, Change change)
{
    std::vector<std::string> lines = SplitLines(block);
    change(lines);
    return JoinLines(lines);
}

template<class Change> std::string ChangeEachLine(std::string_view block, Change change)
{
    return RebuildBlock(block, [&](std::vector<std::string>& lines) {
        for (std::string& line : lines)
            change(line);
    });
}

} // namespace

bool IsBlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), IsBlankByte);
}

std::string SpaceIndentBlock(std::string_view block, bool on)
{
    return ChangeEachLine(block, [on](std::string& line) {
        // An empty line stays empty, but a line of spaces or tabs is indented too.
        if (line.empty())
            return;
        if (on) {
            line.insert(0, "  ");
            return;
        }
        for (int i = 0; i < 2 && !line.empty() && line.front() == ' '; ++i)
            line.erase(0, 1);
    });
}

std::string TrimRightBlock(std::string_view block)
{
    // A trail byte is never below 0x40, so cutting blank bytes never splits a character.
    return ChangeEachLine(block, [](std::string& line) {
        auto last = std::find_if_not(line.rbegin(), line.rend(), IsBlankByte);
        line.erase(last.base(), line.end());
    });
}

std::string TrimBlock(std::string_view block)
{
    return ChangeEachLine(block, [](std::string& line) { line = TrimBytes(line); });
}

std::string InsertAtLineStartBlock(std::string_view block, std::string_view text)
{
    return ChangeEachLine(block, [text](std::string& line) {
        if (!IsBlankLine(line))
            line.insert(0, text);
    });
}

std::string InsertAtLineEndBlock(std::string_view block, std::string_view text)
{
    return ChangeEachLine(block, [text](std::string& line) {
        if (!IsBlankLine(line))
            line.append(text);
    });
}

std::string DeleteEmptyLinesBlock(std::string_view block)
{
    return RebuildBlock(block, [](std::vector<std::string>& lines) {
        std::erase_if(lines, [](const std::string& line) { return IsBlankLine(line); });
    });
}

std::string ReplaceWholeCharacter(
    std::string_view text, std::string_view character, std::string_view replacement)
{
    // One forward walk over whole characters finds exactly what the search rule
    // finds (a lead-range byte always takes the next byte along), in linear time.
    // As in every search, the text ends at its first NUL; bytes behind it stay.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < end) {
        const std::size_t length = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < end ? 2 : 1;
        if (text.substr(i, length) == character) {
            result.append(text, copied, i - copied);
            result += replacement;
            copied = i + length;
        }
        i += length;
    }
    result.append(text, copied);
    return result;
}

std::string WideSpacesToHalf(std::string_view text)
{
    return ReplaceWholeCharacter(text, "\x81\x40", "  ");
}
