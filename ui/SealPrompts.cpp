// The passphrase questions of sealed memos.
#include "SealPrompts.h"

#include "Dialogs.h"
#include "RivukaError.h"
#include "SealKeys.h"

#include <QApplication>
#include <QCoreApplication>

#include <optional>
#include <string>

namespace {

// The busy cursor while Argon2id works.
struct TBusy
{
    // Qt stacks override cursors, so each set needs exactly one restore. Tying the pair to a scope
    // restores the cursor on an exception too, and the deleted copy prevents a second restore.
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

// Nothing means the user cancelled; an empty string is an answer, and the caller decides what to
// do with it.
std::optional<std::string> Ask(TDialogs& dialogs, QWidget* parent, const QString& prompt)
{
    const auto answer = dialogs.AskPassphrase(parent, QCoreApplication::translate("SealPrompts", "秘密のメモの合言葉"), prompt);
    if (!answer)
        return std::nullopt;
    return answer->toStdString();
}

// A new passphrase typed twice the same; nothing when cancelled.
std::optional<std::string> AskNew(TDialogs& dialogs, QWidget* parent, const QString& prompt)
{
    // An empty entry or a mismatch starts over with the first question; cancelling either question
    // ends the whole exchange.
    for (;;) {
        auto first = Ask(dialogs, parent, prompt);
        if (!first)
            return std::nullopt;
        if (first->empty()) {
            dialogs.ShowError(parent, QCoreApplication::translate("SealPrompts", "合言葉が空です。"));
            continue;
        }
        const auto again = Ask(dialogs, parent, QCoreApplication::translate("SealPrompts", "確かめのため、同じ合言葉をもう一度入力してください。"));
        if (!again)
            return std::nullopt;
        if (*again == *first)
            return first;
        dialogs.ShowError(parent, QCoreApplication::translate("SealPrompts", "二つの合言葉が違います。もう一度入力してください。"));
    }
}

void SayKeyring(TDialogs& dialogs, QWidget* parent, const TSealKeys& keys)
{
    if (!keys.KeyringNotice().isEmpty())
        dialogs.ShowNotice(parent, keys.KeyringNotice());
}

} // namespace

namespace SealPrompts {

// Tries the keyring silently, then asks until a passphrase fits, the user cancels or there turn
// out to be no keys.
bool Unlock(TDialogs& dialogs, QWidget* parent, TSealKeys& keys)
{
    TKeyringAnswer kept;
    {
        // The inner block ends the busy cursor before a question or message appears; the other
        // blocks around TBusy do the same.
        TBusy busy;
        kept = keys.OpenFromKeyring();
    }
    // An answer from the keyring is not enough by itself: a key must also be open, otherwise the
    // passphrase is asked.
    if (kept.Status == TKeyringStatus::Done && keys.CanSeal())
        return true;
    QString prompt = QCoreApplication::translate("SealPrompts", "秘密のメモを開く合言葉を入力してください。");
    for (;;) {
        const auto passphrase = Ask(dialogs, parent, prompt);
        // Cancelling is not always a failure, since a key may be open already; the result reports
        // the actual state.
        if (!passphrase)
            return keys.CanSeal();
        TUnlockStatus status;
        {
            TBusy busy;
            status = keys.Unlock(*passphrase);
        }
        if (status == TUnlockStatus::Unlocked) {
            SayKeyring(dialogs, parent, keys);
            return true;
        }
        // Without keys no passphrase could ever fit, so asking again would loop for nothing.
        if (status == TUnlockStatus::NoKeys)
            return false;
        prompt = QCoreApplication::translate("SealPrompts", "合言葉が違います。もう一度入力してください。");
    }
}

// Three cases in order: a key is open and nothing is asked; keys exist but are closed and Unlock
// opens them; there are none and a first one is made. Checking HasKeys before creating keeps a
// folder with keys from being given another first key.
bool ReadyToSeal(TDialogs& dialogs, QWidget* parent, TSealKeys& keys)
{
    if (keys.CanSeal())
        return true;
    if (keys.HasKeys())
        return Unlock(dialogs, parent, keys);
    const auto passphrase = AskNew(dialogs, parent,
        QCoreApplication::translate("SealPrompts", "秘密のメモに鍵をかける合言葉を決めて入力してください。\n"
           "合言葉を忘れると、鍵をかけたメモは二度と読めません。"
           "どこにも控えは残りません。"));
    if (!passphrase)
        return false;
    try {
        // Declared inside the try, so the cursor is restored before the catch block shows its
        // error box.
        TBusy busy;
        keys.CreateFirstKey(*passphrase);
    }
    catch (const RivukaError& error) {
        dialogs.ShowError(parent, QString::fromUtf8(error.what()));
        return false;
    }
    SayKeyring(dialogs, parent, keys);
    return keys.CanSeal();
}

void ChangePassphrase(TDialogs& dialogs, QWidget* parent, TSealKeys& keys)
{
    if (!keys.HasKeys()) {
        dialogs.ShowError(parent, QCoreApplication::translate("SealPrompts", "鍵をかけたメモはまだありません。"));
        return;
    }
    QString prompt = QCoreApplication::translate("SealPrompts", "いまの合言葉を入力してください。");
    // Lives outside the loop because the change below needs the old passphrase again, after the
    // loop has checked it.
    std::optional<std::string> old;
    for (;;) {
        old = Ask(dialogs, parent, prompt);
        if (!old)
            return;
        // The old passphrase is checked before the new one is asked.
        TUnlockStatus status;
        {
            TBusy busy;
            status = keys.Unlock(*old);
        }
        if (status == TUnlockStatus::Unlocked)
            break;
        prompt = QCoreApplication::translate("SealPrompts", "合言葉が違います。いまの合言葉をもう一度入力してください。");
    }
    const auto fresh = AskNew(dialogs, parent, QCoreApplication::translate("SealPrompts", "新しい合言葉を入力してください。"));
    // Cancelling here changes no passphrase, but the keys opened by the check are not closed
    // again.
    if (!fresh)
        return;
    TUnlockStatus status;
    try {
        TBusy busy;
        status = keys.ChangePassphrase(*old, *fresh);
    }
    catch (const RivukaError& error) {
        dialogs.ShowError(parent, QString::fromUtf8(error.what()));
        return;
    }
    // An old passphrase that passed the check above can still be turned down here, when it does
    // not open every key, so this status needs its own message.
    if (status == TUnlockStatus::Unlocked)
        dialogs.ShowNotice(parent, QCoreApplication::translate("SealPrompts", "合言葉を変えました。鍵をかけたメモはそのまま新しい合言葉で開きます。"));
    else
        dialogs.ShowError(parent,
            QCoreApplication::translate("SealPrompts", "いまの合言葉で開けない鍵があります（別の合言葉で鍵をかけたメモが同期で届いています）。"
               "合言葉は変えていません。"));
}

} // namespace SealPrompts
