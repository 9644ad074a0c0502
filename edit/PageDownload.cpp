#include "PageDownload.h"

#include "LinkText.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>

namespace {

struct TSink
{
    std::string Body;
    std::size_t Max = 0;
    bool Full = false;
};

// Keeps at most Max bytes; a shorter count than delivered makes libcurl stop.
std::size_t Collect(char* data, std::size_t, std::size_t count, void* user)
{
    auto& sink = *static_cast<TSink*>(user);
    const std::size_t take = std::min(count, sink.Max - sink.Body.size());
    try {
        sink.Body.append(data, take);
    } catch (...) {
        return 0; // nothing may be thrown through libcurl
    }
    if (take < count)
        sink.Full = true;
    return take;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a))
                   == std::tolower(static_cast<unsigned char>(b));
           });
}

void InitCurlOnce()
{
    // Before the first handle, once; later calls would not be thread-safe.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init;
}

TDownloadEnd EndOf(CURLcode code, const TSink& sink)
{
    if (sink.Full)
        return TDownloadEnd::BodyLimit;
    switch (code) {
    case CURLE_OK:
        return TDownloadEnd::Complete;
    case CURLE_OPERATION_TIMEDOUT:
        return TDownloadEnd::TimedOut;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
        return TDownloadEnd::Refused;
    default:
        return TDownloadEnd::Failed;
    }
}

} // namespace

TDownload DownloadPage(std::string_view url, const TDownloadOptions& options)
{
    url = WithoutFragment(url.substr(0, url.find('\0')));
    // Without a scheme libcurl would guess one and look the "host" up.
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return {{}, TDownloadEnd::Refused};
    const std::string address = EscapeUrlBytes(url);

    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {};
    // libcurl keeps no cache of its own; these reach the proxies on the way.
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);

    TSink sink;
    sink.Max = options.MaxBodyBytes;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, options.MaxRedirects);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TransferTimeout.count()));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L); // time-outs without SIGALRM in a GUI program
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.CaFile.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, options.CaFile.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 1024L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(h);
    TDownload result;
    result.End = EndOf(code, sink);
    if (result.End != TDownloadEnd::Refused)
        result.Body = std::move(sink.Body);
    return result;
}
