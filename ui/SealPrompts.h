// The questions of sealed memos, asked through the window's dialogs (Dialogs.h): the
// passphrase that opens the folder's keys, the first passphrase (typed twice, after
// the warning that forgetting it loses the sealed memos) and the passphrase change.
// The Argon2id derivation behind each answer takes a moment: a busy cursor meanwhile.
// A passphrase goes nowhere but to the derivation (UTF-8 bytes, the same on every
// machine).
#pragma once

class QWidget;
class TDialogs;
class TSealKeys;

namespace SealPrompts {

// Opens the folder's keys: what the keyring keeps first, then the passphrase until it
// is right or the user cancels (a wrong one is said and asked again; nothing changes).
// True when a key is open. A keyring that did not answer is said once.
bool Unlock(TDialogs& dialogs, QWidget* parent, TSealKeys& keys);

// Ready to seal a memo: the keys opened when the folder has any, else the folder's
// first key made from a new passphrase. True when a key is open.
bool ReadyToSeal(TDialogs& dialogs, QWidget* parent, TSealKeys& keys);

// 「合言葉の変更…」: the passphrase now, then the new one twice; the data keys are
// rewrapped, the sealed memos stay as they are. Says what happened.
void ChangePassphrase(TDialogs& dialogs, QWidget* parent, TSealKeys& keys);

} // namespace SealPrompts
