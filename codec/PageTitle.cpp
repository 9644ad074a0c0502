#include "PageTitle.h"

#include "CodeNormalization.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

#include <vector>

std::string ExtractTitle(std::string_view body)
{
    std::vector<std::string> lines = SplitLines(body);
    // Each line is recognised by itself: a page may mix a declared encoding
    // in its head with text in another.
    for (std::string& line : lines)
        line = ToShiftJis(line);

    TStringEx page;
    page.SetText(JoinLines(lines));
    page.ReplaceAll("title", "title");
    if (!page.Between("<title>", "</title>"))
        return {};
    return page.Text;
}
