// Downloads that keep the window alive, against servers on 127.0.0.1: the window
// repaints and ignores input while a server keeps it waiting, Esc cancels at
// once, and the status text says why no title came.
#include "DownloadRunner.h"
#include "EditSupport.h"
#include "LocalWebServer.h"
#include "MemoEdit.h"
#include "RivukaError.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// "err タイトル取得失敗！" in code page 932.
const std::string NoTitle = "err \x83\x5e\x83\x43\x83\x67\x83\x8b\x8e\xe6\x93\xbe\x8e\xb8\x94\x73\x81\x49";
const QString Failed = QStringLiteral("タイトルを取得できませんでした: ");

// Counts the paint events a widget receives.
class TPaintCount : public QObject
{
public:
    explicit TPaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
    int Count = 0;
};

class DownloadRunnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearProxyEnvironment();
        Support.Editor = &Editor;
        Support.OwnerForm = &Editor;
        Support.SetWritable(true);
        Support.ShowStatus = [this](const QString& text) { Statuses.push_back(text); };
        // Takes the request and answers only when released (at the end of the test).
        Web.Server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            Arrived = true;
            while (!Release)
                std::this_thread::sleep_for(10ms);
            res.set_content("<title>Late</title>", "text/html");
        });
        Web.Server.Get("/titled", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<head><title>Here</title></head>", "text/html");
        });
        Web.Server.Get("/untitled", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<head></head><body>no title</body>", "text/html");
        });
        Web.Server.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, '\n') + "<title>Deep</title>", "text/html");
        });
        Web.Server.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(Web.Url("/loop"), 302);
        });
        Web.Start();
    }

    void TearDown() override { Release = true; }

    void Load(const std::string& text, int caret)
    {
        Support.SetText(text);
        Support.SetSelection(caret, 0);
    }

    TMemoEdit Editor;
    TEditSupport Support;
    std::vector<QString> Statuses;
    TLocalHttpServer Web;
    std::atomic<bool> Arrived {false}, Release {false};
};

TEST_F(DownloadRunnerTest, WindowPaintsAndIgnoresInputUntilEscCancels)
{
    Editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    const std::string link = Web.Url("/silent");
    Load("first\r\n" + link + "\r\n", 9);
    TPaintCount paints(Editor.viewport());

    // While the server keeps the download waiting: a repaint is asked for, the
    // user types and clicks, and only once the repaint came does Esc follow.
    enum class TStage { Waiting, Repainting, Cancelled } stage = TStage::Waiting;
    bool busyCursor = false;
    int paintsBefore = 0;
    QTimer steps;
    steps.setInterval(10);
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (stage == TStage::Waiting && Arrived) {
            const QCursor* cursor = QApplication::overrideCursor();
            busyCursor = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            paintsBefore = paints.Count;
            Editor.viewport()->update();
            QTest::keyClicks(&Editor, "typed");
            QTest::keyClick(&Editor, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(Editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
            stage = TStage::Repainting;
        } else if (stage == TStage::Repainting && paints.Count > paintsBefore) {
            QTest::keyClick(&Editor, Qt::Key_Escape);
            stage = TStage::Cancelled;
        }
    });
    steps.start();
    Support.InsertLinkTitle();
    steps.stop();

    EXPECT_EQ(stage, TStage::Cancelled);
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Neither the typing nor the click reached the editor, and the cancel inserted
    // nothing.
    EXPECT_EQ(Support.GetText(), "first\r\n" + link + "\r\n");
    EXPECT_EQ(Statuses, std::vector<QString> {Failed + QStringLiteral("中止しました")});

    // Input reaches the editor again.
    QTest::keyClicks(&Editor, "x");
    EXPECT_EQ(Support.GetLine(1), link.substr(0, 2) + "x" + link.substr(2)); // the caret stayed
}

TEST_F(DownloadRunnerTest, StatusSaysWhyNoTitleCame)
{
    TRawServer neverAccepts; // the handshake completes, no answer ever comes
    struct TCase
    {
        std::string Url;
        TDownloadOptions Limits;
        std::string Title;
        QString Status;
    };
    TDownloadOptions quick;
    quick.TransferTimeout = 300ms;
    TDownloadOptions small;
    small.MaxBodyBytes = 1000;
    TDownloadOptions fewHops;
    fewHops.MaxRedirects = 2;
    const TCase cases[] = {
        {Web.Url("/titled"), {}, "Here", ""},
        {Web.Url("/untitled"), {}, "", Failed + "ページにタイトルがありません"},
        {neverAccepts.Url("/"), quick, "", Failed + "時間切れです"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", {}, "", Failed + "接続を拒否されました"},
        {Web.Url("/large"), small, "", Failed + "ページが大きすぎます"},
        {Web.Url("/large"), {}, "Deep", ""},
        {Web.Url("/loop"), fewHops, "", Failed + "転送が多すぎます"},
        {"xhttp://127.0.0.1/", {}, "", Failed + "http または https のアドレスではありません"},
    };
    for (const TCase& c : cases) {
        Statuses.clear();
        Support.DownloadLimits = c.Limits;
        EXPECT_EQ(Support.FetchTitle(c.Url), c.Title) << c.Url;
        EXPECT_EQ(Statuses, std::vector<QString> {c.Status}) << c.Url;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.Url;
    }

    // Other failures in libcurl's words.
    TRawServer breaking;
    breaking.ReplyOnce("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\npartial", false);
    Statuses.clear();
    Support.DownloadLimits = {};
    EXPECT_EQ(Support.FetchTitle(breaking.Url("/")), "");
    ASSERT_EQ(Statuses.size(), 1u);
    EXPECT_TRUE(Statuses[0].startsWith(Failed + "通信に失敗しました (")) << Statuses[0].toStdString();
}

TEST_F(DownloadRunnerTest, WorkersErrorReachesTheCaller)
{
    bool cancelled = false;
    EXPECT_THROW(RunKeepingWindowsAlive([] { throw RivukaError("broken"); }, [&] { cancelled = true; }),
        RivukaError);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
