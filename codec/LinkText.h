// Links in a memo line, the word at the caret and the web search address.
//
// Pure functions on code page 932 bytes; positions are byte offsets. The link
// prefixes are found with the byte search of TStringEx, so a prefix never
// matches at the trail byte of a double-byte character, and letter case counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The search address; the encoded search text follows the "=".
inline constexpr std::string_view SearchEndpoint = "http://www.google.com/search?q=";

// True when the line holds "http://" or "https://".
bool LineHasLink(std::string_view line);

// The link a line opens: from "http://" to the first space or the line's end.
// An "http://" link anywhere in the line is taken before an "https://" one.
// Tabs, full-width spaces, quotes and brackets belong to the link. Empty when
// the line holds neither prefix.
std::string LinkOfLine(std::string_view line);

// The address whose title goes above a line: from the first "http" of the line
// (even where that "http" does not begin the link) to the first space behind it.
// Empty when the line holds no link.
std::string TitleUrlOfLine(std::string_view line);

// The space-delimited token at byte column col of line: a blank line, or a
// column on a space, gives the whole line; a column at or past the end gives
// the run of non-space bytes that ends the line.
std::string WordAtColumn(std::string_view line, std::size_t col);

// Form encoding of UTF-8 bytes, read up to the first NUL: A-Z a-z 0-9 and
// ! $ ' ( ) * - . @ _ stay, a space becomes "+", every other byte "%xx" in
// lower-case hexadecimal.
std::string EncodeSearchText(std::string_view utf8);

// The search address for a code page 932 text: the text goes to UTF-8, then
// through EncodeSearchText behind SearchEndpoint.
std::string SearchUrlFor(std::string_view sjisText);

// url cut before its first "#": the fragment is never sent to a server.
std::string_view WithoutFragment(std::string_view url);

// url with every byte that an address cannot carry as it stands (controls,
// space, DEL, the bytes 0x80 and above, and both bytes of a double-byte
// character) written as "%XX". A link keeps its tabs and full-width spaces,
// and they reach the server escaped.
std::string EscapeUrlBytes(std::string_view url);
