// The main window as the memo presenter's view, and the user's choices of slot,
// page and restore forwarded to it.
#include "AccessibleInterfaces.h"
#include "ColorNumber.h"
#include "Dialogs.h"
#include "MemoEdit.h"
#include "MemoSafety.h"
#include "Palette.h"
#include "SjisBridge.h"
#include "TF_Main.h"
#include "ToolText.h"

#include <QAction>
#include <QCheckBox>
#include <QTabBar>
#include <QToolButton>


void TF_Main::ShowTabTitle(int page, const std::string& title)
{
    // Every new text makes a shown tab strip measure all its tabs again.
    const QString text = SjisToQString(title);
    NamePageTab(TabControl1, page, text);
    if (TabControl1->tabText(page) != text)
        TabControl1->setTabText(page, text);
}

void TF_Main::ShowPage(int page)
{
    TabControl1->setCurrentIndex(page);
}

void TF_Main::ShowCaption(int slot, const std::string& caption)
{
    Buttons[slot]->setText(SjisToQString(caption));
}

void TF_Main::ShowSelectedSlot(int slot)
{
    Buttons[slot]->setChecked(true);
    ShowSecretToggle();
    // What panel 3 said about the memo shown before (characters replaced, why no
    // title came) is no word about this one; the copied word stays on show.
    if (!StatusText(3).startsWith(QStringLiteral(" Copy: ")))
        SetStatusText(3, QString());
}

void TF_Main::ShowStatus(int panel, const std::string& text)
{
    SetStatusText(panel, SjisToQString(text));
}

void TF_Main::ShowWriteMode(bool on)
{
    if (on) {
        StaticText_Edit_Enable->SetCaption(TF_Main::tr("書き込み"));
        SetBackground(StaticText_Edit_Enable, ColorFromNumber(Palette::Cyan), Palette::BlueText());
        SpeedButton_CopyPaste->setChecked(false);
        SpeedButton_CopyPaste->setEnabled(false);
        SpeedButton_GetUrl->setEnabled(true);
    } else {
        StaticText_Edit_Enable->SetCaption(TF_Main::tr("回覧ﾓｰﾄﾞ"));
        SetBackground(StaticText_Edit_Enable, ColorFromNumber(Palette::Yellow), Palette::RedText());
        SpeedButton_CopyPaste->setEnabled(true);
        SpeedButton_GetUrl->setChecked(false);
        SpeedButton_GetUrl->setEnabled(false);
        SpeedButton_GetUrlClick(SpeedButton_GetUrl);
    }
}

void TF_Main::ShowReorderMode(bool reorder)
{
    SpeedButton_Move->setChecked(reorder);
    SpeedButton_Move->setText(reorder ? TF_Main::tr("上下移動") : TF_Main::tr("一時移動"));
    SpeedButton_Down->setText(reorder ? TF_Main::tr("↓") : TF_Main::tr("↓切取"));
    SpeedButton_Up->setText(reorder ? TF_Main::tr("↑") : TF_Main::tr("↑貼付"));
    const QColor color = reorder ? Palette::BlueText() : Palette::RedText();
    for (QToolButton* button : {SpeedButton_Move, SpeedButton_Down, SpeedButton_Up})
        SetTextColor(button, color);
}

void TF_Main::SpeedButton1Click(QObject* Sender)
{
    Memos().SelectSlot(Sender->property("Tag").toInt());
    AskForShownSealedMemo(false);
}

void TF_Main::TabControl1Change(QObject*)
{
    Memos().SelectPage(TabControl1->currentIndex());
}

void TF_Main::StaticText_TabClick(QObject*)
{
    const int tab = Memos().Pages().GetTabIndex();
    const QString title = InputBox(Dialogs, this, TF_Main::tr("タブ名の入力"),
        TF_Main::tr("タブに表示する文字を入力して下さい"), TabControl1->tabText(tab));
    Memos().SetPageTitle(QStringToSjis(title));
}

void TF_Main::MM_SaveClick(QObject*)
{
    TheSession->Save();
}

void TF_Main::MM_LoadClick(QObject*)
{
    const QString question = TF_Main::tr("起動後に更新したメモは破棄されます。\r読み込みを実行しますか？");
    if (Dialogs.Confirm(this, question, pos() + QPoint(100, 200)))
        Memos().ReloadAll();
}

void TF_Main::MM_Load_CClick(QObject*)
{
    Memos().RestoreFromCache();
}

void TF_Main::MM_Load_FileClick(QObject*)
{
    Memos().RestoreFromFile();
}

void TF_Main::MM_Load_VersionClick(QObject*)
{
    SafetyNet->RestoreEarlierVersion();
}

void TF_Main::MM_ButtonTitle_LeftClick(QObject* Sender)
{
    // A menu item toggles its tick itself when it is chosen; a direct call flips it here.
    if (Sender != MM_ButtonTitle_Left)
        MM_ButtonTitle_Left->setChecked(!MM_ButtonTitle_Left->isChecked());
    Memos().SetTitleAlignLeft(MM_ButtonTitle_Left->isChecked());
    Memos().ShowButtonCaptions();
}

void TF_Main::SpeedButton_DownClick(QObject*)
{
    Memos().Down();
}

void TF_Main::SpeedButton_UpClick(QObject*)
{
    Memos().Up();
}
