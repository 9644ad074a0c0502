// Command availability: which editing items of a menu are enabled, from four
// facts about the editor taken once per call.
#include "EditSupport.h"
#include "ShiftJisBytes.h"

#include <QAction>
#include <QWidget>
#include <optional>

namespace {

enum class TNeed {
    Write, // write mode
    Selection, // something selected
    ClipboardAndWrite, // clipboard text and write mode
    SelectionAndWrite, // selection and write mode
    Link, // the caret line holds a link
    LinkAndWrite, // link and write mode
};

struct TMenuRule
{
    const char* Suffix;
    TNeed Need;
};

// Applied in this order.
constexpr TMenuRule MenuRules[] = {
    {"_Undo", TNeed::Write},
    {"_Copy", TNeed::Selection},
    {"_Copy_Excel", TNeed::Selection},
    {"_Copy_Excel2", TNeed::Selection},
    {"_Paste", TNeed::ClipboardAndWrite},
    {"_Paste_Excel", TNeed::ClipboardAndWrite},
    {"_Cut", TNeed::SelectionAndWrite},
    {"_Delete", TNeed::SelectionAndWrite},
    {"_Delete_EmptyLine", TNeed::SelectionAndWrite},
    {"_Date", TNeed::Write},
    {"_DateTime", TNeed::Write},
    {"_Spase_Indent", TNeed::Write},
    {"_Spase_Indent_Gyaku", TNeed::Write},
    {"_HtmlLink", TNeed::Link},
    {"_Html_InsertTitle", TNeed::LinkAndWrite},
    {"_Google", TNeed::Selection},
    {"_TrimRight", TNeed::SelectionAndWrite},
    {"_Trim", TNeed::SelectionAndWrite},
    {"_SpaceChange", TNeed::SelectionAndWrite},
    {"_InsertStr_Left", TNeed::SelectionAndWrite},
    {"_InsertStr_Right", TNeed::SelectionAndWrite},
};

// Exact bytes, letter case counts: "HTTP://" is no link.
bool HasLink(const std::string& line)
{
    return FindPattern(line, "http://") != std::string::npos
        || FindPattern(line, "https://") != std::string::npos;
}

} // namespace

void TEditSupport::UpdateMenuState(const std::string& prefix)
{
    if (OwnerForm == nullptr)
        return;
    const bool write = !IsReadOnly();
    const bool selection = SelLength() > 0;
    // Asked for only when a row needs them, once each.
    std::optional<bool> clipboard;
    std::optional<bool> link;
    for (const TMenuRule& rule : MenuRules) {
        auto* action = OwnerForm->findChild<QAction*>(QString::fromStdString(prefix + rule.Suffix));
        if (action == nullptr)
            continue;
        bool enabled = false;
        switch (rule.Need) {
        case TNeed::Write:
            enabled = write;
            break;
        case TNeed::Selection:
            enabled = selection;
            break;
        case TNeed::SelectionAndWrite:
            enabled = selection && write;
            break;
        case TNeed::ClipboardAndWrite:
            if (!clipboard)
                clipboard = ClipboardHasText();
            enabled = *clipboard && write;
            break;
        case TNeed::Link:
        case TNeed::LinkAndWrite:
            if (!link)
                link = HasLink(CaretLine());
            enabled = *link && (rule.Need == TNeed::Link || write);
            break;
        }
        action->setEnabled(enabled);
    }
}
