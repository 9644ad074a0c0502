// The editor control as an adapter: bytes in and out, byte positions, the byte
// index kept across edits, and characters without a code page 932 form kept out.
#include "SjisBridge.h"
#include "test_edit_support_fixture.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <random>

namespace {

// The editor's text computed afresh from the document, past every cache.
std::string DocumentBytes(const TMemoEdit* editor)
{
    return TMemoEdit::ToMemoBytes(editor->document()->toRawText());
}

// The byte index, which a stored text fills from its own lines, agrees with the
// blocks the document made of it.
void ExpectIndexMatchesBlocks(const TMemoEdit* editor)
{
    int start = 0;
    for (QTextBlock block = editor->document()->firstBlock(); block.isValid(); block = block.next()) {
        ASSERT_EQ(editor->BytePosOfChar(block.position()), start) << "block " << block.blockNumber();
        start += static_cast<int>(SjisByteLength(block.text())) + 2;
    }
}

void SendKeyText(QWidget* target, const QString& text, Qt::Key key = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST_F(TEditorTest, UneditedTextComesBackByteForByte)
{
    const std::string texts[] = {
        "",
        "abc",
        "abc\r\n",
        Sj("あい\r\n\r\n漢字テキスト\r\n"),
        "\x82", // a lone lead byte at the end
        "a\x82\r\nb", // a lone lead byte before a line break
        "\x85\x40\xA0\xFD\xFF", // undefined codes and stray bytes
        "\xED\x40\x87\x90", // codes held twice for one character
        std::string("nul\0byte", 8),
    };
    for (const std::string& text : texts) {
        Editor->SetTextBytes(text);
        EXPECT_EQ(Editor->TextBytes(), text) << QByteArray::fromStdString(text).toHex().constData();
        EXPECT_EQ(Editor->ByteLength(), static_cast<int>(text.size()));
        ExpectIndexMatchesBlocks(Editor);
    }
}

// Every byte pair, valid or not, keeps its byte length in the editor, so byte
// positions and the text agree also around undecodable bytes.
TEST_F(TEditorTest, EveryBytePairKeepsItsLength)
{
    std::string text;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            if (trail == '\r' || trail == '\n')
                continue;
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
            text += "\r\n";
        }
    }
    Editor->SetTextBytes(text);
    EXPECT_EQ(Editor->ByteLength(), static_cast<int>(text.size()));
    ExpectIndexMatchesBlocks(Editor);
    Editor->moveCursor(QTextCursor::End);
    QTest::keyClick(Editor, Qt::Key_X);
    EXPECT_EQ(Editor->TextBytes().size(), text.size() + 1);
    EXPECT_EQ(Editor->ByteLength(), static_cast<int>(text.size()) + 1);
}

// A long text gets its vertical scroll bar before it arrives (so the editor lays
// it out once); the bar still comes and goes with the text as needed.
TEST_F(TEditorTest, ScrollBarFollowsTheTextLength)
{
    QScrollBar* bar = Editor->verticalScrollBar();
    for (int round = 0; round < 2; ++round) {
        Editor->SetTextBytes(NumberedLines(300));
        QCoreApplication::processEvents();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(Editor->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(Editor->TextBytes(), NumberedLines(300));
        Editor->SetTextBytes("short");
        QCoreApplication::processEvents();
        EXPECT_FALSE(bar->isVisible());
        Editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
}

TEST_F(TEditorTest, EditedTextKeepsEveryByteButTheDoubleCodes)
{
    struct TCase
    {
        std::string Stored;
        std::string AfterEdit;
    };
    const TCase cases[] = {
        {"a\x82\r\n\x85\x40\xA0", "a\x82\r\n\x85\x40\xA0"},
        {Sj("表示\r\nです"), Sj("表示\r\nです")},
        // The editor writes the code the conversion picks for a character held twice.
        {"\xED\x40", "\xFA\x5C"},
        // Lone breaks are line breaks in the editor and come back as CR LF.
        {"a\rb\nc", "a\r\nb\r\nc"},
    };
    for (const TCase& c : cases) {
        Editor->SetTextBytes(c.Stored);
        Editor->moveCursor(QTextCursor::End);
        QTest::keyClick(Editor, Qt::Key_X);
        QTest::keyClick(Editor, Qt::Key_Backspace);
        EXPECT_EQ(Editor->TextBytes(), c.AfterEdit);
        EXPECT_EQ(Editor->ByteLength(), static_cast<int>(c.AfterEdit.size()));
    }
}

TEST_F(TEditorTest, PositionsAreBytesOfTheShiftJisText)
{
    // Characters: あ い CR/LF a b ;  bytes: 82A0 82A2 0D0A 61 62
    Editor->SetTextBytes(Sj("あい\r\nab"));
    struct TCase
    {
        int Byte;
        int Char;
    };
    const TCase toChar[] = {
        {0, 0},
        {1, 0},
        {2, 1},
        {3, 1},
        {4, 2},
        {5, 2},
        {6, 3},
        {7, 4},
        {8, 5},
        {99, 5},
        {-3, 0},
    };
    for (const TCase& c : toChar)
        EXPECT_EQ(Editor->CharPosOfByte(c.Byte), c.Char) << "byte " << c.Byte;
    const TCase toByte[] = {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {7, 4}, {8, 5}};
    for (const TCase& c : toByte)
        EXPECT_EQ(Editor->BytePosOfChar(c.Char), c.Byte) << "char " << c.Char;
}

TEST_F(TEditorTest, ByteIndexFollowsEveryKindOfEdit)
{
    Editor->SetTextBytes(Sj("一行目\r\n2nd line\r\n三行目の文\r\n"));
    std::mt19937 random(7);
    const QString pieces[] = {QStringLiteral("x"), QStringLiteral("漢字"), QStringLiteral("\n"),
        QStringLiteral("a\nい\n"), QStringLiteral("\r\nｶﾅ"), QString()};
    for (int step = 0; step < 300; ++step) {
        QTextCursor cursor(Editor->document());
        const int length = Editor->document()->characterCount() - 1;
        const int at = std::uniform_int_distribution<int>(0, length)(random);
        cursor.setPosition(at);
        switch (random() % 4) {
        case 0:
        case 1:
            cursor.insertText(pieces[random() % std::size(pieces)]);
            break;
        case 2:
            cursor.setPosition(
                std::min(length, at + static_cast<int>(random() % 12)), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        case 3:
            Editor->undo();
            break;
        }
        const std::string expected = DocumentBytes(Editor);
        ASSERT_EQ(Editor->ByteLength(), static_cast<int>(expected.size())) << "step " << step;
        const int probe
            = std::uniform_int_distribution<int>(0, Editor->document()->characterCount() - 1)(random);
        QTextCursor head(Editor->document());
        head.setPosition(probe, QTextCursor::KeepAnchor);
        ASSERT_EQ(Editor->BytePosOfChar(probe),
            static_cast<int>(TMemoEdit::ToMemoBytes(head.selectedText()).size()))
            << "step " << step;
    }
    EXPECT_EQ(Editor->TextBytes(), DocumentBytes(Editor));
}

// Every way text enters the editor: what has no code page 932 form becomes "?"
// and is reported.
TEST_F(TEditorTest, UnmappableCharactersBecomeQuestionMarksWhereTheyEnter)
{
    struct TCase
    {
        const char* Path;
        std::function<void(TMemoEdit*)> Enter;
        std::string Expected;
        int Replaced;
    };
    const TCase cases[] = {
        {"typing", [](TMemoEdit* e) { SendKeyText(e, QStringLiteral("😀")); }, "?", 1},
        {"typing a mappable key", [](TMemoEdit* e) { SendKeyText(e, QStringLiteral("あ")); }, Sj("あ"), 0},
        {"input method",
            [](TMemoEdit* e) {
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("漢😀字한"));
                QApplication::sendEvent(e, &commit);
            },
            Sj("漢?字?"), 2},
        {"paste",
            [](TMemoEdit* e) {
                QGuiApplication::clipboard()->setText(QStringLiteral("a😀\nb"));
                e->paste();
            },
            "a?\r\nb", 1},
        {"drop",
            [](TMemoEdit* e) {
                auto* mime = new QMimeData;
                mime->setText(QStringLiteral("x한y"));
                const QPoint at = e->viewport()->rect().center();
                QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(e->viewport(), &enter);
                QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(e->viewport(), &drop);
                delete mime;
            },
            "x?y", 1},
    };
    for (const TCase& c : cases) {
        Editor->SetTextBytes("");
        Editor->setFocus();
        QSignalSpy spy(Editor, &TMemoEdit::UnmappableReplaced);
        c.Enter(Editor);
        EXPECT_EQ(Editor->TextBytes(), c.Expected) << c.Path;
        if (c.Replaced == 0) {
            EXPECT_EQ(spy.count(), 0) << c.Path;
        } else {
            ASSERT_EQ(spy.count(), 1) << c.Path;
            EXPECT_EQ(spy.at(0).at(0).toInt(), c.Replaced) << c.Path;
        }
    }
}

// Text of exactly `bytes` bytes in lines of 98 letters, each ended by CR LF.
std::string FilledText(int bytes)
{
    std::string text;
    text.reserve(bytes);
    while (static_cast<int>(text.size()) + 100 <= bytes)
        text += std::string(98, 'a') + "\r\n";
    return text + std::string(bytes - text.size(), 'a');
}

TEST_F(TEditorTest, UserInputStopsAtTheTextLimit)
{
    Editor->SetTextBytes(FilledText(TMemoEdit::TextLimit - 1));
    Editor->moveCursor(QTextCursor::End);
    SendKeyText(Editor, QStringLiteral("あ")); // two bytes do not fit in one
    EXPECT_EQ(Editor->ByteLength(), TMemoEdit::TextLimit - 1);
    QTest::keyClick(Editor, Qt::Key_Return);
    EXPECT_EQ(Editor->ByteLength(), TMemoEdit::TextLimit - 1);
    SendKeyText(Editor, QStringLiteral("b"));
    EXPECT_EQ(Editor->ByteLength(), TMemoEdit::TextLimit);

    // A paste is cut at a character boundary; a selection makes room.
    const std::string threeShort = FilledText(TMemoEdit::TextLimit - 3);
    Editor->SetTextBytes(threeShort);
    Editor->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("いうえ"));
    Editor->paste();
    EXPECT_EQ(Editor->TextBytes(), threeShort + Sj("い"));
    Editor->selectAll();
    Editor->paste();
    EXPECT_EQ(Editor->TextBytes(), Sj("いうえ"));
}

TEST_F(TEditorTest, KeysTypeOnlyWhatAMemoHolds)
{
    Editor->SetTextBytes("ab");
    Editor->setFocus();
    Editor->moveCursor(QTextCursor::NextCharacter);
    // Shift+Enter would otherwise put a line separator inside the line.
    QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(Editor, Qt::Key_Tab);
    EXPECT_EQ(Editor->TextBytes(), "a\r\n\tb");
    EXPECT_TRUE(Editor->hasFocus());
}

TEST_F(TEditorTest, RepaintSuspensionNests)
{
    Editor->BeginUpdate();
    Editor->BeginUpdate();
    Editor->EndUpdate();
    EXPECT_FALSE(Editor->viewport()->updatesEnabled());
    Editor->EndUpdate();
    EXPECT_TRUE(Editor->viewport()->updatesEnabled());
    Editor->EndUpdate(); // one too many does not suspend anything
    EXPECT_TRUE(Editor->viewport()->updatesEnabled());
}

TEST_F(TEditorTest, ViewModeKeepsTheCaretMovingButTakesNoInput)
{
    Editor->SetTextBytes(Sj("あいう"));
    Editor->SetWritableLook(false);
    Editor->setFocus();
    QTest::keyClick(Editor, Qt::Key_Right);
    SendKeyText(Editor, QStringLiteral("x"));
    EXPECT_EQ(Editor->TextBytes(), Sj("あいう"));
    EXPECT_EQ(Editor->BytePosOfChar(Editor->textCursor().position()), 2);
    EXPECT_EQ(Editor->palette().color(QPalette::Base), QColor(252, 250, 218));
    Editor->SetWritableLook(true);
    EXPECT_EQ(Editor->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Editor->palette().color(QPalette::Text), QColor(Qt::black));
}
