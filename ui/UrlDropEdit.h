// TUrlDropEdit: the editor of the URL drop area. A link dragged from a web
// browser arrives as its address, never as the link's visible text.
//
// Browsers on Linux offer a link as text/uri-list, text/x-moz-url ("URL\nTitle"
// in UTF-16) and text/plain; the plain text may be the link's caption. The
// address is taken from the first two when present, and text/plain only when
// neither holds one. Typed text is left to the control as usual.
#pragma once

#include "MemoEdit.h"

#include <QString>

class QMimeData;

// The address of a dragged link: the entries of text/uri-list (comments left
// out, several entries one per line), else the first line of text/x-moz-url.
// Empty when mime offers neither.
QString DroppedLinkText(const QMimeData* mime);

class TUrlDropEdit : public TMemoEdit
{
    Q_OBJECT

public:
    explicit TUrlDropEdit(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // The address through the bridge into code page 932; without one, the plain text.
    void insertFromMimeData(const QMimeData* source) override;
};
