// The keys of sealed memos of one run: the key file, the keys opened, the keyring.
#include "SealKeys.h"

#include "DataFileNames.h"
#include "RivukaError.h"

#include <QCoreApplication>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sync engines' conflict copies of the key file: "RivukaKeys.sync-conflict-<...>.txt".
std::vector<fs::path> KeyFileConflictCopies(const std::string& folder)
{
    // The name is split at its last dot, so it must contain one: without it the second substr
    // throws. RivukaKeys.txt would give the start "RivukaKeys.sync-conflict-" and the end ".txt".
    const std::string name = SealKeyFileName;
    const std::string stem = name.substr(0, name.rfind('.')) + ".sync-conflict-";
    const std::string extension = name.substr(name.rfind('.'));
    std::vector<fs::path> copies;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(stem) && file.ends_with(extension) && entry.is_regular_file(error))
            copies.push_back(entry.path());
    }
    return copies;
}

} // namespace

// Members are initialised in the order the class declares them, so FKeyFile must stay declared
// before FFolder: it reads dataFolder, which FFolder then moves from.
TSealKeys::TSealKeys(std::string dataFolder, const TSealKeyring* keyring, TArgonLimits limits)
    : FKeyFile((fs::path(dataFolder) / SealKeyFileName).string())
    , FFolder(std::move(dataFolder))
    , FKeyring(keyring)
    , FLimits(limits)
{
}

// Entries of the main file win over those of the copies. The united keys are returned even when
// writing them back failed, so the caller can work with them in this run.
TSealKeyFile TSealKeys::Reload()
{
    auto file = TSealKeyFile::Load(FKeyFile);
    const auto copies = KeyFileConflictCopies(FFolder);
    if (copies.empty())
        return file;
    for (const auto& copy : copies)
        file.Unite(TSealKeyFile::Load(copy.string()));
    // The united file holds every key of the copies: only then do they go. A failed
    // write keeps them for the next time.
    try {
        file.Save(FKeyFile);
        for (const auto& copy : copies) {
            std::error_code ignored;
            fs::remove(copy, ignored);
        }
    }
    catch (const RivukaError&) {
    }
    return file;
}

// Not a plain query: Reload may rewrite the key file and remove conflict copies.
bool TSealKeys::HasKeys()
{
    return !Reload().Keys().empty();
}

// Adds to the opened keys and chooses the sealing key anew. If the file lists A, B and only B is
// open, B seals; once A is opened too, A takes over. With no key of the file open the id stays
// empty and CanSeal is false.
void TSealKeys::Take(const TDataKeys& keys, const TSealKeyFile& file)
{
    for (const auto& [id, key] : keys)
        FOpened[id] = key;
    // The key in use is the first of the file that is open: every machine that has
    // the same file seals with the same key.
    FSealKeyId.clear();
    for (const auto& entry : file.Keys())
        if (FOpened.count(entry.Id)) {
            FSealKeyId = entry.Id;
            break;
        }
}

void TSealKeys::NoteKeyring(const TKeyringAnswer& answer)
{
    if (answer.Status != TKeyringStatus::NoKeyring)
        return;
    FKeyringNotice = QCoreApplication::translate("TSealKeys",
        "デスクトップのキーリングが応答しないため、合言葉はこの実行のあいだだけ覚えておきます"
        "（次の起動でもう一度たずねます）。");
    if (!answer.Reason.isEmpty())
        FKeyringNotice += QStringLiteral("\n") + answer.Reason;
}

// Keys already open are skipped. A single missing key turns the answer into NotFound, yet the
// others are still fetched and taken. A file without keys gives Done, so HasKeys has to tell that
// case apart.
TKeyringAnswer TSealKeys::OpenFromKeyring()
{
    if (!FKeyring)
        return {TKeyringStatus::NotFound, {}};
    const auto file = Reload();
    TKeyringAnswer overall{TKeyringStatus::Done, {}};
    TDataKeys fetched;
    for (const auto& entry : file.Keys()) {
        if (FOpened.count(entry.Id))
            continue;
        TDataKey key;
        const auto answer = FKeyring->Fetch(entry.Id, key);
        // Asking on would make the user wait for the same silence at each key. Keys fetched before
        // this point are still taken below.
        if (answer.Status == TKeyringStatus::NoKeyring) {
            NoteKeyring(answer);
            overall = answer;
            break;
        }
        if (answer.Status == TKeyringStatus::Done)
            fetched[entry.Id] = key;
        else
            overall.Status = TKeyringStatus::NotFound;
    }
    Take(fetched, file);
    return overall;
}

TUnlockStatus TSealKeys::Unlock(const std::string& passphrase)
{
    const auto file = Reload();
    const auto result = file.Unlock(passphrase);
    if (result.Status != TUnlockStatus::Unlocked)
        return result.Status;
    if (FKeyring)
        for (const auto& [id, key] : result.Keys) {
            // Only newly opened keys are offered to the keyring. This works because Take runs
            // after the loop; before it, every key would already count as open.
            if (FOpened.count(id))
                continue;
            const auto answer = FKeyring->Keep(id, key);
            NoteKeyring(answer);
            if (answer.Status == TKeyringStatus::NoKeyring)
                break;
        }
    Take(result.Keys, file);
    return TUnlockStatus::Unlocked;
}

// The file is saved before the key reaches the keyring or FOpened. If Save throws, no memo can be
// sealed with a key that is missing from the file.
void TSealKeys::CreateFirstKey(const std::string& passphrase)
{
    auto file = Reload();
    TDataKeys keys;
    const std::string id = file.AddDataKey(passphrase, FLimits, keys);
    file.Save(FKeyFile);
    if (FKeyring)
        NoteKeyring(FKeyring->Keep(id, keys.at(id)));
    Take(keys, file);
}

// FOpened needs no update, since only the wrapping changes. Reload first brings in keys from
// conflict copies, so they are rewrapped as well.
TUnlockStatus TSealKeys::ChangePassphrase(const std::string& oldPassphrase, const std::string& newPassphrase)
{
    auto file = Reload();
    const auto status = file.ChangePassphrase(oldPassphrase, newPassphrase, FLimits);
    if (status == TUnlockStatus::Unlocked)
        file.Save(FKeyFile);
    return status;
}

// The new keyring is set before any call to it, and stays set even if one goes unanswered. With
// null both before and now, nothing is touched and the answer is Done.
TKeyringAnswer TSealKeys::UseKeyring(const TSealKeyring* keyring)
{
    TKeyringAnswer overall{TKeyringStatus::Done, {}};
    const TSealKeyring* before = FKeyring;
    FKeyring = keyring;
    FKeyringNotice.clear();
    if (keyring) {
        for (const auto& [id, key] : FOpened) {
            overall = keyring->Keep(id, key);
            NoteKeyring(overall);
            if (overall.Status == TKeyringStatus::NoKeyring)
                break;
        }
    }
    else if (before) {
        // The ids come from the file, not from FOpened, so entries of keys not opened in this run
        // are removed too. A key the keyring does not have is no reason to stop.
        const auto file = Reload();
        for (const auto& entry : file.Keys()) {
            const auto answer = before->Forget(entry.Id);
            if (answer.Status == TKeyringStatus::NoKeyring)
                return answer;
        }
    }
    return overall;
}

std::string TSealKeys::Seal(std::string_view body) const
{
    // Take sets this id only to a key in FOpened, and nothing removes keys from there, so the
    // lookup below succeeds once the id is not empty.
    if (FSealKeyId.empty())
        throw RivukaError(QCoreApplication::translate("TSealKeys", "秘密のメモを封じる鍵が開いていません").toStdString());
    return SealMemoBody(body, FSealKeyId, FOpened.at(FSealKeyId));
}
