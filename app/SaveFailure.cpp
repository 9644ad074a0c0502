/*
 * Builds the texts shown when a write fails, each beginning with the error itself and adding what
 * became of the unsaved memos.
 */
#include "SaveFailure.h"

#include <QCoreApplication>

QString SaveFailureQuestion(const QString& error)
{
    return error + QCoreApplication::translate("SaveFailure", "\n\n入力したメモはまだ保存されていません。");
}

QString ShutdownFailureMessage(
    const QString& error, const QString& rescueFolder, const QString& rescueError, bool lasting)
{
    // A folder takes precedence over rescueError, and the temporary case is tested first because
    // it adds a warning. With both empty the error stands alone.
    if (!rescueFolder.isEmpty() && !lasting)
        return error + QCoreApplication::translate("SaveFailure", "\n\n保存していないメモを次の一時フォルダに退避しました:\n") + rescueFolder
            + QCoreApplication::translate("SaveFailure", "\nこのフォルダはログアウトや再起動で消えます。早めに別の場所へ移して下さい。");
    if (!rescueFolder.isEmpty())
        return error + QCoreApplication::translate("SaveFailure", "\n\n保存していないメモを次のフォルダに退避しました:\n") + rescueFolder;
    if (!rescueError.isEmpty())
        return error + QCoreApplication::translate("SaveFailure", "\n\n保存していないメモを退避できませんでした:\n") + rescueError;
    return error;
}
