#include "ClipboardText.h"

#include "SjisBridge.h"

#include <QMimeData>
#include <QStringDecoder>

namespace {

// Line breaks stay as the other program wrote them; a paragraph separator
// (from a rich text source) is a line break too.
std::string TextToBytes(QString text, int* replaced)
{
    text.replace(QChar(0x2029), QStringLiteral("\r\n"));
    return QStringToSjis(text, replaced);
}

const QString PlainText = QStringLiteral("text/plain");
const QString Utf8Text = QStringLiteral("text/plain;charset=utf-8");

} // namespace

bool MimeHasText(const QMimeData* mime)
{
    return mime != nullptr && (mime->hasText() || mime->hasFormat(Utf8Text));
}

std::string MimeTextBytes(const QMimeData* mime, int* replaced)
{
    if (replaced != nullptr)
        *replaced = 0;
    if (!MimeHasText(mime))
        return {};
    // Text tagged as UTF-8 (or a list of URLs) is Unicode for certain.
    if (!mime->hasFormat(PlainText))
        return TextToBytes(mime->text(), replaced);
    const QByteArray bytes = mime->data(PlainText);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return TextToBytes(std::move(text), replaced);
}
