#pragma once
// The memo being typed, journaled to a recovery file in this machine's state folder
// for the data folder (MachineState.h) so that a crash or a kill loses at most the
// last seconds of typing. It is this machine's own: it stays out of a folder that a
// sync engine shares. A commit or a save
// removes the file; the next start puts a journaled text that differs from the
// stored memo back into its slot and saves the page, the stored version going to
// the earlier versions first (EarlierVersions.h).
//
// The file "Rivuka.recovery" is INI text in code page 932, section "Recovery":
// "Host" the machine that wrote it (older versions kept the file in the data folder,
// where a synced folder could carry it to another machine, which left it alone), "Page" and "Slot", "Memo" the text as comma text. It is
// written whole through a temporary file and renamed into place, mode 0600.
// Plain C++, no Qt.
#include <optional>
#include <string>

class TTabMemo;

struct TRecoveryEntry
{
    int Page = 0;
    int Slot = 0;
    std::string Memo; // code page 932, lines as the editor gives them
    std::string Host;
};

namespace RecoveryJournal {

constexpr const char* FileName = "Rivuka.recovery";

// The journal's path for dataFolder: in the state folder.
std::string PathIn(const std::string& dataFolder);
// Where older versions kept it: in the data folder itself.
std::string OldPathIn(const std::string& dataFolder);
// The name of this machine, as the journal records it.
std::string ThisHost();

// Throws RivukaError when the file cannot be written (the old one stays whole).
void Write(const std::string& dataFolder, const TRecoveryEntry& entry);
// Removes the file; a missing file is fine.
void Remove(const std::string& dataFolder);
// The journal, when there is one; nullopt also for a file that is not a journal.
// Throws RivukaError when the file exists but cannot be read.
std::optional<TRecoveryEntry> Read(const std::string& dataFolder);

// What a start did with a journal.
struct TRestored
{
    bool Restored = false;
    int Page = 0;
    int Slot = 0;
};

// First merges the own saves that were replaced while Rivuka was not running
// (PageHistory.h). Then puts a journal of this machine whose text differs from its
// stored memo back into its slot and saves that page, merged memo by memo with the
// page on disk against the version the memo was typed over (a memo that the other
// machine changed too keeps ours and a conflict copy); then removes the journal. A journal that an older
// version left in the data folder is taken the same way when the state folder holds
// none, and removed (the caller owns the folder). A journal of another machine is
// not restored. A save that fails keeps the journal and throws. With topTrim the
// memo loses its leading blank lines, as its commit would have taken them.
TRestored RestoreInto(TTabMemo& pages, const std::string& dataFolder, bool topTrim = false);

} // namespace RecoveryJournal
