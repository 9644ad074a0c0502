// The title of a downloaded page.
#pragma once

#include <string>
#include <string_view>

// The bytes between the first "<title>" and the first "</title>" behind it,
// exactly as they stand: no trimming, line breaks kept, references not decoded.
// Before the search every line of body goes to code page 932 by itself (so
// pages in other Japanese encodings give code page 932 titles), the lines are
// joined with CR LF, and every "title" in any letter case becomes "title" (the
// page text and the title itself included). Empty when there is no such pair.
// Throws RivukaError when a line looks like UTF-8 but does not decode.
std::string ExtractTitle(std::string_view body);
