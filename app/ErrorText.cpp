/*
 * Turns an exception into the text the user reads. A RivukaError is worded by its code, with its
 * subject put in for %1 and, for some codes, the errno reason added on a line below. Worded errors
 * and other exceptions show their what(), read as UTF-8. ReasonLine is empty for reason 0, so the
 * messages append it without a test.
 */
#include "ErrorText.h"

#include "RivukaError.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {

// The translation context of the words below.
struct TErrorWords
{
    Q_DECLARE_TR_FUNCTIONS(TErrorWords)
};

// Why a call failed, in the program's words; errno's own text for the rare others.
QString ReasonText(int error)
{
    switch (error) {
    case ENOSPC:
        return TErrorWords::tr("ディスクに空きがありません");
    case EDQUOT:
        return TErrorWords::tr("ディスクの使用量の上限に達しました");
    case EROFS:
        return TErrorWords::tr("読み取り専用のファイルシステムです");
    case EACCES:
    case EPERM:
        return TErrorWords::tr("書き込みが許可されていません");
    case ENOENT:
        return TErrorWords::tr("フォルダがありません");
    case ENOTDIR:
        return TErrorWords::tr("パスの途中にフォルダではないものがあります");
    case EISDIR:
        return TErrorWords::tr("同じ名前のフォルダがあります");
    case EFBIG:
        return TErrorWords::tr("ファイルが大きすぎます");
    case EIO:
        return TErrorWords::tr("入出力エラーです");
    default:
        // strerror answers in the locale of the C library, so its bytes are read as local 8-bit
        // text, not as UTF-8.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The reason on a line of its own, when there is one.
QString ReasonLine(int error)
{
    return error != 0 ? QLatin1Char('\n') + ReasonText(error) : QString();
}

} // namespace

QString ErrorText(const RivukaError& error)
{
    // Paths are the bytes the file system holds, UTF-8 on every usual system.
    const QString subject = QString::fromUtf8(error.Subject());
    // No default label, so a compiler that warns about unhandled enumerators can point at a new
    // code without words; such a code ends at what(), as Worded does.
    switch (error.Code()) {
    case TErrorCode::Worded:
        break;
    case TErrorCode::CannotOpen:
        return TErrorWords::tr("ファイル %1 は開けません").arg(subject) + ReasonLine(error.Reason());
    case TErrorCode::CannotCreate:
        return TErrorWords::tr("ファイル %1 を作成できません").arg(subject) + ReasonLine(error.Reason());
    case TErrorCode::WriteError:
        // Up to three lines: the error, the file, the reason. With no subject and reason 0 the
        // first stands alone.
        return TErrorWords::tr("ストリームへの書き込みエラー")
            + (subject.isEmpty() ? QString() : QLatin1Char('\n') + TErrorWords::tr("ファイル %1").arg(subject))
            + ReasonLine(error.Reason());
    case TErrorCode::CannotCreateFolder:
        return TErrorWords::tr("フォルダ %1 を作成できません").arg(subject) + ReasonLine(error.Reason());
    case TErrorCode::NotWrittenCorrectly:
        return TErrorWords::tr("ファイル %1 を正しく書き込めませんでした").arg(subject);
    case TErrorCode::NoRescueFolder:
        return TErrorWords::tr("保存していないメモを退避するフォルダがありません");
    case TErrorCode::NoConversion:
        return TErrorWords::tr("文字コード変換を開始できません: %1").arg(subject);
    case TErrorCode::Utf8Conversion:
        return TErrorWords::tr("UTF8の文字列変換に失敗しました.");
    }
    return QString::fromUtf8(error.what());
}

QString ErrorText(const std::exception& error)
{
    // Overloads are chosen by the static type, so a RivukaError caught as std::exception lands
    // here; the cast sends it to its own wording.
    if (const auto* own = dynamic_cast<const RivukaError*>(&error))
        return ErrorText(*own);
    return QString::fromUtf8(error.what());
}
