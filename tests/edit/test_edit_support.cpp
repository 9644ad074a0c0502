// TEditSupport on a real editor: byte positions with double-byte characters,
// lines as displayed rows, the view kept across wrap changes, the read-only
// guard, the status texts, appending lines, the clipboard and the emulated
// double click.
#include "ShownFont.h"
#include "TickClock.h"
#include "test_edit_support_fixture.h"

#include <QFontInfo>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>

namespace {

// A count of zero or less gives an empty string, as the loop then never runs.
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Untagged clipboard bytes, as a program that names no encoding leaves them.
void PutRawClipboardBytes(const QByteArray& bytes)
{
    // The clipboard takes ownership of the mime object in setMimeData, so it is made with new and
    // not deleted here.
    auto* mime = new QMimeData;
    mime->setData("text/plain", bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace

TEST_F(TEditorTest, SetTextWithTheSameTextKeepsCaretAndView)
{
    // SetTopPos moves the caret as well as the view, so the selection is set after it. The top
    // line is read last, once both calls have had their effect on the scroll position.
    const std::string text = NumberedLines(200);
    Support.SetText(text);
    Support.SetTopPos(Support.LineStart(50));
    Support.SetSelection(Support.LineStart(60) + 2, 3);
    const int top = Support.FirstVisibleLine();
    Support.SetText(text);
    EXPECT_EQ(Support.FirstVisibleLine(), top);
    EXPECT_EQ(Support.SelStart(), Support.LineStart(60) + 2);
    EXPECT_EQ(Support.SelLength(), 3);

    // One more line makes it a different text, so this call really replaces the content and the
    // caret goes back to 0.
    Support.SetText(text + "more\r\n");
    EXPECT_EQ(Support.GetText(), text + "more\r\n");
    EXPECT_EQ(Support.SelStart(), 0);
}

TEST_F(TEditorTest, LineCountLeavesOutTheEmptyLastLine)
{
    // A line break ends a line and does not open a new one: "a\r\n\r\n" is "a" and one empty line,
    // so 2, while the empty place behind the last break is not counted.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"abc", 1},
        {"abc\r\n", 1},
        {"a\r\n\r\n", 2},
        {"a\r\nb", 2},
        {"\r\n", 1},
    };
    for (const auto& [text, lines] : cases) {
        Support.SetText(text);
        EXPECT_EQ(Support.LineCount(), lines) << text;
    }
}

TEST_F(TEditorTest, GetLineGivesTheLineWithoutItsBreak)
{
    Support.SetText("ab\r\n" + Sj("漢字") + "\r\n\r\nz");
    const std::pair<int, std::string> cases[] = {
        {0, "ab"},
        {1, Sj("漢字")},
        {2, ""},
        {3, "z"},
        {4, ""},
        {-1, ""},
    };
    for (const auto& [index, line] : cases)
        EXPECT_EQ(Support.GetLine(index), line) << index;
}

TEST_F(TEditorTest, GetLineDeliversAtMostTheFirst4096Bytes)
{
    // 4,096 bytes end inside the last character of the second line; it is left out.
    const std::string wide = Repeat(Sj("あ"), 2500);
    // The leading "a" puts each double-byte character at an odd offset. The 4,096-byte limit would
    // cut the one at offsets 4095 and 4096 in half, so 4,095 bytes remain: 1 + 2047 * 2. The line
    // without the "a" divides evenly into 2,048 characters and gets the full 4,096.
    const std::string odd = "a" + Repeat(Sj("あ"), 2500);
    Support.SetText(wide + "\r\n" + odd + "\r\n");
    EXPECT_EQ(Support.GetLine(0), wide.substr(0, 4096));
    EXPECT_EQ(Support.GetLine(1), odd.substr(0, 4095));
    // The second line starts at 5000 + 2, and the caret goes 4,200 bytes into it, past the part
    // that is delivered. CaretLine still counts its limit from the line start, not from the caret.
    Support.SetSelection(static_cast<int>(wide.size()) + 2 + 4200);
    EXPECT_EQ(Support.CaretLine(), odd.substr(0, 4095));
}

TEST_F(TEditorTest, DeleteLineTakesTheLineBreakWithIt)
{
    struct TCase
    {
        std::string Text;
        int Index;
        std::string Expected;
    };
    // Deleting a line removes its text together with the break behind it, never the one before it;
    // that is why removing "c" leaves "a\r\nb\r\n". An index outside the text, on either side,
    // changes nothing.
    const TCase cases[] = {
        {"a\r\nb\r\nc", 1, "a\r\nc"},
        {"a\r\nb\r\nc", 0, "b\r\nc"},
        {"a\r\nb\r\nc", 2, "a\r\nb\r\n"}, // the last line has no break: it is only emptied
        {"a\r\nb\r\n", 1, "a\r\n"},
        {Sj("あ\r\nい"), 0, Sj("い")},
        {"a\r\nb", 5, "a\r\nb"},
        {"a\r\nb", -1, "a\r\nb"},
        {"", 0, ""},
    };
    for (const TCase& c : cases) {
        Support.SetText(c.Text);
        Support.DeleteLine(c.Index);
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Text << " line " << c.Index;
    }
}

TEST_F(TEditorTest, CaretPosTextCountsBytesFromTheLineStart)
{
    const std::string text = "ab\r\ncd\r\n" + Sj("あい") + "x";
    Support.SetText(text);
    struct TCase
    {
        int Start;
        int Length;
        std::string Expected;
    };
    const TCase cases[] = {
        {0, 0, "1" + Sj(" 桁 , ") + "1" + Sj(" 行")},
        {12, 0, "5" + Sj(" 桁 , ") + "3" + Sj(" 行")}, // behind two double-byte characters
        {13, 0, "6" + Sj(" 桁 , ") + "3" + Sj(" 行")},
        {0, 5, "2" + Sj(" 桁 , ") + "2" + Sj(" 行")}, // the selection's end counts
        {2, 0, "3" + Sj(" 桁 , ") + "1" + Sj(" 行")},
    };
    for (const TCase& c : cases) {
        Support.SetSelection(c.Start, c.Length);
        EXPECT_EQ(Support.CaretPosText(), c.Expected) << c.Start << "+" << c.Length;
        // CaretColumn counts from 0 and the shown text from 1. stoi stops at the blank behind the
        // first number, so it reads the column alone.
        EXPECT_EQ(Support.CaretColumn() + 1, std::stoi(c.Expected));
    }
}

// With word wrap on, every displayed row is a line of its own.
TEST_F(TEditorTest, WrappedRowsAreLines)
{
    const std::string longLine = Repeat(Sj("あ") + "bc", 100);
    Support.SetText(longLine + "\r\nend");
    Support.SetWordWrap(true);
    const int lines = Support.LineCount();
    // The steps below use rows 0 and 1 as full wrapped rows. If the editor were wide enough to
    // hold the 400 bytes in fewer rows they would prove nothing, so the test stops here.
    ASSERT_GT(lines, 3);
    std::string joined;
    for (int i = 0; i + 1 < lines; ++i) {
        // Wrapped rows have no break between them, so each row starts exactly where the bytes of
        // the rows before it end. The last line is left out of the loop because a real break
        // stands before it.
        EXPECT_EQ(Support.LineStart(i), static_cast<int>(joined.size()));
        joined += Support.GetLine(i);
    }
    EXPECT_EQ(joined, longLine);
    EXPECT_EQ(Support.GetLine(lines - 1), "end");

    const int second = Support.LineStart(1);
    Support.SetSelection(second + 4);
    EXPECT_EQ(Support.CaretPosText(), "5" + Sj(" 桁 , ") + "2" + Sj(" 行"));
    EXPECT_EQ(Support.CaretLine(), Support.GetLine(1));

    // A wrapped row ends without a line break: deleting it takes its text only.
    Support.DeleteLine(0);
    // The start of the second row equals the byte length of the first, so cutting the long line
    // there gives what must remain after the deletion.
    EXPECT_EQ(Support.GetText(), longLine.substr(second) + "\r\nend");

    // Without wrap, what is left of the long line is one line again, and "end" is the other.
    Support.SetWordWrap(false);
    EXPECT_EQ(Support.LineCount(), 2);
}

TEST_F(TEditorTest, SizeTextRoundsHalvesToEven)
{
    const std::string point = QStringToSjis(QLocale::system().decimalPoint());
    // The sizes are divided by 1024. 256, 768 and 1280 bytes give exactly 0.25, 0.75 and 1.25,
    // true halves in binary, and go to the even digit: 0.2, 0.8, 1.2. 51 and 52 bytes lie on
    // either side of 0.05.
    const std::pair<int, std::string> cases[] = {
        {0, "0.0"},
        {51, "0.0"},
        {52, "0.1"},
        {256, "0.2"},
        {768, "0.8"},
        {1280, "1.2"},
        {1126, "1.1"},
        {1048576, "1024.0"},
    };
    for (const auto& [bytes, shown] : cases) {
        // Builds a text of exactly the wanted number of bytes from lines of 64, the break counting
        // as two, and a rest of at most 63. For 1126 that is 17 lines, 1,088 bytes, and 38 more.
        std::string text;
        while (static_cast<int>(text.size()) + 64 <= bytes)
            text += std::string(62, 'x') + "\r\n";
        text += std::string(bytes - text.size(), 'x');
        Support.SetText(text);
        std::string expected = shown;
        // The table is written with a full stop, but the size is shown with the decimal point of
        // the system locale, so the expected text is adapted before the comparison.
        expected.replace(expected.find('.'), 1, point);
        EXPECT_EQ(Support.SizeText(), expected + " k") << bytes;
    }
}

TEST_F(TEditorTest, AppendLineStartsALineOfItsOwn)
{
    struct TCase
    {
        std::string Text;
        std::string Line;
        std::string Expected;
    };
    // A break is put in front only when the text ends in an unfinished line. That is why "abc" and
    // "abc\r\n" give the same result for an empty line, and why an empty memo gets no break before
    // "x".
    const TCase cases[] = {
        {"", "", "\r\n"},
        {"", "x", "x\r\n"},
        {"abc", "", "abc\r\n\r\n"},
        {"abc\r\n", "", "abc\r\n\r\n"},
        {"abc", Sj("漢"), "abc\r\n" + Sj("漢") + "\r\n"},
        {"a\r\n\r\n", "b", "a\r\n\r\nb\r\n"},
    };
    for (const TCase& c : cases) {
        Support.SetText(c.Text);
        // A selection at the start shows that the appended line neither replaces selected text nor
        // goes in at the caret: the "a" must survive and the caret must end up behind the new
        // line.
        Support.SetSelection(0, 1);
        Support.AppendLine(c.Line);
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Text << " + " << c.Line;
        EXPECT_EQ(Support.SelStart(), static_cast<int>(c.Expected.size()));
        EXPECT_EQ(Support.SelLength(), 0);
    }
    // No guard and no focus: the callers decide.
    Support.SetWritable(false);
    FocusElsewhere();
    Support.AppendLine("view");
    // The break behind the appended line opens no counted line, so the last counted index is the
    // appended line itself.
    EXPECT_EQ(Support.GetLine(Support.LineCount() - 1), "view");
    EXPECT_FALSE(Editor->hasFocus());
}

// The guarded operations do nothing in view mode, not even take the focus;
// copy and select-all work in both modes.
TEST_F(TEditorTest, ViewModeGuardsTheEditingOperations)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TEditSupport&)> Run;
        bool Guarded;
        std::string TextAfterInWriteMode;
        std::string ClipboardAfterInWriteMode;
    };
    // All rows start from "abc def!" with "abc" selected and "xyz" on the clipboard. Cut therefore
    // leaves " def!" and puts "abc" on the clipboard, while paste puts "xyz" in place of "abc".
    const TCase cases[] = {
        {"cut", &TEditSupport::CutToClipboard, true, " def!", "abc"},
        {"delete", &TEditSupport::DeleteSelection, true, " def!", "xyz"},
        {"undo", &TEditSupport::Undo, true, "abc def", "xyz"},
        {"paste", &TEditSupport::PasteFromClipboard, true, "xyz def!", "xyz"},
        {"copy", &TEditSupport::CopyToClipboard, false, "abc def!", "abc"},
        {"select all", &TEditSupport::SelectAll, false, "abc def!", "xyz"},
    };
    for (const bool write : {true, false}) {
        for (const TCase& c : cases) {
            Support.SetText("abc def");
            // Writing is switched on first in both rounds, because the "!" has to be typed into
            // the editor. Only then does the mode under test apply.
            Support.SetWritable(true);
            Support.SetSelection(7);
            QTest::keyClick(Editor, Qt::Key_Exclam); // something to undo
            Support.SetWritable(write);
            Support.SetSelection(0, 3);
            QGuiApplication::clipboard()->setText("xyz");
            // The focus is taken away just before the operation, so having it afterwards can only
            // come from the operation itself.
            FocusElsewhere();
            c.Run(Support);
            // An unguarded operation acts in both modes. The text can be checked by mode alone,
            // since copy and select all leave it unchanged anyway.
            const bool acts = write || !c.Guarded;
            EXPECT_EQ(Support.GetText(), write ? c.TextAfterInWriteMode : "abc def!")
                << c.Name << " write " << write;
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                acts ? c.ClipboardAfterInWriteMode : "xyz")
                << c.Name << " write " << write;
            EXPECT_EQ(Editor->hasFocus(), acts) << c.Name << " write " << write;
        }
    }
}

TEST_F(TEditorTest, LeavingWriteModeEmptiesTheUndoHistory)
{
    Support.SetText("");
    Support.SetWritable(true);
    Editor->setFocus();
    QTest::keyClicks(Editor, "typed");
    // Going to view mode and back is what empties the history. The Undo after it then finds
    // nothing to take back, and the typed text stays.
    Support.SetWritable(false);
    Support.SetWritable(true);
    Support.Undo();
    EXPECT_EQ(Support.GetText(), "typed");
    EXPECT_FALSE(Editor->document()->isUndoAvailable());
}

TEST_F(TEditorTest, PasteGoesThroughTheCodeNormalisation)
{
    struct TCase
    {
        const char* Name;
        std::function<void()> Fill;
        std::string Expected;
        int Replaced;
    };
    // FF FE is the UTF-16LE byte order mark, so 42 30 is read as U+3042, which is 82 A0 in code
    // page 932. The ISO-2022-JP row reaches the same two bytes from its escape sequence. The emoji
    // has no code there and becomes one "?".
    const TCase cases[] = {
        {"ISO-2022-JP", [] { QGuiApplication::clipboard()->setText("\x1b$B$\"\x1b(B"); }, "<\x82\xA0>", 0},
        {"untagged UTF-16LE", [] { PutRawClipboardBytes(QByteArray("\xFF\xFE\x42\x30", 4)); }, "<\x82\xA0>",
            0},
        {"untagged Shift_JIS", [] { PutRawClipboardBytes("\x8A\xBF\x8E\x9A"); }, "<" + Sj("漢字") + ">", 0},
        {"Unicode without a form", [] { QGuiApplication::clipboard()->setText(QStringLiteral("a😀")); },
            "<a?>", 1},
        {"empty clipboard", [] { QGuiApplication::clipboard()->clear(); }, "<>", 0},
    };
    Support.SetWritable(true);
    for (const TCase& c : cases) {
        Support.SetText("<sel>");
        // Only "sel" is selected, so the angle brackets show that the paste replaced just that.
        // With an empty clipboard the selection still goes and "<>" remains.
        Support.SetSelection(1, 3);
        c.Fill();
        // The spy is made after the text is set, so it counts only what the paste reports: one
        // signal if something was replaced, otherwise none.
        QSignalSpy spy(Editor, &TMemoEdit::UnmappableReplaced);
        Support.PasteFromClipboard();
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Name;
        EXPECT_EQ(spy.count(), c.Replaced > 0 ? 1 : 0) << c.Name;
    }
}

TEST_F(TEditorTest, TopPositionSurvivesWrapChanges)
{
    EXPECT_EQ(Support.GetTopPos(), 0); // empty editor
    // Lines that wrap into two or more rows in the editor's width.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += std::to_string(100 + i) + Repeat(Sj("あ"), 40) + "\r\n";
    Support.SetText(text);
    const int lineLength = static_cast<int>(text.find("\r\n")) + 2;

    // A line start is a row start in both modes.
    Support.SetTopPos(Support.LineStart(40));
    const int top = Support.GetTopPos();
    EXPECT_EQ(top, 40 * lineLength);
    Support.SetWordWrap(true);
    Support.SetTopPos(top);
    EXPECT_EQ(Support.GetTopPos(), top);
    EXPECT_GT(Support.FirstVisibleLine(), 40); // the wrapped rows above count as lines
    EXPECT_GT(Support.LineCount(), 100);

    // A wrapped row's start comes back as the start of its line without wrap.
    Support.ScrollLines(1);
    const int inside = Support.GetTopPos();
    EXPECT_GT(inside, top);
    EXPECT_LT(inside, top + lineLength);
    Support.SetWordWrap(false);
    Support.SetTopPos(inside);
    EXPECT_EQ(Support.GetTopPos(), top);
    EXPECT_EQ(Support.FirstVisibleLine(), 40);
    EXPECT_EQ(Support.SelStart(), inside);
    EXPECT_TRUE(Editor->hasFocus());
}

TEST_F(TEditorTest, TopPositionInTheLastScreenfulShowsTheEnd)
{
    Support.SetText(NumberedLines(200));
    Support.MoveToEnd();
    // With the caret at the end, the first visible line is the last one the view can scroll to.
    // Two lines further down cannot become the top: the view stays, and only the caret goes there.
    // One line above it can.
    const int endTop = Support.FirstVisibleLine();
    ASSERT_GT(endTop, 150);
    Support.SetTopPos(Support.LineStart(endTop + 2));
    EXPECT_EQ(Support.FirstVisibleLine(), endTop);
    EXPECT_EQ(Support.SelStart(), Support.LineStart(endTop + 2));
    Support.SetTopPos(Support.LineStart(endTop - 1));
    EXPECT_EQ(Support.FirstVisibleLine(), endTop - 1);

    // The start of the memo, also from a view scrolled away with the focus elsewhere.
    FocusElsewhere();
    Support.SetTopPos(0);
    EXPECT_EQ(Support.FirstVisibleLine(), 0);
    EXPECT_EQ(Support.SelStart(), 0);
    EXPECT_TRUE(Editor->hasFocus());
}

TEST_F(TEditorTest, ScrollingAndCaretMoves)
{
    Support.SetText(NumberedLines(100));
    FocusElsewhere();
    Support.MoveToTop();
    EXPECT_TRUE(Editor->hasFocus());
    Support.ScrollLines(30);
    EXPECT_EQ(Support.FirstVisibleLine(), 30);
    EXPECT_EQ(Support.SelStart(), 0); // the caret stays
    Support.ScrollLines(-10);
    EXPECT_EQ(Support.FirstVisibleLine(), 20);
    Support.ScrollCaret();
    EXPECT_EQ(Support.FirstVisibleLine(), 0);
    // An index of -1 asks for the line that holds the caret. It gives 0 here and, after MoveToEnd,
    // the length of the text.
    EXPECT_EQ(Support.LineStart(-1), 0);
    // Index 100 is the empty place behind the last break. LineCount leaves it out, but it has a
    // start, the text length; the index after it has none and gives -1.
    EXPECT_EQ(Support.LineStart(100), 100 * 0 + static_cast<int>(NumberedLines(100).size()));
    EXPECT_EQ(Support.LineStart(101), -1);
    Support.MoveToEnd();
    EXPECT_EQ(Support.SelStart(), static_cast<int>(NumberedLines(100).size()));
    EXPECT_EQ(Support.LineStart(-1), static_cast<int>(NumberedLines(100).size()));
}

TEST_F(TEditorTest, ClearEmptiesAndMarksUnmodified)
{
    Support.SetText("abc");
    // The flag is set by hand so that finding it cleared afterwards is the work of Clear.
    Editor->document()->setModified(true);
    Support.Clear();
    EXPECT_EQ(Support.GetText(), "");
    EXPECT_FALSE(Editor->document()->isModified());
    // Only the first digit is compared, because the decimal point behind it depends on the locale.
    EXPECT_EQ(Support.SizeText().substr(0, 1), "0");
}

TEST_F(TEditorTest, FontNameAndSizeAsStored)
{
    Support.SetFontName(Sj("ＭＳ ゴシック"));
    Support.SetFontSize(14);
    EXPECT_EQ(Support.GetFontName(), Sj("ＭＳ ゴシック"));
    EXPECT_EQ(Support.GetFontSize(), 14);
    // The stand-in shows the missing Windows font, under its own family name.
    EXPECT_EQ(Editor->font().family(), ShownFamily(QStringLiteral("ＭＳ ゴシック")));
    // The font's family is only the name asked for; QFontInfo tells which font was really found.
    // This check therefore needs IPAGothic installed on the machine.
    EXPECT_EQ(QFontInfo(Editor->font()).family(), QStringLiteral("IPAGothic"));

    // A size change through GetFont keeps the stored name; another family replaces it.
    QFont font = Support.GetFont();
    font.setPointSize(9);
    Support.SetFont(font);
    EXPECT_EQ(Support.GetFontSize(), 9);
    EXPECT_EQ(Support.GetFontName(), Sj("ＭＳ ゴシック"));
    font.setFamily(QStringLiteral("IPAPGothic"));
    Support.SetFont(font);
    EXPECT_EQ(Support.GetFontName(), "IPAPGothic");
    // Any other family shows as itself.
    EXPECT_EQ(ShownFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

// The double-click state machine on an injected clock.
TEST_F(TEditorTest, CheckDoubleClickPairsLeftPressesWithinTheInterval)
{
    std::uint32_t now = 0;
    // The source reads the local variable by reference, so it must be taken out again before the
    // test ends. The loop uses only EXPECT checks, which go on after a failure, so the reset at
    // the end is still reached.
    SetTickSource([&now] { return now; });
    QApplication::setDoubleClickInterval(400);
    Support.SetText("abcdefgh ijk");
    struct TStep
    {
        std::uint32_t Time;
        Qt::MouseButton Button;
        int CaretBefore; // where the press put the caret
        int SelectedBefore; // what the control selected on its own
        bool Result;
        std::uint32_t Deadline; // afterwards
        int CaretAfter;
    };
    // With an interval of 400 the press at 1000 sets the deadline 1400. The press at 1200
    // completes the pair, resets the deadline to 0 and puts the caret back to 3, where the first
    // press had it. The press at 2000 misses 1700 and arms 2400, which a press at 2400 still
    // meets.
    const TStep steps[] = {
        {1000, Qt::LeftButton, 3, 0, false, 1400, 3}, // arms
        {1100, Qt::RightButton, 5, 0, false, 1400, 5}, // neither arms nor resets
        {1200, Qt::LeftButton, 0, 8, true, 0, 3}, // the word selection is dropped
        {1300, Qt::LeftButton, 4, 0, false, 1700, 4}, // a third press starts a new pair
        {2000, Qt::LeftButton, 6, 0, false, 2400, 6}, // too late: armed from this press
        {2400, Qt::LeftButton, 1, 0, true, 0, 6}, // at the deadline still counts
    };
    for (const TStep& s : steps) {
        now = s.Time;
        // Imitates what the control has already done by the time the press is checked: the caret
        // is placed and, on a second press, the word is selected.
        Support.SetSelection(s.CaretBefore, s.SelectedBefore);
        EXPECT_EQ(Support.CheckDoubleClick(s.Button), s.Result) << "t=" << s.Time;
        EXPECT_EQ(TEditSupport::ClickDeadline, s.Deadline) << "t=" << s.Time;
        EXPECT_EQ(Support.SelStart() + Support.SelLength(), s.CaretAfter) << "t=" << s.Time;
        if (s.Result) {
            // The sum checked above gives only the end of the selection, so the length is checked
            // separately to show that nothing is still selected.
            EXPECT_EQ(Support.SelLength(), 0);
        }
    }
    SetTickSource({});
}

TEST_F(TEditorTest, ControlReportsPressesAfterPlacingTheCaret)
{
    Support.SetText("abc def");
    QSignalSpy presses(Editor, &TMemoEdit::MousePressed);
    // Stays -1 if the signal never comes, which fails the last check.
    int caretAtPress = -1;
    QObject::connect(Editor, &TMemoEdit::MousePressed, [&] { caretAtPress = Support.SelStart(); });
    QTextCursor atD(Editor->document());
    // Position 5 lies between "d" and "e", inside the second word.
    atD.setPosition(5);
    const QPoint point = Editor->cursorRect(atD).center();
    QTest::mouseClick(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_GE(presses.count(), 2);
    // Each press overwrites the value, so the last one counts. A word selection of "def" starts at
    // 4 and a plain press here gives about 5, hence a lower bound. A signal sent before the caret
    // was placed could still show 0.
    EXPECT_GE(caretAtPress, 4);
}
