/*
 * Swaps commas and tabs as field separators, either by replacing single characters across the
 * whole text or, where quoted fields must stay whole, by decoding and rejoining line by line.
 */
#include "SpreadsheetText.h"

#include "CommaText.h"
#include "LineTools.h"
#include "ShiftJisBytes.h"

#include <vector>

std::string CommasToTabs(std::string_view text)
{
    return ReplaceWholeCharacter(text, ",", "\t");
}

std::string CsvAndSpacesToTabs(std::string_view text)
{
    std::vector<std::string> lines = SplitLines(text);
    for (std::string& line : lines) {
        if (IsBlankLine(line))
            continue;
        std::string joined;
        // A flag is needed because an empty first field leaves joined empty, yet a tab must still
        // follow it.
        bool first = true;
        for (const std::string& field : DecodeCommaText(line)) {
            if (!first)
                joined += '\t';
            joined += field;
            first = false;
        }
        line = std::move(joined);
    }
    return JoinLines(lines);
}

std::string TabsToCommas(std::string_view text)
{
    return ReplaceWholeCharacter(text, "\t", ",");
}
