// One run of the program's key handling on a data folder, as keyring_session.sh
// drives it: each step is what a start of Rivuka does with the keys of sealed memos.
//
//   seal_keyring_probe FOLDER seal       the first seal, keyring off: RivukaKeys.txt
//                                        and sealed.txt (a memo body sealed)
//   seal_keyring_probe FOLDER unlock     the keyring keeps nothing yet: a wrong
//                                        passphrase, then the right one (stdin)
//   seal_keyring_probe FOLDER open       the keyring opens the memo; stdin is never read
//   seal_keyring_probe FOLDER nokeyring  no keyring answers: a reason, and the
//                                        passphrase (stdin) still opens the memo
//   seal_keyring_probe FOLDER off        the setting turned off: the keyring forgets
//
// Prints what failed and exits 1; the test's own passphrase and memo are no secret.
#include "SealKeys.h"

#include <QCoreApplication>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

const std::string Body = "kaze-no-tayori 4711\r\nsecond line";

std::string ReadPassphrase()
{
    std::string line;
    std::getline(std::cin, line);
    return line;
}

std::string SealedFile(const std::string& folder)
{
    return folder + "/sealed.txt";
}

bool Fail(const std::string& what)
{
    std::cerr << "seal_keyring_probe: " << what << "\n";
    return false;
}

bool OpensTheMemo(const TSealKeys& keys, const std::string& folder)
{
    std::ifstream in(SealedFile(folder), std::ios::binary);
    const std::string value((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto opened = keys.Open(value);
    return opened.Status == TOpenStatus::Opened && opened.Body == Body ? true : Fail("the memo does not open");
}

bool Seal(const std::string& folder)
{
    TSealKeys keys(folder, nullptr);
    if (keys.HasKeys())
        return Fail("a fresh folder has keys");
    keys.CreateFirstKey(ReadPassphrase());
    std::ofstream(SealedFile(folder), std::ios::binary) << keys.Seal(Body);
    return keys.HasKeys() && OpensTheMemo(keys, folder);
}

bool UnlockOnce(const std::string& folder)
{
    const TSealKeyring keyring;
    TSealKeys keys(folder, &keyring);
    if (keys.OpenFromKeyring().Status != TKeyringStatus::NotFound)
        return Fail("the keyring answered with a key before any unlock");
    if (keys.Unlock("not the passphrase") != TUnlockStatus::WrongPassphrase)
        return Fail("a wrong passphrase unlocked");
    if (TSealKeys(folder, &keyring).OpenFromKeyring().Status != TKeyringStatus::NotFound)
        return Fail("a wrong passphrase put a key into the keyring");
    if (keys.Unlock(ReadPassphrase()) != TUnlockStatus::Unlocked)
        return Fail("the passphrase does not unlock");
    if (!keys.KeyringNotice().isEmpty())
        return Fail("the keyring did not keep the key: " + keys.KeyringNotice().toStdString());
    return OpensTheMemo(keys, folder);
}

bool OpenWithoutAsking(const std::string& folder)
{
    const TSealKeyring keyring;
    TSealKeys keys(folder, &keyring);
    const auto answer = keys.OpenFromKeyring();
    if (answer.Status != TKeyringStatus::Done)
        return Fail("the keyring did not give the key: " + answer.Reason.toStdString());
    return OpensTheMemo(keys, folder);
}

bool WithoutKeyring(const std::string& folder)
{
    const TSealKeyring keyring;
    TSealKeys keys(folder, &keyring);
    const auto answer = keys.OpenFromKeyring();
    if (answer.Status != TKeyringStatus::NoKeyring || keys.KeyringNotice().isEmpty())
        return Fail("no keyring, and no word of it");
    if (keys.Unlock(ReadPassphrase()) != TUnlockStatus::Unlocked)
        return Fail("the passphrase does not unlock without a keyring");
    return OpensTheMemo(keys, folder);
}

bool TurnOff(const std::string& folder)
{
    const TSealKeyring keyring;
    TSealKeys keys(folder, &keyring);
    if (keys.OpenFromKeyring().Status != TKeyringStatus::Done)
        return Fail("the keyring lost the key");
    if (keys.UseKeyring(nullptr).Status != TKeyringStatus::Done)
        return Fail("the keyring did not forget");
    return TSealKeys(folder, &keyring).OpenFromKeyring().Status == TKeyringStatus::NotFound
        ? OpensTheMemo(keys, folder)
        : Fail("the key is still in the keyring");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        Fail("usage: seal_keyring_probe FOLDER seal|unlock|open|nokeyring|off");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string step = argv[2];
    bool done = false;
    if (step == "seal")
        done = Seal(folder);
    else if (step == "unlock")
        done = UnlockOnce(folder);
    else if (step == "open")
        done = OpenWithoutAsking(folder);
    else if (step == "nokeyring")
        done = WithoutKeyring(folder);
    else if (step == "off")
        done = TurnOff(folder);
    else {
        Fail("unknown step " + step);
        return 2;
    }
    return done ? 0 : 1;
}
