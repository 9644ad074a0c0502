#include "PageTitle.h"

#include "CodeNormalization.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

namespace {

constexpr std::string_view OpenMark = "<title>";
constexpr std::string_view CloseMark = "</title>";

// Whether the head ends in line ahead of position before (npos: anywhere in it).
bool HeadEndsBefore(std::string_view line, std::size_t before)
{
    const std::string upper = UpperAscii(line.substr(0, before));
    return FindPattern(upper, "</HEAD") != std::string::npos || FindPattern(upper, "<BODY") != std::string::npos;
}

} // namespace

std::string ExtractTitle(std::string_view body)
{
    body = body.substr(0, TextEnd(body)); // a NUL ends the page
    std::string title;
    bool open = false;
    std::size_t next = 0;
    while (next < body.size()) {
        // The line rules: CR LF, a lone CR and a lone LF each end a line.
        const std::size_t lineEnd = body.find_first_of("\r\n", next);
        const std::string_view raw = body.substr(next, lineEnd - next);
        if (lineEnd == std::string_view::npos)
            next = body.size();
        else
            next = lineEnd + (body[lineEnd] == '\r' && lineEnd + 1 < body.size() && body[lineEnd + 1] == '\n' ? 2 : 1);
        if (raw.empty()) { // nothing to convert or find
            if (open)
                title += "\r\n";
            continue;
        }

        // Each line is recognised by itself: a page may mix a declared encoding in
        // its head with text in another. Neither mark holds a line break, so
        // folding and searching line by line finds what the joined page would give.
        TStringEx line;
        line.SetText(ToShiftJis(raw));
        line.ReplaceAll("title", "title");
        std::string_view text = line.Text;
        // A NUL out of the conversion would end the joined page there.
        const std::size_t nul = text.find('\0');
        text = text.substr(0, nul);

        std::size_t from = 0;
        if (!open) {
            const std::size_t openAt = FindPattern(text, OpenMark);
            if (HeadEndsBefore(text, openAt))
                return {};
            if (openAt != std::string_view::npos) {
                open = true;
                from = openAt + OpenMark.size();
            }
        }
        if (open) {
            // The opening mark ends with ">", so the byte types behind it are
            // the same judged from here or from the start of the page.
            const std::size_t closeAt = FindPattern(text, CloseMark, from);
            if (closeAt != std::string_view::npos)
                return title.append(text.substr(from, closeAt - from));
            title.append(text.substr(from));
            title += "\r\n";
        }
        if (nul != std::string_view::npos)
            break;
    }
    return {};
}
