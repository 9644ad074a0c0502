#include "FindCommand.h"

#include "DataFolder.h"
#include "FileNameEx.h"
#include "HeldMemo.h"
#include "SjisBridge.h"
#include "StoreSearch.h"
#include "TabMemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <exception>

namespace {

constexpr const char* FindOption = "--find";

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

bool IsFindCommand(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], FindOption) == 0
            || std::strncmp(argv[i], "--find=", std::strlen(FindOption) + 1) == 0)
            return true;
    }
    return false;
}

int FindInDataFolder(const QString& query, const std::string& folder, std::FILE* out, std::FILE* err)
{
    TStoreSearch search;
    try {
        const TTabMemo pages(folder);
        TFileNameEx settings;
        settings.SetFolder(folder);
        settings.SetFileName("Rivuka.ini");
        search.Update(pages, THeldMemo::Read(settings.FullPath()).Memo);
    } catch (const std::exception& error) {
        std::fprintf(err, "rivuka: %s\n", error.what());
        return 2;
    }
    const std::vector<TStoreHit> hits = search.Find(query);
    for (const TStoreHit& hit : hits) {
        const bool held = hit.Page == TStoreSearch::HeldPage;
        const QString& text = search.Text(hit.Page, hit.Slot);
        const QByteArray line
            = LineForTerminal(QStringView(text).sliced(hit.Hit.LineStart, hit.Hit.LineEnd - hit.Hit.LineStart));
        std::fprintf(out, "%d\t%d\t%d\t", held ? 0 : hit.Page + 1, held ? 0 : hit.Slot + 1, hit.Hit.Line + 1);
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), out);
        std::fputc('\n', out);
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "rivuka: %s\n", std::strerror(errno));
        return 2;
    }
    return hits.empty() ? 1 : 0;
}

int RunFindCommand()
{
    QCoreApplication::setApplicationName(QStringLiteral("Rivuka"));
    QCommandLineParser parser;
    const QCommandLineOption find(QStringLiteral("find"), QStringLiteral("Print every hit of TEXT in the memos."),
        QStringLiteral("TEXT"));
    parser.addOption(find);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "rivuka: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "rivuka: --find takes one TEXT and nothing else\n");
        return 2;
    }
    const QString query = parser.value(find);
    if (query.isEmpty()) {
        std::fprintf(stderr, "rivuka: --find needs a text to find\n");
        return 2;
    }
    return FindInDataFolder(query, DataFolderBytes(DataFolder()), stdout, stderr);
}
