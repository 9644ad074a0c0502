#include "SaveFailure.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace {
SaveFailureAnswerer& Hook()
{
    static SaveFailureAnswerer answerer;
    return answerer;
}
} // namespace

TSaveFailureChoice AskAfterFailedSave(QWidget* parent, const QString& error)
{
    const QString message = error + QStringLiteral("\n\n入力したメモはまだ保存されていません。");
    if (Hook())
        return Hook()(message);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("保存できません"), message, QMessageBox::NoButton, parent);
    QPushButton* retry = box.addButton(QStringLiteral("再試行"), QMessageBox::AcceptRole);
    QPushButton* rescue = box.addButton(QStringLiteral("退避して終了"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("終了しない"), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() == retry)
        return TSaveFailureChoice::Retry;
    if (box.clickedButton() == rescue)
        return TSaveFailureChoice::RescueAndEnd;
    return TSaveFailureChoice::KeepOpen;
}

SaveFailureAnswerer SetSaveFailureAnswerer(SaveFailureAnswerer answerer)
{
    return std::exchange(Hook(), std::move(answerer));
}

TSaveFailureChoice AskAfterFailedRescue(QWidget* parent, const QString& message)
{
    if (Hook())
        return Hook()(message) == TSaveFailureChoice::Retry ? TSaveFailureChoice::Retry : TSaveFailureChoice::KeepOpen;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("退避できません"), message, QMessageBox::NoButton, parent);
    QPushButton* retry = box.addButton(QStringLiteral("再試行"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("終了しない"), QMessageBox::RejectRole);
    box.setDefaultButton(retry);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == retry ? TSaveFailureChoice::Retry : TSaveFailureChoice::KeepOpen;
}

QString ShutdownFailureMessage(
    const QString& error, const QString& rescueFolder, const QString& rescueError, bool lasting)
{
    if (!rescueFolder.isEmpty() && !lasting)
        return error + QStringLiteral("\n\n保存していないメモを次の一時フォルダに退避しました:\n") + rescueFolder
            + QStringLiteral("\nこのフォルダはログアウトや再起動で消えます。早めに別の場所へ移して下さい。");
    if (!rescueFolder.isEmpty())
        return error + QStringLiteral("\n\n保存していないメモを次のフォルダに退避しました:\n") + rescueFolder;
    if (!rescueError.isEmpty())
        return error + QStringLiteral("\n\n保存していないメモを退避できませんでした:\n") + rescueError;
    return error;
}
