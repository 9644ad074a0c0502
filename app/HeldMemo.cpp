#include "HeldMemo.h"

#include "CommaText.h"
#include "IniStore.h"
#include "TabMemo.h"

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
    const std::vector<std::string> caption = DecodeCommaText(ini.ReadTextView(Section, "Caption", {}));
    if (!caption.empty())
        held.Caption = caption.front();
    return held;
}

void THeldMemo::Write(const std::string& path) const
{
    TIniStore ini(path);
    if (Memo.empty() && ini.ReadTextView(Section, "Memo", {}).empty())
        return;
    ini.WriteText(Section, "Memo", EncodeTextAsCommaText(Memo));
    ini.WriteInteger(Section, "TopPos", Memo.empty() ? 0 : TopPos);
    ini.WriteText(Section, "Caption", Memo.empty() ? std::string() : EncodeCommaText({Caption}));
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
