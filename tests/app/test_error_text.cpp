// The words for the errors of the store and the codec: with no catalogue loaded they
// are the program's Japanese messages, byte for byte, with the file and the reason.
#include "ErrorText.h"
#include "RivukaError.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The rows cover the ways an error is built: a code alone, a code with its subject (a path or the
// name of a conversion), both with an errno, and words alone, which come back unchanged.
TEST(ErrorText, EachCodeHasItsJapaneseMessage)
{
    const std::string path = "/data/TabData_00.ini";
    // An errno adds its reason on a line of its own: CannotCreate with EISDIR is the row above it
    // plus a line feed and the folder's reason. The sentence of WriteError has no place for a
    // path, so there the file gets a middle line.
    const std::pair<RivukaError, QString> cases[] = {
        {RivukaError(TErrorCode::CannotOpen, path), QStringLiteral("ファイル /data/TabData_00.ini は開けません")},
        {RivukaError(TErrorCode::CannotCreate, path), QStringLiteral("ファイル /data/TabData_00.ini を作成できません")},
        {RivukaError(TErrorCode::CannotCreate, path, EISDIR),
            QStringLiteral("ファイル /data/TabData_00.ini を作成できません\n同じ名前のフォルダがあります")},
        {RivukaError(TErrorCode::WriteError), QStringLiteral("ストリームへの書き込みエラー")},
        {RivukaError(TErrorCode::WriteError, path, ENOSPC),
            QStringLiteral("ストリームへの書き込みエラー\nファイル /data/TabData_00.ini\nディスクに空きがありません")},
        {RivukaError(TErrorCode::CannotCreateFolder, "/data/backup"), QStringLiteral("フォルダ /data/backup を作成できません")},
        {RivukaError(TErrorCode::NotWrittenCorrectly, path),
            QStringLiteral("ファイル /data/TabData_00.ini を正しく書き込めませんでした")},
        {RivukaError(TErrorCode::NoRescueFolder), QStringLiteral("保存していないメモを退避するフォルダがありません")},
        {RivukaError(TErrorCode::NoConversion, "CP932 -> UTF-8"),
            QStringLiteral("文字コード変換を開始できません: CP932 -> UTF-8")},
        {RivukaError(TErrorCode::Utf8Conversion), QStringLiteral("UTF8の文字列変換に失敗しました.")},
        {RivukaError("既に言葉になった文"), QStringLiteral("既に言葉になった文")},
    };
    for (const auto& [error, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ErrorText(error), text);
        // Passed as its base class the error must keep its full text, so a handler for
        // std::exception may hand on whatever it caught.
        EXPECT_EQ(ErrorText(static_cast<const std::exception&>(error)), text);
    }
}

// Each reason the program words itself; the rest in the C library's words.
TEST(ErrorText, ReasonsInTheProgramsWords)
{
    // EMFILE stands for the reasons without words of their own; its text is asked of strerror at
    // run time, since it differs between C libraries and locales.
    const std::pair<int, QString> reasons[] = {
        {ENOSPC, QStringLiteral("ディスクに空きがありません")},
        {EDQUOT, QStringLiteral("ディスクの使用量の上限に達しました")},
        {EROFS, QStringLiteral("読み取り専用のファイルシステムです")},
        {EACCES, QStringLiteral("書き込みが許可されていません")},
        {EPERM, QStringLiteral("書き込みが許可されていません")},
        {ENOENT, QStringLiteral("フォルダがありません")},
        {ENOTDIR, QStringLiteral("パスの途中にフォルダではないものがあります")},
        {EISDIR, QStringLiteral("同じ名前のフォルダがあります")},
        {EFBIG, QStringLiteral("ファイルが大きすぎます")},
        {EIO, QStringLiteral("入出力エラーです")},
        {EMFILE, QString::fromLocal8Bit(std::strerror(EMFILE))},
    };
    for (const auto& [reason, text] : reasons) {
        // The number tells EACCES and EPERM apart in a failure, as both expect the same text.
        SCOPED_TRACE(reason);
        EXPECT_EQ(ErrorText(RivukaError(TErrorCode::CannotCreate, "f", reason)),
            QStringLiteral("ファイル f を作成できません\n") + text);
    }
}

} // namespace
