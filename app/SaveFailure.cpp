#include "SaveFailure.h"

QString SaveFailureQuestion(const QString& error)
{
    return error + QStringLiteral("\n\n入力したメモはまだ保存されていません。");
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
