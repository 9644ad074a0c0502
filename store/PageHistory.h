#pragma once
// What this machine read and last wrote of each page, kept in its state folder
// (MachineState.h) beside the journal, so that a merge by memo (PageMerge.h) still
// has its base after the program ended:
//  - a save of ours that a sync engine replaced while Rivuka was not running is
//    merged with the version that replaced it at the next start;
//  - a memo restored from the journal after a crash is merged with the page on
//    disk against the version it was typed over, so that the other machine's
//    changes to that memo in the meantime are kept, not overwritten.
//
// <state folder>/Pages/TabData_00.read.ini is the version read that the own changes
// start from, TabData_00.written.ini the page as Rivuka last wrote it (its
// modification time is the page file's after that write). Both are the page's own
// stored bytes (sealed values stay sealed), 0600, written whole through a temporary
// file. Plain C++, no Qt.
#include <string>
#include <vector>

class TButtonsMemo;
class TTabMemo;

namespace PageHistory {

// The folder of the kept versions of dataFolder's pages (not made).
std::string FolderOf(const std::string& dataFolder);

// After an own write of page: keeps the version read it was made from (once per
// version read) and the bytes written. Throws RivukaError when they cannot be kept.
void KeepOwnWrite(const TButtonsMemo& page);
// Before unsaved changes of page are journaled: keeps the version read that they
// start from, unless it is kept already. Throws RivukaError.
void KeepBase(const std::string& pagePath);
// The page was read anew (another machine's version taken whole or merged): what was
// kept of it describes an older version and goes.
void Forget(const std::string& pagePath);

// At start, before the journal: each page whose last own write was replaced on disk
// while Rivuka was not running is merged with the version on disk (the own write
// first kept as an earlier version) and saved. The pages merged, in order.
std::vector<int> MergeReplacedWrites(TTabMemo& pages);
// For the journal's page: when no own write is kept and the version read kept at
// the journal's time is not the one on disk, that version becomes the base of the
// next save's merge. Whether it did.
bool UseKeptBase(TButtonsMemo& page);

} // namespace PageHistory
