// The desktop's keyring as the keeper of the data keys of sealed memos, through
// QtKeychain (the Secret Service of GNOME Keyring and KeePassXC, and KWallet), so
// that a machine asks the passphrase once. Each key is kept under its key id, which
// names it in the data folder's key file; the key never goes anywhere else in clear.
// A keyring that does not answer is an answer of its own, with the reason, so the
// caller can ask the passphrase and say why.
#pragma once

#include "SealedMemo.h"

#include <QString>

#include <string>

enum class TKeyringStatus
{
    Done,      // kept, fetched or forgotten
    NotFound,  // the keyring answered: it keeps no such key
    NoKeyring, // no keyring answered (none running, access refused, no session bus)
};

struct TKeyringAnswer
{
    TKeyringStatus Status = TKeyringStatus::NoKeyring;
    QString Reason; // the keyring's own words when it did not answer; no key in it
};

class TSealKeyring
{
public:
    // service: the name the entries are kept under ("Rivuka"; tests give their own).
    explicit TSealKeyring(QString service = QStringLiteral("Rivuka"));

    // Each call waits for the keyring's answer in a local event loop: the keyring may
    // show its own unlock prompt first.
    TKeyringAnswer Fetch(const std::string& keyId, TDataKey& key) const;
    TKeyringAnswer Keep(const std::string& keyId, const TDataKey& key) const;
    TKeyringAnswer Forget(const std::string& keyId) const;

private:
    QString FService;
};
