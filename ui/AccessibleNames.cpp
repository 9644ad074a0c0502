/*
 * Words the names and descriptions that a screen reader speaks, from two constant tables and
 * functions that keep no state. The functions taking a page, slot, caption or mode build a new
 * string on each call, so a caller has to ask again when that state changes; NameControls instead
 * writes fixed texts into a window's widgets in one pass. The Japanese source texts are translated
 * at the moment of the call, so the result follows the translator installed then. Memo captions
 * and tab titles pass through FromCaption before they are joined into a name.
 */
#include "AccessibleNames.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstring>

namespace AccessibleNames {

namespace {

// One fixed name: the control's objectName in its window, its name and, where the
// control has no hint of its own to serve, its description (nullptr: kept).
struct TFixedName
{
    const char* Owner;
    const char* Control;
    const char* Name;
    const char* Description;
};

// QT_TRANSLATE_NOOP only marks a text for extraction and leaves the source text in the table;
// NameControls translates it when it is applied. Translating here would run during static
// initialisation, before a translator could be installed.
const TFixedName FixedNames[] = {
    // The main window. The tool texts' names come from their captions and their
    // descriptions from their hints; only those that need more are here.
    {"F_Main", "StaticText_Tab", QT_TRANSLATE_NOOP("AccessibleNames", "タブ名の設定"), nullptr},
    {"F_Main", "StaticText_Edit_Enable", QT_TRANSLATE_NOOP("AccessibleNames", "書き込みモード"), nullptr},
    {"F_Main", "TabControl1", QT_TRANSLATE_NOOP("AccessibleNames", "タブ"), QT_TRANSLATE_NOOP("AccessibleNames", "Ctrl+PageUp と Ctrl+PageDown でも切り替えられます")},
    {"F_Main", "Pa_Buttons", QT_TRANSLATE_NOOP("AccessibleNames", "メモの選択"),
        QT_TRANSLATE_NOOP("AccessibleNames", "上下の矢印キーで移動し、Enter でメモを表示します。Alt+上下の矢印キーはどこからでも使えます")},
    {"F_Main", "Panel_Url_Drag", QT_TRANSLATE_NOOP("AccessibleNames", "URLドラッグエリア"), nullptr},
    {"F_Main", "RichEdit_Url_Drag", QT_TRANSLATE_NOOP("AccessibleNames", "URLドラッグエリア"), nullptr},
    {"F_Main", "StatusBar1", QT_TRANSLATE_NOOP("AccessibleNames", "ステータスバー"), nullptr},
    {"F_Main", "MainMenu1", QT_TRANSLATE_NOOP("AccessibleNames", "メニューバー"), nullptr},
    {"F_Main", "PopupMenu1", QT_TRANSLATE_NOOP("AccessibleNames", "メモのメニュー"), nullptr},
    // The find bar under the editor.
    {"FindBar", "FindBar", QT_TRANSLATE_NOOP("AccessibleNames", "メモ内の検索"), nullptr},
    {"FindBar", "Edit_Find", QT_TRANSLATE_NOOP("AccessibleNames", "メモ内を検索"), QT_TRANSLATE_NOOP("AccessibleNames", "Enter で次、Shift+Enter で前を検索、Esc で閉じます")},
    {"FindBar", "Button_Previous", QT_TRANSLATE_NOOP("AccessibleNames", "前を検索"), nullptr},
    {"FindBar", "Button_Next", QT_TRANSLATE_NOOP("AccessibleNames", "次を検索"), nullptr},
    {"FindBar", "Button_Close", QT_TRANSLATE_NOOP("AccessibleNames", "検索欄を閉じる"), nullptr},
    {"FindBar", "Label_Count", QT_TRANSLATE_NOOP("AccessibleNames", "検索結果の数"), nullptr},
    // The search window.
    {"F_Search", "Edit_Search", QT_TRANSLATE_NOOP("AccessibleNames", "全メモから検索"),
        QT_TRANSLATE_NOOP("AccessibleNames", "入力すると検索します。上下の矢印キーで結果を選び、Enter でそのメモを表示します。Esc で閉じます")},
    {"F_Search", "List_Hits", QT_TRANSLATE_NOOP("AccessibleNames", "検索結果"), QT_TRANSLATE_NOOP("AccessibleNames", "各行: ページ、メモ、行、その行の文章")},
    {"F_Search", "Label_Count", QT_TRANSLATE_NOOP("AccessibleNames", "検索結果の数"), nullptr},
    // The viewer.
    {"F_View", "RichEdit1", QT_TRANSLATE_NOOP("AccessibleNames", "回覧用のメモ"),
        QT_TRANSLATE_NOOP("AccessibleNames", "編集しても保存されません。Tab はタブ文字を入力します。Ctrl+Tab で次の項目へ移ります")},
    {"F_View", "SpeedButton1", "Clear", QT_TRANSLATE_NOOP("AccessibleNames", "回覧用のメモを消去")},
    {"F_View", "StatusBar1", QT_TRANSLATE_NOOP("AccessibleNames", "ステータスバー"), nullptr},
    // The about box.
    {"F_About", "Image1", QT_TRANSLATE_NOOP("AccessibleNames", "Rivuka のアイコン"), nullptr},
    {"F_About", "Edit_Site", QT_TRANSLATE_NOOP("AccessibleNames", "サポートサイト"), QT_TRANSLATE_NOOP("AccessibleNames", "Enter でサポートサイトを開きます")},
    {"F_About", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "使用ライブラリ"), nullptr},
    {"F_About", "Button1", QT_TRANSLATE_NOOP("AccessibleNames", "閉じる"), nullptr},
};

// Captions that are only arrows, or change with the memo column's mode.
struct TCaptionName
{
    const char* Control;
    // The source text in the TF_Main context, not in AccessibleNames. It is translated before it
    // is compared with the caption passed in, so it must be spelled exactly like the source text
    // of the button's caption.
    const char* Caption;
    const char* Name;
};

// A control may have several rows, one for each caption, so a row is chosen by control and caption
// together: SpeedButton_Down is named differently for ↓ and for ↓切取.
const TCaptionName CaptionNames[] = {
    {"SpeedButton_Down", QT_TRANSLATE_NOOP("TF_Main", "↓"), QT_TRANSLATE_NOOP("AccessibleNames", "メモを下へ移動")},
    {"SpeedButton_Down", QT_TRANSLATE_NOOP("TF_Main", "↓切取"), QT_TRANSLATE_NOOP("AccessibleNames", "↓切取: メモを一時メモリへ移す")},
    {"SpeedButton_Up", QT_TRANSLATE_NOOP("TF_Main", "↑"), QT_TRANSLATE_NOOP("AccessibleNames", "メモを上へ移動")},
    {"SpeedButton_Up", QT_TRANSLATE_NOOP("TF_Main", "↑貼付"), QT_TRANSLATE_NOOP("AccessibleNames", "↑貼付: 一時メモリのメモを貼り付ける")},
    {"SpeedButton_Move", QT_TRANSLATE_NOOP("TF_Main", "上下移動"), QT_TRANSLATE_NOOP("AccessibleNames", "上下移動モード")},
    {"SpeedButton_Move", QT_TRANSLATE_NOOP("TF_Main", "一時移動"), QT_TRANSLATE_NOOP("AccessibleNames", "上下移動モード")},
    {"SpeedButton_GetUrl", "URL", QT_TRANSLATE_NOOP("AccessibleNames", "URLドラッグエリア")},
};

QString Number(int zeroBased)
{
    return QString::number(zeroBased + 1);
}

} // namespace

QString PageTab(int page, const QString& title)
{
    // Blanks around the title are dropped, and a title of nothing but blanks counts as none: page
    // 2 with " 銀行 " gives "タブ 3: 銀行", with "  " only "タブ 3".
    const QString shown = title.trimmed();
    if (shown.isEmpty())
        return QCoreApplication::translate("AccessibleNames", "タブ %1").arg(Number(page));
    return QCoreApplication::translate("AccessibleNames", "タブ %1: %2").arg(Number(page), FromCaption(shown));
}

QString MemoButton(int page, int slot, const QString& caption, bool secret)
{
    // Caption and secrecy give four endings: an empty caption gives 空き or, when secret, 秘密のメモ; the
    // caption 銀行 gives 銀行 or 銀行（秘密のメモ）. A secret memo without a caption is therefore not announced
    // as an empty slot.
    QString what;
    if (caption.trimmed().isEmpty())
        what = secret ? QCoreApplication::translate("AccessibleNames", "秘密のメモ") : QCoreApplication::translate("AccessibleNames", "空き");
    else
        what = FromCaption(caption.trimmed()) + (secret ? QCoreApplication::translate("AccessibleNames", "（秘密のメモ）") : QString());
    return QCoreApplication::translate("AccessibleNames", "タブ %1 のメモ %2: %3").arg(Number(page), Number(slot), what);
}

QString HiddenMemo()
{
    return QCoreApplication::translate("AccessibleNames", "秘密のメモ（隠されています）");
}

QString Editor(bool writeMode)
{
    return writeMode ? QCoreApplication::translate("AccessibleNames", "メモ本文（書き込みモード）") : QCoreApplication::translate("AccessibleNames", "メモ本文（回覧モード）");
}

QString EditorDescription(int page, int slot, bool writeMode)
{
    const QString where = QCoreApplication::translate("AccessibleNames", "タブ %1 のメモ %2。").arg(Number(page), Number(slot));
    if (writeMode)
        return where
            + QCoreApplication::translate("AccessibleNames", "Tab はタブ文字を入力します。Ctrl+Tab で次の項目へ、Ctrl+W で回覧モードに戻ります");
    return where + QCoreApplication::translate("AccessibleNames", "読み取り専用です。Ctrl+W で書き込みモードになります");
}

// Panels 0 to 2 carry a fixed label before their text, since the text alone would not say what it
// stands for; panels 1 and 2 keep that label even when the text is empty. Every other number is
// treated as the message line.
QString MainStatusPanel(int panel, const QString& text)
{
    const QString shown = text.trimmed();
    switch (panel) {
    case 0:
        return shown.isEmpty() ? QCoreApplication::translate("AccessibleNames", "一時メモリ: なし") : QCoreApplication::translate("AccessibleNames", "一時メモリ: ") + FromCaption(shown);
    case 1:
        return QCoreApplication::translate("AccessibleNames", "カーソル位置: ") + shown;
    case 2:
        return QCoreApplication::translate("AccessibleNames", "サイズ: ") + shown;
    default:
        return shown.isEmpty() ? QCoreApplication::translate("AccessibleNames", "お知らせ") : shown;
    }
}

// The viewer has no panel for the temporary memory, so its numbers are one lower than in
// MainStatusPanel: the cursor position is 0 here and 1 there.
QString ViewerStatusPanel(int panel, const QString& text)
{
    const QString shown = text.trimmed();
    switch (panel) {
    case 0:
        return QCoreApplication::translate("AccessibleNames", "カーソル位置: ") + shown;
    case 1:
        return QCoreApplication::translate("AccessibleNames", "サイズ: ") + shown;
    default:
        return shown.isEmpty() ? QCoreApplication::translate("AccessibleNames", "お知らせ") : shown;
    }
}

QString ButtonForCaption(const QString& objectName, const QString& caption)
{
    for (const TCaptionName& row : CaptionNames) {
        // Object name and caption must both match exactly, in the language now in use. An unlisted
        // pair falls through to the empty string below, which tells the caller to use the caption
        // itself.
        if (objectName == QLatin1String(row.Control) && caption == QCoreApplication::translate("TF_Main", row.Caption))
            return QCoreApplication::translate("AccessibleNames", row.Name);
    }
    return {};
}

QString FromCaption(const QString& caption)
{
    // NFKC turns half-width katakana ("ｺﾋﾟｰ") into full-width ("コピー"), which the
    // speech engines read as words; the rest of a caption stays as it is shown.
    QString name;
    name.reserve(caption.size());
    for (const QChar c : caption) {
        const char16_t u = c.unicode();
        // U+FF61 to U+FF9F are the half-width Japanese punctuation, katakana and sound marks.
        // Folding the whole caption instead would also rewrite characters such as ① to 1. ﾊ and ﾟ
        // become ハ and a combining mark here, and the last pass joins them into パ.
        if (u >= 0xFF61 && u <= 0xFF9F)
            name += QString(c).normalized(QString::NormalizationForm_KC);
        else
            name += c;
    }
    // A sound mark folded on its own joins the kana before it only in a second pass.
    return name.normalized(QString::NormalizationForm_C);
}

// The texts come ready for display, so unlike the page and slot numbers elsewhere no 1 is added
// here. Only an empty memo cell has a wording of its own, メモ なし; the text in the last column is
// passed on unchanged.
QString SearchHitCell(int column, const QString& shown)
{
    switch (column) {
    case 0:
        return QCoreApplication::translate("AccessibleNames", "ページ ") + shown;
    case 1:
        return shown.isEmpty() ? QCoreApplication::translate("AccessibleNames", "メモ なし") : QCoreApplication::translate("AccessibleNames", "メモ ") + FromCaption(shown);
    case 2:
        return shown + QCoreApplication::translate("AccessibleNames", " 行目");
    default:
        return shown;
    }
}

void NameControls(QWidget* root, const char* owner)
{
    for (const TFixedName& row : FixedNames) {
        if (std::strcmp(row.Owner, owner) != 0)
            continue;
        const QString name = QString::fromLatin1(row.Control);
        // findChild looks only among descendants, so root has to be tested separately; the row
        // with FindBar as both owner and control needs this.
        QWidget* control = root->objectName() == name ? root : root->findChild<QWidget*>(name);
        // A row whose control does not exist yet is passed over silently, so the window's controls
        // must be made before the call.
        if (control == nullptr)
            continue;
        control->setAccessibleName(QCoreApplication::translate("AccessibleNames", row.Name));
        if (row.Description != nullptr)
            control->setAccessibleDescription(QCoreApplication::translate("AccessibleNames", row.Description));
    }
}

} // namespace AccessibleNames
