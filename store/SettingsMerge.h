#pragma once
// The merge of the settings file (Rivuka.ini) changed both here and elsewhere, key
// by key: base is the file as Rivuka read it, ours what Rivuka is about to write,
// theirs the file on disk now. A key changed on one side only takes that side's
// value; a key of this machine alone (the window's place and size, the page shown)
// keeps ours silently; any other key changed on both sides to different values keeps
// ours and is reported, so that the caller keeps theirs as a conflict copy.
// Sections and keys that only theirs has stay. Plain C++, no Qt.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TSettingsMergeResult
{
    std::string Bytes; // the merged file
    std::vector<std::string> ConflictKeys; // "Section/Key" changed on both sides
};

using TMachineOwnKey = std::function<bool(std::string_view section, std::string_view key)>;

// The keys of Rivuka.ini that describe this machine's window: [Form] Left, Top,
// Hight, Width and [Edit] TabIndex.
bool IsMachineOwnSetting(std::string_view section, std::string_view key);

TSettingsMergeResult MergeSettings(std::string_view base, std::string_view ours, std::string_view theirs,
    const TMachineOwnKey& machineOwn = IsMachineOwnSetting);
