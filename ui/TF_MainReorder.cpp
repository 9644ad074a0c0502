// The arrows under the memo buttons, forwarded to the presenter, and the memo
// held in the temporary memory kept across runs.
#include "HeldMemo.h"
#include "TF_Main.h"

void TF_Main::SpeedButton_DownClick(QObject*)
{
    Presenter->Down();
}

void TF_Main::SpeedButton_UpClick(QObject*)
{
    Presenter->Up();
}

void TF_Main::LoadHeldMemo()
{
    const THeldMemo held = THeldMemo::Read(SettingsPath());
    Presenter->Hold(held.Memo, held.TopPos, held.Caption, held.Secret);
}

void TF_Main::SaveHeldMemo()
{
    THeldMemo held;
    held.Memo = Presenter->HeldMemo();
    held.TopPos = Presenter->HeldTopPos();
    held.Caption = Presenter->HeldCaption();
    held.Secret = Presenter->HeldSecret();
    held.Write(SettingsPath());
}
