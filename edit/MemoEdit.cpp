/*
 * Shows and edits a memo in a plain text widget while measuring it in the bytes of code page 932,
 * where a line break counts as CR LF. Text arrives as bytes, passes through ShowBytes into the
 * document, and comes back through TextBytes, from a cache until something changes. The document's
 * change signal drives OnContentsChange, which drops that cache, updates the byte index and lowers
 * the count of blocks known to be laid out. With the mask on, the document holds the masked text
 * and a parallel string of equal length holds the real one, so one character position serves both.
 * Typed keys, input method commits and pastes are cleaned and held to the byte limit before they
 * reach the document.
 */
#include "MemoEdit.h"

#include "ClipboardText.h"
#include "CodeNormalization.h"
#include "ColorNumber.h"
#include "RivukaError.h"
#include "ShiftJisBytes.h"
#include "SecretClipboard.h"
#include "SecretMask.h"
#include "SjisBridge.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

namespace {

constexpr char16_t ParagraphSeparator = 0x2029;

// UTF-16 units of the character at text[i]: a surrogate pair is one character.
qsizetype UnitsAt(QStringView text, qsizetype i)
{
    // A high surrogate without its partner counts as one unit, so a loop that steps by this result
    // moves on even in broken text.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

int BytesOf(QStringView text)
{
    return static_cast<int>(SjisByteLength(text));
}

// The longest head of text whose bytes fit in room, cut between characters.
QString HeadThatFits(QStringView text, int room)
{
    // With room 3, "あい" gives "あ": the first character takes 2 bytes, and 2 + 2 would pass 3. The
    // loop stops at the first character that does not fit, even if a narrower one follows.
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype units = UnitsAt(text, i);
        const int bytes = BytesOf(text.sliced(i, units));
        if (used + bytes > room)
            break;
        used += bytes;
        i += units;
    }
    return text.first(i).toString();
}

// The longest head of code page 932 bytes within room that splits neither a
// double-byte character nor a CR LF.
std::size_t BytesThatFit(const std::string& bytes, std::size_t room)
{
    // For "a", CR, LF and room 2 the result is 1: the letter takes one byte, and the pair would
    // end at 3. A lead byte at the very end has no partner and counts as a single byte.
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t step = 1;
        if (IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size())
            step = 2;
        else if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            step = 2;
        if (i + step > room)
            break;
        i += step;
    }
    return i;
}

// Bytes that come back from the editor exactly: no lone CR or LF, which the
// editor would turn into CR LF.
bool OnlyCrLfBreaks(const std::string& bytes)
{
    // A plain byte scan is enough here, because the second byte of a double-byte character in code
    // page 932 is 0x40 or higher and so cannot look like CR or LF.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
                return false;
            ++i;
        } else if (bytes[i] == '\n') {
            return false;
        }
    }
    return true;
}

// Whether text holds more than count line feeds; counts no further than that.
bool MoreBreaksThan(std::string_view text, int count)
{
    // The loop runs count + 1 times, so with count 2 it takes a third line feed to return true. A
    // lone CR is not counted.
    for (const char* at = text.data(); count >= 0; --count) {
        at = static_cast<const char*>(std::memchr(at, '\n', text.data() + text.size() - at));
        if (!at)
            return false;
        ++at;
    }
    return true;
}

// Tells keys that put text into the memo from commands. Ctrl and Ctrl+Shift mark shortcuts, but
// Ctrl+Alt passes, since AltGr arrives that way on Windows and types real characters. Enter yields
// a control character below 0x20, so it is not text here and keyPressEvent treats it apart.
bool IsTextInput(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const char16_t c = text.front().unicode();
    return c == u'\t' || (c >= 0x20 && c != 0x7F);
}

} // namespace

// The signal is connected to the document that exists now. Giving the widget another document
// later would leave the cache, the index and the mask without news of its changes.
TMemoEdit::TMemoEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , Index(document())
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(false);
    SetWritableLook(true);
    connect(document(), &QTextDocument::contentsChange, this, &TMemoEdit::OnContentsChange);
}

void TMemoEdit::OnContentsChange(int position, int removed, int added)
{
    // While ShowBytes replaces the whole text, Hidden and Shown already hold the new strings, so
    // the change must not be applied to them a second time.
    if (MaskOn && !Replacing)
        FollowMaskedChange(position, removed, added);
    CacheValid = false;
    Index.OnContentsChange(position, removed, added);
    // Blocks before the changed one keep their layout. If 100 blocks were laid out and block 7
    // changes, the count falls to 7, which stands for blocks 0 to 6.
    const QTextBlock block = document()->findBlock(position);
    LaidOutBlocks = std::min(LaidOutBlocks, block.isValid() ? block.blockNumber() : 0);
}

std::string TMemoEdit::ToMemoBytes(QString text, int* replaced)
{
    // Same-length replacement works in place; the breaks grow to CR LF in the
    // bytes, which is cheaper than growing the Unicode text.
    text.replace(QChar(ParagraphSeparator), QChar(u'\n'));
    std::string bytes = QStringToSjis(text, replaced);
    const std::size_t breaks = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (breaks == 0)
        return bytes;
    std::string result;
    // Each LF grows by one byte, so "a", LF, "b" goes from 3 bytes to 4. The size is exact: the
    // runs, the CR LF pairs and the tail copied after the loop fill it to the end.
    result.resize(bytes.size() + breaks);
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    char* out = result.data();
    while (const char* lf
        = static_cast<const char*>(std::memchr(in, '\n', static_cast<std::size_t>(end - in)))) {
        const auto run = static_cast<std::size_t>(lf - in);
        std::memcpy(out, in, run);
        out += run;
        *out++ = '\r';
        *out++ = '\n';
        in = lf + 1;
    }
    std::memcpy(out, in, static_cast<std::size_t>(end - in));
    return result;
}

// Joins and converts the text on the first call after a change and answers from the cache until
// the next one. With the mask on, the bytes are those of the hidden text, not of what is shown.
std::string TMemoEdit::TextBytes() const
{
    if (!CacheValid) {
        CachedText = JoinedBytes();
        CacheValid = true;
    }
    return CachedText;
}

std::string TMemoEdit::JoinedBytes() const
{
    // The block separators write CR LF in the same pass; the byte index says
    // how long the result must be, and anything else (a lone CR or LF inside a
    // block) takes the careful way.
    const QString raw = SourceText();
    std::string bytes = QStringToSjisJoined(raw);
    // A mismatch costs only time, since ToMemoBytes converts the same raw text again from the
    // start.
    if (bytes.size() != static_cast<std::size_t>(Index.Total()))
        return ToMemoBytes(raw);
    return bytes;
}

void TMemoEdit::SetTextBytes(const std::string& bytes)
{
    // The mask goes off before the text is replaced, so that SourceText reads the document again
    // and no change is applied to the old hidden text.
    MaskOn = false;
    Hidden.clear();
    Shown.clear();
    ShowBytes(bytes, SjisToQString(bytes));
}

void TMemoEdit::SetMaskedTextBytes(const std::string& bytes)
{
    // The document form of the text: each CR LF, lone CR or lone LF is one block
    // break, as setPlainText makes it, so the hidden text and the document line up
    // character for character.
    QString raw = SjisToQString(bytes);
    // CR LF has to be replaced first. If lone CR went first, each pair would become two block
    // breaks and the hidden text would run ahead of the document.
    raw.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    raw.replace(QChar(u'\r'), QChar::ParagraphSeparator);
    raw.replace(QChar(u'\n'), QChar::ParagraphSeparator);
    // Positions in Shown are used directly in Hidden, so masking must keep the length: one unit
    // out for each unit in.
    Shown = MaskSecretText(raw);
    Hidden = std::move(raw);
    MaskOn = true;
    ShowBytes(bytes, Shown);
}

void TMemoEdit::ShowBytes(const std::string& bytes, const QString& shown)
{
    // A text with more lines than the view has rows surely needs the vertical
    // scroll bar. It is put up before the text arrives: coming afterwards, it would
    // narrow the view and make the editor lay out every block again.
    const bool barNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && MoreBreaksThan(bytes, viewport()->height() / std::max(fontMetrics().lineSpacing(), 1));
    // In a view 400 pixels high with lines of 20 there are 20 rows, so 21 line feeds or more bring
    // the bar up early. With fewer, the usual policy decides.
    if (barNeeded)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The index follows no change while the whole text is replaced.
    Index.Invalidate();
    // setPlainText reports its change before it returns, so the flag has to surround the call.
    Replacing = true;
    setPlainText(shown);
    Replacing = false;
    // Back to the usual policy, so the bar can go away again when the text gets shorter.
    if (barNeeded)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LaidOutBlocks = 0;
    // Unedited text goes back byte for byte, also where the editor would pick the
    // other of two codes for one character; its lines are the editor's blocks.
    if (OnlyCrLfBreaks(bytes)) {
        // This must come after setPlainText, whose change signal clears CacheValid. For a masked
        // text it stores the real bytes, not the masked ones.
        CachedText = bytes;
        CacheValid = true;
        Index.ResetToLines(bytes);
    }
}

// Carries an edit of the masked document over to Hidden and Shown. It runs after the document has
// changed, so the removed characters can be read only from Shown, and the added ones from the
// document.
void TMemoEdit::FollowMaskedChange(int position, int removedCount, int addedCount)
{
    // A change reported at the document's end may count its closing block mark,
    // which no raw text holds.
    const int end = document()->characterCount() - 1;
    position = std::clamp(position, 0, static_cast<int>(Shown.size()));
    const qsizetype removed = std::min<qsizetype>(removedCount, Shown.size() - position);
    QTextCursor cursor(document());
    cursor.setPosition(std::min(position, end));
    cursor.setPosition(std::min(position + addedCount, end), QTextCursor::KeepAnchor);
    // selectedText gives block breaks as U+2029, the form that Hidden and Shown use, so the
    // strings can be compared and spliced as they are.
    const QString inserted = cursor.selectedText();
    const qsizetype added = inserted.size();
    // The document may report more than changed (a block merge reports the
    // neighbours it rewrote): characters that came back as they were are the
    // mask's, not new ones, and keep what they hide.
    qsizetype same = 0;
    qsizetype sameAtEnd = 0;
    // Say Shown is "ab**cd", Hidden is "abXYcd", and typing Z between the stars is reported as 6
    // removed and 7 added. The common head is "ab*" (3) and the common tail "*cd" (3), so Hidden
    // loses nothing and gains Z at 3: "abXZYcd". The limits on the tail keep it from counting a
    // character that the head has already taken.
    if (removed > 0 && added > 0) {
        const QStringView before = QStringView(Shown).sliced(position, removed);
        while (same < removed && same < added && before[same] == inserted[same])
            ++same;
        while (sameAtEnd < removed - same && sameAtEnd < added - same
            && before[removed - 1 - sameAtEnd] == inserted[added - 1 - sameAtEnd])
            ++sameAtEnd;
    }
    // Removed characters leave the hidden text at the same place; added ones are
    // what was inserted, in clear.
    Hidden.replace(position + same, removed - same - sameAtEnd, inserted.sliced(same, added - same - sameAtEnd));
    // Shown takes the whole reported range, Hidden just the part that differs. Both change in
    // length by added minus removed and stay aligned.
    Shown.replace(position, removed, inserted);
}

QString TMemoEdit::SourceText() const
{
    // toRawText keeps U+2029 between blocks and leaves no-break spaces alone, while toPlainText
    // would turn them into ordinary spaces.
    return MaskOn ? Hidden : document()->toRawText();
}

int TMemoEdit::ByteLength() const
{
    return Index.Total();
}

// Adds the byte start of the block to the bytes of the block's text before the position, so one
// line is converted, not the whole memo. In "あb", break, "cd", position 4 lies in block 1 at
// offset 1: 2 + 1 + 2 bytes come before the block, which gives 6. A position past the end gives
// the total length.
int TMemoEdit::BytePosOfChar(int charPos) const
{
    const QTextBlock block = document()->findBlock(std::max(charPos, 0));
    if (!block.isValid())
        return ByteLength();
    const QString text = block.text();
    const qsizetype offset = std::clamp<qsizetype>(charPos - block.position(), 0, text.size());
    return Index.BlockStart(block.blockNumber()) + BytesOf(QStringView(text).first(offset));
}

// The inverse of BytePosOfChar, rounding down to a character. In "あb", byte 1 lies inside the
// first character and gives position 0. A byte within a CR LF gives the end of the line's text.
int TMemoEdit::CharPosOfByte(int bytePos) const
{
    if (bytePos <= 0)
        return 0;
    // characterCount includes the closing block mark, so the last valid cursor position is one
    // less.
    if (bytePos >= ByteLength())
        return document()->characterCount() - 1;
    const int number = Index.BlockOfByte(bytePos);
    const QTextBlock block = document()->findBlockByNumber(number);
    const int offset = bytePos - Index.BlockStart(number);
    const QString text = block.text();
    if (offset >= Index.BlockLength(number))
        return block.position() + static_cast<int>(text.size());
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype units = UnitsAt(text, i);
        const int bytes = BytesOf(QStringView(text).sliced(i, units));
        if (used + bytes > offset)
            break;
        used += bytes;
        i += units;
    }
    return block.position() + static_cast<int>(i);
}

// LaidOutBlocks counts the blocks laid out without a gap from the top. The plain text layout works
// out a block's lines only on demand, and a block's first line number is the sum of the lines
// before it, so row numbers are right only when the blocks above are laid out. The loop resumes
// where the last call stopped.
void TMemoEdit::EnsureLayoutThroughBlock(int blockNumber) const
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (layout == nullptr)
        return;
    // A relayout (new width, new font) drops every block's lines at once.
    if (LaidOutBlocks > 0) {
        const QTextBlock last = document()->findBlockByNumber(LaidOutBlocks - 1);
        if (!last.isValid() || last.layout()->lineCount() == 0)
            LaidOutBlocks = 0;
    }
    for (QTextBlock block = document()->findBlockByNumber(LaidOutBlocks);
         block.isValid() && LaidOutBlocks <= blockNumber; block = block.next()) {
        layout->ensureBlockLayout(block);
        ++LaidOutBlocks;
    }
}

void TMemoEdit::EnsureLayoutThroughRow(int row) const
{
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (layout == nullptr)
        return;
    // With the layout intact this does nothing but check the last block. If a relayout dropped the
    // lines, the count goes to 0 and the blocks up to the old mark are laid out again, since the
    // argument was taken before the reset.
    EnsureLayoutThroughBlock(LaidOutBlocks - 1);
    if (LaidOutBlocks > 0) {
        const QTextBlock last = document()->findBlockByNumber(LaidOutBlocks - 1);
        if (last.firstLineNumber() + last.lineCount() > row)
            return;
    }
    for (QTextBlock block = document()->findBlockByNumber(LaidOutBlocks); block.isValid();
         block = block.next()) {
        layout->ensureBlockLayout(block);
        ++LaidOutBlocks;
        if (block.firstLineNumber() + block.lineCount() > row)
            break;
    }
}

int TMemoEdit::RowCount() const
{
    if (!Wrapping())
        return blockCount();
    // The total number of wrapped rows needs the lines of the last block too, so this lays out the
    // whole document, which can be slow for a long text.
    EnsureLayoutThroughBlock(blockCount() - 1);
    return document()->lineCount();
}

int TMemoEdit::RowOfCharPos(int charPos) const
{
    const QTextBlock block = document()->findBlock(std::max(charPos, 0));
    if (!block.isValid())
        return std::max(RowCount() - 1, 0);
    if (!Wrapping())
        return block.blockNumber();
    EnsureLayoutThroughBlock(block.blockNumber());
    const QTextLine line = block.layout()->lineForTextPosition(charPos - block.position());
    return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
}

// Gives the characters of one row, without the block break. On false, start and end are left
// untouched.
bool TMemoEdit::RowRange(int row, int* start, int* end) const
{
    if (row < 0)
        return false;
    QTextBlock block;
    int lineInBlock = 0;
    if (!Wrapping()) {
        block = document()->findBlockByNumber(row);
    } else {
        // findBlockByLineNumber relies on the line counts of the blocks, so layout has to reach
        // the row first.
        EnsureLayoutThroughRow(row);
        block = document()->findBlockByLineNumber(row);
        if (block.isValid())
            lineInBlock = row - block.firstLineNumber();
    }
    if (!block.isValid())
        return false;
    // length() counts the block's separator, which does not belong to the row.
    const int blockEnd = block.position() + block.length() - 1;
    const QTextLayout* layout = block.layout();
    const int lines = Wrapping() ? layout->lineCount() : 1;
    if (lineInBlock < 0 || lineInBlock >= std::max(lines, 1))
        return false;
    if (lines <= 1) {
        *start = block.position();
        *end = blockEnd;
        return true;
    }
    *start = block.position() + layout->lineAt(lineInBlock).textStart();
    *end
        = lineInBlock + 1 < lines ? block.position() + layout->lineAt(lineInBlock + 1).textStart() : blockEnd;
    // A wrapped row ends where the next one starts. For a block at 100 with 95 characters and
    // lines starting at 0, 40 and 80, the rows are 100 to 140, 140 to 180 and 180 to 195.
    return true;
}

int TMemoEdit::FirstVisibleRow() const
{
    const QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return 0;
    if (!Wrapping())
        return block.blockNumber();
    EnsureLayoutThroughBlock(block.blockNumber());
    const QTextLayout* layout = block.layout();
    // The top is negative when the block starts above the view. With top at -40 and rows 20 high,
    // the lower edges lie at -20, 0 and 20, so the third row is the first visible one. The half
    // pixel absorbs rounding.
    const qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    for (int i = 0; i < layout->lineCount(); ++i) {
        // The first row whose lower edge is inside the view; the control scrolls
        // to the natural bottom of the row above.
        if (top + layout->lineAt(i).naturalTextRect().bottom() > 0.5)
            return block.firstLineNumber() + i;
    }
    return block.firstLineNumber();
}

int TMemoEdit::ColumnOfCharPos(int charPos) const
{
    int row = 0;
    int column = 0;
    PlaceOfCharPos(charPos, &row, &column);
    return column;
}

// The row is a wrapped row when wrapping is on, otherwise a block. The column counts bytes from
// the start of that row, from 0: in "あいa", offset 2 is column 4, or column 2 if a wrapped row
// starts at "い".
void TMemoEdit::PlaceOfCharPos(int charPos, int* row, int* column) const
{
    const QTextBlock block = document()->findBlock(std::max(charPos, 0));
    if (!block.isValid()) {
        *row = std::max(RowCount() - 1, 0);
        *column = 0;
        return;
    }
    const QString text = block.text();
    const int offset = std::clamp(charPos - block.position(), 0, static_cast<int>(text.size()));
    int rowStart = 0;
    if (Wrapping()) {
        EnsureLayoutThroughBlock(block.blockNumber());
        const QTextLine line = block.layout()->lineForTextPosition(offset);
        if (line.isValid())
            rowStart = line.textStart();
        *row = block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    } else {
        *row = block.blockNumber();
    }
    *column = BytesOf(QStringView(text).sliced(rowStart, offset - rowStart));
}

void TMemoEdit::SetWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The other mode breaks lines differently, so row numbers must be built up again from the
    // first block.
    LaidOutBlocks = 0;
}

std::string TMemoEdit::BytesBetween(int charStart, int charEnd) const
{
    if (charEnd <= charStart)
        return {};
    // The document holds the mask, so the range is cut from the hidden text, at the same
    // positions.
    if (MaskOn)
        return ToMemoBytes(Hidden.mid(charStart, charEnd - charStart));
    QTextCursor cursor(document());
    cursor.setPosition(charStart);
    cursor.setPosition(charEnd, QTextCursor::KeepAnchor);
    return ToMemoBytes(cursor.selectedText());
}

void TMemoEdit::SetWritableLook(bool writable)
{
    // setReadOnly sets the interaction flags itself, so the flags for selecting by keyboard must
    // follow it. Going back to writable restores the editing flags.
    setReadOnly(!writable);
    if (!writable)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ColorFromNumber(writable ? WriteColorNumber : ViewColorNumber));
    colors.setColor(QPalette::Text, Qt::black);
    setPalette(colors);
}

void TMemoEdit::BeginUpdate()
{
    // Calls may nest: only the outermost pair stops and restarts painting, and EndUpdate without a
    // matching begin is ignored.
    if (UpdateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TMemoEdit::EndUpdate()
{
    if (UpdateDepth == 0)
        return;
    if (--UpdateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

int TMemoEdit::RoomForInput() const
{
    const QTextCursor cursor = textCursor();
    // The selection counts as free, because input replaces it. With a limit of 100, a text of 98
    // bytes and 5 selected, there is room for 7. A text already over the limit gives 0, not a
    // negative number.
    const int selected = BytePosOfChar(cursor.selectionEnd()) - BytePosOfChar(cursor.selectionStart());
    return std::max(TextLimit - (ByteLength() - selected), 0);
}

bool TMemoEdit::InsertAsInput(const std::string& input)
{
    std::string bytes = input;
    ReplaceNul(bytes);
    // Input that is too long is cut, not refused, and the result is still true. False means that
    // not even the first character fitted, and then the selection stays as it was.
    const std::size_t fit = BytesThatFit(bytes, static_cast<std::size_t>(RoomForInput()));
    if (fit == 0 && !bytes.empty())
        return false;
    QTextCursor cursor = textCursor();
    cursor.insertText(SjisToQString(std::string_view(bytes).substr(0, fit)));
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void TMemoEdit::ReportUnmappable(int count)
{
    if (count > 0)
        emit UnmappableReplaced(count);
}

void TMemoEdit::ReplaceNul(std::string& bytes)
{
    if (const std::size_t count = ReplaceNulBytes(bytes); count > 0)
        emit NulReplaced(static_cast<int>(count));
}

QString TMemoEdit::WithoutNul(QString text)
{
    if (const qsizetype count = text.count(QChar(u'\0')); count > 0) {
        text.replace(QChar(u'\0'), QChar(u' '));
        emit NulReplaced(static_cast<int>(count));
    }
    return text;
}

void TMemoEdit::keyPressEvent(QKeyEvent* event)
{
    // The base class still handles moving, selecting and copying in a read-only memo.
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // A break takes two bytes, CR and LF. With less room the key is accepted without effect,
        // so it does not travel on to the parent widget.
        if (RoomForInput() < 2) {
            event->accept();
            return;
        }
        // Shift+Enter would put a line separator inside the line; a memo knows
        // only line breaks.
        if (event->modifiers() & Qt::ShiftModifier) {
            QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                QStringLiteral("\r"), event->isAutoRepeat(), event->count());
            QPlainTextEdit::keyPressEvent(&plain);
            return;
        }
    }
    if (IsTextInput(event)) {
        int replaced = 0;
        // The text is cleaned before it is measured, since a replacement may take a different
        // number of bytes than the character it stands for.
        const QString clean = ReplaceUnmappable(WithoutNul(event->text()), &replaced);
        if (BytesOf(clean) > RoomForInput()) {
            event->accept();
            return;
        }
        if (replaced > 0 || clean != event->text()) {
            // The text of a key event cannot be changed, so the cleaned text travels in a new
            // event with the same key and modifiers.
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), clean, event->isAutoRepeat(),
                event->count());
            QPlainTextEdit::keyPressEvent(&copy);
            ReportUnmappable(replaced);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemoEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An event without committed text only updates the composition in progress, which is not yet
    // part of the memo, so no limit applies.
    if (isReadOnly() || event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    int replaced = 0;
    QString clean = ReplaceUnmappable(WithoutNul(event->commitString()), &replaced);
    const int room = RoomForInput();
    const bool tooLong = BytesOf(clean) > room;
    if (tooLong)
        clean = HeadThatFits(clean, room);
    if (clean == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The copy keeps the composition text, its attributes and the range to replace, so the input
    // method's state stays in step even when the commit was cut or cleaned.
    QInputMethodEvent copy(event->preeditString(), event->attributes());
    copy.setCommitString(clean, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&copy);
    ReportUnmappable(replaced);
}

void TMemoEdit::PasteMime(const QMimeData* mime)
{
    if (isReadOnly())
        return;
    int replaced = 0;
    std::string bytes;
    try {
        // A failure to read the clipboard data is turned into a signal here, so the exception does
        // not pass through Qt's event handling.
        bytes = PastedTextBytes(mime, &replaced);
    } catch (const RivukaError& error) {
        emit InsertFailed(error);
        return;
    }
    ReportUnmappable(replaced);
    InsertAsInput(bytes);
}

void TMemoEdit::insertFromMimeData(const QMimeData* source)
{
    // Qt brings both pastes and drops through this method, so both get the same cleaning and the
    // same limit.
    PasteMime(source);
}

QMimeData* TMemoEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    // Copying from a masked memo puts the real text in the MIME data, not the mask characters.
    // Cursor positions fit Hidden because the two strings have equal length.
    QString text = MaskOn ? Hidden.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart())
                          : cursor.selectedText();
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    return SecretClipboard::MimeFor(text, HintOn);
}

void TMemoEdit::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the cursor has already moved when a receiver of the signal
    // asks for its position.
    QPlainTextEdit::mousePressEvent(event);
    emit MousePressed(event->button());
}

void TMemoEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    // Qt sends a double click in place of the second press, so it is reported as a press too.
    emit MousePressed(event->button());
}

void TMemoEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    emit MouseReleased(event->button());
}

void TMemoEdit::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    emit KeyReleased(event->key());
}

void TMemoEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width moves the wrap points, and with them the row numbers.
    LaidOutBlocks = 0;
}

void TMemoEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        LaidOutBlocks = 0;
}
