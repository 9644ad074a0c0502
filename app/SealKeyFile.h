#pragma once
// The key file of sealed memos in the data folder: every data key by id, each wrapped
// (XChaCha20-Poly1305) by a key derived from the user's passphrase with Argon2id. One
// line a key: "<id> <salt> <opslimit> <memlimit> <wrapped key>", salt and wrapped key
// in base64. Another machine that syncs the folder opens the keys with the same
// passphrase; the union of two files keeps every key of both. Plain C++; no Qt.
#include "SealedMemo.h"

#include <cstddef>
#include <string>
#include <vector>

// How hard Argon2id works for one unlock.
struct TArgonLimits
{
    unsigned long long OpsLimit = 0;
    size_t MemLimit = 0;
};

// The limits of the program: an unlock takes about 0.3-0.5 s on a two-core machine.
TArgonLimits ProductArgonLimits();

struct TWrappedKey
{
    std::string Id;
    std::string Salt;    // raw bytes
    TArgonLimits Limits;
    std::string Wrapped; // raw bytes: nonce, then the wrapped key with its tag
};

enum class TUnlockStatus
{
    Unlocked,
    WrongPassphrase, // no key opened with this passphrase; nothing changed
    NoKeys,          // the file holds no key yet
};

struct TUnlockResult
{
    TUnlockStatus Status = TUnlockStatus::NoKeys;
    TDataKeys Keys; // the keys this passphrase opened
};

class TSealKeyFile
{
public:
    // Reads the text of a key file. Lines that are not a key are kept as they are.
    static TSealKeyFile FromText(const std::string& text);
    std::string Text() const;

    // The file at path; an empty key file when there is none.
    static TSealKeyFile Load(const std::string& path);
    // Writes the union of this file and the one now at path (another machine's keys
    // may have arrived since it was read) through the safe writer, mode 0600.
    void Save(const std::string& path) const;

    const std::vector<TWrappedKey>& Keys() const { return FKeys; }

    // Opens every key that the passphrase unwraps.
    TUnlockResult Unlock(const std::string& passphrase) const;

    // A new random data key wrapped with passphrase; its id, the key in keys.
    std::string AddDataKey(const std::string& passphrase, const TArgonLimits& limits, TDataKeys& keys);

    // Rewraps every data key with newPassphrase under a fresh salt; the data keys and
    // so every sealed memo stay as they are. WrongPassphrase, with nothing changed,
    // unless the old passphrase opens every key.
    TUnlockStatus ChangePassphrase(const std::string& oldPassphrase,
        const std::string& newPassphrase, const TArgonLimits& limits);

    // The keys of other added by id; for an id in both, this file's entry stays.
    void Unite(const TSealKeyFile& other);

private:
    std::vector<TWrappedKey> FKeys;
    std::vector<std::string> FOtherLines;
};
