/*
 * Presents a TMemoEdit to assistive technology through Qt's accessible text and editable-text
 * interfaces. Masked() splits most of the work: while it holds, offsets refer to the substitute
 * string built by Spoken(), and caret, selection, geometry and editing calls return neutral values
 * or do nothing. Otherwise offsets are QTextDocument positions, clamped to characterCount() before
 * a cursor takes them. No text is stored here, so answers come from the editor's current state.
 */
#include "MemoEditAccessible.h"

#include "AccessibleNames.h"
#include "MemoEdit.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

class TMemoEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit TMemoEditAccessible(TMemoEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    // With several base classes, each interface sits at its own address inside the object. The
    // static_cast must therefore come before the conversion to void*; a plain this could point the
    // caller at the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = !Edit()->Masked();
        // A masked memo reports itself read-only even when the editor is not, in step with the
        // refusal in replaceText().
        state.readOnly = Edit()->isReadOnly() || Edit()->Masked();
        state.editable = !state.readOnly;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Spoken();
        return QAccessibleWidget::text(kind);
    }

    // ---- the text ----
    QString text(int startOffset, int endOffset) const override
    {
        // mid() takes a length, and -1 means up to the end. Offsets 3 and 2 would give -1, so
        // max() turns a reversed range into an empty string.
        if (Edit()->Masked())
            return Spoken().mid(startOffset, std::max(endOffset - startOffset, 0));
        const int count = characterCount();
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(std::clamp(startOffset, 0, count));
        cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
        // Qt marks block breaks in selectedText() with U+2029. For a memo with the lines ab and
        // cd, offsets 1 to 4 select b, the break and c, and the break is returned as a newline.
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }

    int characterCount() const override
    {
        // The count must belong to the same string that text(int, int) cuts from, or a reader
        // asking for 0 to characterCount() would lose its end.
        if (Edit()->Masked())
            return static_cast<int>(Spoken().size());
        // QTextDocument also counts its final paragraph separator: an empty document reports 1, so
        // its usable length is 0.
        return std::max(Edit()->document()->characterCount() - 1, 0);
    }

    // ---- caret and selection: none while masked ----
    int cursorPosition() const override { return Edit()->Masked() ? 0 : Edit()->textCursor().position(); }

    void setCursorPosition(int position) override
    {
        if (Edit()->Masked())
            return;
        QTextCursor cursor = Edit()->textCursor();
        cursor.setPosition(std::clamp(position, 0, characterCount()));
        Edit()->setTextCursor(cursor);
    }

    int selectionCount() const override { return !Edit()->Masked() && Edit()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        const QTextCursor cursor = Edit()->textCursor();
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    // The editor has a single cursor and so a single selection; adding one replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0 || Edit()->Masked())
            return;
        // textCursor() returns a copy, so clearing the selection shows only once the copy is set
        // back.
        QTextCursor cursor = Edit()->textCursor();
        cursor.clearSelection();
        Edit()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0 || Edit()->Masked())
            return;
        Edit()->setTextCursor(Range(startOffset, endOffset));
    }

    // ---- places on the screen ----
    QRect characterRect(int offset) const override
    {
        if (Edit()->Masked())
            return {};
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(std::clamp(offset, 0, characterCount()));
        QRect place = Edit()->cursorRect(cursor);
        const QChar character = Edit()->document()->characterAt(cursor.position());
        // cursorRect() is as narrow as the caret and in viewport coordinates. The character's
        // advance becomes the width, at least 1 so that the rectangle is never empty, and the
        // corner then moves to screen coordinates with the size kept.
        place.setWidth(std::max(Edit()->fontMetrics().horizontalAdvance(character), 1));
        place.moveTopLeft(Edit()->viewport()->mapToGlobal(place.topLeft()));
        return place;
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        if (Edit()->Masked())
            return -1;
        return Edit()->cursorForPosition(Edit()->viewport()->mapFromGlobal(point)).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (Edit()->Masked())
            return;
        // Borrows the user's cursor to make the editor scroll. Putting the cursor back may scroll
        // again, so the scroll position reached is noted first and set last; the caret and
        // selection end up as they were.
        const QTextCursor keep = Edit()->textCursor();
        Edit()->setTextCursor(Range(startIndex, endIndex));
        Edit()->ensureCursorVisible();
        const int top = Edit()->verticalScrollBar()->value();
        Edit()->setTextCursor(keep);
        Edit()->verticalScrollBar()->setValue(top);
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        // No attributes over the range 0 to characterCount(): the whole text is one run, whatever
        // the offset.
        return {};
    }

    // ---- editing, as typed: only what the keyboard could do ----
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }

    // Equal offsets make an empty range, so no existing text is covered.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (Edit()->isReadOnly() || Edit()->Masked())
            return;
        QString typed = text;
        typed.remove(QLatin1Char('\r'));
        // The reverse of the mapping in text(int, int). With carriage returns already removed, a
        // CR LF pair becomes one separator and not two breaks.
        typed.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        int replaced = 0;
        const std::string bytes = TMemoEdit::ToMemoBytes(typed, &replaced);
        // The range becomes the editor's selection before the bytes go in as input. The count of
        // replaced characters is reported last, after the insertion.
        Edit()->setTextCursor(Range(startOffset, endOffset));
        Edit()->InsertAsInput(bytes);
        Edit()->ReportUnmappable(replaced);
    }

private:
    // The cast holds because the constructor accepts nothing but a TMemoEdit.
    TMemoEdit* Edit() const { return static_cast<TMemoEdit*>(widget()); }

    // The text a screen reader is given: the memo's, or while masked its first
    // line and the word that the rest is hidden.
    QString Spoken() const
    {
        const QTextDocument* document = Edit()->document();
        if (!Edit()->Masked())
            return document->toPlainText();
        const QString caption = document->firstBlock().text();
        // A memo of one line has nothing hidden below its caption, so the notice is left out.
        if (document->blockCount() <= 1)
            return caption;
        return caption + QLatin1Char('\n') + AccessibleNames::HiddenMemo();
    }

    // Builds a cursor with its anchor at startOffset and its caret at endOffset; the editor is
    // unchanged until the cursor is set on it. In a memo of 10 characters, -3 and 50 become 0 and
    // 10. Callers rule out masking first, since characterCount() would otherwise measure the
    // substitute string.
    QTextCursor Range(int startOffset, int endOffset) const
    {
        const int count = characterCount();
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(std::clamp(startOffset, 0, count));
        cursor.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
        return cursor;
    }
};

} // namespace

QAccessibleInterface* MakeMemoEditAccessible(TMemoEdit* edit)
{
    return new TMemoEditAccessible(edit);
}
