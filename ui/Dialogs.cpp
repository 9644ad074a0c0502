#include "Dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {
InputAnswerer& InputHook()
{
    static InputAnswerer answerer;
    return answerer;
}

ConfirmAnswerer& ConfirmHook()
{
    static ConfirmAnswerer answerer;
    return answerer;
}
} // namespace

QString InputBox(QWidget* parent, const QString& caption, const QString& prompt, const QString& start)
{
    if (InputHook())
        return InputHook()(caption, prompt, start).value_or(start);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(start);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : start;
}

bool ConfirmWarning(QWidget* parent, const QString& text, QPoint topLeft)
{
    if (ConfirmHook())
        return ConfirmHook()(text, topLeft);
    // The message breaks its lines with a lone CR, which a label does not show as a break.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), shown, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.move(topLeft);
    box.exec();
    return box.clickedButton() == ok;
}

InputAnswerer SetInputAnswerer(InputAnswerer answerer)
{
    return std::exchange(InputHook(), std::move(answerer));
}

ConfirmAnswerer SetConfirmAnswerer(ConfirmAnswerer answerer)
{
    return std::exchange(ConfirmHook(), std::move(answerer));
}
