// The URL drop area of the real main window: links dropped as a browser on
// Linux offers them (text/uri-list, text/x-moz-url in UTF-16, text/plain),
// pages served on 127.0.0.1, and the area's opening and closing with the mode.
#include "../edit/LocalWebServer.h"
#include "MainWindowFixture.h"

#include <QDropEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <atomic>

namespace {

// What a drag offers; a format left empty is not offered.
struct TOffer
{
    QString UriList;
    QString MozUrl; // "URL\nTitle", sent as UTF-16
    QString Plain;
    bool ByteOrderMark = false;
};

// Browsers write text/x-moz-url in the machine's byte order.
QByteArray Utf16(const QString& text, bool byteOrderMark)
{
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    if (byteOrderMark)
        bytes.prepend(QByteArray(reinterpret_cast<const char*>(u"\uFEFF"), 2));
    return bytes;
}

// The data of a drag from another program as the desktop hands it over: each
// format's bytes as the browser wrote them. (A QMimeData filled with setData
// would turn a uri-list into URL objects, which lower-cases the scheme.)
class TDesktopDrag : public QMimeData
{
public:
    explicit TDesktopDrag(const TOffer& offer)
    {
        if (!offer.UriList.isEmpty())
            Formats.push_back({QStringLiteral("text/uri-list"), offer.UriList.toUtf8()});
        if (!offer.MozUrl.isEmpty())
            Formats.push_back({QStringLiteral("text/x-moz-url"), Utf16(offer.MozUrl, offer.ByteOrderMark)});
        if (!offer.Plain.isEmpty())
            Formats.push_back({QStringLiteral("text/plain"), offer.Plain.toUtf8()});
    }

    QStringList formats() const override
    {
        QStringList names;
        for (const auto& [name, bytes] : Formats)
            names.push_back(name);
        return names;
    }

    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        for (const auto& [name, bytes] : Formats) {
            if (name == mimeType)
                return bytes;
        }
        return {};
    }

private:
    std::vector<std::pair<QString, QByteArray>> Formats;
};

class TUrlDrop : public TMainWindowTest
{
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        ClearProxyEnvironment();
        Web.Server.Get("/titled", [this](const httplib::Request&, httplib::Response& res) {
            ++Requests;
            res.set_content("<html><head><title>Drop Page</title></head><body>x</body></html>", "text/html");
        });
        Web.Server.Get("/untitled", [this](const httplib::Request&, httplib::Response& res) {
            ++Requests;
            res.set_content("<p>no title here</p>", "text/html");
        });
        // Takes the request and answers only when released.
        Web.Server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            Arrived = true;
            while (!Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("<title>Late</title>", "text/html");
        });
        Web.Start();
    }

    void TearDown() override
    {
        Release = true;
        TMainWindowTest::TearDown();
    }

    QString Url(const char* path) const { return QString::fromStdString(Web.Url(path)); }

    // Write mode with the memo abc (no final line break) and the drop area open.
    void OpenArea()
    {
        Open();
        ToggleMode();
        Window->Support().SetText("abc");
        QTest::mouseClick(Child<QToolButton>("SpeedButton_GetUrl"), Qt::LeftButton);
        ASSERT_TRUE(Child<QToolButton>("SpeedButton_GetUrl")->isChecked());
    }

    // Enter, move and drop on the area's editor as the desktop delivers a drag.
    bool Drop(const TOffer& offer)
    {
        const TDesktopDrag mime(offer);
        QWidget* target = Child<TMemoEdit>("RichEdit_Url_Drag")->viewport();
        const QPoint at = target->rect().center();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return enter.isAccepted() && drop.isAccepted();
    }

    std::string AreaText() const { return Child<TMemoEdit>("RichEdit_Url_Drag")->TextBytes(); }
    bool AreaClosed() const { return Child<QFrame>("Panel_Url_Drag")->height() == 0; }
    bool AreaFillsColumn() const { return Child<QFrame>("Panel_Url_Drag")->geometry() == Child<QWidget>("Pa_Buttons")->rect(); }

    TLocalHttpServer Web;
    std::atomic<int> Requests {0};
    std::atomic<bool> Arrived {false}, Release {false};
};

TEST_F(TUrlDrop, ALinkAddsAnEmptyLineItsTitleAndItsAddress)
{
    const QString titled = Url("/titled");
    const QString untitled = Url("/untitled");
    struct TCase
    {
        const char* Name;
        TOffer Offer;
        QString Link;
        std::string Title;
    };
    const std::vector<TCase> cases = {
        {"Firefox: all three formats", {titled + "\r\n", titled + "\nDrop caption", titled}, titled,
            "Drop Page"},
        {"plain text holds the link's caption", {titled, titled + "\nDrop caption", "Drop caption"}, titled,
            "Drop Page"},
        {"x-moz-url alone", {{}, titled + "\nDrop caption", {}}, titled, "Drop Page"},
        {"x-moz-url alone, behind a byte-order mark", {{}, titled + "\nDrop caption", {}, true}, titled,
            "Drop Page"},
        {"uri-list with a comment line", {"# from a browser\r\n" + titled + "\r\n", {}, {}}, titled,
            "Drop Page"},
        {"plain text alone, trimmed", {{}, {}, " \r\n" + titled + " \r\n"}, titled, "Drop Page"},
        {"a page without a title", {untitled, untitled + "\nNo title", untitled}, untitled, ""},
    };
    OpenArea();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Window->Support().SetText("abc");
        EXPECT_TRUE(Drop(c.Offer));
        const std::string expected = "abc\r\n\r\n" + c.Title + "\r\n" + c.Link.toStdString() + "\r\n";
        EXPECT_EQ(EditorText(), expected);
        EXPECT_EQ(Window->Support().SelStart(), static_cast<int>(expected.size()));
        EXPECT_EQ(AreaText(), "");
        EXPECT_TRUE(Child<QToolButton>("SpeedButton_GetUrl")->isChecked()); // ready for the next link
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TUrlDrop, AServerThatNeverAnswersIsCancelledWithEscAndTheStatusBarSaysSo)
{
    const QString silent = Url("/silent");
    const QString titled = Url("/titled");
    OpenArea();
    // Esc once the request is at the server; the window runs its event loop meanwhile.
    QTimer escape;
    escape.setInterval(10);
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (Arrived) {
            escape.stop();
            QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_Escape);
        }
    });
    escape.start();
    EXPECT_TRUE(Drop({silent, silent + "\nSilent", silent}));
    EXPECT_TRUE(Arrived);
    EXPECT_EQ(EditorText(), "abc\r\n\r\n\r\n" + silent.toStdString() + "\r\n"); // the empty title line
    EXPECT_EQ(Window->StatusText(3), QStringLiteral("タイトルを取得できませんでした: 中止しました"));
    EXPECT_EQ(AreaText(), "");

    // A title that came clears the reason.
    Drop({titled, titled + "\nTitled", titled});
    EXPECT_EQ(Window->StatusText(3), QString());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TUrlDrop, LinksDroppedInARowAreCommittedWithTheMemo)
{
    const QString link = Url("/titled");
    OpenArea();
    Drop({link, link + "\nDrop caption", link});
    Drop({link, link + "\nDrop caption", link});
    const std::string block = "\r\nDrop Page\r\n" + link.toStdString() + "\r\n";
    EXPECT_EQ(EditorText(), "abc\r\n" + block + block);
    ToggleMode();
    EXPECT_EQ(Page(0).Memos[0], "abc\r\n" + block + block);
    EXPECT_TRUE(AreaClosed());
}

TEST_F(TUrlDrop, TextWithoutALowerCaseHttpIsThrownAway)
{
    QString upper = Url("/titled");
    upper.replace(0, 4, QStringLiteral("HTTP"));
    const std::vector<std::pair<const char*, TOffer>> cases = {
        {"a capitalised scheme", {upper, upper + "\nDrop caption", upper}},
        {"another scheme", {{}, {}, QStringLiteral("ftp://127.0.0.1/file")}},
        {"only blanks", {{}, {}, QStringLiteral(" \t\r\n ")}},
    };
    OpenArea();
    for (const auto& [name, offer] : cases) {
        SCOPED_TRACE(name);
        Drop(offer);
        EXPECT_EQ(EditorText(), "abc");
        EXPECT_EQ(AreaText(), "");
    }
    EXPECT_EQ(Requests, 0);
}

TEST_F(TUrlDrop, ATypedLetterIsGoneAtOnce)
{
    OpenArea();
    QTest::keyClicks(Child<TMemoEdit>("RichEdit_Url_Drag"), "h");
    EXPECT_EQ(AreaText(), "");
    QTest::keyClicks(Child<TMemoEdit>("RichEdit_Url_Drag"), "t");
    EXPECT_EQ(AreaText(), "");
    EXPECT_EQ(EditorText(), "abc");
    EXPECT_EQ(Requests, 0);
}

TEST_F(TUrlDrop, TheHeaderIsWholeAndNothingShowsThroughIt)
{
    OpenArea();
    QApplication::processEvents();
    QLabel* label = Child<QLabel>("Label2");
    QFrame* header = Child<QFrame>("Panel5");
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("IPAPGothic"));
    // The whole text fits the label's room, and the label lies in the header above its line.
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
    EXPECT_TRUE(room.contains(needed)) << "needs " << needed.width() << "x" << needed.height() << ", has "
                                       << room.width() << "x" << room.height();
    EXPECT_TRUE(header->rect().contains(label->geometry()));
    EXPECT_LT(label->geometry().bottom(), Child<QFrame>("Bevel4")->geometry().top());

    // On the screen: the header shows the dark text and none of the green
    // "【タイトル選択】" beneath the area.
    const QImage shown = Window->grab().toImage();
    const QRect place(header->mapTo(Window.get(), QPoint(0, 0)), header->size());
    int green = 0, dark = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                ++green;
            if (qGray(c.rgb()) < 100)
                ++dark;
        }
    }
    EXPECT_EQ(green, 0);
    EXPECT_GT(dark, 50);
}

TEST_F(TUrlDrop, TheAreaOpensOnlyInWriteModeAndClosesWithIt)
{
    Open();
    QToolButton* toggle = Child<QToolButton>("SpeedButton_GetUrl");
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(AreaClosed());

    ToggleMode();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(AreaClosed());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(AreaFillsColumn());
    // It keeps covering the whole column when the window grows.
    Window->resize(Window->width(), Window->height() + 120);
    QApplication::processEvents();
    EXPECT_TRUE(AreaFillsColumn());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(AreaClosed());

    QTest::mouseClick(toggle, Qt::LeftButton);
    ToggleMode(); // back to view mode
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(AreaClosed());
    EXPECT_TRUE(Child<QToolButton>("SpeedButton1")->isVisibleTo(Window.get()));

    ToggleMode();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(AreaClosed());
}

} // namespace
