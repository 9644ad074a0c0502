/*
 * Turns a dropped or pasted link into text for the editor. DroppedLinkText tries the URI list
 * first and the Mozilla format second, and both editor overrides rest on its result: a non-empty
 * address is converted to Shift-JIS bytes and inserted as input, while an empty one hands the data
 * to TMemoEdit.
 */
#include "UrlDropEdit.h"

#include "SjisBridge.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QStringList>

namespace {

const QString UriListFormat = QStringLiteral("text/uri-list");
const QString MozUrlFormat = QStringLiteral("text/x-moz-url");

QStringList LinesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// One URI per line; lines starting with "#" are comments.
QString UriListText(const QByteArray& data)
{
    QStringList uris;
    for (const QString& line : LinesOf(QString::fromUtf8(data))) {
        const QString uri = line.trimmed();
        if (!uri.isEmpty() && !uri.startsWith(QLatin1Char('#')))
            uris.push_back(uri);
    }
    return uris.join(QStringLiteral("\r\n"));
}

// Browsers write UTF-16 in the machine's byte order, sometimes behind a byte-order
// mark; a few programs write UTF-8, which has no zero bytes.
QString MozUrlText(const QByteArray& data)
{
    // UTF-16 needs an even byte count, and its ASCII characters each carry a zero byte: "ab" is 61
    // 00 62 00 there but 61 62 in UTF-8. The byte-order mark test catches UTF-16 text without a
    // zero byte.
    const bool utf16 = data.size() % 2 == 0
        && (data.contains('\0') || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"));
    const QString text
        = utf16 ? QStringDecoder(QStringConverter::Utf16).decode(data) : QString::fromUtf8(data);
    return LinesOf(text).value(0).trimmed();
}

} // namespace

QString DroppedLinkText(const QMimeData* mime)
{
    if (mime == nullptr)
        return {};
    if (mime->hasFormat(UriListFormat)) {
        const QString uris = UriListText(mime->data(UriListFormat));
        // A list holding only comments or blank lines gives an empty string, so the Mozilla format
        // still gets its turn.
        if (!uris.isEmpty())
            return uris;
    }
    if (mime->hasFormat(MozUrlFormat))
        return MozUrlText(mime->data(MozUrlFormat));
    return {};
}

TUrlDropEdit::TUrlDropEdit(QWidget* parent)
    : TMemoEdit(parent)
{
}

bool TUrlDropEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !DroppedLinkText(source).isEmpty() || TMemoEdit::canInsertFromMimeData(source);
}

void TUrlDropEdit::insertFromMimeData(const QMimeData* source)
{
    // The link path below bypasses the base class's insertion, so read-only has to be tested here.
    if (isReadOnly())
        return;
    const QString link = DroppedLinkText(source);
    if (link.isEmpty()) {
        TMemoEdit::insertFromMimeData(source);
        return;
    }
    int replaced = 0;
    const std::string bytes = QStringToSjis(link, &replaced);
    ReportUnmappable(replaced);
    InsertAsInput(bytes);
}
