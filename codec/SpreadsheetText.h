// Conversions between comma-separated memo lines and the tab-separated text that
// spreadsheets put on and take from the clipboard. Pure functions on code page 932
// bytes. The replacements follow the search rule: a comma or tab byte is replaced
// wherever it is a character of its own (in valid text, everywhere), and the text
// ends at its first NUL byte.
#pragma once

#include <string>
#include <string_view>

// Every comma becomes a tab; quotes and line breaks stay as they are.
std::string CommasToTabs(std::string_view text);

// Every non-blank line is cut into fields by the comma-text decoding (commas and
// runs of blanks separate, quoted fields stay whole) and the fields are joined with
// tabs; blank lines stay as they are. Every line of the result ends with CR LF.
std::string CsvAndSpacesToTabs(std::string_view text);

// Every tab becomes a comma, with no quoting; line breaks stay as they are.
std::string TabsToCommas(std::string_view text);
