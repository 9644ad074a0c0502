// The tool texts' pressed look and frame bevels, the wrap toggle, the
// copy-paste assist, the double-click link and the editor's events.
#include "ColorNumber.h"
#include "MemoEdit.h"
#include "Palette.h"
#include "SecretClipboard.h"
#include "SecretMask.h"
#include "SjisBridge.h"
#include "TF_Main.h"
#include "ToolText.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>


// Tag ties a tool text to its bevel, and 0 stands for a text without one. One PressedColor serves
// all the texts, so a release has to follow its own press before another text is pressed.
void TF_Main::ShowPressed(TToolText* control, bool pressed)
{
    QFrame* bevel = control->Tag > 0 && control->Tag < static_cast<int>(FrameBevels.size())
        ? FrameBevels[control->Tag]
        : nullptr;
    if (pressed) {
        // The ground colour is read before the next line replaces it; the release has no other
        // source for it.
        PressedColor = BackgroundOf(control);
        SetBackground(control, ColorFromNumber(Palette::Pressed), TextColorOf(control));
        if (bevel)
            bevel->setFrameShadow(QFrame::Sunken);
    } else {
        SetBackground(control, PressedColor, TextColorOf(control));
        if (bevel)
            bevel->setFrameShadow(QFrame::Raised);
    }
}

void TF_Main::AddFrameBevel(QWidget* panel, TToolText* text)
{
    const int n = ++FrameBevelCount;
    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("FrameBevel%1").arg(n));
    FrameBevels[n] = bevel;
    bevel->setFrameShape(QFrame::Panel);
    bevel->setLineWidth(1);
    // The bevel reaches one pixel past the text on each side: a text at (10, 4) of 60 x 18 gets a
    // bevel at (9, 3) of 62 x 20. Both must be children of the same panel, for the coordinates and
    // for the stacking below.
    bevel->setGeometry(text->x() - 1, text->y() - 1, text->width() + 2, text->height() + 2);
    bevel->setFrameShadow(QFrame::Raised);
    // Beneath the text, so only its one-pixel rim shows.
    bevel->stackUnder(text);
    // A child made after its parent is on screen stays hidden until it is shown.
    bevel->show();
    text->Tag = n;
}

// AddFrameBevel writes to FrameBevels at the next number, so a text added to these lists needs a
// free entry there.
void TF_Main::CreateFrameBevels()
{
    TToolText* const top[] = {StaticText_Tab, StaticText_Save, StaticText_Undo, StaticText_Edit_Enable,
        StaticText_Paste, StaticText_Copy, StaticText_AllSelect, StaticText_Clear, StaticText_Orikaesi};
    TToolText* const editor[] = {StaticText_MoveTop, StaticText_MoveEnd, StaticText_Copy2,
        StaticText_DateTime, StaticText_Date, StaticText_Paste_Add};
    for (TToolText* text : top)
        AddFrameBevel(Panel3, text);
    for (TToolText* text : editor)
        AddFrameBevel(Panel4, text);
}

void TF_Main::StaticText_TabMouseDown(QObject* Sender)
{
    ShowPressed(static_cast<TToolText*>(Sender), true);
}

void TF_Main::StaticText_TabMouseUp(QObject* Sender)
{
    ShowPressed(static_cast<TToolText*>(Sender), false);
}

void TF_Main::StaticText_Edit_EnableMouseUp(QObject* Sender)
{
    // The raised look comes back first, because the mode change may stop at the passphrase
    // question.
    ShowPressed(static_cast<TToolText*>(Sender), false);
    MM_WriteModeClick(nullptr);
}

// Only the way into write mode checks the seal; leaving it goes straight to the toggle. The
// argument true asks again even when an earlier question was cancelled.
void TF_Main::MM_WriteModeClick(QObject*)
{
    // A sealed memo whose key is not open asks the passphrase before it is written.
    if (!Memos().WriteMode() && !AskForShownSealedMemo(true)) {
        SetStatusText(3, tr(" 鍵のかかったメモは、合言葉で開くまで書き込みモードにできません"));
        return;
    }
    Memos().ToggleWriteMode();
}

void TF_Main::StaticText_OrikaesiMouseUp(QObject* Sender)
{
    // Changing the wrap moves the lines, so the top position is taken before it and set again
    // after it.
    const int top = EditSupport->GetTopPos();
    WrapOn = !WrapOn;
    EditSupport->SetWordWrap(WrapOn);
    QFont font = StaticText_Orikaesi->font();
    font.setBold(WrapOn);
    font.setStrikeOut(!WrapOn);
    StaticText_Orikaesi->setFont(font);
    SetTextColor(StaticText_Orikaesi, WrapOn ? Palette::BlueText() : Palette::RedText());
    EditSupport->SetTopPos(top);
    StaticText_Orikaesi->SetChecked(WrapOn);
    ShowPressed(static_cast<TToolText*>(Sender), false);
}

void TF_Main::SpeedButton_CopyPasteClick(QObject*)
{
    // The size panel is refilled by the next key or mouse release in the editor;
    // the last copied word stays in view.
    SetStatusText(2, QString());
}

// With the copy-paste assist on, a press copies the word at the caret and never reaches the
// double-click link.
void TF_Main::RichEditMouseDown(QObject*, Qt::MouseButton Button)
{
    if (SpeedButton_CopyPaste->isChecked()) {
        std::string word;
        {
            // Panel 3 tells of this copy once, below, in its own words.
            const QSignalBlocker quiet(SecretCopies);
            word = EditSupport->CopyWordAtCaret();
        }
        const QString shown = SjisToQString(word);
        // ShowCopyCountDown looks for this " Copy: " prefix to decide whether the word stays when
        // the count-down ends.
        CopyNote = QStringLiteral(" Copy: ") + (EditSupport->Secret() ? MaskSecretLine(shown) : shown);
        // The blocked signals could not start the count-down in the panel, so it is started here
        // by hand, marked fresh so that it is announced.
        if (SecretCopies->SecondsLeft() > 0) {
            CountDownFresh = true;
            ShowCopyCountDown(SecretCopies->SecondsLeft());
        } else {
            CountDownText.clear();
            SetStatusText(3, CopyNote);
        }
        return;
    }
    if (EditSupport->CheckDoubleClick(Button))
        EditSupport->OpenLinkAtCaret();
}

void TF_Main::RichEditMouseUp(QObject*)
{
    Memos().ShowCaretStatus();
}

void TF_Main::RichEditKeyUp(QObject*)
{
    Memos().ShowCaretStatus();
}

void TF_Main::ShowNulReplaced(int count)
{
    SetStatusText(3, TF_Main::tr(" NUL 文字 %1 個を空白に置換").arg(count));
}
