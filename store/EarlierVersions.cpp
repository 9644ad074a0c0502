#include "EarlierVersions.h"

#include "MachineState.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TSplitName
{
    std::string Folder; // without the trailing "/"
    std::string Stem; // "TabData_00"
    std::string Ext; // ".ini", or empty
};

TSplitName Split(const std::string& path)
{
    TSplitName split;
    const std::size_t slash = path.rfind('/');
    split.Folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    split.Stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    split.Ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    return split;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ParseStamp(std::string_view stamp, std::time_t& time)
{
    if (stamp.size() != 15 || stamp[8] != '-' || !AllDigits(stamp.substr(0, 8)) || !AllDigits(stamp.substr(9))) {
        return false;
    }
    auto number = [&](std::size_t at, std::size_t count) { return std::stoi(std::string(stamp.substr(at, count))); };
    std::tm local = {};
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(4, 2) - 1;
    local.tm_mday = number(6, 2);
    local.tm_hour = number(9, 2);
    local.tm_min = number(11, 2);
    local.tm_sec = number(13, 2);
    local.tm_isdst = -1;
    time = std::mktime(&local);
    return time != static_cast<std::time_t>(-1);
}

// A version's name: stem + "." + stamp [+ "-" counter] + ext.
bool ParseVersionName(const TSplitName& of, const std::string& name, TEarlierVersion& version)
{
    const std::string head = of.Stem + ".";
    if (name.size() < head.size() + 15 + of.Ext.size() || name.compare(0, head.size(), head) != 0
        || name.compare(name.size() - of.Ext.size(), of.Ext.size(), of.Ext) != 0) {
        return false;
    }
    const std::string middle = name.substr(head.size(), name.size() - head.size() - of.Ext.size());
    version.Stamp = middle.substr(0, 15);
    version.Counter = 1;
    if (middle.size() > 15) {
        if (middle[15] != '-' || !AllDigits(middle.substr(16)) || middle.size() > 20) {
            return false;
        }
        version.Counter = std::stoi(middle.substr(16));
    }
    return ParseStamp(version.Stamp, version.ReplacedAt);
}

[[noreturn]] void ThrowCannotCreate(const std::string& path)
{
    throw RivukaError(TErrorCode::CannotCreate, path);
}

[[noreturn]] void ThrowCannotWrite(const std::string& path, int error)
{
    throw RivukaError(TErrorCode::CannotCreate, path, error);
}

// Writes a new private file at path (which must not exist) through a temporary name,
// so that a crash never leaves half a version under a version's name.
void WriteNewPrivateFile(const std::string& path, std::string_view bytes, std::int64_t modifiedNs)
{
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        ThrowCannotWrite(path, errno);
    }
    ::fchmod(fd, 0600); // whatever the umask says
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (written && modifiedNs > 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, {modifiedNs / 1000000000, modifiedNs % 1000000000}};
        ::futimens(fd, times);
    }
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // link() refuses to replace, so a version of the same name written meanwhile survives.
    if (written && ::link(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    ::unlink(temporary.c_str());
    if (!written) {
        ThrowCannotWrite(path, error);
    }
}

std::int64_t ModifiedNsOf(const struct stat& st)
{
    return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::int64_t FolderTimeNs(const std::string& folder)
{
    struct stat st = {};
    return ::stat(folder.c_str(), &st) == 0 ? ModifiedNsOf(st) : -1;
}

void MakeFolder(const std::string& folder)
{
    // backup/ itself first, then this machine's folder in it.
    const std::string parent = folder.substr(0, folder.rfind('/'));
    if (parent.size() > 7 && parent.compare(parent.size() - 7, 7, "/backup") == 0) {
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) {
            ThrowCannotCreate(parent);
        }
        struct stat st = {};
        if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            ThrowCannotCreate(parent);
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        ThrowCannotCreate(folder);
    }
    struct stat st = {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        ThrowCannotCreate(folder);
    }
}

bool Newer(const TEarlierVersion& a, const TEarlierVersion& b)
{
    return a.Stamp != b.Stamp ? a.Stamp > b.Stamp : a.Counter > b.Counter;
}

// The name of the next version: never ordered before one already there, even when
// the versions of this second were pruned or the clock was set back.
std::string NextName(const TSplitName& split, const std::vector<TEarlierVersion>& versions, std::time_t now)
{
    std::string stamp = EarlierVersions::StampOf(now);
    int counter = 1;
    if (!versions.empty() && versions.front().Stamp >= stamp) {
        stamp = versions.front().Stamp;
        counter = versions.front().Counter + 1;
    }
    if (counter > 9999) {
        ThrowCannotCreate(split.Folder + "/backup/" + split.Stem + "." + stamp + "-" + std::to_string(counter) + split.Ext);
    }
    return split.Stem + "." + stamp + (counter > 1 ? "-" + std::to_string(counter) : "") + split.Ext;
}

// Which of the versions (newest first) the rules let go.
std::vector<const TEarlierVersion*> Unkept(const std::vector<TEarlierVersion>& versions, std::time_t now)
{
    constexpr std::time_t Day = 24 * 60 * 60;
    std::vector<const TEarlierVersion*> unkept;
    std::set<std::string> hoursKept;
    std::set<std::string> daysKept;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const TEarlierVersion& version = versions[i];
        const std::time_t age = now - version.ReplacedAt;
        bool keep = i < static_cast<std::size_t>(EarlierVersions::KeepLast);
        if (!keep && age <= EarlierVersions::KeepHourlyDays * Day) {
            keep = hoursKept.insert(version.Stamp.substr(0, 11)).second; // "YYYYMMDD-HH"
        } else if (!keep && age <= EarlierVersions::KeepDays * Day) {
            keep = daysKept.insert(version.Stamp.substr(0, 8)).second; // "YYYYMMDD"
        }
        if (keep) {
            daysKept.insert(version.Stamp.substr(0, 8));
        } else {
            unkept.push_back(&version);
        }
    }
    return unkept;
}

// Removes what the rules let go; the bytes freed.
std::uint64_t PruneVersions(const std::vector<TEarlierVersion>& versions, std::time_t now)
{
    std::uint64_t freed = 0;
    for (const TEarlierVersion* version : Unkept(versions, now)) {
        if (::unlink(version->Path.c_str()) == 0) {
            freed += version->Size;
        }
    }
    return freed;
}

// A file of the backup folder as the budget sees it.
struct TFolderFile
{
    std::string Name;
    std::string Owner; // stem and extension of the data file; empty: not a version
    std::string Stamp;
    int Counter = 1;
    std::uint64_t Size = 0;
};

// Whether name is "<stem>.<stamp>[-N]<ext>" of some data file.
bool ParseAnyVersionName(const std::string& name, TFolderFile& file)
{
    for (const bool withExt : {true, false}) {
        const std::size_t extAt = withExt ? name.rfind('.') : name.size();
        if (extAt == std::string::npos || extAt == 0) {
            continue;
        }
        const std::size_t dot = name.rfind('.', extAt - 1);
        if (dot == std::string::npos || dot == 0) {
            continue;
        }
        TSplitName split;
        split.Stem = name.substr(0, dot);
        split.Ext = name.substr(extAt);
        TEarlierVersion version;
        if (ParseVersionName(split, name, version)) {
            file.Owner = split.Stem + split.Ext;
            file.Stamp = version.Stamp;
            file.Counter = version.Counter;
            return true;
        }
    }
    return false;
}

// Every regular file of the folder with its size.
std::vector<TFolderFile> FolderFiles(const std::string& folder)
{
    std::vector<TFolderFile> files;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return files;
    }
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st = {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        TFolderFile file;
        file.Name = entry->d_name;
        file.Size = static_cast<std::uint64_t>(st.st_size);
        ParseAnyVersionName(file.Name, file);
        files.push_back(std::move(file));
    }
    ::closedir(dir);
    return files;
}

std::uint64_t TotalSize(const std::vector<TFolderFile>& files)
{
    std::uint64_t total = 0;
    for (const TFolderFile& file : files) {
        total += file.Size;
    }
    return total;
}

// Removes the oldest versions until the folder holds at most target bytes, keeping
// the newest version of each data file. The bytes the folder then holds.
std::uint64_t ThinFolder(const std::string& folder, std::uint64_t target)
{
    std::vector<TFolderFile> files = FolderFiles(folder);
    std::uint64_t total = TotalSize(files);
    std::vector<TFolderFile*> versions;
    for (TFolderFile& file : files) {
        if (!file.Owner.empty()) {
            versions.push_back(&file);
        }
    }
    std::sort(versions.begin(), versions.end(), [](const TFolderFile* a, const TFolderFile* b) {
        return a->Stamp != b->Stamp ? a->Stamp < b->Stamp : a->Counter < b->Counter;
    });
    std::set<std::string> newestKept;
    for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
        if (newestKept.insert((*it)->Owner).second) {
            (*it)->Owner.clear(); // the newest of its file: never thinned
        }
    }
    for (const TFolderFile* version : versions) {
        if (total <= target) {
            break;
        }
        if (!version->Owner.empty() && ::unlink((folder + "/" + version->Name).c_str()) == 0) {
            total -= version->Size;
        }
    }
    return total;
}

// What the program knows of the size of a backup folder, so that a save looks at the
// whole folder only when it changed behind the program's back or went over budget.
struct TFolderTally
{
    std::uint64_t Bytes = 0;
    std::int64_t FolderTimeNs = -1; // the folder's time when Bytes was right
};

std::mutex TallyLock;
std::map<std::string, TFolderTally> Tallies;
std::atomic<std::uint64_t> Budget {std::uint64_t(EarlierVersions::DefaultSizeBudgetMB) * 1024 * 1024};

// Brings a new version into the folder and holds the folder to its rules: the
// tally is read (or counted again), made adds the version and returns its path
// (empty: none made), then the file's versions are pruned and the folder thinned.
template <typename TMake>
std::string AddVersion(const std::string& dataFile, std::time_t now, TMake make)
{
    const std::string folder = EarlierVersions::FolderOf(dataFile);
    MakeFolder(folder);
    const std::lock_guard<std::mutex> hold(TallyLock);
    TFolderTally& tally = Tallies[folder];
    if (tally.FolderTimeNs < 0 || tally.FolderTimeNs != FolderTimeNs(folder)) {
        tally.Bytes = TotalSize(FolderFiles(folder));
    }
    const std::int64_t countedAt = FolderTimeNs(folder);
    tally.FolderTimeNs = -1; // until the folder is as counted again
    std::vector<TEarlierVersion> versions = EarlierVersions::List(dataFile);
    const std::string path = folder + "/" + NextName(Split(dataFile), versions, now);
    std::uint64_t size = 0;
    if (!make(path, size)) {
        tally.FolderTimeNs = countedAt;
        return {};
    }
    tally.Bytes += size;
    TEarlierVersion added;
    ParseVersionName(Split(dataFile), path.substr(folder.size() + 1), added);
    added.Path = path;
    added.Size = size;
    versions.insert(versions.begin(), added);
    tally.Bytes -= std::min(tally.Bytes, PruneVersions(versions, now));
    const std::uint64_t budget = Budget.load();
    if (budget > 0 && tally.Bytes > budget) {
        tally.Bytes = ThinFolder(folder, budget / 10 * 9);
    }
    tally.FolderTimeNs = FolderTimeNs(folder);
    return path;
}

// A private data file that still holds the version's bytes gets the version's name as
// a second name. The save that follows renames a new file over the data file's name,
// so its old inode becomes the version without a byte copied or flushed again. The
// size and the time (taken when its bytes were read) tell that it is still that file.
bool LinkIfUnchanged(const std::string& dataFile, const std::string& path, std::uint64_t size, std::int64_t savedAtNs)
{
    struct stat st = {};
    if (savedAtNs <= 0 || ::lstat(dataFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    return (st.st_mode & 07777) == 0600 && st.st_nlink == 1 && std::uint64_t(st.st_size) == size
        && ModifiedNsOf(st) == savedAtNs && ::link(dataFile.c_str(), path.c_str()) == 0;
}

} // namespace

namespace EarlierVersions {

std::string FolderOf(const std::string& dataFile)
{
    return Split(dataFile).Folder + "/backup/" + MachineState::ThisMachine();
}

std::string StampOf(std::time_t time)
{
    std::tm local = {};
    localtime_r(&time, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void SetSizeBudget(std::uint64_t bytes)
{
    Budget.store(bytes);
}

std::uint64_t SizeBudget()
{
    return Budget.load();
}

std::string KeepLinked(const std::string& dataFile, std::uint64_t size, std::int64_t savedAtNs, std::time_t now)
{
    return AddVersion(dataFile, now, [&](const std::string& path, std::uint64_t& added) {
        added = size;
        return LinkIfUnchanged(dataFile, path, size, savedAtNs);
    });
}

std::string KeepCopy(const std::string& dataFile, std::string_view bytes, std::int64_t savedAtNs, std::time_t now)
{
    return AddVersion(dataFile, now, [&](const std::string& path, std::uint64_t& added) {
        WriteNewPrivateFile(path, bytes, savedAtNs);
        added = bytes.size();
        return true;
    });
}

std::string Keep(const std::string& dataFile, std::string_view bytes, std::int64_t savedAtNs, std::time_t now)
{
    const std::string linked = KeepLinked(dataFile, bytes.size(), savedAtNs, now);
    return linked.empty() ? KeepCopy(dataFile, bytes, savedAtNs, now) : linked;
}

namespace {

void ListIn(const std::string& folder, const TSplitName& split, std::vector<TEarlierVersion>& versions)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        TEarlierVersion version;
        if (!ParseVersionName(split, entry->d_name, version)) {
            continue;
        }
        version.Path = folder + "/" + entry->d_name;
        struct stat st = {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        version.SavedAt = st.st_mtim.tv_sec;
        version.Size = static_cast<std::uint64_t>(st.st_size);
        versions.push_back(std::move(version));
    }
    ::closedir(dir);
}

} // namespace

std::vector<TEarlierVersion> List(const std::string& dataFile)
{
    std::vector<TEarlierVersion> versions;
    const TSplitName split = Split(dataFile);
    ListIn(FolderOf(dataFile), split, versions);
    // Versions that older versions of the program kept in backup/ itself, which a
    // synced folder had to leave out of the sync: this machine's too.
    ListIn(split.Folder + "/backup", split, versions);
    std::sort(versions.begin(), versions.end(), Newer);
    return versions;
}

std::vector<TEarlierVersion> ConflictCopies(const std::string& dataFile)
{
    std::vector<TEarlierVersion> copies;
    const TSplitName split = Split(dataFile);
    const std::string prefix = split.Stem + ".sync-conflict-";
    DIR* dir = ::opendir(split.Folder.c_str());
    if (dir == nullptr) {
        return copies;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < prefix.size() + split.Ext.size() || name.compare(0, prefix.size(), prefix) != 0
            || name.compare(name.size() - split.Ext.size(), split.Ext.size(), split.Ext) != 0) {
            continue;
        }
        TEarlierVersion copy;
        copy.Path = split.Folder + "/" + name;
        struct stat st = {};
        if (::stat(copy.Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        copy.SavedAt = st.st_mtim.tv_sec;
        copy.ReplacedAt = st.st_mtim.tv_sec;
        copies.push_back(std::move(copy));
    }
    ::closedir(dir);
    std::sort(copies.begin(), copies.end(),
        [](const TEarlierVersion& a, const TEarlierVersion& b) { return a.SavedAt > b.SavedAt; });
    return copies;
}

void Prune(const std::string& dataFile, std::time_t now)
{
    PruneVersions(List(dataFile), now);
}

int RemoveStaleTemporaryFiles(const std::string& dataFolder)
{
    const std::string folder = dataFolder + "/backup";
    int removed = 0;
    for (const TFolderFile& file : FolderFiles(folder)) {
        const std::string_view name = file.Name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp"
            && ::unlink((folder + "/" + file.Name).c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace EarlierVersions
