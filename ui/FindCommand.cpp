/*
 * Runs a search over the stored memos without a window and prints the hits as tab-separated lines.
 * RunFindCommand settles the folder and the language, then FindInDataFolder checks the folder,
 * loads the pages and the held memo, fills a TStoreSearch and prints what it finds. Results go to
 * out and messages to err, so a script can read the hits undisturbed.
 */
#include "FindCommand.h"

#include "DataFileNames.h"
#include "DataFolder.h"
#include "ErrorText.h"
#include "FileNameEx.h"
#include "Translation.h"
#include "HeldMemo.h"
#include "SealedSearch.h"
#include "SecretMask.h"
#include "SjisBridge.h"
#include "StoreSearch.h"
#include "TabMemo.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <exception>
#include <memory>
#include <sys/stat.h>

namespace {

// The line as a terminal shows it: a byte that did not decode is no character.
QByteArray LineForTerminal(QStringView line)
{
    QString text = line.toString();
    for (QChar& c : text) {
        if (IsSjisRawByte(c))
            c = QChar::ReplacementCharacter;
    }
    return text.toUtf8();
}

} // namespace

int FindInDataFolder(
    const QString& query, const std::string& folder, std::FILE* out, std::FILE* err, bool showSecrets)
{
    // A folder that is not there holds no memos to find, which is not "not found".
    struct stat info {};
    // Only ENOENT is reported as missing. After another stat failure info stays zeroed, so S_ISDIR
    // below is false and the folder is reported as unreadable.
    if (::stat(folder.c_str(), &info) != 0 && errno == ENOENT) {
        std::fprintf(err, "rivuka: %s\n",
            QCoreApplication::translate("FindCommand", "フォルダ %1 がありません").arg(QFile::decodeName(folder.c_str())).toUtf8().constData());
        return 2;
    }
    // Opened only to prove that the folder can be listed; the handle is closed again at once.
    DIR* listing = S_ISDIR(info.st_mode) ? ::opendir(folder.c_str()) : nullptr;
    if (listing == nullptr) {
        std::fprintf(err, "rivuka: %s\n",
            QCoreApplication::translate("FindCommand", "フォルダ %1 を読めません").arg(QFile::decodeName(folder.c_str())).toUtf8().constData());
        return 2;
    }
    ::closedir(listing);
    TStoreSearch search;
    std::unique_ptr<const TTabMemo> pages;
    THeldMemo heldMemo;
    try {
        pages = std::make_unique<const TTabMemo>(folder);
        heldMemo = THeldMemo::ReadOf(folder);
        // Sealed memos are left out: no passphrase is asked here.
        search.Update(*pages, heldMemo.Memo, nullptr, SealedMemoFilter(nullptr));
    } catch (const std::exception& error) {
        std::fprintf(err, "rivuka: %s\n", ErrorText(error).toUtf8().constData());
        return 2;
    }
    const std::vector<TStoreHit> hits = search.Find(query);
    for (const TStoreHit& hit : hits) {
        const bool held = hit.Page == TStoreSearch::HeldPage;
        const QString& text = search.Text(hit.Page, hit.Slot);
        const QStringView found = QStringView(text).sliced(hit.Hit.LineStart, hit.Hit.LineEnd - hit.Hit.LineStart);
        const bool secret = held ? heldMemo.Secret : pages->Pages[hit.Page]->IsSecret(hit.Slot);
        // Line counts from 0, so the first line of a secret memo stays readable and masking begins
        // at the second.
        const bool masked = secret && !showSecrets && hit.Hit.Line > 0;
        const QByteArray line = masked ? MaskSecretLine(found).toUtf8() : LineForTerminal(found);
        std::fprintf(out, "%d\t%d\t%d\t", held ? 0 : hit.Page + 1, held ? 0 : hit.Slot + 1, hit.Hit.Line + 1);
        // Written by length, as a NUL character in the line would end a %s early.
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), out);
        std::fputc('\n', out);
    }
    // Output is buffered, so a full disk may show only at the flush; without this check cut-off
    // results could still return 0.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "rivuka: %s\n", std::strerror(errno));
        return 2;
    }
    const int sealedMemos = search.LastLeftOut();
    if (sealedMemos > 0)
        std::fprintf(err, "%s\n",
            QCoreApplication::translate("FindCommand", "rivuka: 鍵のかかったメモ %1 件は探していません")
                .arg(sealedMemos)
                .toUtf8()
                .constData());
    // Memos left out do not change the exit code.
    return hits.empty() ? 1 : 0;
}

int RunFindCommand(const QString& query, const QString& dataDir, bool showSecrets, const QString& language)
{
    QCoreApplication::setApplicationName(QStringLiteral("Rivuka"));
    const std::string folder = DataFolderBytes(DataFolder(dataDir));
    // Installed before the search so that its messages are already translated.
    InstallInterfaceLanguage(StartLanguage(folder, language).Language);
    return FindInDataFolder(query, folder, stdout, stderr, showSecrets);
}
