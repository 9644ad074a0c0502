// The line tools as pure functions on code page 932 bytes.
//
// Each block tool takes the selected text and returns the text that replaces it:
// the block is cut into lines at CR, LF and CR LF, each line is changed, and the
// lines are joined with CR LF after every one. So a result with at least one line
// always ends with a line break, lone CR or LF come back as CR LF, and an empty
// block gives an empty result.
#pragma once

#include <string>
#include <string_view>

// A line is blank when it holds only bytes 0x00 to 0x20; the full-width space is not blank.
bool IsBlankLine(std::string_view line);

// on: two spaces in front of every non-empty line. !on: up to two leading
// half-width spaces go; a tab or full-width space stops it.
std::string SpaceIndentBlock(std::string_view block, bool on);

// Drops trailing bytes 0x00 to 0x20 of every line.
std::string TrimRightBlock(std::string_view block);

// Trims every line at both ends (bytes 0x00 to 0x20; a full-width space stays).
std::string TrimBlock(std::string_view block);

// text in front of, or behind, every line that is not blank.
std::string InsertAtLineStartBlock(std::string_view block, std::string_view text);
std::string InsertAtLineEndBlock(std::string_view block, std::string_view text);

// Removes every blank line.
std::string DeleteEmptyLinesBlock(std::string_view block);

// Every full-width space (81 40 as a whole character) becomes two half-width
// spaces; works on the whole text, not a block, and keeps its line breaks.
std::string WideSpacesToHalf(std::string_view text);

// Replaces every occurrence of character (one whole character, one or two bytes)
// that the search rule finds: never a byte pair across two characters, never a
// trail byte. Like every search it stops at the first NUL byte.
std::string ReplaceWholeCharacter(
    std::string_view text, std::string_view character, std::string_view replacement);
