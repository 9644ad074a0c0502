// Secret memos in the main window: the edit menu's item and the memo buttons'
// pop-up that mark a memo, the lock marks on the buttons, the 「表示」 toggle of the
// editor strip, and the count-down of a secret copy in status panel 3. The mark
// itself is the page's (TButtonsMemo::Secret); the mask is the editor's
// (TEditSupport::SetSecret); the clearing is TSecretClipboard's.
#include "AccessibleNames.h"
#include "CommandGuard.h"
#include "Dialogs.h"
#include "MemoEdit.h"
#include "SecretClipboard.h"
#include "StatusPanel.h"
#include "TF_Main.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QString SecretCaption(bool secret)
{
    return secret ? TF_Main::tr("秘密のメモを解除") : TF_Main::tr("秘密のメモにする");
}

// A small padlock, drawn so that it needs no icon theme or font glyph.
QPixmap LockPicture()
{
    QPixmap picture(9, 11);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 96, 0), 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(1.5, 0.7, 6, 7), 0, 180 * 16);
    painter.drawLine(QPointF(1.5, 4.2), QPointF(1.5, 5.5));
    painter.drawLine(QPointF(7.5, 4.2), QPointF(7.5, 5.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 150, 0));
    painter.drawRect(QRectF(0, 5, 9, 6));
    return picture;
}

} // namespace

void TF_Main::CreateSecretControls()
{
    SecretCopies = new TSecretClipboard(this);
    SecretCopies->setObjectName(QStringLiteral("SecretCopies"));
    EditSupport->SecretCopies = SecretCopies;
    connect(SecretCopies, &TSecretClipboard::Offered, this, [this] {
        CopyNote = TF_Main::tr(" 秘密のコピー");
        CountDownFresh = true;
    });
    connect(SecretCopies, &TSecretClipboard::CountDown, this, [this](int seconds) { ShowCopyCountDown(seconds); });
    connect(SecretCopies, &TSecretClipboard::ClearRefused, this, [this] {
        CountDownText.clear();
        SetStatusText(3, TF_Main::tr(" クリップボードの秘密のコピーを消去できません。Rivuka を選ぶと消去します"));
    });

    // On the editor strip behind the top trim's box, where nothing else stands.
    CheckBox_ShowSecret = new QCheckBox(TF_Main::tr("表示"), Panel4);
    CheckBox_ShowSecret->setObjectName(QStringLiteral("CheckBox_ShowSecret"));
    CheckBox_ShowSecret->setToolTip(TF_Main::tr("秘密のメモを伏せ字にせずに表示する（別のメモを選ぶまで）"));
    CheckBox_ShowSecret->move(450, 4);
    CheckBox_ShowSecret->adjustSize();
    CheckBox_ShowSecret->hide();
    connect(CheckBox_ShowSecret, &QCheckBox::toggled, this,
        [this](bool on) { RunGuarded(Dialogs, this, [&] { EditSupport->SetShowSecret(on); }); });

    const QPixmap lock = LockPicture();
    for (int slot = 0; slot < SlotCount; ++slot) {
        QToolButton* button = Buttons[slot];
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, slot, button](const QPoint& pos) {
            PopupSlot = slot;
            PM_Memo_Secret->setText(SecretCaption(Memos().Page().IsSecret(slot)));
            PM_Memo_Secret->setEnabled(!Memos().ReadOnly());
            RefreshSealItems(PM_Memo_Seal, PM_Memo_Unseal, slot);
            PopupMenu_Memo->popup(button->mapToGlobal(pos));
        });
        auto* mark = new QLabel(button);
        mark->setObjectName(QStringLiteral("LockMark%1").arg(slot + 1));
        mark->setPixmap(lock);
        mark->setToolTip(TF_Main::tr("秘密のメモ"));
        mark->setGeometry(button->width() - 12, (button->height() - 11) / 2, 9, 11);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->hide();
        LockMarks[static_cast<std::size_t>(slot)] = mark;
    }
}

void TF_Main::ShowSecret(int slot, bool on)
{
    LockMarks[static_cast<std::size_t>(slot)]->setVisible(on);
    QToolButton* button = Buttons[slot];
    if (button->property(AccessibleNames::SecretMemoProperty).toBool() != on) {
        // Its accessible name says so (AccessibleNames::MemoButton).
        button->setProperty(AccessibleNames::SecretMemoProperty, on);
        if (QAccessible::isActive()) {
            QAccessibleEvent renamed(button, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
    button->setAccessibleDescription(on ? TF_Main::tr("秘密のメモ") : QString());
    if (slot == Memos().CurrentSlot())
        ShowSecretToggle();
}

void TF_Main::ShowSecretToggle()
{
    const QSignalBlocker quiet(CheckBox_ShowSecret);
    CheckBox_ShowSecret->setChecked(EditSupport->ShowsSecret());
    CheckBox_ShowSecret->setVisible(EditSupport->Secret());
}

void TF_Main::MM_SecretClick(QObject*)
{
    Memos().SetSecret(Memos().CurrentSlot(), !Memos().CurrentSecret());
}

void TF_Main::PM_Memo_SecretClick(QObject*)
{
    Memos().SetSecret(PopupSlot, !Memos().Page().IsSecret(PopupSlot));
}

void TF_Main::MM_SecretClearTimeClick(QObject*)
{
    const QString answer = InputBox(Dialogs, this, TF_Main::tr("秘密のコピーの消去"),
        TF_Main::tr("秘密のメモからのコピーをクリップボードから消すまでの秒数（0 は消さない）"),
        QString::number(SecretCopies->ClearSeconds()));
    if (answer.isEmpty())
        return;
    bool number = false;
    const int seconds = answer.trimmed().toInt(&number);
    if (!number || seconds < 0 || seconds > 3600) {
        Dialogs.ShowError(this, TF_Main::tr("0 から 3600 までの秒数を入力して下さい"));
        return;
    }
    SecretCopies->SetClearSeconds(seconds);
}

void TF_Main::ShowCopyCountDown(int seconds)
{
    // A screen reader hears a copy's count-down once, when it starts (or comes back
    // over another message); the seconds ticking on and the clearing only show.
    if (seconds > 0) {
        const bool announce = CountDownFresh || StatusText(3) != CountDownText;
        CountDownFresh = false;
        CountDownText = CopyNote + TF_Main::tr(" … %1 秒後に消去").arg(seconds);
        if (announce) {
            SetStatusText(3, CountDownText);
            CountDownSpoken = CountDownText;
        } else {
            ShowStatusTextQuietly(StatusPanels[3], CountDownText, CountDownSpoken);
            StatusPanels[3]->setToolTip(CountDownText.trimmed());
        }
        return;
    }
    // Cleared, or replaced by a later copy: the count-down goes, a copied word stays.
    const bool ours = CountDownText.isEmpty() || StatusText(3) == CountDownText;
    CountDownText.clear();
    if (ours) {
        const QString left = CopyNote.startsWith(QStringLiteral(" Copy: ")) ? CopyNote : QString();
        ShowStatusTextQuietly(StatusPanels[3], left, left);
        StatusPanels[3]->setToolTip(left.trimmed());
    }
}
