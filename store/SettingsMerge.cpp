/*
 * Merges settings key by key: what a writer changed since the last read is laid over what the file
 * holds now. WriteSettingsFile runs the writer directly on the file when no earlier read is
 * remembered or the bytes still match it. Otherwise it runs the writer on the remembered bytes,
 * and MergeSettingsInto carries the differences into the file's present content, which goes in as
 * theirs and comes out as the merged result.
 */
#include "SettingsMerge.h"

#include "CheckedFileWrite.h"
#include "IniStore.h"
#include "ShiftJisBytes.h"

#include <optional>

namespace {

std::string_view KeyOf(std::string_view line)
{
    return line.substr(0, line.find('='));
}

// Gives the raw text after the first '='. An empty value is thus told apart from a missing key,
// which gives nullopt.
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
    TIniStore merged = TIniStore::FromBytes(std::string(theirs));
    TSettingsMergeResult result;
    result.ConflictKeys = MergeSettingsInto(merged, base, ours, machineOwn);
    result.Bytes = merged.FileText();
    return result;
}

std::vector<std::string> MergeSettingsInto(
    TIniStore& merged, std::string_view base, std::string_view ours, const TMachineOwnKey& machineOwn)
{
    const TIniStore baseStore = TIniStore::FromBytes(std::string(base));
    const TIniStore ourStore = TIniStore::FromBytes(std::string(ours));
    std::vector<std::string> conflicts;
    // Each of our keys against theirs; what only theirs holds is already in merged.
    for (std::string_view section : ourStore.SectionNames()) {
        for (std::string_view line : ourStore.SectionLines(section)) {
            // Without '=' KeyOf returns the whole line, and key.size() + 1 below would start past
            // its end, where substr throws.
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
            // Base 1, ours 2, theirs 1: 2 is written. Base 1, ours 2, theirs 3: 2 is written and
            // the key reported as a conflict. A key new in ours alone is nullopt in both others,
            // which compare equal, so it is added without a conflict.
            if (machineOwn(section, key) || other == was) {
                merged.WriteText(section, key, mine);
            } else if (mine != was) {
                merged.WriteText(section, key, mine);
                conflicts.push_back(std::string(section) + "/" + std::string(key));
            }
            // else: changed there only; theirs stays.
        }
    }
    return conflicts;
}

void WriteSettingsFile(const std::string& path, const std::function<void(TIniStore&)>& write)
{
    TIniStore disk(path);
    const std::optional<TFileFingerprint> asRead = DataFileGuard::AsRead(path);
    const std::optional<DataFileGuard::TKnownVersions> known = DataFileGuard::KnownVersions(path);
    if (!asRead || !known || disk.OpenedPrint().SameBytes(*asRead)) {
        write(disk);
        disk.UpdateFile();
        return;
    }
    // Starting from the bytes last read makes each difference from the base a change by write, not
    // one that came from the disk.
    TIniStore ours = TIniStore::FromBytes(known->Read);
    write(ours);
    const std::vector<std::string> conflicts = MergeSettingsInto(disk, known->Read, ours.FileText());
    if (!conflicts.empty()) {
        DataFileGuard::NoteConflictCopy(WriteConflictCopy(path, disk.OpenedBytes()));
    }
    // The file on disk is the one merged with: the write keeps it as an earlier version.
    DataFileGuard::RememberRead(path, disk.OpenedPrint(), disk.OpenedBytes());
    disk.UpdateFile();
}
