#include "EditSupport.h"

#include "ClipboardText.h"
#include "MemoEdit.h"
#include "SecretClipboard.h"
#include "ShiftJisBytes.h"
#include "ShownFont.h"
#include "SjisBridge.h"
#include "TickClock.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The editor's line access delivers at most this many bytes of a line.
constexpr std::size_t LineAccessLimit = 4096;

// The head of a line within the line access limit, never ending inside a
// double-byte character.
std::string HeadOfLine(std::string line)
{
    if (line.size() <= LineAccessLimit)
        return line;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t step
            = IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
        if (i + step > LineAccessLimit)
            break;
        i += step;
    }
    line.resize(i);
    return line;
}

// value rounded to the nearest integer, an exact half to the even neighbour.
long long DivideHalfEven(long long numerator, long long denominator)
{
    long long quotient = numerator / denominator;
    const long long twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

std::string DecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? std::string(".") : QStringToSjis(point);
}

} // namespace

// ---- text and lines ----

std::string TEditSupport::GetText() const
{
    return Editor->TextBytes();
}

void TEditSupport::SetText(const std::string& input)
{
    std::string text = input;
    Editor->ReplaceNul(text);
    const bool mask = MaskWanted();
    if (text == Editor->TextBytes() && mask == Editor->Masked())
        return;
    if (mask)
        Editor->SetMaskedTextBytes(text);
    else
        Editor->SetTextBytes(text);
}

// ---- secret memos ----

void TEditSupport::SetSecret(bool on)
{
    SecretOn = on;
    Editor->SetSecretHint(on);
    ApplyMask();
}

void TEditSupport::PrepareSecret(bool secret, bool showClear)
{
    SecretOn = secret;
    ShowClear = showClear;
    Editor->SetSecretHint(secret);
}

void TEditSupport::SetShowSecret(bool on)
{
    ShowClear = on;
    ApplyMask();
}

bool TEditSupport::Masked() const
{
    return Editor->Masked();
}

bool TEditSupport::MaskWanted() const
{
    return SecretOn && !ShowClear && !(ClearWhenWritable && !Editor->isReadOnly());
}

void TEditSupport::ApplyMask()
{
    const bool mask = MaskWanted();
    if (mask == Editor->Masked())
        return;
    // The mask keeps every character in its place, so the caret and the view stay.
    const QTextCursor before = Editor->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    const int across = Editor->horizontalScrollBar()->value();
    const int down = Editor->verticalScrollBar()->value();
    const std::string text = Editor->TextBytes();
    BeginUpdate();
    if (mask)
        Editor->SetMaskedTextBytes(text);
    else
        Editor->SetTextBytes(text);
    QTextCursor cursor(Editor->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    Editor->setTextCursor(cursor);
    Editor->horizontalScrollBar()->setValue(across);
    Editor->verticalScrollBar()->setValue(down);
    EndUpdate();
}

void TEditSupport::OfferSecretText(const std::string& text)
{
    const QString shown = SjisToQString(text);
    if (SecretCopies)
        SecretCopies->Offer(shown);
    else
        QGuiApplication::clipboard()->setMimeData(SecretClipboard::MimeFor(shown, true));
}

void TEditSupport::Clear()
{
    Editor->clear();
    Editor->document()->setModified(false);
}

int TEditSupport::LineCount() const
{
    const int rows = Editor->RowCount();
    // The empty row behind a final line break is no line (nor is an empty editor's one row).
    return Editor->document()->lastBlock().length() <= 1 ? rows - 1 : rows;
}

std::string TEditSupport::GetLine(int index) const
{
    int start = 0;
    int end = 0;
    if (!Editor->RowRange(index, &start, &end))
        return {};
    return HeadOfLine(Editor->BytesBetween(start, end));
}

void TEditSupport::DeleteLine(int index)
{
    int start = 0;
    int end = 0;
    if (!Editor->RowRange(index, &start, &end))
        return;
    const QTextBlock block = Editor->document()->findBlock(start);
    // The line break that ends the row goes with it; the last line has none.
    if (end == block.position() + block.length() - 1 && block.next().isValid())
        ++end;
    QTextCursor cursor(Editor->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// ---- view ----

void TEditSupport::BeginUpdate()
{
    Editor->BeginUpdate();
}

void TEditSupport::EndUpdate()
{
    Editor->EndUpdate();
}

void TEditSupport::Refresh()
{
    Editor->viewport()->repaint();
}

void TEditSupport::Focus()
{
    Editor->setFocus(Qt::OtherFocusReason);
}

int TEditSupport::FirstVisibleLine() const
{
    return Editor->FirstVisibleRow();
}

int TEditSupport::LineStart(int line) const
{
    if (line == -1)
        line = Editor->RowOfCharPos(Editor->textCursor().position());
    int start = 0;
    int end = 0;
    if (!Editor->RowRange(line, &start, &end))
        return -1;
    return Editor->BytePosOfChar(start);
}

int TEditSupport::GetTopPos() const
{
    return std::max(LineStart(std::max(FirstVisibleLine(), 0)), 0);
}

void TEditSupport::SetTopPos(int position)
{
    // A memo shown from its start needs no trip to the end, which would lay out
    // the whole text.
    if (position <= 0) {
        MoveToTop();
        return;
    }
    // Coming from the end, the view scrolls up only as far as the caret needs,
    // which puts the caret's line at the top unless it lies in the last screenful.
    MoveToEnd();
    SetSelection(position, 0);
    ScrollCaret();
}

void TEditSupport::ScrollLines(int count)
{
    QScrollBar* bar = Editor->verticalScrollBar();
    bar->setValue(bar->value() + count);
}

void TEditSupport::ScrollCaret()
{
    Editor->ensureCursorVisible();
}

void TEditSupport::MoveToTop()
{
    SetSelection(0, 0);
    ScrollCaret();
    Focus();
}

void TEditSupport::MoveToEnd()
{
    SetSelection(Editor->ByteLength(), 0);
    ScrollCaret();
    Focus();
}

void TEditSupport::AppendLine(const std::string& text)
{
    SetSelection(Editor->ByteLength(), 0);
    std::string insert = CaretColumn() > 0 ? "\r\n" : "";
    insert += text;
    insert += "\r\n";
    ReplaceSelection(insert);
    ScrollCaret();
}

// ---- modes and font ----

bool TEditSupport::IsReadOnly() const
{
    return Editor->isReadOnly();
}

void TEditSupport::SetWritable(bool on)
{
    Editor->SetWritableLook(on);
    ApplyMask();
    // Nothing typed before view mode can be undone after it.
    if (!on)
        Editor->document()->clearUndoRedoStacks();
}

void TEditSupport::SetWordWrap(bool on)
{
    Editor->SetWrap(on);
}

QFont TEditSupport::GetFont() const
{
    return Editor->font();
}

void TEditSupport::SetFont(const QFont& font)
{
    // A font handed back from GetFont with only its size or style changed keeps
    // the family it was named by, not the stand-in that showed it.
    if (NamedFamily.isEmpty() || font.family() != ShownFamily(NamedFamily))
        NamedFamily = font.family();
    Editor->setFont(ShownFont(font));
}

int TEditSupport::GetFontSize() const
{
    return Editor->font().pointSize();
}

void TEditSupport::SetFontSize(int points)
{
    QFont font = Editor->font();
    font.setPointSize(points);
    Editor->setFont(font);
}

std::string TEditSupport::GetFontName() const
{
    return QStringToSjis(NamedFamily.isEmpty() ? Editor->font().family() : NamedFamily);
}

void TEditSupport::SetFontName(const std::string& name)
{
    QFont font = Editor->font();
    font.setFamily(SjisToQString(name));
    SetFont(font);
}

// ---- clipboard and editing ----

namespace {

// A copy of the selection has LF line ends, as the editor's own copy gives them.
std::string WithLfLineEnds(std::string text)
{
    std::size_t at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos)
        text.erase(at, 1);
    return text;
}

} // namespace

void TEditSupport::CopyToClipboard()
{
    if (SecretOn) {
        if (SelLength() > 0)
            OfferSecretText(WithLfLineEnds(GetSelText()));
    } else {
        Editor->copy();
    }
    Focus();
}

void TEditSupport::CutToClipboard()
{
    if (IsReadOnly())
        return;
    if (SecretOn) {
        if (SelLength() > 0) {
            OfferSecretText(WithLfLineEnds(GetSelText()));
            Editor->textCursor().removeSelectedText();
        }
    } else {
        Editor->cut();
    }
    Focus();
}

void TEditSupport::DeleteSelection()
{
    if (IsReadOnly())
        return;
    QTextCursor cursor = Editor->textCursor();
    cursor.removeSelectedText();
    Editor->setTextCursor(cursor);
    Focus();
}

void TEditSupport::Undo()
{
    if (IsReadOnly())
        return;
    Editor->undo();
    Focus();
}

void TEditSupport::SelectAll()
{
    Editor->selectAll();
    Focus();
}

void TEditSupport::PasteFromClipboard()
{
    if (IsReadOnly())
        return;
    Editor->PasteMime(QGuiApplication::clipboard()->mimeData());
    Focus();
}

// ---- status bar and double click ----

std::string TEditSupport::CaretPosText() const
{
    const std::string columnMark = QStringToSjis(QCoreApplication::translate("TEditSupport", " 桁 , "));
    const std::string lineMark = QStringToSjis(QCoreApplication::translate("TEditSupport", " 行"));
    int row = 0;
    int column = 0;
    Editor->PlaceOfCharPos(Editor->textCursor().selectionEnd(), &row, &column);
    std::string text = std::to_string(column + 1);
    text += columnMark;
    text += std::to_string(row + 1);
    text += lineMark;
    return text;
}

std::string TEditSupport::SizeText() const
{
    const long long bytes = Editor->ByteLength();
    const long long tenThousandths = DivideHalfEven(bytes * 10000, 1024);
    const long long tenths = DivideHalfEven(tenThousandths, 1000);
    return std::to_string(tenths / 10) + DecimalSeparator() + std::to_string(tenths % 10) + " k";
}

bool TEditSupport::CheckDoubleClick(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return false;
    if (ClickDeadline != 0 && TickCount() <= ClickDeadline) {
        // The word the control selected on its own double click is dropped.
        SetSelection(ClickCaretPos, 0);
        ClickDeadline = 0;
        return true;
    }
    ClickDeadline = TickCount() + static_cast<std::uint32_t>(QApplication::doubleClickInterval());
    ClickCaretPos = SelStart();
    return false;
}

// ---- links ----

std::string TEditSupport::CaretLine() const
{
    return GetLine(CaretLineIndex());
}

// ---- byte-position helpers ----

int TEditSupport::SelStart() const
{
    return Editor->BytePosOfChar(Editor->textCursor().selectionStart());
}

int TEditSupport::SelLength() const
{
    const QTextCursor cursor = Editor->textCursor();
    if (!cursor.hasSelection())
        return 0;
    return Editor->BytePosOfChar(cursor.selectionEnd()) - Editor->BytePosOfChar(cursor.selectionStart());
}

void TEditSupport::SetSelection(int start, int length)
{
    start = std::max(start, 0);
    const int anchor = Editor->CharPosOfByte(start);
    const int position = Editor->CharPosOfByte(start + std::max(length, 0));
    QTextCursor cursor(Editor->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    Editor->setTextCursor(cursor);
}

std::string TEditSupport::GetSelText() const
{
    // Through the editor's bytes, which are the memo's own while it is masked.
    const QTextCursor cursor = Editor->textCursor();
    return Editor->BytesBetween(cursor.selectionStart(), cursor.selectionEnd());
}

void TEditSupport::ReplaceSelection(const std::string& input)
{
    std::string text = input;
    Editor->ReplaceNul(text);
    QTextCursor cursor = Editor->textCursor();
    cursor.insertText(SjisToQString(text));
    Editor->setTextCursor(cursor);
}

int TEditSupport::CaretLineIndex() const
{
    return Editor->RowOfCharPos(Editor->textCursor().selectionEnd());
}

int TEditSupport::CaretColumn() const
{
    return Editor->ColumnOfCharPos(Editor->textCursor().selectionEnd());
}

std::string TEditSupport::ReadClipboardText() const
{
    int replaced = 0;
    std::string text = PastedTextBytes(QGuiApplication::clipboard()->mimeData(), &replaced);
    Editor->ReportUnmappable(replaced);
    // Before the conversions, which would end the text at a NUL.
    Editor->ReplaceNul(text);
    return text;
}

void TEditSupport::WriteClipboardText(const std::string& text)
{
    if (SecretOn) {
        OfferSecretText(text);
        return;
    }
    QGuiApplication::clipboard()->setText(SjisToQString(text));
}

bool TEditSupport::ClipboardHasText()
{
    return MimeHasText(QGuiApplication::clipboard()->mimeData());
}
