// The keys of sealed memos for one run on one data folder: the folder's key file
// (SealKeyFile.h), the data keys opened so far in this run, and the desktop's keyring
// that keeps them between runs on this machine (SealKeyring.h).
//
// The key file is read again before each use, so that keys another machine added
// through a synced folder are there; the sync engine's conflict copies of the key file
// are united into it (every key of both) and then removed. Qt Core for the keyring;
// no widget: the passphrase comes from the caller, which asks the user.
#pragma once

#include "SealKeyFile.h"
#include "SealKeyring.h"
#include "SealedMemo.h"

#include <QString>

#include <string>
#include <string_view>

class TSealKeys
{
public:
    // keyring: null when the keys are kept out of the keyring (the setting); the
    // passphrase is then asked once per run. Not owned; it outlives this object.
    TSealKeys(std::string dataFolder, const TSealKeyring* keyring,
        TArgonLimits limits = ProductArgonLimits());

    // The folder's key file holds a key (a memo was sealed here or on a synced machine).
    bool HasKeys();
    // A key is open: memos can be sealed and the memos of the open keys opened.
    bool CanSeal() const { return !FSealKeyId.empty(); }
    const TDataKeys& Opened() const { return FOpened; }

    // Opens every key of the file that the keyring keeps; the passphrase is not asked.
    // Done when the keyring kept every key, NotFound when a key is still closed,
    // NoKeyring with the reason when no keyring answered (KeyringNotice says it).
    TKeyringAnswer OpenFromKeyring();

    // Opens the file's keys with passphrase; the keyring then keeps them. Nothing
    // changes on WrongPassphrase.
    TUnlockStatus Unlock(const std::string& passphrase);

    // The folder's first data key, made with passphrase, written to the key file
    // (private) and kept in the keyring. Throws RivukaError when the file cannot be
    // written (nothing is sealed then).
    void CreateFirstKey(const std::string& passphrase);

    // Rewraps every data key with newPassphrase and writes the key file; the sealed
    // memos and the keyring's entries stay as they are. WrongPassphrase, with nothing
    // changed, unless oldPassphrase opens every key of the file.
    TUnlockStatus ChangePassphrase(const std::string& oldPassphrase, const std::string& newPassphrase);

    // The keyring as the setting read at the start says; nothing is kept or removed.
    void SetKeyring(const TSealKeyring* keyring) { FKeyring = keyring; }
    // The keyring from now on (the setting changed): null removes the file's keys from
    // the keyring used so far; a keyring keeps the keys open now.
    TKeyringAnswer UseKeyring(const TSealKeyring* keyring);

    // body sealed under the key in use; CanSeal() must hold.
    std::string Seal(std::string_view body) const;
    TOpenedMemo Open(std::string_view value) const { return OpenSealedValue(value, FOpened); }

    // Why the passphrase is asked in every run although the keyring is wanted (no
    // keyring answered); empty when there is nothing to say.
    const QString& KeyringNotice() const { return FKeyringNotice; }

private:
    TSealKeyFile Reload();
    void Take(const TDataKeys& keys, const TSealKeyFile& file);
    void NoteKeyring(const TKeyringAnswer& answer);

    std::string FKeyFile;
    std::string FFolder;
    const TSealKeyring* FKeyring;
    TArgonLimits FLimits;
    TDataKeys FOpened;
    std::string FSealKeyId;
    QString FKeyringNotice;
};
