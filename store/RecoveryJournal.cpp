#include "RecoveryJournal.h"

#include "CommaText.h"
#include "IniStore.h"
#include "MachineState.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "ShiftJisBytes.h"
#include "TabMemo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* Section = "Recovery";

} // namespace

namespace RecoveryJournal {

std::string PathIn(const std::string& dataFolder)
{
    return MachineState::StateFolderOf(dataFolder) + "/" + FileName;
}

std::string OldPathIn(const std::string& dataFolder)
{
    if (dataFolder.empty()) {
        return FileName;
    }
    return dataFolder + (dataFolder.back() == '/' ? "" : "/") + FileName;
}

std::string ThisHost()
{
    return MachineState::ThisMachine();
}

void Write(const std::string& dataFolder, const TRecoveryEntry& entry)
{
    TIniStore ini = TIniStore::FromBytes({});
    ini.WriteText(Section, "Host", entry.Host);
    ini.WriteInteger(Section, "Page", entry.Page);
    ini.WriteInteger(Section, "Slot", entry.Slot);
    ini.WriteText(Section, "Memo", EncodeTextAsCommaText(entry.Memo));
    const std::string bytes = ini.FileText();

    // Not through the data-file check: this file is ours alone and never an earlier version.
    const std::string path = MachineState::MakeStateFolder(dataFolder) + "/" + FileName;
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw RivukaError(TErrorCode::CannotCreate, path);
    }
    ::fchmod(fd, 0600);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw RivukaError(TErrorCode::WriteError);
    }
}

void Remove(const std::string& dataFolder)
{
    ::unlink(PathIn(dataFolder).c_str());
}

namespace {

std::optional<TRecoveryEntry> ReadAt(const std::string& path)
{
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    const TIniStore ini = TIniStore::FromBytes(*bytes);
    TRecoveryEntry entry;
    entry.Page = ini.ReadInteger(Section, "Page", -1);
    entry.Slot = ini.ReadInteger(Section, "Slot", -1);
    entry.Host = ini.ReadText(Section, "Host", {});
    if (entry.Page < 0 || entry.Slot < 0) {
        return std::nullopt;
    }
    DecodeCommaTextAsText(ini.ReadTextView(Section, "Memo", {}), entry.Memo);
    return entry;
}

} // namespace

std::optional<TRecoveryEntry> Read(const std::string& dataFolder)
{
    return ReadAt(PathIn(dataFolder));
}

TRestored RestoreInto(TTabMemo& pages, const std::string& dataFolder, bool topTrim)
{
    // An older version's journal in the data folder goes once the owner has looked at
    // it: the state folder's journal, when there is one, is the newer.
    const std::string oldPath = OldPathIn(dataFolder);
    std::optional<TRecoveryEntry> entry = Read(dataFolder);
    const bool fromStateFolder = entry.has_value();
    if (!fromStateFolder) {
        Remove(dataFolder); // not a journal, or none
        entry = ReadAt(oldPath);
    }
    TRestored restored;
    if (entry && entry->Host != ThisHost()) {
        // Another machine's (a state folder on a shared home): not ours to restore.
        if (!fromStateFolder) {
            ::unlink(oldPath.c_str());
        }
        return restored;
    }
    if (entry && entry->Page < pages.Count() && entry->Slot < SlotCount) {
        TButtonsMemo& page = *pages.Pages[entry->Page];
        const std::string memo = topTrim ? WithoutLeadingBlankLines(entry->Memo) : entry->Memo;
        if (NormalizeLineBreaks(page.Memos[entry->Slot]) != NormalizeLineBreaks(memo)) {
            page.SetMemo(entry->Slot, memo);
            page.Save(); // keeps the stored version as an earlier version
            restored = {true, entry->Page, entry->Slot};
        }
    }
    Remove(dataFolder);
    ::unlink(oldPath.c_str());
    return restored;
}

} // namespace RecoveryJournal
