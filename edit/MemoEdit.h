// TMemoEdit: the plain-text editor control of both windows, and the adapter
// between its Unicode text and the code page 932 bytes the rest of the program
// works on.
//
// Everything that gives or takes text does so as code page 932 bytes, with CR LF
// between lines; positions are byte offsets of that text. Lines ("rows") are the
// displayed rows: with word wrap on, every wrapped row counts.
//
// Characters without a code page 932 form never enter: typing, input method
// commits, pastes and drops have them replaced by "?", and UnmappableReplaced
// reports how many. Nor does a NUL, which would end the memo where it is stored:
// every way in reads it as a space, and NulReplaced reports how many. The byte lengths of the blocks are kept up to date on every
// change, so the caret status and the size cost the caret line, not the memo.
#pragma once

#include "BlockByteIndex.h"
#include "RivukaError.h"

#include <QPlainTextEdit>
#include <string>

class TMemoEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Bytes the user can bring into the editor by typing, pasting or dropping.
    static constexpr int TextLimit = 1048576;
    // Background colours as platform colour numbers (blue * 65536 + green * 256 + red).
    static constexpr int WriteColorNumber = 0xFFFFFF;
    static constexpr int ViewColorNumber = 14351100;

    explicit TMemoEdit(QWidget* parent = nullptr);

    // The whole text. Text set with SetTextBytes and not edited since comes back
    // byte for byte.
    std::string TextBytes() const;
    // Replaces the text and the undo history; the caret goes to the start.
    void SetTextBytes(const std::string& bytes);
    int ByteLength() const;

    // A secret memo's masked view (SecretMask.h): the editor shows the mask, and
    // everything that reads text (TextBytes, BytesBetween, copies, drags, the
    // primary selection, SourceText) gives the memo's own text at the same
    // positions. Changes made while masked (a deleted line, typing in the viewer)
    // happen to the memo's text as well. SetTextBytes ends the mask.
    void SetMaskedTextBytes(const std::string& bytes);
    bool Masked() const { return MaskOn; }
    // The document's raw text (U+2029 between blocks); while masked, the memo's own.
    QString SourceText() const;
    // Copies, drags and the primary selection carry the password-manager hint
    // (SecretClipboard.h) while on: the text comes from a secret memo.
    void SetSecretHint(bool on) { HintOn = on; }
    bool SecretHint() const { return HintOn; }

    // Byte offset of a character position of the document, and back. A byte
    // inside a double-byte character, or between CR and LF, maps to the start of
    // that character (line break); beyond the end: the end.
    int BytePosOfChar(int charPos) const;
    int CharPosOfByte(int bytePos) const;

    // Displayed rows. RowCount includes an empty last row after a final break.
    int RowCount() const;
    int RowOfCharPos(int charPos) const;
    // Character range of a row without its line break; false when there is no such row.
    bool RowRange(int row, int* start, int* end) const;
    int FirstVisibleRow() const;
    // Bytes from the start of its row to the character position.
    int ColumnOfCharPos(int charPos) const;
    // Row and column together, for the caret status: one block lookup.
    void PlaceOfCharPos(int charPos, int* row, int* column) const;
    // Word wrap at the widget's width, or none; the rows are counted anew.
    void SetWrap(bool on);

    // The text between two character positions as bytes.
    std::string BytesBetween(int charStart, int charEnd) const;

    // Read-only keeps keyboard navigation, so the caret still moves in view mode.
    void SetWritableLook(bool writable);
    // Repaint suspension that nests; the outermost end repaints.
    void BeginUpdate();
    void EndUpdate();

    // Inserts bytes at the caret in place of the selection, as user input: the
    // text limit applies, cutting the text at a character boundary. False when
    // nothing fit.
    bool InsertAsInput(const std::string& bytes);
    // Emits UnmappableReplaced when count > 0.
    void ReportUnmappable(int count);
    // Replaces each NUL of bytes on their way in by a space; emits NulReplaced
    // when there was one.
    void ReplaceNul(std::string& bytes);
    // Pastes what mime offers (PastedTextBytes) as input; a text that cannot be
    // converted emits InsertFailed and leaves the memo as it was. Nothing happens
    // when the editor is read-only.
    void PasteMime(const QMimeData* mime);

    // Text taken from the document (block separators, no CR or LF) as memo
    // bytes: the block separators become CR LF.
    static std::string ToMemoBytes(QString text, int* replaced = nullptr);

signals:
    // Characters without a code page 932 form were replaced by "?".
    void UnmappableReplaced(int count);
    // NUL characters on their way in were replaced by spaces.
    void NulReplaced(int count);
    // A paste or drop could not be converted (the window words the error).
    void InsertFailed(const RivukaError& error);
    // After the control has handled the event (a double click counts as a press,
    // since the toolkit sends it in place of the second press).
    void MousePressed(Qt::MouseButton button);
    void MouseReleased(Qt::MouseButton button);
    void KeyReleased(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Copy, cut and drag offer the selection as plain text only, lines ending in LF,
    // with the password-manager hint for a secret memo.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // text with each NUL replaced by a space, reported.
    QString WithoutNul(QString text);
    bool Wrapping() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    // With wrap on, rows need the block layouts: lay out from the first block
    // not known to be laid out through the given block (or row).
    void EnsureLayoutThroughBlock(int blockNumber) const;
    void EnsureLayoutThroughRow(int row) const;
    void OnContentsChange(int position, int removed, int added);
    std::string JoinedBytes() const;
    // Replaces the document with shown, whose bytes (and lines) are those of bytes.
    void ShowBytes(const std::string& bytes, const QString& shown);
    // Bytes that fit before the limit, given what the selection frees.
    int RoomForInput() const;

    TBlockByteIndex Index;
    mutable std::string CachedText;
    mutable bool CacheValid = false;
    mutable int LaidOutBlocks = 0; // blocks 0..LaidOutBlocks-1 have a layout
    int UpdateDepth = 0;
    bool MaskOn = false;
    bool HintOn = false;
    bool Replacing = false; // the whole text is being set
    QString Hidden; // while masked: the memo's raw text, character for character
    QString Shown; // while masked: the document's raw text
    // A change of the masked document made to the hidden text as well.
    void FollowMaskedChange(int position, int removed, int added);
};
