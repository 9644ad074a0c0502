// What the editing commands' enabled states depend on: four facts about an
// editor, taken once per refresh, and the rules that read them. Plain C++, no Qt:
// the window that shows the commands applies the results to its own items.
#pragma once

// The facts. Write and Selection are always taken; the two that cost a look at
// the clipboard or at the caret line are taken only when asked for.
struct TEditorState
{
    bool Write = false; // write mode: the editor is not read-only
    bool Selection = false; // something is selected
    bool ClipboardText = false; // the clipboard holds text
    bool LinkAtCaret = false; // the line of the selection end holds "http://" or "https://"
};

// Which of the costly facts a refresh needs (a set of bits).
enum TEditorFact : unsigned {
    FactClipboardText = 1,
    FactLinkAtCaret = 2,
};

// When an editing command is enabled.
enum class TEnableRule {
    Always, // never changed by a refresh
    Write,
    Selection,
    ClipboardAndWrite,
    SelectionAndWrite,
    Link,
    LinkAndWrite,
};

// The costly facts rule reads.
constexpr unsigned FactsOf(TEnableRule rule)
{
    switch (rule) {
    case TEnableRule::ClipboardAndWrite:
        return FactClipboardText;
    case TEnableRule::Link:
    case TEnableRule::LinkAndWrite:
        return FactLinkAtCaret;
    default:
        return 0;
    }
}

constexpr bool IsEnabled(TEnableRule rule, const TEditorState& state)
{
    switch (rule) {
    case TEnableRule::Always:
        return true;
    case TEnableRule::Write:
        return state.Write;
    case TEnableRule::Selection:
        return state.Selection;
    case TEnableRule::ClipboardAndWrite:
        return state.ClipboardText && state.Write;
    case TEnableRule::SelectionAndWrite:
        return state.Selection && state.Write;
    case TEnableRule::Link:
        return state.LinkAtCaret;
    case TEnableRule::LinkAndWrite:
        return state.LinkAtCaret && state.Write;
    }
    return false;
}
