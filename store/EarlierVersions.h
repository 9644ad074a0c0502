#pragma once
// Earlier versions of the data files, kept in the "backup" subfolder of the data
// folder before a page data file or Rivuka.ini is replaced, so that a Clear, a wrong
// paste or a bad reorder that got saved can be taken back. Each machine keeps its
// versions in a folder of its own name (backup/<host>), so that in a folder that a
// sync engine shares no machine's pruning removes another machine's versions.
//
// A version of TabData_00.ini replaced at 2026-12-15 08:30:12 (local time) is
// backup/<host>/TabData_00.20261215-083012.ini ("-2", "-3" ... for the next ones replaced in
// the same second, always above the highest number that second already has, so
// that the order of the names is the order in which the versions were made); its
// modification time is the time the version itself was saved. Files are 0600, the
// folder 0700.
//
// After each new version the file's versions are pruned: the newest KeepLast stay;
// of the older ones the newest of each hour for KeepHourlyDays days and the newest
// of each day for KeepDays days; nothing older. Then the whole folder is held to a
// size budget (SetSizeBudget): while it holds more, the oldest versions go first,
// down to nine tenths of the budget, so that a full folder is not scanned at every
// save; the newest version of each file always stays. Plain C++, no Qt.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct TEarlierVersion
{
    std::string Path;
    std::string Stamp; // "YYYYMMDD-HHMMSS" from the name: when the version was replaced
    int Counter = 1; // 2, 3 ... for a later version replaced in the same second
    std::time_t ReplacedAt = 0; // Stamp as a time
    std::time_t SavedAt = 0; // the file's modification time: when the version was saved
    std::uint64_t Size = 0;
};

namespace EarlierVersions {

constexpr int KeepLast = 10;
constexpr int KeepHourlyDays = 2;
constexpr int KeepDays = 30;
// The budget of the whole backup folder unless the settings say otherwise.
constexpr int DefaultSizeBudgetMB = 20;

// "<folder of dataFile>/backup/<this machine>".
std::string FolderOf(const std::string& dataFile);

// The size budget of every backup folder, in bytes; 0 leaves the size unbounded.
// For the whole process (the program has one data folder).
void SetSizeBudget(std::uint64_t bytes);
std::uint64_t SizeBudget();

// The version of a private data file (0600) that is still the file its bytes were
// read from (same size and savedAtNs), kept as a second name of it before the
// caller renames a new file over dataFile: no byte is written, so it takes no room
// on the disk. Then prunes. Returns the version's path, or empty when dataFile
// cannot be kept this way (KeepCopy then, after the save). Throws RivukaError when
// the backup folder cannot be made.
std::string KeepLinked(const std::string& dataFile, std::uint64_t size, std::int64_t savedAtNs, std::time_t now);

// Keeps bytes as a new file: the version of dataFile saved at savedAtNs (0: now)
// and replaced at now; then prunes. Returns the new file's path. Throws RivukaError
// CannotCreate with the reason (a full disk) when it cannot be written whole; nothing is left behind then.
std::string KeepCopy(const std::string& dataFile, std::string_view bytes, std::int64_t savedAtNs, std::time_t now);

// KeepLinked, else KeepCopy.
std::string Keep(const std::string& dataFile, std::string_view bytes, std::int64_t savedAtNs, std::time_t now);

// dataFile's versions of this machine, newest first, with those that older versions
// of the program kept in backup/ itself. A missing backup folder gives none.
std::vector<TEarlierVersion> List(const std::string& dataFile);

// The conflict copies of dataFile beside it (Rivuka's and a sync engine's:
// "TabData_00.sync-conflict-*.ini"), newest first by their modification time.
std::vector<TEarlierVersion> ConflictCopies(const std::string& dataFile);

// Removes the versions that the rules above let go; failures to remove are ignored.
void Prune(const std::string& dataFile, std::time_t now);

// Removes the temporary files (*.tmp) that a version being written left in the
// backup folder of dataFolder when the run ended during it. Only for the folder's
// owner. How many were removed.
int RemoveStaleTemporaryFiles(const std::string& dataFolder);

// "YYYYMMDD-HHMMSS" in local time.
std::string StampOf(std::time_t time);

} // namespace EarlierVersions
