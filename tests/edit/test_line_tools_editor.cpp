// The line tools and spreadsheet conversions on a real editor: which of them act
// in view mode, which take the focus, where the caret and selection end up in byte
// positions, and what goes to and comes from the clipboard.
#include "DateStamp.h"
#include "EditSupport.h"
#include "MemoEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// 8A BF 8E 9A is "漢字": byte positions run ahead of character positions behind it.
const std::string Kanji = "\x8A\xBF\x8E\x9A";

class LineToolsEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Window.get());
        Other = new QLineEdit(Window.get());
        Editor = new TMemoEdit(Window.get());
        layout->addWidget(Other);
        layout->addWidget(Editor);
        Support.OwnerForm = Window.get();
        Support.Editor = Editor;
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Other->setFocus();
        ASSERT_TRUE(Other->hasFocus());
    }

    void Load(const std::string& text, bool writable, int selStart = 0, int selLength = 0)
    {
        Support.SetWritable(writable);
        Editor->SetTextBytes(text);
        Support.SetSelection(selStart, selLength);
        Other->setFocus();
    }

    std::unique_ptr<QWidget> Window;
    QLineEdit* Other = nullptr;
    TMemoEdit* Editor = nullptr;
    TEditSupport Support;
};

TEST_F(LineToolsEditor, GuardedToolsDoNothingInViewModeOrWithoutSelection)
{
    struct Case
    {
        const char* Name;
        bool Writable;
        int SelLength;
        std::function<void(TEditSupport&)> Tool;
    };
    const Case cases[] = {
        {"IndentViewMode", false, 3, [](TEditSupport& s) { s.SpaceIndent(true); }},
        {"OutdentViewMode", false, 3, [](TEditSupport& s) { s.SpaceIndent(false); }},
        {"IndentNoSelection", true, 0, [](TEditSupport& s) { s.SpaceIndent(true); }},
        {"DateViewMode", false, 3, [](TEditSupport& s) { s.InsertDate(); }},
        {"DateTimeViewMode", false, 0, [](TEditSupport& s) { s.InsertDateTime(); }},
    };
    const std::string text = "  a\r\nb\r\n";
    for (const Case& c : cases) {
        Load(text, c.Writable, 0, c.SelLength);
        c.Tool(Support);
        EXPECT_EQ(Support.GetText(), text) << c.Name;
        EXPECT_EQ(Support.SelLength(), c.SelLength) << c.Name;
        EXPECT_TRUE(Other->hasFocus()) << c.Name;
    }
}

TEST_F(LineToolsEditor, BlockToolsReplaceTheSelectionAndLeaveTheFocus)
{
    struct Case
    {
        const char* Name;
        std::string Text;
        int SelStart, SelLength;
        std::function<void(TEditSupport&)> Tool;
        std::string Expected;
        int Caret;
        bool Writable = true;
    };
    const Case cases[] = {
        // The selection stops short of the break after cd: the added break shows up
        // as an empty line.
        {"TrimOpenBlock", "ab\r\ncd\r\nef\r\n", 0, 6, [](TEditSupport& s) { s.TrimLines(); },
            "ab\r\ncd\r\n\r\nef\r\n", 8},
        // From the middle of one line to the middle of the next: the rest of the
        // second line starts a line of its own.
        {"MidLineSelection", "abc\r\ndef\r\n", 1, 5, [](TEditSupport& s) { s.TrimRightLines(); },
            "abc\r\nd\r\nef\r\n", 8},
        {"DoubleBytePositions", Kanji + " x \r\n y\r\n", 4, 9, [](TEditSupport& s) { s.TrimLines(); },
            Kanji + "x\r\ny\r\n", 10},
        {"PrefixSkipsBlank", "a\r\n  \r\nb\r\n", 0, 10, [](TEditSupport& s) { s.InsertAtLineStart("> "); },
            "> a\r\n  \r\n> b\r\n", 14},
        {"SuffixAfterKanji", Kanji + "\r\nb", 0, 7, [](TEditSupport& s) { s.InsertAtLineEnd(Kanji); },
            Kanji + Kanji + "\r\nb" + Kanji + "\r\n", 17},
        {"DeleteAllBlank", "a\r\n \r\n\t\r\nb", 3, 6, [](TEditSupport& s) { s.DeleteEmptyLines(); }, "a\r\nb",
            3},
        // Not guarded: called in view mode, the tools still act (their menu items
        // are what keeps the user from them there).
        {"ViewModeStillActs", " a \r\n", 0, 5, [](TEditSupport& s) { s.TrimLines(); }, "a\r\n", 3, false},
    };
    for (const Case& c : cases) {
        Load(c.Text, c.Writable, c.SelStart, c.SelLength);
        c.Tool(Support);
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Name;
        EXPECT_EQ(Support.SelStart(), c.Caret) << c.Name;
        EXPECT_EQ(Support.SelLength(), 0) << c.Name;
        EXPECT_TRUE(Other->hasFocus()) << c.Name;
    }
}

TEST_F(LineToolsEditor, SpaceIndentSelectsTheRebuiltBlockAgain)
{
    const std::string text = Kanji + "\r\na\r\n\r\n \r\nz";
    Load(text, true, 6, 8); // "a", the empty line and the line of one space
    Support.SpaceIndent(true);
    EXPECT_EQ(Support.GetText(), Kanji + "\r\n  a\r\n\r\n   \r\nz");
    EXPECT_EQ(Support.SelStart(), 6);
    EXPECT_EQ(Support.SelLength(), 12);
    EXPECT_TRUE(Editor->hasFocus());

    // Repeating on the reselected block goes on from there.
    Other->setFocus();
    Support.SpaceIndent(false);
    Support.SpaceIndent(false);
    EXPECT_EQ(Support.GetText(), Kanji + "\r\na\r\n\r\n\r\nz");
    EXPECT_EQ(Support.SelStart(), 6);
    EXPECT_EQ(Support.SelLength(), 7);
    EXPECT_TRUE(Editor->hasFocus());
}

TEST_F(LineToolsEditor, ConvertWideSpacesWorksOnTheWholeText)
{
    Load("a\x81\x40"
         "b\r\n\x81\x40\r\n",
        true, 0, 1);
    Support.ConvertWideSpaces();
    EXPECT_EQ(Support.GetText(), "a  b\r\n  \r\n");

    // Without full-width spaces nothing is touched, selection included.
    Load(Kanji + "\r\nab cd\r\n", true, 7, 2);
    Support.ConvertWideSpaces();
    EXPECT_EQ(Support.GetText(), Kanji + "\r\nab cd\r\n");
    EXPECT_EQ(Support.SelStart(), 7);
    EXPECT_EQ(Support.SelLength(), 2);
    EXPECT_TRUE(Other->hasFocus());
}

TEST_F(LineToolsEditor, DateStampsReplaceTheSelection)
{
    const QLocale locale = QLocale::system();
    const std::string dateSeparator
        = SeparatorOfFormat(locale.dateFormat(QLocale::ShortFormat).toStdString(), "/");
    for (bool withTime : {false, true}) {
        Load(Kanji + "xx\r\n", true, 4, 2);
        const QDate before = QDate::currentDate();
        withTime ? Support.InsertDateTime() : Support.InsertDate();
        const QDate after = QDate::currentDate();
        const std::string text = Support.GetText();
        ASSERT_GE(text.size(), 6u);
        const std::string stamp = text.substr(4, text.size() - 4 - 2);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "no line break of its own";
        EXPECT_EQ(Support.SelStart(), static_cast<int>(4 + stamp.size()));
        EXPECT_EQ(Support.SelLength(), 0);
        auto dateOf = [&](QDate d) { return DateStamp({d.year(), d.month(), d.day()}, dateSeparator); };
        const std::string date = stamp.substr(0, dateOf(before).size());
        EXPECT_TRUE(date == dateOf(before) || date == dateOf(after)) << stamp;
        if (withTime) {
            // " hh:nn:ss" with the locale's time separator between two-digit fields.
            const std::string time = stamp.substr(date.size());
            ASSERT_GE(time.size(), 7u) << stamp;
            EXPECT_EQ(time[0], ' ');
            const std::size_t sepLength = (time.size() - 7) / 2;
            EXPECT_EQ(time.substr(3, sepLength), time.substr(5 + sepLength, sepLength));
        } else {
            EXPECT_EQ(stamp, date);
        }
        EXPECT_TRUE(Other->hasFocus());
    }
}

TEST_F(LineToolsEditor, CopyConversionsFillTheClipboardAndLeaveTheMemo)
{
    struct Case
    {
        const char* Name;
        std::function<void(TEditSupport&)> Tool;
        std::string Text;
        int SelStart, SelLength;
        QString Clipboard;
    };
    const Case cases[] = {
        {"CsvAsTabsKeepsQuotes", [](TEditSupport& s) { s.CopyCsvAsTabs(); }, "x\r\n\"a,b\",c\r\n", 3, 9,
            QStringLiteral("\"a\tb\"\tc\r\n")},
        {"CsvAsTabsNoComma", [](TEditSupport& s) { s.CopyCsvAsTabs(); }, Kanji + " x", 0, 6,
            QStringLiteral("漢字 x")},
        {"CsvAndSpaces", [](TEditSupport& s) { s.CopyCsvAndSpacesAsTabs(); }, "a,b " + Kanji + "\r\nz", 0, 8,
            QStringLiteral("a\tb\t漢字\r\n")},
        {"CsvAndSpacesBlankLine", [](TEditSupport& s) { s.CopyCsvAndSpacesAsTabs(); }, "  \r\n\"x y\",1", 0,
            11, QStringLiteral("  \r\nx y\t1\r\n")},
    };
    for (const Case& c : cases) {
        // Allowed in view mode: they never change the editor.
        Load(c.Text, false, c.SelStart, c.SelLength);
        QApplication::clipboard()->setText(QStringLiteral("old"));
        c.Tool(Support);
        EXPECT_EQ(QApplication::clipboard()->text(), c.Clipboard) << c.Name;
        EXPECT_EQ(Support.GetText(), c.Text) << c.Name;
        EXPECT_EQ(Support.SelLength(), c.SelLength) << c.Name;
        EXPECT_TRUE(Other->hasFocus()) << c.Name;
    }
}

TEST_F(LineToolsEditor, PasteTabsAsCsvReplacesTheWholeText)
{
    struct Case
    {
        const char* Name;
        QString Clipboard;
        std::string Expected;
    };
    const Case cases[] = {
        {"TwoRows", QStringLiteral("a\tb\tc\r\nd\te\tf\r\n"), "a,b,c\r\nd,e,f\r\n"},
        {"Japanese", QStringLiteral("漢\t字"), "\x8A\xBF,\x8E\x9A"},
        // ISO-2022-JP text is recognised and converted: "漢字" is 34 41 3B 7A in JIS.
        {"JisText", QString::fromLatin1("\x1B$B4A;z\x1B(B\tx\r\n"), Kanji + ",x\r\n"},
    };
    for (const Case& c : cases) {
        Load("old memo\r\nline two\r\n", true, 3, 0);
        QApplication::clipboard()->setText(c.Clipboard);
        Support.PasteTabsAsCsv();
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Name;
        EXPECT_TRUE(Editor->hasFocus()) << c.Name;
    }
}

} // namespace
