#pragma once
// The merge of a page changed both here and elsewhere (a synced folder), memo by memo.
//
// base is the page as Rivuka last read it from disk, ours the page as Rivuka holds it,
// theirs the page on disk now. A memo (its text and its other keys, such as a mark)
// changed on one side only is taken from that side; a memo changed on both sides to
// the same memo is simply taken; changed on both sides to different memos, it is a
// conflict: ours stays in the slot and the caller keeps theirs elsewhere. A move with
// the arrows changes the two slots it exchanges, so it counts as a change of both
// memos. The title is merged the same way (a title changed on both sides keeps ours
// and is a conflict too); the selected slot is taken from the side that changed it,
// ours when both did. The scroll position travels with the memo taken.
//
// ownSaves are the versions Rivuka itself wrote since it read base, oldest first. The
// base taken is the newest of them whose changes theirs all holds (the other side
// took that save and went on from it), else the version read; and a memo of theirs
// that equals one Rivuka already had is no change of theirs. A memo that the other
// side changed further after taking Rivuka's save is therefore its change alone.
// Plain C++, no Qt.
#include "MemoStoreShape.h"

#include <array>
#include <string>
#include <vector>

class TIniStore;

struct TMergeMemo
{
    std::string Text; // line breaks as the file stores them (CR LF after each line)
    int TopPos = 0;
    std::string Marks; // the memo's other keys as their lines, in file order

    bool SameMemo(const TMergeMemo& other) const { return Text == other.Text && Marks == other.Marks; }
};

struct TPageVersion
{
    std::string Title;
    int ButtonIndex = 0;
    std::array<TMergeMemo, SlotCount> Memos;

    // The values of a page data file as a page reads them.
    static TPageVersion Of(const TIniStore& store);
};

struct TPageMergeResult
{
    TPageVersion Page;
    std::vector<int> ConflictSlots; // changed on both sides to different memos; ours kept
    bool TitleConflict = false; // both changed the title differently; ours kept
    std::vector<int> TheirSlots; // the slots whose memo was taken from theirs

    bool HasConflict() const { return TitleConflict || !ConflictSlots.empty(); }
};

TPageMergeResult MergePages(const TPageVersion& base, const TPageVersion& ours, const TPageVersion& theirs,
    const std::vector<TPageVersion>& ownSaves = {});
