#pragma once
// Comma text: a list of lines as one INI value. An item is bare, or quoted with each
// double quote inside doubled when the line holds a byte 0x01-0x20, a double quote or
// a comma. Both directions step over double-byte characters as a whole.
//
// A list of two or more lines that ends with an empty line writes that last item as
// two double quotes, so the empty line survives a reload ('a' and '' give 'a,""');
// every other list encodes exactly as the classic form.
//
// A line whose last byte is an unpaired lead byte does not come back whole: the
// decoder reads the byte behind it (a comma or the closing quote) as its trail byte.
// The format has no way around that; such lines hold broken text to begin with.
#include <string>
#include <string_view>
#include <vector>

std::string EncodeCommaText(const std::vector<std::string>& lines);

// A NUL ends the value; a quoted item without its closing quote takes the rest.
std::vector<std::string> DecodeCommaText(std::string_view value);

// EncodeCommaText(SplitLines(text)) without building the list.
std::string EncodeTextAsCommaText(std::string_view text);

// Appends JoinLines(DecodeCommaText(value)) to out without building the list.
void DecodeCommaTextAsText(std::string_view value, std::string& out);
