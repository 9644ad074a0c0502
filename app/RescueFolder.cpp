#include "RescueFolder.h"

#include "ButtonsMemo.h"
#include "HeldMemo.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "TabMemo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string DateTimeName(std::time_t now)
{
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The device of path, or of the nearest folder above it that exists.
dev_t DeviceOf(std::string path)
{
    struct stat st = {};
    while (!path.empty()) {
        if (::stat(path.c_str(), &st) == 0)
            return st.st_dev;
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0)
            path = slash == 0 && path.size() > 1 ? "/" : std::string();
        else
            path.resize(slash);
    }
    return ::stat("/", &st) == 0 ? st.st_dev : 0;
}

// Makes each missing folder from base down to path private (0700).
bool MakePrivateFolders(const std::string& base, const std::string& path)
{
    if (!MakePrivateFolder(base))
        return false;
    for (std::size_t at = path.find('/', base.size() + 1); ; at = path.find('/', at + 1)) {
        if (!MakePrivateFolder(path.substr(0, at)))
            return false;
        if (at == std::string::npos)
            return true;
    }
}

} // namespace

bool HasUnsavedMemos(const TTabMemo& pages, const THeldMemo& held)
{
    if (!held.Memo.empty())
        return true;
    for (const auto& page : pages.Pages) {
        if (page->Modified)
            return true;
    }
    return false;
}

std::vector<std::string> RescueFolderChoices(
    const std::string& dataFolder, const std::string& home, const std::string& stateHome, std::time_t now)
{
    const std::string name = DateTimeName(now);
    std::vector<std::string> choices;
    // Only an absolute XDG_STATE_HOME counts; a relative one is to be ignored.
    std::string state = !stateHome.empty() && stateHome[0] == '/' ? stateHome : std::string();
    if (state.empty() && !home.empty())
        state = home + "/.local/state";
    if (!state.empty())
        choices.push_back(state + "/Rivuka/rescue/" + name);
    if (!home.empty())
        choices.push_back(home + "/Rivuka-rescue-" + name);
    // Another file system first; the order stays otherwise.
    const dev_t dataDevice = DeviceOf(dataFolder);
    std::stable_partition(choices.begin(), choices.end(),
        [dataDevice](const std::string& choice) { return DeviceOf(choice) != dataDevice; });
    return choices;
}

std::string WriteRescue(const TTabMemo& pages, const THeldMemo& held, const std::string& dataFolder, std::time_t now)
{
    const char* home = std::getenv("HOME");
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string lastError = "保存していないメモを退避するフォルダがありません";
    for (std::string folder : RescueFolderChoices(dataFolder, home ? home : "", state ? state : "", now)) {
        // A second rescue within the same second gets a folder of its own.
        struct stat st = {};
        for (int n = 2; ::lstat(folder.c_str(), &st) == 0; ++n)
            folder += "-" + std::to_string(n);
        const std::size_t mark = folder.rfind("/Rivuka");
        const std::string base = folder.substr(0, mark == std::string::npos ? 0 : mark);
        if (!MakePrivateFolders(base.empty() ? folder : base, folder)) {
            lastError = "フォルダ " + folder + " を作成できません";
            continue;
        }
        try {
            for (const auto& page : pages.Pages) {
                if (page->Modified)
                    WriteWholeFile(folder + "/" + TButtonsMemo::FileName(page->PageNumber), page->FileText());
            }
            if (!held.Memo.empty())
                held.Write(folder + "/Rivuka.ini");
            return folder;
        } catch (const RivukaError& error) {
            lastError = error.what();
        }
    }
    throw RivukaError(lastError);
}
