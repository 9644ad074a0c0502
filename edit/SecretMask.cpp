/*
 * Masks a copy of the text one QChar for one QChar, so lengths and positions hold; both entry
 * points share MaskFrom and differ only in where it starts.
 */
#include "SecretMask.h"

#include "SjisBridge.h"

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

bool StaysVisible(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000' || IsLineBreak(c);
}

void MaskFrom(QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (StaysVisible(c))
            continue;
        // A character without a code page 932 form writes one byte ("?").
        text[i] = SjisByteLength(QStringView(&c, 1)) == 2 ? QChar(SecretMaskWide) : QChar(SecretMaskNarrow);
    }
}

} // namespace

QString MaskSecretText(QStringView text)
{
    QString masked = text.toString();
    // For "ab\ncd" firstBreak is 2 and the result "ab\n**"; a text without a break is all first
    // line and stays readable.
    qsizetype firstBreak = 0;
    while (firstBreak < masked.size() && !IsLineBreak(masked.at(firstBreak)))
        ++firstBreak;
    MaskFrom(masked, firstBreak);
    return masked;
}

QString MaskSecretLine(QStringView line)
{
    QString masked = line.toString();
    MaskFrom(masked, 0);
    return masked;
}
