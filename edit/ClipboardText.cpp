#include "ClipboardText.h"

#include "CodeNormalization.h"
#include "SjisBridge.h"

#include <QMimeData>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QString PlainText = QStringLiteral("text/plain");
const QString Utf8Text = QStringLiteral("text/plain;charset=utf-8");

bool IsAsciiWithJisEscape(const QString& text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii && (text.contains(QLatin1String("\x1B$B")) || text.contains(QLatin1String("\x1B$@")));
}

// Line breaks stay as the other program wrote them; a paragraph separator
// (from a rich text source) is a line break too.
std::string UnicodeToBytes(QString text, int* replaced)
{
    if (IsAsciiWithJisEscape(text))
        return ToShiftJis(text.toLatin1().toStdString());
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    return QStringToSjis(text, replaced);
}

} // namespace

bool MimeHasText(const QMimeData* mime)
{
    return mime != nullptr && (mime->hasText() || mime->hasFormat(Utf8Text));
}

std::string PastedTextBytes(const QMimeData* mime, int* replaced)
{
    if (replaced != nullptr)
        *replaced = 0;
    if (!MimeHasText(mime))
        return {};
    // Text tagged as UTF-8 (or a list of URLs) is Unicode for certain.
    if (mime->hasFormat(Utf8Text))
        return UnicodeToBytes(QString::fromUtf8(mime->data(Utf8Text)), replaced);
    if (!mime->hasFormat(PlainText))
        return UnicodeToBytes(mime->text(), replaced);
    const QByteArray bytes = mime->data(PlainText);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return ToShiftJis(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return UnicodeToBytes(std::move(text), replaced);
}
