#pragma once
// Earlier versions of the data files, kept in the "backup" subfolder of the data
// folder before a page data file or Rivuka.ini is replaced, so that a Clear, a wrong
// paste or a bad reorder that got saved can be taken back. Each machine keeps its
// versions in a folder of its own name (backup/<host>), so that in a folder that a
// sync engine shares no machine's pruning removes another machine's versions.
//
// A version of TabData_00.ini replaced at 2026-12-15 08:30:12 (local time) is
// backup/<host>/TabData_00.20261215-083012.ini ("-2", "-3" ... added when that name is
// taken); its modification time is the time the version itself was saved. Files are
// 0600, the folder 0700. After each new version the file's versions are pruned: the
// newest KeepLast stay, of the older ones the newest of each hour, and nothing older
// than KeepDays days. Plain C++, no Qt.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

struct TEarlierVersion
{
    std::string Path;
    std::string Stamp; // "YYYYMMDD-HHMMSS" from the name: when the version was replaced
    int Counter = 1; // 2, 3 ... for a second version replaced in the same second
    std::time_t ReplacedAt = 0; // Stamp as a time
    std::time_t SavedAt = 0; // the file's modification time: when the version was saved
};

namespace EarlierVersions {

constexpr int KeepLast = 10;
constexpr int KeepDays = 30;

// "<folder of dataFile>/backup/<this machine>".
std::string FolderOf(const std::string& dataFile);

// Keeps bytes as the version of dataFile saved at savedAtNs (0: now) and replaced at
// now, then prunes dataFile's versions. When dataFile is private (0600) and still the
// file those bytes were read from (same size and savedAtNs), the version is a second
// name of it, to be left alone by the caller's rename of a new file over dataFile. Returns the new file's path. Throws
// RivukaError "ファイル %s を作成できません" when the version cannot be written.
std::string Keep(const std::string& dataFile, std::string_view bytes, std::int64_t savedAtNs, std::time_t now);

// dataFile's versions of this machine, newest first, with those that older versions
// of the program kept in backup/ itself. A missing backup folder gives none.
std::vector<TEarlierVersion> List(const std::string& dataFile);

// The conflict copies of dataFile beside it (Rivuka's and a sync engine's:
// "TabData_00.sync-conflict-*.ini"), newest first by their modification time.
std::vector<TEarlierVersion> ConflictCopies(const std::string& dataFile);

// Removes the versions that the rule above lets go; failures to remove are ignored.
void Prune(const std::string& dataFile, std::time_t now);

// "YYYYMMDD-HHMMSS" in local time.
std::string StampOf(std::time_t time);

} // namespace EarlierVersions
