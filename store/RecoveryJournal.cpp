#include "RecoveryJournal.h"

#include "CommaText.h"
#include "IniStore.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "ShiftJisBytes.h"
#include "TabMemo.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* Section = "Recovery";

} // namespace

namespace RecoveryJournal {

std::string PathIn(const std::string& dataFolder)
{
    if (dataFolder.empty()) {
        return FileName;
    }
    return dataFolder + (dataFolder.back() == '/' ? "" : "/") + FileName;
}

std::string ThisHost()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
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
    const std::string path = PathIn(dataFolder);
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw RivukaError("ファイル " + path + " を作成できません");
    }
    ::fchmod(fd, 0600);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw RivukaError("ストリームへの書き込みエラー");
    }
}

void Remove(const std::string& dataFolder)
{
    ::unlink(PathIn(dataFolder).c_str());
}

std::optional<TRecoveryEntry> Read(const std::string& dataFolder)
{
    const std::optional<std::string> bytes = ReadWholeFile(PathIn(dataFolder));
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

TRestored RestoreInto(TTabMemo& pages, const std::string& dataFolder)
{
    TRestored restored;
    const std::optional<TRecoveryEntry> entry = Read(dataFolder);
    if (!entry) {
        // Not a journal: nothing of it could be restored.
        Remove(dataFolder);
        return restored;
    }
    if (entry->Host != ThisHost()) {
        return restored;
    }
    if (entry->Page < pages.Count() && entry->Slot < SlotCount) {
        TButtonsMemo& page = *pages.Pages[entry->Page];
        if (NormalizeLineBreaks(page.Memos[entry->Slot]) != NormalizeLineBreaks(entry->Memo)) {
            page.SetMemo(entry->Slot, entry->Memo);
            page.Save(); // keeps the stored version as an earlier version
            restored = {true, entry->Page, entry->Slot};
        }
    }
    Remove(dataFolder);
    return restored;
}

} // namespace RecoveryJournal
