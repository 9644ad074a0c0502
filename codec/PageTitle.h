// The title of a downloaded page.
#pragma once

#include <string>
#include <string_view>

// The bytes between the first "<title>" and the first "</title>" behind it,
// exactly as they stand: no trimming, line breaks kept, references not decoded.
// Every line of body goes to code page 932 by itself (so pages in other
// Japanese encodings give code page 932 titles), the lines are joined with
// CR LF, and every "title" in any letter case becomes "title" (the title itself
// included). Empty when there is no such pair.
//
// The page is read line by line and only as far as needed: the reading stops
// at the closing mark, and also where the head has ended ("</head" or "<body"
// in any letter case) before an opening mark, since a title lies in the head.
// Time is linear in the part read; memory holds one line and the title.
// Throws RivukaError when a line read looks like UTF-8 but does not decode.
std::string ExtractTitle(std::string_view body);
