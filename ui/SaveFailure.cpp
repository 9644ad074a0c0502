/*
 * Builds the messages for a failed save by adding to the error what became of the unsaved memos.
 */
#include "SaveFailure.h"

QString SaveFailureQuestion(const QString& error)
{
    return error + QStringLiteral("\n\n入力したメモはまだ保存されていません。");
}

QString ShutdownFailureMessage(const QString& error, const QString& rescueFolder, const QString& rescueError)
{
    // A rescue folder takes precedence over a rescue error when both are given.
    if (!rescueFolder.isEmpty())
        return error + QStringLiteral("\n\n保存していないメモを次のフォルダに退避しました:\n") + rescueFolder;
    if (!rescueError.isEmpty())
        return error + QStringLiteral("\n\n保存していないメモを退避できませんでした:\n") + rescueError;
    return error;
}
