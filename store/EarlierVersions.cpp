#include "EarlierVersions.h"

#include "MachineState.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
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
    throw RivukaError("ファイル " + path + " を作成できません");
}

// Writes a new private file at path (which must not exist) through a temporary name,
// so that a crash never leaves half a version under a version's name.
void WriteNewPrivateFile(const std::string& path, std::string_view bytes, std::int64_t modifiedNs)
{
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        ThrowCannotCreate(path);
    }
    ::fchmod(fd, 0600); // whatever the umask says
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (written && modifiedNs > 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, {modifiedNs / 1000000000, modifiedNs % 1000000000}};
        ::futimens(fd, times);
    }
    written = ::close(fd) == 0 && written;
    // link() refuses to replace, so a version of the same name written meanwhile survives.
    if (!written || ::link(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        ThrowCannotCreate(path);
    }
    ::unlink(temporary.c_str());
}

// A private data file that still holds the version's bytes gets the version's name as
// a second name. The save that follows renames a new file over the data file's name,
// so its old inode becomes the version without a byte copied or flushed again. The
// size and the time (taken when its bytes were read) tell that it is still that file.
bool KeepByLink(const std::string& dataFile, const std::string& path, std::size_t size, std::int64_t savedAtNs)
{
    struct stat st = {};
    if (savedAtNs <= 0 || ::lstat(dataFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    const std::int64_t modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return (st.st_mode & 07777) == 0600 && st.st_nlink == 1 && std::uint64_t(st.st_size) == size
        && modifiedNs == savedAtNs && ::link(dataFile.c_str(), path.c_str()) == 0;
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

std::string Keep(const std::string& dataFile, std::string_view bytes, std::int64_t savedAtNs, std::time_t now)
{
    const TSplitName split = Split(dataFile);
    const std::string folder = FolderOf(dataFile);
    const std::string backup = folder.substr(0, folder.rfind('/'));
    for (const std::string& made : {backup, folder}) {
        struct stat st = {};
        if ((::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) || ::stat(made.c_str(), &st) != 0
            || !S_ISDIR(st.st_mode)) {
            ThrowCannotCreate(made);
        }
    }
    const std::string stamp = StampOf(now);
    std::string path;
    for (int counter = 1;; ++counter) {
        path = folder + "/" + split.Stem + "." + stamp + (counter > 1 ? "-" + std::to_string(counter) : "") + split.Ext;
        if (::access(path.c_str(), F_OK) != 0) {
            break;
        }
        if (counter >= 999) {
            ThrowCannotCreate(path);
        }
    }
    if (!KeepByLink(dataFile, path, bytes.size(), savedAtNs)) {
        WriteNewPrivateFile(path, bytes, savedAtNs);
    }
    Prune(dataFile, now);
    return path;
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
        if (::stat(version.Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        version.SavedAt = st.st_mtim.tv_sec;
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
    std::sort(versions.begin(), versions.end(), [](const TEarlierVersion& a, const TEarlierVersion& b) {
        return a.Stamp != b.Stamp ? a.Stamp > b.Stamp : a.Counter > b.Counter;
    });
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
    const std::vector<TEarlierVersion> versions = List(dataFile);
    std::set<std::string> hoursKept;
    for (std::size_t i = 0; i < versions.size(); ++i) {
        const TEarlierVersion& version = versions[i];
        bool keep = now - version.ReplacedAt <= static_cast<std::time_t>(KeepDays) * 24 * 60 * 60;
        if (keep && i >= static_cast<std::size_t>(KeepLast)) {
            keep = hoursKept.insert(version.Stamp.substr(0, 11)).second; // "YYYYMMDD-HH"
        }
        if (!keep) {
            ::unlink(version.Path.c_str());
        }
    }
}

} // namespace EarlierVersions
