// How a screen reader sees the memo editor of both windows (TMemoEdit): an
// editable, multi-line text whose text is the memo. While the editor shows a
// secret memo masked, the mask is no text to read out: the text a screen reader
// is given is the memo's first line (the caption, shown in clear) and
// AccessibleNames::HiddenMemo in place of the masked lines, never a mask
// character nor the memo's own text, and it cannot be edited or selected through
// the screen reader then.
#pragma once

class QAccessibleInterface;
class TMemoEdit;

QAccessibleInterface* MakeMemoEditAccessible(TMemoEdit* edit);
