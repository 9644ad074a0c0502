/*
 * Stores one cut memo in a section of an ini file and decides which of two files holds it. The
 * file in the state folder wins as soon as it exists; the settings file is the older place, read
 * by ReadOf and emptied by TakeOver. An empty Memo means nothing is held, whatever the other
 * fields say.
 */
#include "HeldMemo.h"

#include "CommaText.h"
#include "DataFileNames.h"
#include "IniStore.h"
#include "MachineState.h"
#include "SecretMark.h"
#include "TabMemo.h"

#include <sys/stat.h>

namespace {
constexpr const char* Section = "TempMemo";
} // namespace

THeldMemo THeldMemo::Read(const std::string& path)
{
    const TIniStore ini(path);
    THeldMemo held;
    DecodeCommaTextAsText(ini.ReadTextView(Section, "Memo", {}), held.Memo);
    if (held.Memo.empty())
        return {};
    held.TopPos = ini.ReadInteger(Section, "TopPos", 0);
    // Comma text decodes to a list; Write encodes the caption as its single item.
    const std::vector<std::string> caption = DecodeCommaText(ini.ReadTextView(Section, "Caption", {}));
    if (!caption.empty())
        held.Caption = caption.front();
    held.Secret = SecretMark::Read(ini, Section);
    return held;
}

std::string THeldMemo::FileOf(const std::string& dataFolder)
{
    return MachineState::StateFolderOf(dataFolder) + "/HeldMemo.ini";
}

THeldMemo THeldMemo::ReadOf(const std::string& dataFolder)
{
    const std::string file = FileOf(dataFolder);
    struct stat st = {};
    // The test is for the file, not for a memo in it: once the state file exists, even with an
    // empty memo, the settings file is not consulted.
    if (::stat(file.c_str(), &st) == 0)
        return Read(file);
    // An empty folder gets no slash, which would make the path absolute; "/d" and "/d/" both give
    // a file directly in /d.
    return Read(dataFolder + (dataFolder.empty() || dataFolder.back() == '/' ? "" : "/") + SettingsFileName);
}

void THeldMemo::TakeOver(const std::string& dataFolder)
{
    const std::string file = FileOf(dataFolder);
    struct stat st = {};
    if (::stat(file.c_str(), &st) == 0)
        return;
    const std::string settings
        = dataFolder + (dataFolder.empty() || dataFolder.back() == '/' ? "" : "/") + SettingsFileName;
    const THeldMemo older = Read(settings);
    if (older.Memo.empty())
        return;
    // Written before the original is emptied: if this throws, the settings file still holds the
    // memo.
    older.Write(file);
    // Held here now: another machine must not take it too.
    THeldMemo().Write(settings);
}

void THeldMemo::Write(const std::string& path) const
{
    TIniStore ini(path);
    if (Memo.empty() && ini.ReadTextView(Section, "Memo", {}).empty())
        return;
    ini.WriteText(Section, "Memo", EncodeTextAsCommaText(Memo));
    // An empty Memo resets the position, caption and mark too, so none of them outlives its memo.
    ini.WriteInteger(Section, "TopPos", Memo.empty() ? 0 : TopPos);
    ini.WriteText(Section, "Caption", Memo.empty() ? std::string() : EncodeCommaText({Caption}));
    SecretMark::Write(ini, Section, !Memo.empty() && Secret);
    // The state folder is made at the first memo held.
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0)
        MachineState::MakePrivateFolders(path.substr(0, slash));
    ini.UpdateFile();
}

void SavePagesKeepingHeldMemo(TTabMemo& pages, const THeldMemo& held, const std::string& settingsPath)
{
    if (!held.Memo.empty())
        held.Write(settingsPath);
    pages.SaveAll();
    if (held.Memo.empty())
        held.Write(settingsPath);
}
