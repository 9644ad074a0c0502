// Sealed memos in the main window: 「鍵をかける」 and 「鍵を外す」 of the edit menu and
// the memo buttons' pop-up, 「合言葉の変更…」 and the keyring setting of the settings
// menu, and the passphrase asked when the user opens a memo whose key is not open.
// What sealing means for a memo is the presenter's and the run's (app/MemoSeals.h);
// the questions are SealPrompts'.
#include "CommandGuard.h"
#include "Dialogs.h"
#include "MemoSeals.h"
#include "SealPrompts.h"
#include "TF_Main.h"

#include <QAction>

void TF_Main::CreateSealControls()
{
    MM_Seal = findChild<QAction*>(QStringLiteral("MM_Seal"));
    MM_Unseal = findChild<QAction*>(QStringLiteral("MM_Unseal"));
    PM_Memo_Seal = findChild<QAction*>(QStringLiteral("PM_Memo_Seal"));
    PM_Memo_Unseal = findChild<QAction*>(QStringLiteral("PM_Memo_Unseal"));
    MM_SealKeyring = findChild<QAction*>(QStringLiteral("MM_SealKeyring"));
    MM_SealKeyring->setCheckable(true);
    MM_SealKeyring->setChecked(true);
    MM_SealAskAtStart = findChild<QAction*>(QStringLiteral("MM_SealAskAtStart"));
    MM_SealAskAtStart->setCheckable(true);
}

void TF_Main::ApplySealSettings(const TMainSettings& s)
{
    MM_SealKeyring->setChecked(s.SealKeyring);
    MM_SealAskAtStart->setChecked(s.SealAskAtStart);
}

void TF_Main::RefreshSealItems(QAction* seal, QAction* unseal, int slot)
{
    const std::string& stored = Memos().Page().Memos[slot];
    const bool writable = !Memos().ReadOnly();
    const bool sealed = IsSealedMemo(stored);
    seal->setEnabled(writable && !sealed);
    // A memo whose key is not open yet asks the passphrase first.
    unseal->setEnabled(writable && sealed && Session().Sealing().Seals.StateOf(stored) != TSealState::Damaged);
}

bool TF_Main::OpenSealedKeys()
{
    TSealRun& sealing = Session().Sealing();
    if (!SealPrompts::Unlock(Dialogs, this, sealing.Keys))
        return false;
    ShowOpenedMemo();
    return true;
}

void TF_Main::ShowOpenedMemo()
{
    // The memo shown with its lock line comes back clear when its key is among the
    // ones opened; a memo being typed is left alone.
    if (!Memos().CurrentOpenable())
        Memos().ShowCurrentMemo();
}

void TF_Main::SealSlot(int slot, bool seal)
{
    TSealRun& sealing = Session().Sealing();
    const TSealState state = sealing.Seals.StateOf(Memos().Page().Memos[slot]);
    if (seal) {
        if (!SealPrompts::ReadyToSeal(Dialogs, this, sealing.Keys))
            return;
        ShowOpenedMemo();
    }
    if (!seal && state == TSealState::Locked && !OpenSealedKeys())
        return;
    if (!Memos().SetSealed(slot, seal) && !seal && sealing.Seals.StateOf(Memos().Page().Memos[slot]) == TSealState::Locked)
        Dialogs.ShowError(this, tr("このメモの鍵は、入力した合言葉では開きません。"));
    else if (seal)
        SetStatusText(3, tr(" 鍵をかけました（保存するとファイルには暗号で書かれます）"));
}

void TF_Main::MM_SealClick(QObject*)
{
    SealSlot(Memos().CurrentSlot(), true);
}

void TF_Main::MM_UnsealClick(QObject*)
{
    SealSlot(Memos().CurrentSlot(), false);
}

void TF_Main::PM_Memo_SealClick(QObject*)
{
    SealSlot(PopupSlot, true);
}

void TF_Main::PM_Memo_UnsealClick(QObject*)
{
    SealSlot(PopupSlot, false);
}

void TF_Main::MM_ChangePassphraseClick(QObject*)
{
    SealPrompts::ChangePassphrase(Dialogs, this, Session().Sealing().Keys);
}

void TF_Main::MM_SealKeyringClick(QObject* Sender)
{
    // The item has flipped its tick already when it reports.
    if (Sender != MM_SealKeyring)
        MM_SealKeyring->setChecked(!MM_SealKeyring->isChecked());
    const bool on = MM_SealKeyring->isChecked();
    TSealRun& sealing = Session().Sealing();
    Session().Settings().SealKeyring = on;
    const TKeyringAnswer answer = sealing.Keys.UseKeyring(on ? &sealing.Keyring : nullptr);
    if (answer.Status == TKeyringStatus::NoKeyring)
        Dialogs.ShowNotice(this, on ? sealing.Keys.KeyringNotice()
                                    : tr("キーリングが応答しないため、覚えさせた鍵を消せませんでした。") + QStringLiteral("\n") + answer.Reason);
}

void TF_Main::MM_SealAskAtStartClick(QObject* Sender)
{
    // The item has flipped its tick already when it reports.
    if (Sender != MM_SealAskAtStart)
        MM_SealAskAtStart->setChecked(!MM_SealAskAtStart->isChecked());
    Session().Settings().SealAskAtStart = MM_SealAskAtStart->isChecked();
}

void TF_Main::AskSealAtStart()
{
    // A folder with no key file has no sealed memo to open; the memos are looked at
    // (and decoded) only when it has one.
    if (!Session().Settings().SealAskAtStart || SealPromptDone || !Session().Sealing().Keys.HasKeys())
        return;
    bool sealed = false;
    for (const auto& page : Memos().Pages().Pages)
        for (int slot = 0; slot < SlotCount && !sealed; ++slot)
            sealed = IsSealedMemo(page->Memos[slot]);
    if (!sealed)
        return;
    // This stands for the question at the first opening: a cancel leaves the memos
    // locked until write mode asks.
    SealPromptDone = true;
    OpenSealedKeys();
}

bool TF_Main::AskForShownSealedMemo(bool always)
{
    const TSealState state = Memos().CurrentSealState();
    if (state == TSealState::Damaged) {
        SetStatusText(3, tr(" この秘密のメモは壊れているか改ざんされています"));
        return false;
    }
    if (state == TSealState::Locked && (always || !SealPromptDone)) {
        SealPromptDone = true;
        OpenSealedKeys();
    }
    ShowOpenedMemo();
    return Memos().CurrentOpenable();
}
