// TButtonsMemo's side of a page that another machine changed too (PageMerge.h): the
// page in memory merged with the file on disk, memo by memo.
#include "ButtonsMemo.h"

#include "CheckedFileWrite.h"
#include "EarlierVersions.h"
#include "IniStore.h"
#include "PageHistory.h"
#include "PageMerge.h"
#include "RivukaError.h"
#include "SecretMark.h"

#include <filesystem>

namespace {

bool SameText(const TPageVersion& a, const TPageVersion& b)
{
    if (a.Title != b.Title) {
        return false;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!a.Memos[slot].SameMemo(b.Memos[slot])) {
            return false;
        }
    }
    return true;
}

} // namespace

TPageVersion TButtonsMemo::VersionOver(std::string fileBytes) const
{
    TIniStore store = TIniStore::FromBytes(std::move(fileBytes));
    WriteValues(store);
    return TPageVersion::Of(store);
}

void TButtonsMemo::MergeWith(const TIniStore& disk, const DataFileGuard::TKnownVersions& known)
{
    const TPageVersion base = TPageVersion::Of(TIniStore::FromBytes(known.Read));
    std::vector<TPageVersion> ownSaves;
    for (const std::string& saved : known.OwnWrites) {
        ownSaves.push_back(TPageVersion::Of(TIniStore::FromBytes(saved)));
    }
    const TPageVersion theirs = TPageVersion::Of(disk);
    const TPageMergeResult merged = MergePages(base, VersionOver(known.Read), theirs, ownSaves);
    if (merged.HasConflict()) {
        // The other side's memo where the user can take it: the whole other version.
        DataFileGuard::TMergeConflict conflict;
        conflict.Path = FilePath();
        conflict.ConflictCopy = WriteConflictCopy(FilePath(), disk.OpenedBytes());
        conflict.Slots = merged.ConflictSlots;
        conflict.Title = merged.TitleConflict;
        DataFileGuard::NoteMergeConflict(std::move(conflict));
    }
    Title = merged.Page.Title;
    // The selection stays the one this machine shows: the window's editor and its
    // next commit belong to it, and a selection moved under the user's hands sent the
    // next typing into the other machine's memo.
    for (const int slot : merged.TheirSlots) {
        Memos.Set(slot, merged.Page.Memos[slot].Text);
        TopPos[slot] = merged.Page.Memos[slot].TopPos;
        // The mark is part of the memo taken (a mark set or removed there alone too).
        Secret[slot] = SecretMark::ReadMarks(merged.Page.Memos[slot].Marks);
    }
    DataFileGuard::NoteMergedPage({FilePath(), merged.TheirSlots});
    // The version on disk is now the one read; what is ours on top of it is unsaved.
    DataFileGuard::RememberRead(FilePath(), disk.OpenedPrint(), disk.OpenedBytes());
    PageHistory::Forget(FilePath());
    TextModified = !SameText(merged.Page, theirs);
    Modified = TextModified || merged.Page.ButtonIndex != theirs.ButtonIndex;
}

bool TButtonsMemo::ReloadIfChangedOnDisk()
{
    if (!DataFileGuard::ChangedOnDisk(FilePath())) {
        return false;
    }
    // A page missing or empty for a moment (a sync engine swapping files) is no version
    // of it: Rivuka never writes one, and loaded or merged it would empty every memo.
    // The next change on disk is read again.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(), error);
    if (error || size == 0) {
        return false;
    }
    const bool ownUnsaved = Modified && TextModified;
    const std::optional<DataFileGuard::TKnownVersions> known = DataFileGuard::KnownVersions(FilePath());
    const bool replacedOwnSave = known && !known->OwnWrites.empty();
    if (!known || (!ownUnsaved && !replacedOwnSave)) {
        if (ownUnsaved) {
            return false; // nothing to merge with: the save keeps the other version as a conflict copy
        }
        const int selected = ButtonIndex;
        const bool selectionChanged = Modified;
        Load();
        PageHistory::Forget(FilePath());
        if (selectionChanged && selected != ButtonIndex) {
            SetButtonIndex(selected);
        }
        return true;
    }
    const TIniStore disk(FilePath());
    if (replacedOwnSave) {
        // A sync engine may have kept only the other side: our own save first goes to
        // the earlier versions, whatever the merge makes of it.
        try {
            const std::optional<TFileFingerprint> ours = DataFileGuard::AsRead(FilePath());
            EarlierVersions::Keep(FilePath(), known->OwnWrites.back(), ours ? ours->ModifiedNs : 0, std::time(nullptr));
        } catch (const RivukaError& error) {
            DataFileGuard::NoteBackupError(error);
        }
    }
    MergeWith(disk, *known);
    if (!ownUnsaved && TextModified) {
        Save(); // our save, merged into theirs, goes back at once
    }
    return true;
}
