#include "PageMerge.h"

#include "CommaText.h"
#include "IniStore.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

#include <algorithm>

namespace {

bool IsKey(std::string_view line, std::string_view key)
{
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && SameTextIgnoringCase(line.substr(0, eq), key);
}

// Whether theirs' value of a field is one Rivuka already had: base's or that of one
// of its own saves since.
template <typename Get, typename Same>
bool AlreadyHad(const TPageVersion& theirs, const TPageVersion& base, const std::vector<TPageVersion>& ownSaves,
    Get get, Same same)
{
    return same(get(theirs), get(base))
        || std::any_of(ownSaves.begin(), ownSaves.end(),
            [&](const TPageVersion& saved) { return same(get(theirs), get(saved)); });
}

} // namespace

TPageVersion TPageVersion::Of(const TIniStore& store)
{
    TPageVersion page;
    page.Title = store.ReadText("Tab", "Title", {});
    const int index = store.ReadInteger("Tab", "ButtonIndex", 0);
    page.ButtonIndex = index >= 0 && index < SlotCount ? index : 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::string section = "Button" + std::to_string(slot);
        TMergeMemo& memo = page.Memos[slot];
        std::string text;
        DecodeCommaTextAsText(store.ReadTextView(section, "Memo", {}), text);
        memo.Text = NormalizeLineBreaks(text);
        memo.TopPos = store.ReadInteger(section, "TopPos", 0);
        for (std::string_view line : store.SectionLines(section)) {
            if (!IsKey(line, "Memo") && !IsKey(line, "TopPos")) {
                memo.Marks.append(line).append("\n");
            }
        }
    }
    return page;
}

namespace {

// Whether theirs lacks a change of the save at ownSaves[k]: a memo (or the title)
// that the save changed, which theirs holds as one of the earlier versions had it.
bool LacksAChangeOf(const TPageVersion& theirs, const TPageVersion& readBase,
    const std::vector<TPageVersion>& ownSaves, std::size_t k)
{
    const TPageVersion& saved = ownSaves[k];
    const TPageVersion& before = k == 0 ? readBase : ownSaves[k - 1];
    const auto earlier = [&](const auto& same) {
        if (same(readBase)) {
            return true;
        }
        for (std::size_t i = 0; i < k; ++i) {
            if (same(ownSaves[i])) {
                return true;
            }
        }
        return false;
    };
    if (saved.Title != before.Title && theirs.Title != saved.Title
        && earlier([&](const TPageVersion& v) { return v.Title == theirs.Title; })) {
        return true;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        const TMergeMemo& mine = saved.Memos[slot];
        const TMergeMemo& other = theirs.Memos[slot];
        if (!mine.SameMemo(before.Memos[slot]) && !other.SameMemo(mine)
            && earlier([&](const TPageVersion& v) { return v.Memos[slot].SameMemo(other); })) {
            return true;
        }
    }
    return false;
}

} // namespace

TPageMergeResult MergePages(const TPageVersion& readBase, const TPageVersion& ours, const TPageVersion& theirs,
    const std::vector<TPageVersion>& ownSaves)
{
    // The other side most likely started from the newest of our saves whose changes
    // it holds (a sync engine brings a save over in seconds); when it lacks one of
    // that save's changes, it started from an older version.
    const TPageVersion* start = &readBase;
    for (std::size_t k = ownSaves.size(); k-- > 0;) {
        if (!LacksAChangeOf(theirs, readBase, ownSaves, k)) {
            start = &ownSaves[k];
            break;
        }
    }
    const TPageVersion& base = *start;
    TPageMergeResult result;
    result.Page = ours;

    const auto equal = [](const auto& a, const auto& b) { return a == b; };
    const auto title = [](const TPageVersion& page) -> const std::string& { return page.Title; };
    if (ours.Title != theirs.Title && !AlreadyHad(theirs, base, ownSaves, title, equal)) {
        if (ours.Title == base.Title) {
            result.Page.Title = theirs.Title;
        } else {
            result.TitleConflict = true;
        }
    }

    for (int slot = 0; slot < SlotCount; ++slot) {
        const TMergeMemo& mine = ours.Memos[slot];
        const TMergeMemo& other = theirs.Memos[slot];
        const auto memo = [slot](const TPageVersion& page) -> const TMergeMemo& { return page.Memos[slot]; };
        const auto sameMemo = [](const TMergeMemo& a, const TMergeMemo& b) { return a.SameMemo(b); };
        if (mine.SameMemo(other) || AlreadyHad(theirs, base, ownSaves, memo, sameMemo)) {
            continue; // theirs brings nothing new for this slot
        }
        if (mine.SameMemo(base.Memos[slot])) {
            result.Page.Memos[slot] = other;
            result.TheirSlots.push_back(slot);
        } else {
            result.ConflictSlots.push_back(slot);
        }
    }

    // The selection: theirs only when they moved it and we did not.
    const auto selected = [](const TPageVersion& page) -> const int& { return page.ButtonIndex; };
    if (ours.ButtonIndex == base.ButtonIndex && !AlreadyHad(theirs, base, ownSaves, selected, equal)) {
        result.Page.ButtonIndex = theirs.ButtonIndex;
    }
    return result;
}
