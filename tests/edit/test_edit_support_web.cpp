// The web operations of TEditSupport on a real editor: the word at the caret,
// links and searches handed to the desktop or the registered browser, and page
// titles fetched from a server on 127.0.0.1 and inserted above the link line.
#include "EditSupport.h"
#include "LocalWebServer.h"
#include "MemoEdit.h"
#include "RivukaError.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <vector>

namespace {

using namespace std::string_literals;

// "err タイトル取得失敗！" in code page 932.
const std::string NoTitle = "err \x83\x5e\x83\x43\x83\x67\x83\x8b\x8e\xe6\x93\xbe\x8e\xb8\x94\x73\x81\x49";
// "凜とした日本語" in code page 932.
const std::string KanjiTitle = "\xea\xa3\x82\xc6\x82\xb5\x82\xbd\x93\xfa\x96\x7b\x8c\xea";

// Reads a test page byte for byte; binary mode keeps its encoding and line breaks as stored. A
// file that can't be opened gives an empty string and no error here, so it shows up only later, as
// a wrong title.
std::string ReadData(const std::string& name)
{
    std::ifstream in(std::string(RIVUKA_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Takes the addresses the desktop would open, so no test starts a real browser.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt finds the handler method by its name, so Open must stay a slot under exactly that name.
    // The handlers apply to the whole process while the recorder lives.
    TUrlRecorder()
    {
        QDesktopServices::setUrlHandler("http", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
    }
    // Unregisters both schemes, so that Qt keeps no pointer to a destroyed recorder.
    ~TUrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    std::vector<std::string> Opened;

public slots:
    // The fully encoded form keeps escapes such as %26 visible, so the tests compare the address
    // as it would be sent.
    void Open(const QUrl& url) { Opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }
};

namespace {

class EditSupportWebTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearProxyEnvironment();
        Support.Editor = &Editor;
        Support.OwnerForm = &Editor;
        Support.SetWritable(true);
    }

    // Puts text in the editor and selects length bytes from start.
    void Load(const std::string& text, int start, int length = 0)
    {
        // The text goes in first because start and length are byte positions in the new text, with
        // CR LF counting as two.
        Support.SetText(text);
        Support.SetSelection(start, length);
    }

    // Declared before Support, which points to it, and so destroyed after it.
    TMemoEdit Editor;
    TEditSupport Support;
};

TEST_F(EditSupportWebTest, CopyWordAtCaretSetsTheClipboard)
{
    struct Case
    {
        std::string Text;
        int Caret;
        std::string Token;
    };
    // "first" and its CR LF take 7 bytes, so caret 12 is column 5, inside "def". In the last case
    // caret 5 lies between two double-byte characters, and the token is still both of them whole.
    const Case cases[] = {
        {"first\r\nabc def ghi\r\nlast", 12, "def"}, // column 5 of the second line
        {"first\r\nabc def ghi\r\nlast", 10, "abc def ghi"}, // on a space
        {"first\r\nabc def ghi\r\nlast", 18, "ghi"}, // at the line's end
        {"first\r\n\r\nlast", 7, ""}, // an empty line empties the clipboard
        {"id \x82\xa0\x82\xa2 pw", 5, "\x82\xa0\x82\xa2"},
    };
    for (const auto& c : cases) {
        // A known old value shows that the empty token really replaces the clipboard content.
        QApplication::clipboard()->setText("before");
        Load(c.Text, c.Caret);
        EXPECT_EQ(Support.CopyWordAtCaret(), c.Token) << c.Text << " @" << c.Caret;
        EXPECT_EQ(Support.ReadClipboardText(), c.Token) << c.Text << " @" << c.Caret;
    }
}

TEST_F(EditSupportWebTest, LinksAndSearchesGoToTheDesktop)
{
    struct Case
    {
        std::string Text;
        int Start;
        int Length;
        void (TEditSupport::*Action)();
        std::vector<std::string> Opened;
    };
    // An http link wins over an https one standing before it, the prefix must be in lower case,
    // and a link ends at a space. A search takes only the first line of the selection: 12 bytes of
    // "foo bar", CR LF and "baz" search for "foo bar". Outer spaces are kept as "+", and an empty
    // selection still opens a search.
    const Case cases[] = {
        {"see https://p/1 and http://q/2", 0, 0, &TEditSupport::OpenLinkAtCaret, {"http://q/2"}},
        {"x\r\nhttps://p/a b", 3, 0, &TEditSupport::OpenLinkAtCaret, {"https://p/a"}},
        // The link comes from the line of the selection's end.
        {"http://p/1\r\nhttp://p/2", 0, 14, &TEditSupport::OpenLinkAtCaret, {"http://p/2"}},
        {"HTTP://P/", 0, 0, &TEditSupport::OpenLinkAtCaret, {}},
        {"no link", 3, 0, &TEditSupport::OpenLinkAtCaret, {}},
        {"foo bar\r\nbaz", 0, 12, &TEditSupport::SearchSelection, {"http://www.google.com/search?q=foo+bar"}},
        {" a b&c \r\n", 0, 9, &TEditSupport::SearchSelection, {"http://www.google.com/search?q=+a+b%26c+"}},
        // QUrl writes the escapes in upper case: the same address
        {"\x82\xa0", 0, 2, &TEditSupport::SearchSelection, {"http://www.google.com/search?q=%E3%81%82"}},
        {"text", 2, 0, &TEditSupport::SearchSelection, {"http://www.google.com/search?q="}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so an empty expected list means that this case opened
        // nothing.
        TUrlRecorder desktop;
        Load(c.Text, c.Start, c.Length);
        (Support.*c.Action)();
        EXPECT_EQ(desktop.Opened, c.Opened) << c.Text;
    }
}

TEST_F(EditSupportWebTest, RegisteredBrowserGetsTheAddressAsOneArgument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath("browser.sh");
    const QString record = dir.filePath("args.txt");
    const QString injected = dir.filePath("injected");
    {
        // The block closes the script before it is run: its content must be on disk, and Linux
        // refuses to execute a file still open for writing.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script records the number of its arguments, then each one in brackets. It writes to
        // a side file and renames it at the end, so args.txt never exists half written.
        file.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/args.txt\"\n"
                   "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                   "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.part\"; done\n"
                   "mv \"$out.part\" \"$out\"\n");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // Space, quotes and shell operators surround several touch commands. If a shell interpreted
    // the address, it could be split or create the file "injected".
    const std::string url = "http://p/a b\"c'd;touch " + injected.toStdString() + ";e$(touch "
        + injected.toStdString() + ")`touch " + injected.toStdString() + "`&f|g";

    Support.BrowserPath = script.toStdString();
    TUrlRecorder desktop;
    Support.OpenUrl(url);

    // The browser is a process of its own, so the test polls for its record, for about 10 seconds
    // at most.
    for (int waited = 0; !QFile::exists(record) && waited < 10000; waited += 20)
        QTest::qWait(20);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "1\n[" + url + "]\n");
    EXPECT_FALSE(QFile::exists(injected));
    // With BrowserPath set, the desktop handler is left out.
    EXPECT_TRUE(desktop.Opened.empty());
}

// Adds a local web server whose pages are looked up by the last part of the path, and notes each
// request target it receives.
class InsertLinkTitleTest : public EditSupportWebTest
{
protected:
    void SetUp() override
    {
        EditSupportWebTest::SetUp();
        // The route is registered before the server starts. The handler runs on the server's side,
        // so the tests read Targets only after InsertLinkTitle has returned.
        Web.Server.Get(R"(/page/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            Targets.push_back(req.target);
            if (name == "missing")
                res.status = 404;
            // A 404 still carries its page. A name requested by a test must be in Pages, since at
            // throws otherwise.
            res.set_content(Pages.at(name), "text/html");
        });
        Web.Start();
    }

    std::map<std::string, std::string> Pages = {
        {"upper", "<html><TITLE>Hello</TITLE></html>"},
        {"mixed", "<title>My Title Page</title>"},
        {"lines", "<head>\n<title>\n  News\n</title>\n</head>\n"},
        {"attr", "<title lang=\"ja\">Hello</title>"},
        {"missing", "<title>Not Found</title>"},
        {"empty", ""},
        {"eucjp", ReadData("page_eucjp.html")},
        {"sjis", ReadData("page_sjis.html")},
        // marked as UTF-8 by its byte-order mark, but no UTF-8 character follows
        {"badutf8", "\xef\xbb\xbf\xff\xff\r\n<title>x</title>"},
    };
    std::vector<std::string> Targets;
    // Declared last, so it is destroyed before Pages and Targets, which its handler uses.
    TLocalHttpServer Web;
};

TEST_F(InsertLinkTitleTest, TitleGoesAboveTheLinkLine)
{
    const std::string base = Web.Url("/page/");
    struct Case
    {
        std::string LinkLine;
        std::string Inserted;
    };
    // Tags match in either case, but a title tag with an attribute is not recognised. The word
    // "Title" inside the mixed title comes out in lower case, and LF becomes CR LF. A failed fetch
    // inserts the error text as the title line.
    const Case cases[] = {
        {"see " + base + "upper", "Hello"},
        {base + "mixed x", "My title Page"},
        {base + "lines", "\r\n  News\r\n"}, // an empty line, the indented title, an empty line
        {base + "attr", NoTitle},
        {base + "missing", "Not Found"}, // the error page's title
        {base + "empty", NoTitle},
        {base + "eucjp", KanjiTitle},
        {base + "sjis", KanjiTitle},
        {"httpd docs at " + base + "upper", NoTitle}, // the address becomes "httpd"
        {"no link", NoTitle},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", NoTitle},
    };
    for (const auto& c : cases) {
        const std::string text = "first\r\n" + c.LinkLine + "\r\nlast";
        // Byte 9 is two bytes into the link line, which starts at 7.
        Load(text, 9);
        Support.InsertLinkTitle();
        EXPECT_EQ(Support.GetText(), "first\r\n" + c.Inserted + "\r\n" + c.LinkLine + "\r\nlast")
            << c.LinkLine;
        // The caret ends at the start of the link line, now moved down: for "Hello", 7 + 5 + 2 =
        // 14.
        EXPECT_EQ(Support.SelStart(), static_cast<int>(7 + c.Inserted.size() + 2)) << c.LinkLine;
        EXPECT_EQ(Support.SelLength(), 0);
        // No override cursor may remain, whether or not a title was found.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.LinkLine;
    }
}

TEST_F(InsertLinkTitleTest, FragmentIsNeverSent)
{
    Load(Web.Url("/page/upper#part"), 0);
    Support.InsertLinkTitle();
    EXPECT_EQ(Support.GetLine(0), "Hello");
    // Comparing the whole list also shows that there was exactly one request.
    EXPECT_EQ(Targets, std::vector<std::string> {"/page/upper"});
}

TEST_F(InsertLinkTitleTest, LinkFromSelectionEndTitleAboveSelectionStart)
{
    const std::string text = "one\r\ntwo\r\nthree\r\n" + Web.Url("/page/upper") + "\r\n";
    // The link line starts at byte 17 and the selection ends at 6 + 14 = 20, so the link is found
    // there, while the title goes in at byte 5, before "two".
    Load(text, 6, 14); // from inside line 2 into line 4
    Support.InsertLinkTitle();
    EXPECT_EQ(Support.GetText(), "one\r\nHello\r\ntwo\r\nthree\r\n" + Web.Url("/page/upper") + "\r\n");
}

TEST_F(InsertLinkTitleTest, FailedUtf8DecodingInsertsNothing)
{
    const std::string text = "first\r\n" + Web.Url("/page/badutf8") + "\r\n";
    Load(text, 9);
    // Unlike a missing title, a decoding failure leaves as an exception; the text must stay
    // unchanged and the cursor must be restored on that path too.
    EXPECT_THROW(Support.InsertLinkTitle(), RivukaError);
    EXPECT_EQ(Support.GetText(), text);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

#include "test_edit_support_web.moc"
