/*
 * Builds the dialog for the tray icon, the global key and the start at login, and reads the
 * widgets back as a TResidentChoice. The constructor fills the widgets from the start values;
 * nothing takes effect while the user edits. OK leads to accept, which hands Choice to the apply
 * function and closes the dialog only when that returns an empty message. Cancel leads to reject
 * and applies nothing.
 */
#include "ResidentDialog.h"

#include "Dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The function is kept for accept, and dialogs is held by reference, so it must outlive the
// dialog. The widgets are children of the dialog and are deleted with it.
TResidentDialog::TResidentDialog(const TResidentChoice& start, bool keysAvailable,
    std::function<QString(const TResidentChoice&)> apply, TDialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , Apply(std::move(apply))
    , Dialogs(dialogs)
{
    setObjectName(QStringLiteral("ResidentDialog"));
    setWindowTitle(TResidentDialog::tr("トレイとキー"));

    CheckBox_TrayIcon = new QCheckBox(TResidentDialog::tr("タスクトレイにアイコンを表示する（閉じるボタンで隠す）(&T)"), this);
    CheckBox_TrayIcon->setObjectName(QStringLiteral("CheckBox_TrayIcon"));
    CheckBox_TrayIcon->setChecked(start.Settings.TrayIcon);

    KeyEdit_GlobalKey = new QKeySequenceEdit(
        QKeySequence::fromString(QString::fromStdString(start.Settings.GlobalKey), QKeySequence::PortableText), this);
    KeyEdit_GlobalKey->setObjectName(QStringLiteral("KeyEdit_GlobalKey"));
    KeyEdit_GlobalKey->setAccessibleName(TResidentDialog::tr("表示/隠すのキー"));
    // One key combination, not a sequence of several.
    connect(KeyEdit_GlobalKey, &QKeySequenceEdit::editingFinished, this, [this] {
        // The edit accepts several combinations in a row: "Ctrl+K, Ctrl+M" has a count of 2 and is
        // cut to Ctrl+K.
        const QKeySequence key = KeyEdit_GlobalKey->keySequence();
        if (key.count() > 1)
            KeyEdit_GlobalKey->setKeySequence(QKeySequence(key[0]));
    });
    auto* clear = new QPushButton(TResidentDialog::tr("なし(&N)"), this);
    clear->setObjectName(QStringLiteral("Button_ClearKey"));
    // An emptied edit means no global key; Choice turns it into an empty text.
    connect(clear, &QPushButton::clicked, KeyEdit_GlobalKey, &QKeySequenceEdit::clear);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(KeyEdit_GlobalKey, 1);
    keyRow->addWidget(clear);
    auto* keyLabel = new QLabel(TResidentDialog::tr("表示/隠すのキー(&K):"), this);
    // The buddy makes the label's Alt+K move the focus to the key edit.
    keyLabel->setBuddy(KeyEdit_GlobalKey);
    auto* keyNote = new QLabel(this);
    keyNote->setObjectName(QStringLiteral("Label_KeyNote"));
    keyNote->setWordWrap(true);
    if (keysAvailable) {
        keyNote->setText(TResidentDialog::tr("どのプログラムを使っていても、このキーで Rivuka を表示し、もう一度押すと隠します。"));
    } else {
        keyNote->setText(TResidentDialog::tr("このデスクトップ（Wayland）ではプログラムがキーを登録できません。"
                                        "デスクトップのキーボード設定で rivuka --toggle をキーに割り当てて下さい。"));
        // The disabled edit still holds the stored key, so Choice goes on returning it and OK does
        // not erase it from the settings.
        KeyEdit_GlobalKey->setEnabled(false);
        clear->setEnabled(false);
    }

    CheckBox_AutoStart = new QCheckBox(TResidentDialog::tr("ログイン時に起動する(&L)"), this);
    CheckBox_AutoStart->setObjectName(QStringLiteral("CheckBox_AutoStart"));
    CheckBox_AutoStart->setChecked(start.Autostart);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TResidentDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TResidentDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox_TrayIcon);
    auto* form = new QFormLayout;
    form->addRow(keyLabel, keyRow);
    layout->addLayout(form);
    layout->addWidget(keyNote);
    layout->addWidget(CheckBox_AutoStart);
    layout->addWidget(buttons);
}

TResidentChoice TResidentDialog::Choice() const
{
    TResidentChoice choice;
    choice.Settings.TrayIcon = CheckBox_TrayIcon->isChecked();
    // The first combination is picked here as well, so the result does not depend on
    // editingFinished having run. An empty edit leaves GlobalKey at its default, the empty text.
    const QKeySequence key = KeyEdit_GlobalKey->keySequence();
    if (!key.isEmpty())
        choice.Settings.GlobalKey = QKeySequence(key[0]).toString(QKeySequence::PortableText).toStdString();
    choice.Autostart = CheckBox_AutoStart->isChecked();
    return choice;
}

// Applies first and closes after: the base class call, which ends exec, is reached only when there
// was no failure. Otherwise the entries stay as typed for another try.
void TResidentDialog::accept()
{
    if (const QString failure = Apply(Choice()); !failure.isEmpty()) {
        Dialogs.ShowError(this, failure);
        return;
    }
    QDialog::accept();
}
