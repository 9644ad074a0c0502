#pragma once
// The check before every write of a data file that Rivuka read earlier. A sync engine
// (Syncthing, Nextcloud) may have replaced the file since: Rivuka never overwrites
// bytes it has not read.
//
//  - the file on disk is what Rivuka last read or wrote: it is replaced and kept
//    as an earlier version (EarlierVersions.h): a second name of it made before the
//    save, or a copy made after it, so that the copy never takes the room the save
//    needed;
//  - the file changed on disk meanwhile: the other side's bytes are kept beside it
//    as a conflict copy named the way sync engines name theirs
//    (TabData_00.sync-conflict-20261215-083012.ini), then ours are written;
//  - the bytes to write are the ones on disk: nothing is written.
// Plain C++, no Qt.
#include "FileFingerprint.h"
#include "RivukaError.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCheckedWriteResult
{
    bool Wrote = false; // false: the file already held the bytes
    TFileFingerprint Written; // of the file as it now is
    std::string ConflictCopy; // path of the conflict copy made, or empty
    std::optional<RivukaError> BackupError; // when no earlier version could be kept
};

// "<folder>/TabData_00.sync-conflict-YYYYMMDD-HHMMSS.ini" for ".../TabData_00.ini"
// (local time); "-2", "-3" ... ahead of the extension when that name is taken.
std::string ConflictCopyPath(const std::string& path, std::time_t now);

// Keeps bytes as a new conflict copy of path (ConflictCopyPath; 0600, never replacing
// a file) and returns its path. Throws RivukaError when it cannot be written.
std::string WriteConflictCopy(const std::string& path, std::string_view bytes, std::time_t now = std::time(nullptr));

// Writes bytes to path (SafeFileWrite.h) after the check above. onDisk is the file as
// read just now (the caller reads it anyway, to keep the keys it does not know);
// asRead the fingerprint of what Rivuka read or wrote last. Throws RivukaError when
// the file or the conflict copy cannot be written; the file is then untouched. An
// earlier version that cannot be kept does not stop the save (BackupError says so).
// onDiskBytes is nullopt when there was no file.
TCheckedWriteResult WriteCheckedFile(const std::string& path, std::optional<std::string_view> onDiskBytes,
    const TFileFingerprint& onDiskPrint, const TFileFingerprint& asRead, std::string_view bytes,
    std::time_t now = std::time(nullptr));

// What the program read of each data file, by path, and what the checked writes had
// to say. The page set and the settings remember a file when they read it; every
// INI store write goes through WriteDataFile. Safe to use from several threads.
namespace DataFileGuard {

// The file on disk is the one remembered (a write found the very bytes there).
void RememberRead(const std::string& path, const TFileFingerprint& print);
// The file was read with these bytes: they are the base of a later merge.
void RememberRead(const std::string& path, const TFileFingerprint& print, std::string_view bytes);
// The same, keeping the reader's own bytes (no copy: every page is read at start).
void RememberRead(const std::string& path, const TFileFingerprint& print, std::shared_ptr<const std::string> bytes);
void Forget(const std::string& path);
// The fingerprint remembered for path, if any.
std::optional<TFileFingerprint> AsRead(const std::string& path);

// What the program knows of a file's recent history, for a merge with a version that
// another machine wrote: the version it last read that it had not written itself,
// and its own writes since, oldest first (the newest few).
struct TKnownVersions
{
    std::string Read;
    std::vector<std::string> OwnWrites;
};
constexpr std::size_t OwnWritesKept = 16;
// nullopt when path was never read with its bytes.
std::optional<TKnownVersions> KnownVersions(const std::string& path);

// WriteCheckedFile against what was remembered for path (a file never read is
// checked against onDisk, which the writer read just now); remembers the result
// and keeps its conflict copy and backup message for TakeNotices.
TCheckedWriteResult WriteDataFile(const std::string& path, std::optional<std::string_view> onDiskBytes,
    const TFileFingerprint& onDiskPrint, std::string_view bytes);

// Whether the file at path no longer holds the bytes remembered for it (a file
// never remembered has not changed). The size and time are looked at first; the
// bytes are hashed only when those differ. Throws as ReadWholeFile.
bool ChangedOnDisk(const std::string& path);

// A page merged memo by memo in which both sides changed the same memo.
struct TMergeConflict
{
    std::string Path; // the page data file
    std::string ConflictCopy; // where the other side's version was kept
    std::vector<int> Slots; // the memos changed on both sides (ours kept)
    bool Title = false; // the title too
};

// A page that took memos of another machine's version in a merge.
struct TMergedPage
{
    std::string Path;
    std::vector<int> TheirSlots;
};

struct TNotices
{
    std::vector<std::string> ConflictCopies; // paths
    std::vector<RivukaError> BackupErrors;
    std::vector<TMergeConflict> MergeConflicts;
    std::vector<TMergedPage> MergedPages;
};
void NoteMergeConflict(TMergeConflict conflict);
void NoteMergedPage(TMergedPage page);
void NoteBackupError(const RivukaError& error);
void NoteConflictCopy(const std::string& path);
// The notices gathered since the last call, which empties them.
TNotices TakeNotices();

} // namespace DataFileGuard
