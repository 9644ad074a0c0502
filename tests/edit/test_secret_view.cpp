// A secret memo in the editor: shown masked in view mode, its own text for every
// reading (commit, copies, the コピペ word, find), in clear in write mode or with
// 「表示」, and its own text still after a line was deleted from the mask.
#include "SecretClipboard.h"
#include "SecretMask.h"
#include "test_edit_support_fixture.h"

namespace {

class SecretView : public TEditorTest
{
protected:
    // The document's text as the screen shows it, lines joined by LF.
    QString Shown() const { return Editor->toPlainText(); }
};

// The lines of the memo other than the first hold no character of theirs on the
// screen: only mask characters, spaces and full-width spaces.
void ExpectMasked(const QString& shown, const QString& firstLine)
{
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), firstLine);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        for (const QChar c : lines[i]) {
            EXPECT_TRUE(c == SecretMaskNarrow || c == SecretMaskWide || c == u' ' || c == u'\t' || c == u'\u3000')
                << "line " << i << " shows " << QString(c).toStdString();
        }
    }
}

TEST(SecretMask, KeepsLinesWidthsAndBytePositions)
{
    struct TCase
    {
        const char* Name;
        const char* Text;
        const char* Masked;
    };
    const TCase cases[] = {
        {"one line stays", "bank", "bank"},
        {"ASCII and kanji", "bank\npin 1234\n暗証　番号", "bank\n*** ****\n●●　●●"},
        {"half-width kana are one byte", "x\r\nｶﾅ", "x\r\n**"},
        {"empty lines and tabs stay", "a\n\n\tb c\n", "a\n\n\t* *\n"},
        {"blocks of a document", "a\u2029b", "a\u2029*"},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        const QString masked = MaskSecretText(text);
        EXPECT_EQ(masked, QString::fromUtf8(c.Masked)) << c.Name;
        EXPECT_EQ(SjisByteLength(masked), SjisByteLength(text)) << c.Name;
    }
    // A byte that is no character is masked as the one byte it is.
    const QString raw = SjisToQString(std::string("a\r\n\x81\x20z", 6));
    EXPECT_EQ(QStringToSjis(MaskSecretText(raw)).size(), 6u);
    EXPECT_EQ(MaskSecretLine(QString::fromUtf8("pin 1234")), QStringLiteral("*** ****"));
}

TEST_F(SecretView, ViewModeMasksAndEveryReadingGivesTheMemo)
{
    const std::string memo = Sj("銀行\r\nid: taro\r\npin 1234 暗証\r\n");
    Support.SetWritable(false);
    Support.SetSecret(true);
    Support.SetText(memo);
    EXPECT_TRUE(Support.Masked());
    ExpectMasked(Shown(), QString::fromUtf8("銀行"));
    // The commit of an unedited memo gives back its bytes.
    EXPECT_EQ(Support.GetText(), memo);
    EXPECT_EQ(Support.GetLine(2), Sj("pin 1234 暗証"));

    // The コピペ click on a masked word takes the word under it, as a secret.
    const int pin = static_cast<int>(Sj("銀行\r\nid: taro\r\npin 12").size());
    Support.SetSelection(pin);
    EXPECT_EQ(Support.CopyWordAtCaret(), "1234");
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), QStringLiteral("1234"));
    EXPECT_TRUE(SecretClipboard::HasHint(copied));

    // A selection copies the memo's own text, with the hint.
    Support.SetSelection(static_cast<int>(Sj("銀行\r\n").size()), 8);
    Support.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("id: taro"));
    EXPECT_TRUE(SecretClipboard::HasHint(QGuiApplication::clipboard()->mimeData()));
    // The toolkit's own copy (drag, primary selection) too.
    QGuiApplication::clipboard()->clear();
    Editor->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("id: taro"));
    EXPECT_TRUE(SecretClipboard::HasHint(QGuiApplication::clipboard()->mimeData()));

    // Find looks in the memo's own text.
    EXPECT_TRUE(Editor->SourceText().contains(QStringLiteral("taro")));
    EXPECT_FALSE(Editor->document()->toRawText().contains(QStringLiteral("taro")));
}

TEST_F(SecretView, WriteModeAndShowingAreInClearAndTheCaretStays)
{
    const std::string memo = Sj("mail\r\nsecret words\r\n");
    Support.SetWritable(false);
    Support.SetSecret(true);
    Support.SetText(memo);
    Support.SetSelection(9, 3);
    Support.SetWritable(true);
    EXPECT_FALSE(Support.Masked());
    EXPECT_EQ(Shown(), QStringLiteral("mail\nsecret words\n"));
    EXPECT_EQ(Support.SelStart(), 9);
    EXPECT_EQ(Support.SelLength(), 3);
    Support.SetWritable(false);
    EXPECT_TRUE(Support.Masked());
    EXPECT_EQ(Support.SelStart(), 9);
    EXPECT_EQ(Support.GetSelText(), "ret");

    Support.SetShowSecret(true);
    EXPECT_FALSE(Support.Masked());
    EXPECT_EQ(Shown(), QStringLiteral("mail\nsecret words\n"));
    // Another memo, shown as the presenter shows one: 「表示」 ends with the memo.
    Support.PrepareSecret(true, false);
    Support.SetText(Sj("next\r\nhidden\r\n"));
    ExpectMasked(Shown(), QStringLiteral("next"));

    // A memo that is not secret copies without the hint.
    Support.SetSecret(false);
    EXPECT_EQ(Shown(), QStringLiteral("next\nhidden\n"));
    Support.SelectAll();
    Support.CopyToClipboard();
    EXPECT_FALSE(SecretClipboard::HasHint(QGuiApplication::clipboard()->mimeData()));
}

// The top trim deletes leading blank lines of the shown memo at the commit: from the
// memo itself, not from its mask.
TEST_F(SecretView, ALineDeletedFromTheMaskLeavesTheMemo)
{
    Support.SetWritable(false);
    Support.SetSecret(true);
    Support.SetText(Sj("\r\n\r\nfirst\r\nsecond\r\n"));
    Support.DeleteLine(0);
    Support.DeleteLine(0);
    EXPECT_EQ(Support.GetText(), Sj("first\r\nsecond\r\n"));
    EXPECT_TRUE(Support.Masked());

    // The viewer keeps the mask while typing: what is typed is the user's own.
    Support.ClearWhenWritable = false;
    Support.SetWritable(true);
    EXPECT_TRUE(Support.Masked());
    Support.SetSelection(static_cast<int>(Support.GetText().size()));
    Support.ReplaceSelection("x");
    EXPECT_EQ(Support.GetText(), Sj("first\r\nsecond\r\nx"));
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("******\nx")));
}

} // namespace
