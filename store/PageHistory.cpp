#include "PageHistory.h"

#include "ButtonsMemo.h"
#include "CheckedFileWrite.h"
#include "IniStore.h"
#include "MachineState.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "TabMemo.h"

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace PageHistory {

namespace {

std::string DataFolderOfPage(const std::string& pagePath)
{
    const std::size_t slash = pagePath.rfind('/');
    return slash == std::string::npos ? std::string(".") : pagePath.substr(0, slash);
}

// "<kept>/TabData_00.<kind>.ini" for ".../TabData_00.ini".
std::string KeptPathIn(const std::string& kept, const std::string& pagePath, const char* kind)
{
    const std::size_t slash = pagePath.rfind('/');
    std::string name = pagePath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0) {
        name.resize(name.size() - 4);
    }
    return kept + "/" + name + "." + kind + ".ini";
}

std::string KeptPath(const std::string& pagePath, const char* kind)
{
    return KeptPathIn(FolderOf(DataFolderOfPage(pagePath)), pagePath, kind);
}

std::int64_t ModifiedNsOf(const struct stat& st)
{
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Keeps what is known of pagePath: the version read, and the own write made from it
// with the page file's time after that write (or no own write).
void Keep(const std::string& pagePath, const DataFileGuard::TKnownVersions& known)
{
    // The journal's writer thread and a save may keep the same page at once.
    static std::mutex keeping;
    const std::lock_guard<std::mutex> hold(keeping);
    MachineState::MakePrivateFolders(FolderOf(DataFolderOfPage(pagePath)));
    const std::string written = KeptPath(pagePath, "written");
    if (!DataFileGuard::ReadKept(pagePath)) {
        // An own write kept with an older version read would pair the two wrongly.
        ::unlink(written.c_str());
        WriteWholeFile(KeptPath(pagePath, "read"), known.Read);
        DataFileGuard::MarkReadKept(pagePath);
    }
    if (known.OwnWrites.empty()) {
        return;
    }
    WriteWholeFile(written, known.OwnWrites.back());
    // The page file's own time: while the page still has it, the write is what is on
    // disk, and a start need not read the kept bytes to know it.
    const std::optional<TFileFingerprint> print = DataFileGuard::AsRead(pagePath);
    if (print && print->ModifiedNs != 0) {
        const struct timespec times[2] = {{0, UTIME_OMIT},
            {static_cast<time_t>(print->ModifiedNs / 1000000000), static_cast<long>(print->ModifiedNs % 1000000000)}};
        ::utimensat(AT_FDCWD, written.c_str(), times, 0);
    }
}

} // namespace

std::string FolderOf(const std::string& dataFolder)
{
    return MachineState::StateFolderOf(dataFolder) + "/Pages";
}

void KeepOwnWrite(const TButtonsMemo& page)
{
    const std::optional<DataFileGuard::TKnownVersions> known = DataFileGuard::KnownVersions(page.FilePath());
    if (known && !known->OwnWrites.empty()) {
        Keep(page.FilePath(), *known);
    }
}

void KeepBase(const std::string& pagePath)
{
    if (DataFileGuard::ReadKept(pagePath)) {
        return;
    }
    if (const std::optional<DataFileGuard::TKnownVersions> known = DataFileGuard::KnownVersions(pagePath)) {
        Keep(pagePath, *known);
    }
}

void Forget(const std::string& pagePath)
{
    ::unlink(KeptPath(pagePath, "written").c_str());
    ::unlink(KeptPath(pagePath, "read").c_str());
}

std::vector<int> MergeReplacedWrites(TTabMemo& pages)
{
    std::vector<int> merged;
    // One stat a page at a start whose pages are as Rivuka left them.
    const std::string kept = FolderOf(pages.DataFolder());
    for (int number = 0; number < pages.Count(); ++number) {
        const TButtonsMemo& asItIs = pages.Pages.AsItIs(number);
        const std::string path = asItIs.FilePath();
        const std::string writtenPath = KeptPathIn(kept, path, "written");
        struct stat st = {};
        if (::stat(writtenPath.c_str(), &st) != 0) {
            continue;
        }
        // A page not loaded yet is looked at on disk, so that it stays unloaded.
        struct stat now = {};
        if (!asItIs.IsLoaded() && ::stat(path.c_str(), &now) == 0
            && now.st_size == st.st_size && ModifiedNsOf(now) == ModifiedNsOf(st)) {
            continue; // the own write is the page on disk
        }
        TButtonsMemo& page = *pages.Pages[number];
        const std::optional<TFileFingerprint> onDisk = DataFileGuard::AsRead(path);
        if (!onDisk || page.Modified
            || (onDisk->Exists && static_cast<std::uint64_t>(st.st_size) == onDisk->Size
                && ModifiedNsOf(st) == onDisk->ModifiedNs)) {
            continue; // the own write is the page on disk
        }
        std::optional<std::string> written = ReadWholeFile(writtenPath);
        std::optional<std::string> read = ReadWholeFile(KeptPathIn(kept, path, "read"));
        const std::optional<DataFileGuard::TKnownVersions> known = DataFileGuard::KnownVersions(path);
        if (!written || !read || (known && known->Read == *written)) {
            continue;
        }
        // The page as this machine left it, merged with the version that replaced it
        // as a running Rivuka merges a save replaced under it.
        const TFileFingerprint left = TFileFingerprint::OfBytes(*written, ModifiedNsOf(st));
        page.LoadFrom(std::make_shared<const TIniStore>(TIniStore::FromBytes(*written)));
        DataFileGuard::RememberKnown(path, left, {std::move(*read), {std::move(*written)}});
        if (page.ReloadIfChangedOnDisk()) {
            merged.push_back(number);
        }
    }
    return merged;
}

bool UseKeptBase(TButtonsMemo& page)
{
    const std::string path = page.FilePath();
    struct stat st = {};
    if (::stat(KeptPath(path, "written").c_str(), &st) == 0) {
        return false; // the own write was looked at already (MergeReplacedWrites)
    }
    std::optional<std::string> read = ReadWholeFile(KeptPath(path, "read"));
    const std::optional<DataFileGuard::TKnownVersions> now = DataFileGuard::KnownVersions(path);
    if (!read || !now || now->Read == *read) {
        return false;
    }
    DataFileGuard::RememberKnown(path, TFileFingerprint::OfBytes(*read), {std::move(*read), {}});
    return true;
}

} // namespace PageHistory
