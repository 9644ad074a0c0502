// The text a paste or a drop brings into a memo, as code page 932 bytes: the one
// way in for Ctrl+V, the middle button, the paste commands and "追貼".
//
// Text that arrives as Unicode (UTF8_STRING, "text/plain;charset=utf-8", a
// "text/plain" whose bytes are valid UTF-8, or the text of a Unicode source) is
// encoded as code page 932 directly: characters without a form there become "?".
// It never goes through the code recognition, which would take some Shift_JIS
// (half-width katakana after "､" or "･") for EUC-JP and garble it.
//
// Only untagged bytes (a "text/plain" whose bytes are not valid UTF-8, as a
// program that names no encoding leaves them) go through ToShiftJis, which
// recognises Shift_JIS, EUC-JP, ISO-2022-JP and UTF-16 with its mark. So does
// Unicode text that is pure ASCII and holds an ISO-2022-JP escape (ESC $ B or
// ESC $ @): an old terminal pastes JIS that way.
#pragma once

#include <string>

class QMimeData;

// Empty when mime is null or offers no plain text. *replaced (when not null)
// receives the number of characters that became "?". Throws RivukaError as
// ToShiftJis does when untagged bytes taken for UTF-8 hold no character at all.
std::string PastedTextBytes(const QMimeData* mime, int* replaced = nullptr);

bool MimeHasText(const QMimeData* mime);
