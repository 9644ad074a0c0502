/*
 * Shows the program's questions and messages as Qt boxes and turns the clicked button into a plain
 * result. Except for the notice, each box lives on the stack and blocks in exec() until the user
 * answers, so the result can be read from it before it goes. Cancelling comes back as an empty
 * optional, false or KeepOpen, depending on the question. BoxDialogs hands out the one object
 * behind the interface, and InputBox puts the starting text in place of a cancelled input.
 */
#include "Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Holds no state of its own: what a box needs comes in as arguments, so one object serves every
// window.
class TBoxDialogs final : public TDialogs
{
public:
    void ShowError(QWidget* parent, const QString& message) override
    {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Rivuka"), message, QMessageBox::Ok, parent);
        box.exec();
    }

    void ShowNotice(QWidget* parent, const QString& text) override
    {
        // At the end of the run there is no window left to read it in.
        if (parent == nullptr || !parent->isVisible()) {
            // Converted to the locale's encoding, which is what a terminal expects on stderr.
            std::fprintf(stderr, "Rivuka: %s\n", text.toLocal8Bit().constData());
            return;
        }
        // On the heap, because show() returns at once and a box on the stack would vanish with
        // this call. WA_DeleteOnClose frees it when the user closes it; if the parent goes first,
        // it takes the box along.
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Rivuka"), text, QMessageBox::Ok, parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    }

    std::optional<QString> Input(
        QWidget* parent, const QString& caption, const QString& prompt, const QString& start) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(start);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QCoreApplication::translate("Dialogs", "キャンセル"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // OK on an empty field returns an empty string, which the caller can tell from Cancel's
        // nullopt.
        return dialog.textValue();
    }

    std::optional<QString> AskPassphrase(QWidget* parent, const QString& caption, const QString& prompt) override
    {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextEchoMode(QLineEdit::Password);
        // No input method: its candidate window would show what is typed.
        dialog.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QCoreApplication::translate("Dialogs", "キャンセル"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    bool Confirm(QWidget* parent, const QString& text, QPoint topLeft) override
    {
        // The message breaks its lines with a lone CR, which a label does not show as a break.
        QString shown = text;
        // The pairs go first: with the lone CR replaced first, "a\r\nb" would become "a\n\nb" and
        // show an empty line.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "警告"), shown, QMessageBox::NoButton, parent);
        QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.addButton(QCoreApplication::translate("Dialogs", "キャンセル"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.move(topLeft);
        box.exec();
        // The buttons are compared by pointer, because exec() gives no standard button code for
        // buttons added with a text and a role. Escape counts as the reject button, so it gives
        // false.
        return box.clickedButton() == ok;
    }

    TSaveFailureChoice AskAfterFailedSave(QWidget* parent, const QString& message) override
    {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "保存できません"), message, QMessageBox::NoButton, parent);
        QPushButton* retry = box.addButton(QCoreApplication::translate("Dialogs", "再試行"), QMessageBox::AcceptRole);
        QPushButton* rescue = box.addButton(QCoreApplication::translate("Dialogs", "退避して終了"), QMessageBox::DestructiveRole);
        QPushButton* keep = box.addButton(QCoreApplication::translate("Dialogs", "終了しない"), QMessageBox::RejectRole);
        box.setDefaultButton(retry);
        // Escape and the window's close button now count as this button, so dismissing the box can
        // neither retry nor end the program.
        box.setEscapeButton(keep);
        box.exec();
        if (box.clickedButton() == retry)
            return TSaveFailureChoice::Retry;
        if (box.clickedButton() == rescue)
            return TSaveFailureChoice::RescueAndEnd;
        // Whatever is not one of the two buttons above ends here, so an unexpected answer keeps
        // the program open.
        return TSaveFailureChoice::KeepOpen;
    }

    TSaveFailureChoice AskAfterFailedRescue(QWidget* parent, const QString& message) override
    {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "退避できません"), message, QMessageBox::NoButton, parent);
        QPushButton* retry = box.addButton(QCoreApplication::translate("Dialogs", "再試行"), QMessageBox::AcceptRole);
        QPushButton* keep = box.addButton(QCoreApplication::translate("Dialogs", "終了しない"), QMessageBox::RejectRole);
        box.setDefaultButton(retry);
        box.setEscapeButton(keep);
        box.exec();
        // There is no second rescue to offer here, so the answer is Retry or, for anything else,
        // KeepOpen.
        return box.clickedButton() == retry ? TSaveFailureChoice::Retry : TSaveFailureChoice::KeepOpen;
    }

    std::optional<int> ChooseVersion(QWidget* parent, const QStringList& items) override
    {
        // The widgets below are children of this dialog and are deleted with it when the method
        // returns.
        QDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("VersionDialog"));
        dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "以前の版から復元"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(
            QCoreApplication::translate("Dialogs", "このページの以前の版です。選んだ版に戻すと、今の内容も以前の版として残ります。"), &dialog));
        auto* list = new QListWidget(&dialog);
        list->setObjectName(QStringLiteral("VersionList"));
        list->addItems(items);
        // Preselects the newest version, so OK works without a click. With no items the current
        // row stays at -1.
        list->setCurrentRow(0);
        layout->addWidget(list);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("Dialogs", "復元"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Dialogs", "キャンセル"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // The first click of the double click has already made the item current, so accepting is
        // enough.
        QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
        layout->addWidget(buttons);
        dialog.resize(560, 320);
        // OK can be pressed on an empty list as well; the row check turns that into nothing chosen
        // instead of index -1.
        if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
            return std::nullopt;
        return list->currentRow();
    }
};

} // namespace

TDialogs& BoxDialogs()
{
    // Built at the first call and kept until the program ends, so windows may hold the reference.
    static TBoxDialogs dialogs;
    return dialogs;
}

QString InputBox(
    TDialogs& dialogs, QWidget* parent, const QString& caption, const QString& prompt, const QString& start)
{
    // Cancel and OK on an unchanged text look the same to the caller; one that must tell them
    // apart calls Input itself.
    return dialogs.Input(parent, caption, prompt, start).value_or(start);
}
