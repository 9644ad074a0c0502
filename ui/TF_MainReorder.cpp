// The arrows under the memo buttons: reordering within a page, or the temporary
// memory that carries one memo to another slot or page.
#include "ColorNumber.h"
#include "HeldMemo.h"
#include "SjisBridge.h"
#include "TF_Main.h"

#include <QToolButton>

namespace {
// Shown instead of a second cut, which would throw the held memo away.
const char* const TempMemoInUse = " 一時メモリは使用中です。↑貼付で戻して下さい";
} // namespace

void TF_Main::SpeedButton_MoveClick(QObject*)
{
    const bool reorder = SpeedButton_Move->isChecked();
    SpeedButton_Move->setText(reorder ? QStringLiteral("上下移動") : QStringLiteral("一時移動"));
    SpeedButton_Down->setText(reorder ? QStringLiteral("↓") : QStringLiteral("↓切取"));
    SpeedButton_Up->setText(reorder ? QStringLiteral("↑") : QStringLiteral("↑貼付"));
    const QColor color = reorder ? QColor(0, 0, 255) : QColor(255, 0, 0);
    for (QToolButton* button : {SpeedButton_Move, SpeedButton_Down, SpeedButton_Up})
        SetTextColor(button, color);
}

void TF_Main::SpeedButton_DownClick(QObject*)
{
    SetWriteMode(false);
    CommitCurrentMemo();
    TButtonsMemo& page = PageSet->Current();
    if (SpeedButton_Move->isChecked()) {
        if (page.MoveDown())
            Buttons[CurrentSlot()]->setChecked(true);
    } else if (!TempMemo.empty()) {
        SetStatusText(3, QString::fromUtf8(TempMemoInUse));
    } else {
        SetStatusText(0, SjisToQString(page.GetCurrentCaption()));
        TempMemo = page.GetCurrentMemo();
        TempTopPos = Support->GetTopPos();
        page.ClearCurrent();
        Support->Clear();
    }
    ShowButtonCaptions();
}

void TF_Main::SpeedButton_UpClick(QObject*)
{
    SetWriteMode(false);
    CommitCurrentMemo();
    TButtonsMemo& page = PageSet->Current();
    if (SpeedButton_Move->isChecked()) {
        if (page.MoveUp())
            Buttons[CurrentSlot()]->setChecked(true);
        ShowButtonCaptions();
        return;
    }
    if (TempMemo.empty())
        return;
    page.SetCurrentMemo(TempMemo);
    page.SetCurrentTopPos(TempTopPos);
    ShowCurrentMemo();
    TempMemo.clear();
    TempTopPos = 0;
    SetStatusText(0, QString());
    ShowButtonCaptions();
}

void TF_Main::LoadHeldMemo()
{
    const THeldMemo held = THeldMemo::Read(SettingsPath());
    if (held.Memo.empty())
        return;
    TempMemo = held.Memo;
    TempTopPos = held.TopPos;
    SetStatusText(0, SjisToQString(held.Caption));
}

namespace {
THeldMemo HeldNow(const std::string& memo, int topPos, const QString& caption)
{
    THeldMemo held;
    held.Memo = memo;
    held.TopPos = topPos;
    held.Caption = QStringToSjis(caption);
    return held;
}
} // namespace

void TF_Main::SaveHeldMemo()
{
    HeldNow(TempMemo, TempTopPos, StatusText(0)).Write(SettingsPath());
}

void TF_Main::SavePages()
{
    SavePagesKeepingHeldMemo(*PageSet, HeldNow(TempMemo, TempTopPos, StatusText(0)), SettingsPath());
}
