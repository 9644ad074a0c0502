// The editor's state for the editing commands' enable rules.
#include "EditSupport.h"
#include "ShiftJisBytes.h"

namespace {

// Exact bytes, letter case counts: "HTTP://" is no link.
bool HasLink(const std::string& line)
{
    return FindPattern(line, "http://") != std::string::npos
        || FindPattern(line, "https://") != std::string::npos;
}

} // namespace

TEditorState TEditSupport::State(unsigned facts) const
{
    TEditorState state;
    state.Write = !IsReadOnly();
    state.Selection = SelLength() > 0;
    if (facts & FactClipboardText)
        state.ClipboardText = ClipboardHasText();
    if (facts & FactLinkAtCaret)
        state.LinkAtCaret = HasLink(CaretLine());
    return state;
}
