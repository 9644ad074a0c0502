// The plain text of a clipboard or a drop, as code page 932 bytes.
//
// Qt programs and the desktop offer text as Unicode; that text is encoded as
// code page 932 (characters without a form there become "?"). A program that
// puts bytes on the clipboard without saying their encoding shows up as a
// "text/plain" format whose bytes are not valid UTF-8; those bytes are taken as
// they stand, so that the code normalisation can recognise what they are
// (Shift_JIS, EUC-JP, UTF-16 with its byte-order mark).
#pragma once

#include <string>

class QMimeData;

// Empty when mime is null or offers no plain text. *replaced (when not null)
// receives the number of characters that became "?".
std::string MimeTextBytes(const QMimeData* mime, int* replaced = nullptr);

bool MimeHasText(const QMimeData* mime);
