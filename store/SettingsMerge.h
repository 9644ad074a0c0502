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

class TIniStore;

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
// The same merge written into theirs, a store of the file on disk; returns the keys
// changed on both sides.
std::vector<std::string> MergeSettingsInto(TIniStore& theirs, std::string_view base, std::string_view ours,
    const TMachineOwnKey& machineOwn = IsMachineOwnSetting);

// Writes the settings file at path: write puts the program's values into a store of
// the file. When the file changed on disk since the program read it (DataFileGuard),
// the values are merged key by key with the file as it is now, and the file on disk
// is kept as a conflict copy when a key changed on both sides (told through
// DataFileGuard's notices); else they are written over it. Throws RivukaError when
// the file cannot be read or written.
void WriteSettingsFile(const std::string& path, const std::function<void(TIniStore&)>& write);
