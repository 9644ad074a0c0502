// The masked view of a secret memo: its first line (the caption its button shows)
// as it is, every other character replaced by a mask character of the same code
// page 932 width: "*" for a one-byte character, "●" for a two-byte one. Spaces,
// tabs, full-width spaces and line breaks stay, so the masked text has the same
// lines, the same widths, and every character at the same character position and
// the same byte position as the text it hides. A position found in the masked
// text (a click, a selection, a find hit) therefore names the same place in the
// memo itself.
#pragma once

#include <QString>
#include <QStringView>

inline constexpr char16_t SecretMaskNarrow = u'*';
inline constexpr char16_t SecretMaskWide = u'\u25CF'; // "●", 0x819C in code page 932

// text: a memo as decoded for showing, or the raw text of a document (U+2029
// between blocks).
QString MaskSecretText(QStringView text);

// One line masked whole: a line of a secret memo, other than its first, as a
// search lists it.
QString MaskSecretLine(QStringView line);
