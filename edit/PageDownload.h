// Download of a web page's body over HTTP or HTTPS (libcurl).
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
#include <functional>
#include <mutex>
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

// How a download ended. Callers take the body whatever the end, since a page
// that broke off still may hold its title; the end tells the user why not.
enum class TDownloadEnd {
    Complete, // the body came whole (an error status counts: its body is a body)
    BodyLimit, // reading stopped at MaxBodyBytes
    TimedOut, // no connection in time, or the transfer took too long
    Refused, // not an http or https address, also after a redirect
    TooManyRedirects, // more than MaxRedirects
    ConnectionRefused, // the server refused the connection
    Cancelled, // TDownloadCancel::Cancel
    Failed, // no host, a TLS failure, a broken transfer (Error says which)
};

struct TDownload
{
    std::string Body; // the bytes received; on a refused address always empty
    TDownloadEnd End = TDownloadEnd::Failed;
    std::string Error; // libcurl's words for a failure (English); may be empty
};

// Ends a running download from another thread: the download returns at once
// with TDownloadEnd::Cancelled and what had come so far. A cancel made before
// the download starts ends it before it connects. Thread-safe.
class TDownloadCancel
{
public:
    void Cancel();
    bool IsCancelled() const;
    // For DownloadPage: while set, Cancel calls wake (under the lock) to rouse the
    // waiting transfer.
    void SetWake(std::function<void()> wake);

private:
    mutable std::mutex Lock;
    bool Cancelled = false;
    std::function<void()> Wake;
};

// Fetches url, read up to its first NUL and cut before its first "#", with
// the bytes an address cannot carry escaped. Blocks until the transfer ends,
// or until cancel (when given) is cancelled.
TDownload DownloadPage(
    std::string_view url, const TDownloadOptions& options = {}, TDownloadCancel* cancel = nullptr);
