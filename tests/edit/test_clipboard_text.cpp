// The one way text comes in from the clipboard and goes out to it: Unicode text is
// encoded straight to code page 932, untagged bytes are recognised, and a copy
// offers plain text only.
#include "ClipboardText.h"
#include "RivukaError.h"
#include "test_edit_support_fixture.h"

#include <QSignalSpy>
#include <functional>

namespace {

QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

struct TPasteCase
{
    const char* Name;
    std::function<void(QMimeData*)> Fill;
    std::string Expected; // code page 932 bytes in the memo
    int Replaced;
};

std::function<void(QMimeData*)> AsText(const char* utf8)
{
    return [=](QMimeData* m) { m->setText(QString::fromUtf8(utf8)); };
}
std::function<void(QMimeData*)> AsTaggedUtf8(const char* utf8)
{
    return [=](QMimeData* m) { m->setData("text/plain;charset=utf-8", utf8); };
}
std::function<void(QMimeData*)> AsUntagged(std::string bytes)
{
    return [=](QMimeData* m) { m->setData("text/plain", Bytes(bytes)); };
}

// Unicode text keeps its characters: half-width katakana beginning with the
// half-width punctuation (which the recognition would take for EUC-JP kana) and the
// characters with two Unicode forms for one code page 932 code.
const TPasteCase PasteCases[] = {
    {"･ﾃｽﾄ", AsText("･ﾃｽﾄ"), "\xA5\xC3\xBD\xC4", 0},
    {"､ｱｲ", AsText("､ｱｲ"), "\xA4\xB1\xB2", 0},
    {"｡ｱｲ", AsText("｡ｱｲ"), "\xA1\xB1\xB2", 0},
    {"｢ｱｲ｣", AsText("｢ｱｲ｣"), "\xA2\xB1\xB2\xA3", 0},
    {"ｱ､ｲ･ｳ｡", AsText("ｱ､ｲ･ｳ｡"), "\xB1\xA4\xB2\xA5\xB3\xA1", 0},
    {"ﾃｽﾄ without punctuation", AsText("ﾃｽﾄ"), "\xC3\xBD\xC4", 0},
    {"･ﾃｽﾄ tagged UTF-8", AsTaggedUtf8("･ﾃｽﾄ"), "\xA5\xC3\xBD\xC4", 0},
    {"､ｱｲ as text/plain in UTF-8", AsUntagged("､ｱｲ"), "\xA4\xB1\xB2", 0},
    {"wave dash U+301C", AsText("〜"), "\x81\x60", 0},
    {"full-width tilde U+FF5E", AsText("～"), "\x81\x60", 0},
    {"double vertical line U+2016 and parallel U+2225", AsText("‖∥"), "\x81\x61\x81\x61", 0},
    {"minus U+2212 and full-width U+FF0D", AsText("−－"), "\x81\x7C\x81\x7C", 0},
    {"cent, pound, not and their full-width forms", AsText("¢￠£￡¬￢"),
        "\x81\x91\x81\x91\x81\x92\x81\x92\x81\xCA\x81\xCA", 0},
    {"em dash U+2014 and horizontal bar U+2015", AsText("—―"), "\x81\x5C\x81\x5C", 0},
    {"emoji", AsText("a😀b"), "a?b", 1},
    {"emoji tagged UTF-8", AsTaggedUtf8("かな😀"), "\x82\xA9\x82\xC8?", 1},
    {"paragraph separator", AsText("a\u2029b"), "a\r\nb", 0},
    // Unicode text that is pure ASCII with an ISO-2022-JP escape is JIS from a terminal.
    {"Unicode JIS with ESC $ B", AsText("\x1B$B$\"$$\x1B(B!"), "\x82\xA0\x82\xA2!", 0},
    {"Unicode JIS with ESC $ @", AsText("\x1B$@4A;z\x1B(B"), "\x8A\xBF\x8E\x9A", 0},
    {"escape beside other Unicode stays", AsText("あ\x1B$B$\""), "\x82\xA0\x1B$B$\"", 0},
    // Untagged bytes go through the recognition.
    {"untagged EUC-JP", AsUntagged("\xA4\xA2\xA4\xA4"), "\x82\xA0\x82\xA2", 0},
    {"untagged short EUC-JP kanji (停止)", AsUntagged("\xC4\xE4\xBB\xDF"), "\x92\xE2\x8E\x7E", 0},
    {"untagged ISO-2022-JP", AsUntagged("\x1B$B4A;z\x1B(B"), "\x8A\xBF\x8E\x9A", 0},
    {"untagged Shift_JIS", AsUntagged("\x8A\xBF\x8E\x9A"), "\x8A\xBF\x8E\x9A", 0},
    {"untagged Shift_JIS half-width katakana", AsUntagged("\xA5\xC3\xBD\xC4"), "\xA5\xC3\xBD\xC4", 0},
    {"untagged UTF-16LE with its mark", AsUntagged(std::string("\xFF\xFE\x42\x30", 4)), "\x82\xA0", 0},
    {"no text", [](QMimeData* m) { m->setData("image/png", "x"); }, "", 0},
};

class PasteTest : public TEditorTest
{
protected:
    void Put(const TPasteCase& c)
    {
        auto* mime = new QMimeData;
        c.Fill(mime);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
};

// Every way in gives the same bytes: the control's own paste (Ctrl+V, the middle
// button), the paste commands, and the clipboard text "追貼" appends.
TEST_F(PasteTest, EveryWayInKeepsTheCharacters)
{
    Support.SetWritable(true);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"control paste", [&] { Editor->paste(); }},
        {"PasteFromClipboard", [&] { Support.PasteFromClipboard(); }},
    };
    for (const TPasteCase& c : PasteCases) {
        for (const auto& [way, paste] : ways) {
            Support.SetText("<sel>");
            Support.SetSelection(1, 3);
            Put(c);
            QSignalSpy spy(Editor, &TMemoEdit::UnmappableReplaced);
            paste();
            EXPECT_EQ(Support.GetText(), "<" + c.Expected + ">") << c.Name << " by " << way;
            EXPECT_EQ(spy.count(), c.Replaced > 0 ? 1 : 0) << c.Name << " by " << way;
            if (!spy.isEmpty()) {
                EXPECT_EQ(spy.front().front().toInt(), c.Replaced) << c.Name << " by " << way;
            }
        }
        Put(c);
        EXPECT_EQ(Support.ReadClipboardText(), c.Expected) << c.Name << " read";
    }
}

TEST_F(PasteTest, ReadOnlyEditorTakesNothing)
{
    Support.SetText("memo");
    Support.SetWritable(false);
    Put(PasteCases[0]);
    Editor->paste();
    Support.PasteFromClipboard();
    EXPECT_EQ(Support.GetText(), "memo");
}

// Untagged bytes taken for UTF-8 that hold no character at all cannot be pasted:
// the user is told and the memo stays as it was.
TEST_F(PasteTest, BytesThatCannotBeConvertedLeaveTheMemo)
{
    Support.SetWritable(true);
    Support.SetText("memo");
    auto* mime = new QMimeData;
    mime->setData("text/plain", QByteArray("\xED\xA0\x80\xED\xA0\x80\xED\xA0\x80"));
    QGuiApplication::clipboard()->setMimeData(mime);
    QSignalSpy failed(Editor, &TMemoEdit::InsertFailed);
    Editor->paste();
    EXPECT_EQ(Support.GetText(), "memo");
    ASSERT_EQ(failed.count(), 1);
    const QVariant error = failed.front().front();
    EXPECT_EQ(static_cast<const RivukaError*>(error.constData())->Code(), TErrorCode::Utf8Conversion);
    EXPECT_THROW(Support.ReadClipboardText(), RivukaError);
}

// The clipboard text "追貼" appends keeps its line breaks as the other program wrote them.
TEST_F(PasteTest, ClipboardTextKeepsItsLineBreaks)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(Support.ReadClipboardText(), "a\r\nb\nc");
}

TEST_F(PasteTest, MimeWithoutTextGivesNothing)
{
    EXPECT_EQ(PastedTextBytes(nullptr), "");
    QMimeData empty;
    int replaced = -1;
    EXPECT_EQ(PastedTextBytes(&empty, &replaced), "");
    EXPECT_EQ(replaced, 0);
}

// A copy offers the plain text alone, in Unicode with LF line ends, so another
// program takes neither the editor's font nor a stray CR; pasted back, it is the
// memo's bytes again.
TEST_F(PasteTest, CopyOffersPlainTextOnly)
{
    Support.SetWritable(true);
    const std::string memo = "\xA5\xC3\xBD\xC4\r\n\x81\x60\x8A\xBF\r\nend";
    Support.SetText(memo);
    Support.SelectAll();
    for (const auto& [way, copy] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
             {"copy", [&] { Support.CopyToClipboard(); }}, {"cut", [&] { Support.CutToClipboard(); }}}) {
        Support.SetText(memo);
        Support.SelectAll();
        copy();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        EXPECT_EQ(mime->formats(), QStringList{QStringLiteral("text/plain")}) << way;
        EXPECT_EQ(mime->text(), SjisToQString(memo).replace(QLatin1String("\r\n"), QLatin1String("\n"))) << way;
        Support.SetText("");
        Support.PasteFromClipboard();
        EXPECT_EQ(Support.GetText(), memo) << way;
    }
}

} // namespace
