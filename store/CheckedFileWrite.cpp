/*
 * Writes data files without losing bytes that another program put there, and remembers per path
 * what was read and written. A save compares the bytes just found on disk with the fingerprint
 * remembered earlier, and from that picks between no write, a conflict copy or an earlier version
 * before the new bytes go in. The registry behind DataFileGuard is shared by all callers under one
 * mutex, and its functions hold that mutex only for map and list work, not for file access. A read
 * has to be remembered first for a later save, change check or merge to have something to compare
 * with.
 */
#include "CheckedFileWrite.h"

#include "EarlierVersions.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

// The other side's bytes in a new private file; an existing name is never replaced.
std::string WriteConflictCopy(const std::string& path, std::string_view bytes, std::time_t now)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string copy = ConflictCopyPath(path, now);
        // O_EXCL makes the name test and the creation one step, so two writers cannot both get the
        // same copy name.
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            ++now; // a second conflict within the same second
            continue;
        }
        if (fd < 0) {
            throw RivukaError(TErrorCode::CannotCreate, copy);
        }
        ::fchmod(fd, 0600);
        // fsync brings out write errors the system has put off, so a copy counts as kept only once
        // its bytes have reached the disk.
        const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        // close stands first in the condition so that the descriptor is released even when the
        // write failed; a partial copy is then removed.
        if (::close(fd) != 0 || !written) {
            ::unlink(copy.c_str());
            throw RivukaError(TErrorCode::WriteError);
        }
        return copy;
    }
    throw RivukaError(TErrorCode::CannotCreate, ConflictCopyPath(path, now));
}

std::string ConflictCopyPath(const std::string& path, std::time_t now)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // The dot must lie behind the first character of the name. In "/d.x/TabData" the last dot is
    // at 2 and the name starts at 5, so the stamp goes at the end; "/d/.cfg" has its dot at the
    // name's start and is treated the same way.
    if (dot == std::string::npos || dot <= nameAt) {
        dot = path.size();
    }
    return path.substr(0, dot) + ".sync-conflict-" + EarlierVersions::StampOf(now) + path.substr(dot);
}

TCheckedWriteResult WriteCheckedFile(const std::string& path, std::optional<std::string_view> onDiskBytes,
    const TFileFingerprint& onDiskPrint, const TFileFingerprint& asRead, std::string_view bytes, std::time_t now)
{
    TCheckedWriteResult result;
    // Comes before the fingerprint check: when both sides arrived at the same bytes there is no
    // conflict, even if the file changed since it was read.
    if (onDiskBytes && *onDiskBytes == bytes) {
        result.Written = onDiskPrint;
        return result;
    }
    if (!onDiskPrint.SameBytes(asRead)) {
        // Changed on both sides. A file that vanished or was emptied leaves nothing to keep.
        if (onDiskBytes && !onDiskBytes->empty()) {
            // The copy is made before the write below, so if it throws, the other side's bytes are
            // still in place at path.
            result.ConflictCopy = WriteConflictCopy(path, *onDiskBytes, now);
        }
    } else if (onDiskBytes) {
        // A second name of the file as it is takes no room, so it comes first. A copy
        // would take room the save may need: it comes after the save, from the bytes
        // in memory, and a disk too full for it costs the version, never the save.
        std::string linked;
        try {
            linked = EarlierVersions::KeepLinked(path, onDiskBytes->size(), onDiskPrint.ModifiedNs, now);
        } catch (const RivukaError& error) {
            result.BackupError = error;
        }
        try {
            WriteWholeFile(path, bytes);
        } catch (const RivukaError&) {
            if (!linked.empty()) {
                ::unlink(linked.c_str()); // the file itself is still those bytes
            }
            throw;
        }
        result.Wrote = true;
        // Tried only when linking gave no name and no error. A link that threw has already set
        // BackupError, and the copy is then skipped.
        if (linked.empty() && !result.BackupError) {
            try {
                EarlierVersions::KeepCopy(path, *onDiskBytes, onDiskPrint.ModifiedNs, now);
            } catch (const RivukaError& error) {
                result.BackupError = error;
            }
        }
    }
    // Reached without a write after a change on disk, or when there was no file and none was
    // expected.
    if (!result.Wrote) {
        WriteWholeFile(path, bytes);
        result.Wrote = true;
    }
    const std::int64_t time = TFileFingerprint::ModifiedTimeOf(path);
    result.Written = TFileFingerprint::OfBytes(bytes, time);
    return result;
}

namespace DataFileGuard {

namespace {

// Each function that adds to Versions sets Prints for the same path, and Forget clears both, so a
// path with versions also has a fingerprint. The reverse does not hold: a path remembered without
// bytes has a fingerprint only.
struct TRegistry
{
    std::mutex Lock;
    std::map<std::string, TFileFingerprint> Prints;
    // TKnownVersions, with the version read shared with its reader.
    struct TVersions
    {
        std::shared_ptr<const std::string> Read;
        std::vector<std::string> OwnWrites;
        bool ReadKept = false;
    };
    std::map<std::string, TVersions> Versions;
    TNotices Notices;
};

TRegistry& Registry()
{
    // Built at the first call, which the language makes thread-safe, so it is ready even for
    // callers that run during static initialisation.
    static TRegistry registry;
    return registry;
}

} // namespace

void RememberRead(const std::string& path, const TFileFingerprint& print)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Prints[path] = print;
}

void RememberRead(const std::string& path, const TFileFingerprint& print, std::string_view bytes)
{
    RememberRead(path, print, std::make_shared<const std::string>(bytes));
}

void RememberRead(const std::string& path, const TFileFingerprint& print, std::shared_ptr<const std::string> bytes)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Prints[path] = print;
    // A new base drops the own writes made on the old one, so after a merge they no longer count
    // as a replaced save. Null bytes become an empty string because KnownVersions dereferences
    // Read unchecked.
    registry.Versions[path] = {bytes ? std::move(bytes) : std::make_shared<const std::string>(), {}, false};
}

void Forget(const std::string& path)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Prints.erase(path);
    registry.Versions.erase(path);
}

std::optional<TKnownVersions> KnownVersions(const std::string& path)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    const auto found = registry.Versions.find(path);
    if (found == registry.Versions.end()) {
        return std::nullopt;
    }
    // Copied while the lock is held, so the caller's versions stay as they are when another thread
    // remembers a newer read.
    return TKnownVersions {*found->second.Read, found->second.OwnWrites};
}

void RememberKnown(const std::string& path, const TFileFingerprint& print, TKnownVersions known)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Prints[path] = print;
    registry.Versions[path]
        = {std::make_shared<const std::string>(std::move(known.Read)), std::move(known.OwnWrites), true};
}

bool ReadKept(const std::string& path)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    const auto found = registry.Versions.find(path);
    return found != registry.Versions.end() && found->second.ReadKept;
}

void MarkReadKept(const std::string& path)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    const auto found = registry.Versions.find(path);
    if (found != registry.Versions.end()) {
        found->second.ReadKept = true;
    }
}

void NoteMergeConflict(TMergeConflict conflict)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Notices.MergeConflicts.push_back(std::move(conflict));
}

void NoteMergedPage(TMergedPage page)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Notices.MergedPages.push_back(std::move(page));
}

void NoteConflictCopy(const std::string& path)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Notices.ConflictCopies.push_back(path);
}

void NoteBackupError(const RivukaError& error)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Notices.BackupErrors.push_back(error);
}

std::optional<TFileFingerprint> AsRead(const std::string& path)
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    const auto found = registry.Prints.find(path);
    if (found == registry.Prints.end()) {
        return std::nullopt;
    }
    return found->second;
}

TCheckedWriteResult WriteDataFile(const std::string& path, std::optional<std::string_view> onDiskBytes,
    const TFileFingerprint& onDiskPrint, std::string_view bytes)
{
    // Runs before the lock is taken, since AsRead locks the same non-recursive mutex. If the write
    // throws, the registry keeps its earlier state.
    const TCheckedWriteResult result
        = WriteCheckedFile(path, onDiskBytes, onDiskPrint, AsRead(path).value_or(onDiskPrint), bytes);
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    registry.Prints[path] = result.Written;
    if (result.Wrote) {
        const auto known = registry.Versions.find(path);
        if (known != registry.Versions.end()) {
            std::vector<std::string>& writes = known->second.OwnWrites;
            writes.emplace_back(bytes);
            // The newest write is at the back; the 17th pushes out the oldest, leaving 16.
            if (writes.size() > OwnWritesKept) {
                writes.erase(writes.begin());
            }
        }
    }
    if (!result.ConflictCopy.empty()) {
        registry.Notices.ConflictCopies.push_back(result.ConflictCopy);
    }
    if (result.BackupError) {
        registry.Notices.BackupErrors.push_back(*result.BackupError);
    }
    return result;
}

bool ChangedOnDisk(const std::string& path)
{
    const std::optional<TFileFingerprint> known = AsRead(path);
    if (!known) {
        return false;
    }
    struct stat st = {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists != known->Exists) {
        return true;
    }
    if (!exists) {
        return false;
    }
    // Seconds and nanoseconds joined into one count to match ModifiedNs: 5 s and 20 ns give
    // 5000000020.
    const std::int64_t time = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (static_cast<std::uint64_t>(st.st_size) == known->Size && time == known->ModifiedNs) {
        return false;
    }
    // A file only touched or rewritten with the same bytes ends here as unchanged. The remembered
    // time is not updated, so the next call reads the file again.
    return !TReadFile::Read(path).Print.SameBytes(*known);
}

TNotices TakeNotices()
{
    TRegistry& registry = Registry();
    const std::lock_guard<std::mutex> hold(registry.Lock);
    TNotices notices = std::move(registry.Notices);
    // A moved-from vector has no guaranteed content, so the lists are reset explicitly to keep a
    // notice from being handed out twice.
    registry.Notices = {};
    return notices;
}

} // namespace DataFileGuard
