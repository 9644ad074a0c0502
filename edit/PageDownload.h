// Download of a web page's body over HTTP or HTTPS (libcurl easy interface).
//
// The transfer is bounded so that a page that never ends or never answers cannot
// freeze the program or exhaust its memory: connection and whole-transfer
// time-outs, a body limit after which reading stops, and redirects followed a
// limited number of times. Only http and https are spoken, also after a
// redirect; TLS certificates and host names are verified. The proxy comes from
// the environment (http_proxy, https_proxy, no_proxy). No agent name is sent,
// and the request asks every cache on the way to go back to the server.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

struct TDownloadOptions
{
    std::chrono::milliseconds ConnectTimeout {10'000};
    std::chrono::milliseconds TransferTimeout {20'000}; // the whole transfer, redirects included
    std::size_t MaxBodyBytes = 4 * 1024 * 1024;
    long MaxRedirects = 10;
    std::string CaFile; // empty: the system's trusted certificates
};

// How a download ended. Only tests look at it: callers take the body whatever
// the end, since a page that broke off still may hold its title.
enum class TDownloadEnd {
    Complete, // the body came whole (an error status counts: its body is a body)
    BodyLimit, // reading stopped at MaxBodyBytes
    TimedOut, // no connection in time, or the transfer took too long
    Refused, // not an http or https address, also after a redirect, or too many redirects
    Failed, // no connection, a TLS failure, a broken transfer
};

struct TDownload
{
    std::string Body; // the bytes received; on a refused address always empty
    TDownloadEnd End = TDownloadEnd::Failed;
};

// Fetches url, read up to its first NUL and cut before its first "#", with
// the bytes an address cannot carry escaped. Blocks until the transfer ends.
TDownload DownloadPage(std::string_view url, const TDownloadOptions& options = {});
