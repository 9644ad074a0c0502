// Moving text between the editor and the memo store, and the two modes.
#include "ColorNumber.h"
#include "Dialogs.h"
#include "MemoEdit.h"
#include "ShiftJisBytes.h"
#include "SjisBridge.h"
#include "TF_Main.h"
#include "ToolText.h"

#include <QAction>
#include <QCheckBox>
#include <QTabBar>
#include <QToolButton>

namespace {
constexpr int WriteModeBackground = 16777153; // red 193, green 255, blue 255
constexpr int ViewModeBackground = 8454143; // red 255, green 255, blue 128
} // namespace

void TF_Main::ShowTabTitles()
{
    // Every new text makes a shown tab strip measure all its tabs again.
    for (int i = 0; i < PageSet->Count(); ++i) {
        const QString title = SjisToQString(PageSet->Pages[i]->GetTitle());
        if (TabControl1->tabText(i) != title)
            TabControl1->setTabText(i, title);
    }
}

void TF_Main::ShowButtonCaptions()
{
    TButtonsMemo& page = PageSet->Current();
    for (int i = 0; i < 17; ++i)
        Buttons[i]->setText(SjisToQString(page.GetCaption(i)));
}

void TF_Main::ShowCurrentMemo()
{
    TButtonsMemo& page = PageSet->Current();
    Support->BeginUpdate();
    Support->SetText(page.GetCurrentMemo());
    Support->EndUpdate();
    Support->SetTopPos(page.GetCurrentTopPos());
    Buttons[CurrentSlot()]->setChecked(true);
    ShowCaretStatus();
    // What panel 3 said about the memo shown before (characters replaced, why no
    // title came) is no word about this one; the copied word stays on show.
    if (!StatusText(3).startsWith(QStringLiteral(" Copy: ")))
        SetStatusText(3, QString());
}

void TF_Main::CommitCurrentMemo()
{
    if (CheckBox_Uetume->isChecked())
        RemoveLeadingEmptyLines();
    TButtonsMemo& page = PageSet->Current();
    page.SetCurrentMemo(Support->GetText());
    Buttons[CurrentSlot()]->setText(SjisToQString(page.GetCurrentCaption()));
    page.SetCurrentTopPos(Support->GetTopPos());
}

void TF_Main::RemoveLeadingEmptyLines()
{
    // A line of full-width spaces is not empty: the trim keeps it.
    while (Support->LineCount() > 0) {
        if (!TrimBytes(Support->GetLine(0)).empty())
            return;
        Support->DeleteLine(0);
    }
}

void TF_Main::SetWriteMode(bool on)
{
    Support->SetWritable(on);
    if (on) {
        StaticText_Edit_Enable->setText(QStringLiteral("書き込み"));
        SetBackground(StaticText_Edit_Enable, ColorFromNumber(WriteModeBackground), QColor(0, 0, 255));
        WriteMode = true;
        SpeedButton_CopyPaste->setChecked(false);
        SpeedButton_CopyPaste->setEnabled(false);
        SpeedButton_GetUrl->setEnabled(true);
    } else {
        StaticText_Edit_Enable->setText(QStringLiteral("回覧ﾓｰﾄﾞ"));
        SetBackground(StaticText_Edit_Enable, ColorFromNumber(ViewModeBackground), QColor(255, 0, 0));
        CommitCurrentMemo();
        WriteMode = false;
        SpeedButton_CopyPaste->setEnabled(true);
        SpeedButton_GetUrl->setChecked(false);
        SpeedButton_GetUrl->setEnabled(false);
        SpeedButton_GetUrlClick(SpeedButton_GetUrl);
    }
}

bool TF_Main::ToggleWriteMode()
{
    SetWriteMode(!WriteMode);
    Support->Focus();
    return WriteMode;
}

void TF_Main::ShowCaretStatus()
{
    SetStatusText(1, SjisToQString(Support->CaretPosText()));
    SetStatusText(2, SjisToQString(Support->SizeText()));
}

int TF_Main::CurrentSlot() const
{
    const int slot = PageSet->Current().GetButtonIndex();
    return slot >= 0 && slot < 17 ? slot : 0;
}

void TF_Main::SpeedButton1Click(QObject* Sender)
{
    SetWriteMode(false);
    PageSet->Current().SetButtonIndex(Sender->property("Tag").toInt());
    ShowCurrentMemo();
}

void TF_Main::TabControl1Change(QObject*)
{
    SetWriteMode(false);
    PageSet->SetTabIndex(TabControl1->currentIndex());
    ShowButtonCaptions();
    ShowCurrentMemo();
}

void TF_Main::StaticText_TabClick(QObject*)
{
    const int tab = PageSet->GetTabIndex();
    const QString title = InputBox(this, QStringLiteral("タブ名の入力"),
        QStringLiteral("タブに表示する文字を入力して下さい"), TabControl1->tabText(tab));
    TButtonsMemo& page = PageSet->Current();
    page.SetTitle(QStringToSjis(title));
    TabControl1->setTabText(tab, SjisToQString(page.GetTitle()));
}

void TF_Main::StaticText_SaveClick(QObject*)
{
    CommitCurrentMemo();
    PageSet->SaveAll();
}

void TF_Main::MM_SaveClick(QObject* Sender)
{
    StaticText_SaveClick(Sender);
}

void TF_Main::MM_LoadClick(QObject*)
{
    const QString question = QStringLiteral("起動後に更新したメモは破棄されます。\r読み込みを実行しますか？");
    if (!ConfirmWarning(this, question, pos() + QPoint(100, 200)))
        return;
    const int tab = PageSet->GetTabIndex();
    const int slot = CurrentSlot();
    PageSet->LoadAll();
    PageSet->SetTabIndex(tab);
    PageSet->Current().SetButtonIndex(slot);
    ShowTabTitles();
    ShowButtonCaptions();
    ShowCurrentMemo();
}

void TF_Main::MM_Load_CClick(QObject*)
{
    ShowCurrentMemo();
}

void TF_Main::MM_Load_FileClick(QObject*)
{
    TButtonsMemo& page = PageSet->Current();
    page.ReloadCurrent();
    ShowCurrentMemo();
    Buttons[CurrentSlot()]->setText(SjisToQString(page.GetCurrentCaption()));
}

void TF_Main::MM_ButtonTitle_LeftClick(QObject* Sender)
{
    // A menu item toggles its tick itself when it is chosen; a direct call flips it here.
    if (Sender != MM_ButtonTitle_Left)
        MM_ButtonTitle_Left->setChecked(!MM_ButtonTitle_Left->isChecked());
    PageSet->SetTitleAlignLeft(MM_ButtonTitle_Left->isChecked());
    ShowButtonCaptions();
}
