#include "SettingsMerge.h"

#include "IniStore.h"
#include "ShiftJisBytes.h"

#include <optional>

namespace {

std::string_view KeyOf(std::string_view line)
{
    return line.substr(0, line.find('='));
}

std::optional<std::string> ValueIn(const TIniStore& store, std::string_view section, std::string_view key)
{
    for (std::string_view line : store.SectionLines(section)) {
        if (line.find('=') != std::string_view::npos && SameTextIgnoringCase(KeyOf(line), key)) {
            return std::string(line.substr(line.find('=') + 1));
        }
    }
    return std::nullopt;
}

} // namespace

bool IsMachineOwnSetting(std::string_view section, std::string_view key)
{
    if (SameTextIgnoringCase(section, "Form")) {
        for (const char* own : {"Left", "Top", "Hight", "Width"}) {
            if (SameTextIgnoringCase(key, own)) {
                return true;
            }
        }
    }
    return SameTextIgnoringCase(section, "Edit") && SameTextIgnoringCase(key, "TabIndex");
}

TSettingsMergeResult MergeSettings(
    std::string_view base, std::string_view ours, std::string_view theirs, const TMachineOwnKey& machineOwn)
{
    const TIniStore baseStore = TIniStore::FromBytes(std::string(base));
    const TIniStore ourStore = TIniStore::FromBytes(std::string(ours));
    TIniStore merged = TIniStore::FromBytes(std::string(theirs));
    TSettingsMergeResult result;
    // Each of our keys against theirs; what only theirs holds is already in merged.
    for (std::string_view section : ourStore.SectionNames()) {
        for (std::string_view line : ourStore.SectionLines(section)) {
            if (line.find('=') == std::string_view::npos) {
                continue;
            }
            const std::string_view key = KeyOf(line);
            const std::string mine(line.substr(key.size() + 1));
            const std::optional<std::string> other = ValueIn(merged, section, key);
            if (other == mine) {
                continue;
            }
            const std::optional<std::string> was = ValueIn(baseStore, section, key);
            if (machineOwn(section, key) || other == was) {
                merged.WriteText(section, key, mine);
            } else if (mine != was) {
                merged.WriteText(section, key, mine);
                result.ConflictKeys.push_back(std::string(section) + "/" + std::string(key));
            }
            // else: changed there only; theirs stays.
        }
    }
    result.Bytes = merged.FileText();
    return result;
}
