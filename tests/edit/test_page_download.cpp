// Page downloads against servers on 127.0.0.1: the request, redirects, the
// scheme rule, the body limit, time-outs, broken transfers and TLS checks.
#include "LocalWebServer.h"
#include "PageDownload.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace std::chrono_literals;

// Runs DownloadPage against servers started inside each test and checks how the transfer ended and
// which body bytes were kept. TLocalHttpServer answers through handlers registered before Start,
// while TRawServer serves the cases a well-behaved HTTP server cannot produce, such as a reply
// that breaks off. Handlers run on the server's side and pass what they saw back through captured
// locals, which the test reads once the download has returned. TDownloadOptions shortens limits
// and time-outs so that the failing cases end quickly.
const std::string DataDir = RIVUKA_TEST_DATA;

class PageDownloadTest : public testing::Test
{
protected:
    // Proxy settings in the environment could send the requests elsewhere than to the local
    // servers, so they are cleared before each test.
    void SetUp() override { ClearProxyEnvironment(); }
};

TEST_F(PageDownloadTest, RequestGoesWithoutFragmentAgentOrCache)
{
    TLocalHttpServer web;
    httplib::Request seen;
    web.Server.Get("/page", [&](const httplib::Request& req, httplib::Response& res) {
        seen = req;
        res.set_content("<title>T</title>", "text/html");
    });
    web.Start();

    const TDownload got = DownloadPage(web.Url("/page#part"));
    EXPECT_EQ(got.End, TDownloadEnd::Complete);
    EXPECT_EQ(got.Body, "<title>T</title>");
    // The target is what arrived on the request line; the "#part" of the link must be gone from
    // it.
    EXPECT_EQ(seen.target, "/page");
    EXPECT_FALSE(seen.has_header("User-Agent"));
    EXPECT_EQ(seen.get_header_value("Cache-Control"), "no-cache");
}

TEST_F(PageDownloadTest, BytesALinkMayHoldReachTheServerEscaped)
{
    TLocalHttpServer web;
    std::string target;
    // The pattern matches every path, so the handler records the target however the bytes were
    // escaped.
    web.Server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        // The target is the raw form; httplib's path is already decoded and would hide the
        // escaping.
        target = req.target;
        res.set_content("x", "text/plain");
    });
    web.Start();

    // A tab and a full-width space belong to a link.
    EXPECT_EQ(DownloadPage(web.Url("/a\tb\x81\x40")).Body, "x");
    // The tab becomes %09 and the full-width space %81%40. Its second byte, 0x40, is "@" in ASCII
    // but is escaped all the same.
    EXPECT_EQ(target, "/a%09b%81%40");
}

TEST_F(PageDownloadTest, ErrorStatusBodyCounts)
{
    TLocalHttpServer web;
    web.Server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<title>Not Found</title>", "text/html");
    });
    web.Start();

    const TDownload got = DownloadPage(web.Url("/missing"));
    // End describes the transfer, not the HTTP status, so a 404 that arrives whole is Complete and
    // its title can be used.
    EXPECT_EQ(got.End, TDownloadEnd::Complete);
    EXPECT_EQ(got.Body, "<title>Not Found</title>");
}

TEST_F(PageDownloadTest, Redirects)
{
    TLocalHttpServer web;
    web.Server.Get("/target", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>Target</title>", "text/html");
    });
    // The number in the path becomes the redirect status, so one handler serves both the 301 and
    // the 308 case.
    web.Server.Get(R"(/moved/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(web.Url("/target"), std::stoi(req.matches[1]));
    });
    // /hop/n takes n redirects to reach the target.
    web.Server.Get(R"(/hop/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        // /hop/10 goes through /hop/9 down to /hop/1 and then to /target, ten redirects in all,
        // which is still allowed; /hop/11 needs one more and ends as TooManyRedirects with no
        // body.
        const int n = std::stoi(req.matches[1]);
        res.set_redirect(n == 1 ? web.Url("/target") : web.Url("/hop/" + std::to_string(n - 1)), 302);
    });
    // A refused redirect's own body must not stand in for the page.
    const auto redirectTo = [](const std::string& location) {
        // The location is captured by value because the handler runs long after the call that
        // passed the string has returned.
        return [location](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(location, 301);
            res.set_content("<title>Moved</title>", "text/html");
        };
    };
    web.Server.Get("/to-file", redirectTo("file:///etc/hostname"));
    web.Server.Get("/to-ftp", redirectTo("ftp://127.0.0.1/"));
    web.Server.Get("/to-gopher", redirectTo("gopher://127.0.0.1/"));
    web.Start();

    struct Case
    {
        std::string Path;
        TDownloadEnd End;
        std::string Body;
    };
    const Case cases[] = {
        {"/moved/301", TDownloadEnd::Complete, "<title>Target</title>"},
        {"/moved/308", TDownloadEnd::Complete, "<title>Target</title>"},
        {"/hop/10", TDownloadEnd::Complete, "<title>Target</title>"},
        {"/hop/11", TDownloadEnd::TooManyRedirects, ""},
        {"/to-file", TDownloadEnd::Refused, ""},
        {"/to-ftp", TDownloadEnd::Refused, ""},
        {"/to-gopher", TDownloadEnd::Refused, ""},
    };
    for (const auto& c : cases) {
        const TDownload got = DownloadPage(web.Url(c.Path));
        EXPECT_EQ(got.End, c.End) << c.Path;
        EXPECT_EQ(got.Body, c.Body) << c.Path;
    }
}

TEST_F(PageDownloadTest, OnlyWebAddressesAreFetched)
{
    for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/", "httpd", "", "127.0.0.1/"}) {
        const TDownload got = DownloadPage(url);
        EXPECT_EQ(got.End, TDownloadEnd::Refused) << url;
        EXPECT_EQ(got.Body, "") << url;
    }
}

TEST_F(PageDownloadTest, BodyLimit)
{
    TLocalHttpServer web;
    web.Server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "text/plain");
    });
    web.Server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called again after each block and never signals the end, so only the
        // client can stop this response.
        res.set_chunked_content_provider("text/html", [](std::size_t, httplib::DataSink& sink) {
            static const std::string block = "<title>Endless</title>" + std::string(4000, 'e');
            return sink.write(block.data(), block.size());
        });
    });
    web.Start();

    // A page that never ends stops at the program's limit with what came.
    const TDownload endless = DownloadPage(web.Url("/endless"));
    EXPECT_EQ(endless.End, TDownloadEnd::BodyLimit);
    // Each block is 22 + 4000 = 4022 bytes, so the 4,194,304 bytes kept are 1042 whole blocks and
    // 3380 bytes of the next: the body is cut at the exact limit, not at a block's edge.
    EXPECT_EQ(endless.Body.size(), 4u * 1024 * 1024);
    EXPECT_EQ(endless.Body.substr(0, 22), "<title>Endless</title>");

    TDownloadOptions small;
    small.MaxBodyBytes = 3000;
    // The limit is inclusive: 3000 bytes still count as a complete page, while 3001 end as
    // BodyLimit with the first 3000 kept.
    const TDownload exact = DownloadPage(web.Url("/bytes/3000"), small);
    EXPECT_EQ(exact.End, TDownloadEnd::Complete);
    EXPECT_EQ(exact.Body, std::string(3000, 'b'));
    const TDownload over = DownloadPage(web.Url("/bytes/3001"), small);
    EXPECT_EQ(over.End, TDownloadEnd::BodyLimit);
    EXPECT_EQ(over.Body, std::string(3000, 'b'));
}

TEST_F(PageDownloadTest, ServerThatNeverAnswersTimesOut)
{
    // No reply is ever set up on this server, so the transfer time-out has to end the wait.
    TRawServer silent;
    TDownloadOptions quick;
    quick.TransferTimeout = 300ms;
    const TDownload got = DownloadPage(silent.Url("/"), quick);
    EXPECT_EQ(got.End, TDownloadEnd::TimedOut);
    EXPECT_EQ(got.Body, "");
}

TEST_F(PageDownloadTest, ConnectionThatNeverOpensTimesOut)
{
    // A full accept queue makes the kernel drop further connection requests.
    TRawServer full(0);
    // The queue must be full before the download starts. If the connection opened, nothing would
    // bound the wait, as the transfer time-out is switched off below.
    full.FillQueue();
    TDownloadOptions quick;
    quick.ConnectTimeout = 300ms;
    quick.TransferTimeout = 0ms; // no whole-transfer bound: only the connection time-out can end it
    const TDownload got = DownloadPage(full.Url("/"), quick);
    EXPECT_EQ(got.End, TDownloadEnd::TimedOut);
}

TEST_F(PageDownloadTest, BrokenTransfersKeepWhatCame)
{
    // The header promises 1000 bytes but only the 19 of the title follow, so the client can tell
    // that the body is incomplete.
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nContent-Type: text/html\r\n\r\n";
    const std::string part = "<title>Part</title>";

    TRawServer closing;
    closing.ReplyOnce(head + part, false);
    const TDownload closed = DownloadPage(closing.Url("/"));
    EXPECT_EQ(closed.End, TDownloadEnd::Failed);
    EXPECT_EQ(closed.Body, part);

    TRawServer stalling;
    // With true in place of false the same partial reply ends by the 300 ms time-out, not as
    // Failed; the bytes received are kept either way.
    stalling.ReplyOnce(head + part, true);
    TDownloadOptions quick;
    quick.TransferTimeout = 300ms;
    const TDownload stalled = DownloadPage(stalling.Url("/"), quick);
    EXPECT_EQ(stalled.End, TDownloadEnd::TimedOut);
    EXPECT_EQ(stalled.Body, part);
}

TEST_F(PageDownloadTest, ConnectionRefused)
{
    const TDownload got = DownloadPage("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    // A refused connection has its own result, apart from Failed and TimedOut.
    EXPECT_EQ(got.End, TDownloadEnd::ConnectionRefused);
    EXPECT_EQ(got.Body, "");
}

TEST_F(PageDownloadTest, CancelEndsAWaitingTransfer)
{
    // The server takes the request and never answers; only the cancel can end the
    // download before the 20 s time-out.
    TLocalHttpServer web;
    // Shared between the handler, the cancelling thread and the test, hence atomic.
    std::atomic<bool> arrived {false}, release {false};
    web.Server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        arrived = true;
        while (!release)
            std::this_thread::sleep_for(10ms);
        res.set_content("late", "text/plain");
    });
    std::atomic<bool> asked {false};
    web.Server.Get("/early", [&](const httplib::Request&, httplib::Response& res) {
        asked = true;
        res.set_content("x", "text/plain");
    });
    web.Start();

    TDownloadCancel cancel;
    std::thread canceller([&] {
        // Waiting for the request to arrive makes the cancel hit a transfer already under way; an
        // earlier one would only repeat the second half of the test.
        while (!arrived)
            std::this_thread::sleep_for(10ms);
        cancel.Cancel();
    });
    const TDownload got = DownloadPage(web.Url("/"), {}, &cancel);
    // The thread uses locals of this test and must be joined before it goes out of scope, or its
    // destructor would end the program.
    canceller.join();
    // Lets the handler leave its loop, which would otherwise keep running on the server.
    release = true;
    EXPECT_EQ(got.End, TDownloadEnd::Cancelled);
    EXPECT_EQ(got.Body, "");

    // A cancel made before the start ends the download before it connects.
    TDownloadCancel early;
    early.Cancel();
    EXPECT_EQ(DownloadPage(web.Url("/early"), {}, &early).End, TDownloadEnd::Cancelled);
    // The handler for /early would have set this, so false shows that no request reached the
    // server.
    EXPECT_FALSE(asked);
}

// Against the first case, the second changes only the trust and the third only the name in the
// certificate, so each failure points to one of the two checks.
TEST_F(PageDownloadTest, TlsCertificateAndHostNameAreVerified)
{
    struct Case
    {
        std::string Cert; // served by the server
        std::string Trusted; // handed to the client; empty: the system's store
        TDownloadEnd End;
    };
    const Case cases[] = {
        {"tls_ip", "tls_ip", TDownloadEnd::Complete}, // trusted, made out to 127.0.0.1
        {"tls_ip", "", TDownloadEnd::Failed}, // self-signed, unknown to the system
        {"tls_name", "tls_name", TDownloadEnd::Failed}, // trusted, but made out to another name
    };
    for (const auto& c : cases) {
        TLocalHttpServer web(DataDir + "/" + c.Cert + "_cert.pem", DataDir + "/" + c.Cert + "_key.pem");
        web.Server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<title>Secure</title>", "text/html");
        });
        web.Start();
        TDownloadOptions options;
        // Without CaFile the client falls back on the system's store, which does not know the
        // self-signed certificate.
        if (!c.Trusted.empty())
            options.CaFile = DataDir + "/" + c.Trusted + "_cert.pem";
        const TDownload got = DownloadPage(web.Url("/", "https"), options);
        EXPECT_EQ(got.End, c.End) << c.Cert << " trusted: " << c.Trusted;
        // A failed check must also leave the body empty, so no page content comes from a server
        // that was not verified.
        EXPECT_EQ(got.Body, c.End == TDownloadEnd::Complete ? "<title>Secure</title>" : "") << c.Cert;
    }
}

} // namespace
