/*
 * Copies the modified pages and the held memo into a newly made folder and checks each copy by
 * reading it back. WriteRescue walks the paths from RescueFolderChoices; for each one
 * MakeNewFolder makes the folder and WriteInto fills it. A RivukaError or a folder that cannot be
 * made moves the search on to the next path, and the first complete copy ends it.
 */
#include "RescueFolder.h"

#include "ButtonsMemo.h"
#include "CommaText.h"
#include "HeldMemo.h"
#include "IniStore.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "TabMemo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Local time without spaces or colons: 5 March 2024, 09:07:02 gives 20240305-090702. Two rescues
// in one second get the same name, which MakeNewFolder resolves with a number.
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
    // With only /home/a present, /home/a/.local/state/Rivuka is cut three times and /home/a
    // answers, the file system a new folder there would land on. A relative path with no existing
    // part runs empty and falls back to the root.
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
    // Starts behind the slash that follows base. For base /s and path /s/Rivuka/rescue it makes
    // /s/Rivuka, then, when no slash is left, the whole path. When path equals base, base is asked
    // for twice, so MakePrivateFolder has to accept a folder that exists.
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
    // A page that holds only its title has nothing unsaved.
    for (int i = 0; i < pages.Count(); ++i) {
        if (pages.Pages.AsItIs(i).Modified)
            return true;
    }
    return false;
}

TRescuePlaces TRescuePlaces::FromEnvironment()
{
    auto variable = [](const char* name) {
        // getenv gives null for an unset name, and a std::string must not be built from null.
        // Unset and empty therefore read alike.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    TRescuePlaces places;
    places.Home = variable("HOME");
    places.StateHome = variable("XDG_STATE_HOME");
    places.RuntimeDir = variable("XDG_RUNTIME_DIR");
    const std::string temporary = variable("TMPDIR");
    if (!temporary.empty())
        places.TemporaryDirs = {temporary};
    else
        places.TemporaryDirs = {"/var/tmp", "/tmp"};
    return places;
}

std::vector<TRescueChoice> RescueFolderChoices(
    const std::string& dataFolder, const TRescuePlaces& places, std::time_t now)
{
    const std::string name = DateTimeName(now);
    auto absolute = [](const std::string& path) { return !path.empty() && path[0] == '/'; };
    std::vector<TRescueChoice> lasting;
    // Only an absolute XDG_STATE_HOME counts; a relative one is to be ignored.
    std::string state = absolute(places.StateHome) ? places.StateHome : std::string();
    if (state.empty() && absolute(places.Home))
        state = places.Home + "/.local/state";
    if (!state.empty())
        lasting.push_back({state + "/Rivuka/rescue/" + name, true});
    if (absolute(places.Home))
        lasting.push_back({places.Home + "/Rivuka-rescue-" + name, true});
    // Another file system first; the order stays otherwise.
    const dev_t dataDevice = DeviceOf(dataFolder);
    // The order changes only when the places differ: with the state folder on the data folder's
    // device and the home on another, the home path moves to the front. The temporary places are
    // added afterwards and so stay behind both.
    std::stable_partition(lasting.begin(), lasting.end(),
        [dataDevice](const TRescueChoice& choice) { return DeviceOf(choice.Folder) != dataDevice; });
    std::vector<TRescueChoice> choices = lasting;
    std::vector<std::string> temporary;
    if (absolute(places.RuntimeDir))
        temporary.push_back(places.RuntimeDir);
    for (const std::string& folder : places.TemporaryDirs) {
        if (absolute(folder))
            temporary.push_back(folder);
    }
    for (std::string folder : temporary) {
        // Trims a place such as /tmp/ to /tmp before the name is added, but leaves a lone slash
        // whole.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        choices.push_back({folder + "/Rivuka-rescue-" + name, false});
    }
    return choices;
}

namespace {

// The files of a rescue, written and read back into a folder made for it; the
// first failure throws, with what was written there removed again.
void WriteInto(const std::string& folder, const TTabMemo& pages, const THeldMemo& held)
{
    std::vector<std::string> written;
    try {
        for (int i = 0; i < pages.Count(); ++i) {
            const TButtonsMemo& page = pages.Pages.AsItIs(i);
            if (!page.Modified)
                continue;
            const std::string path = folder + "/" + TButtonsMemo::FileName(page.PageNumber);
            const std::string text = page.FileText();
            // Listed before the write, so that a file left half written by a failure is removed
            // too.
            written.push_back(path);
            WriteWholeFile(path, text);
            if (ReadWholeFile(path) != text)
                throw RivukaError(TErrorCode::NotWrittenCorrectly, path);
        }
        if (!held.Memo.empty()) {
            const std::string path = folder + "/Rivuka.ini";
            written.push_back(path);
            held.Write(path);
            // The ini file holds the memo as comma text, so the comparison is made in that encoded
            // form.
            if (TIniStore(path).ReadText("TempMemo", "Memo", {}) != EncodeTextAsCommaText(held.Memo))
                throw RivukaError(TErrorCode::NotWrittenCorrectly, path);
        }
    } catch (const RivukaError&) {
        // Only the files listed here are deleted, and rmdir removes nothing but an empty folder,
        // so anything else in it stays.
        for (const std::string& path : written)
            ::unlink(path.c_str());
        ::rmdir(folder.c_str());
        throw;
    }
}

// Makes a new private folder at choice (choice-2, choice-3 ... when that name is
// taken) with the folders above it; the folder made, or empty.
std::string MakeNewFolder(const std::string& choice)
{
    // The last "/Rivuka" splits the place from what is added to it: /s/Rivuka/rescue/T gives base
    // /s and parent /s/Rivuka/rescue, while /h/Rivuka-rescue-T gives /h for both.
    const std::size_t mark = choice.rfind("/Rivuka");
    const std::string base = choice.substr(0, mark == std::string::npos ? 0 : mark);
    const std::string parent = choice.substr(0, choice.rfind('/'));
    if (base.empty() || !MakePrivateFolders(base, parent))
        return {};
    // A folder that stood there already may be somebody else's: only a new one will do.
    std::string folder = choice;
    // Tries choice itself, then choice-2 up to choice-98.
    for (int n = 2; n < 100; ++n) {
        // mkdir fails on a name that exists, so success proves the folder is new. The umask can
        // take bits from the mode given to mkdir; chmod then sets exactly 0700.
        if (::mkdir(folder.c_str(), 0700) == 0) {
            ::chmod(folder.c_str(), 0700);
            return folder;
        }
        // Only a taken name is worth another number; other errors give this place up.
        if (errno != EEXIST)
            return {};
        folder = choice + "-" + std::to_string(n);
    }
    return {};
}

} // namespace

TRescueChoice WriteRescue(const TTabMemo& pages, const THeldMemo& held, const std::string& dataFolder,
    const TRescuePlaces& places, std::time_t now)
{
    // This first value is what gets thrown when the list of choices is empty, as when no place is
    // absolute.
    RivukaError lastError(TErrorCode::NoRescueFolder);
    for (TRescueChoice choice : RescueFolderChoices(dataFolder, places, now)) {
        const std::string folder = MakeNewFolder(choice.Folder);
        if (folder.empty()) {
            lastError = RivukaError(TErrorCode::CannotCreateFolder, choice.Folder);
            continue;
        }
        try {
            WriteInto(folder, pages, held);
            // The folder made may carry a number, so the caller gets the real name; Lasting stays
            // as the choice had it.
            choice.Folder = folder;
            return choice;
        } catch (const RivukaError& error) {
            lastError = error;
        }
    }
    throw lastError;
}
