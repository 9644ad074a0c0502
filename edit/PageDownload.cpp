#include "PageDownload.h"

#include "LinkText.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <dlfcn.h>
#include <memory>
#include <optional>

namespace {

// libcurl is opened on the first download rather than linked: with the TLS,
// Kerberos and LDAP libraries behind it, loading it at start would nearly double
// the time the program takes to show its window.
constexpr const char* CurlSoname = "libcurl.so.4";

struct TCurl
{
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_easy_cleanup) EasyCleanup;
    decltype(&curl_easy_setopt) EasySetopt;
    decltype(&curl_slist_append) SlistAppend;
    decltype(&curl_slist_free_all) SlistFreeAll;
    decltype(&curl_multi_init) MultiInit;
    decltype(&curl_multi_cleanup) MultiCleanup;
    decltype(&curl_multi_add_handle) MultiAddHandle;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&curl_multi_perform) MultiPerform;
    decltype(&curl_multi_poll) MultiPoll;
    decltype(&curl_multi_wakeup) MultiWakeup;
    decltype(&curl_multi_info_read) MultiInfoRead;
};

template<typename TFunction> bool Resolve(void* library, const char* name, TFunction& function)
{
    function = reinterpret_cast<TFunction>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<TCurl> OpenCurl()
{
    void* library = ::dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    TCurl curl {};
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete = Resolve(library, "curl_global_init", globalInit)
        && Resolve(library, "curl_easy_init", curl.EasyInit)
        && Resolve(library, "curl_easy_cleanup", curl.EasyCleanup)
        && Resolve(library, "curl_easy_setopt", curl.EasySetopt)
        && Resolve(library, "curl_slist_append", curl.SlistAppend)
        && Resolve(library, "curl_slist_free_all", curl.SlistFreeAll)
        && Resolve(library, "curl_multi_init", curl.MultiInit)
        && Resolve(library, "curl_multi_cleanup", curl.MultiCleanup)
        && Resolve(library, "curl_multi_add_handle", curl.MultiAddHandle)
        && Resolve(library, "curl_multi_remove_handle", curl.MultiRemoveHandle)
        && Resolve(library, "curl_multi_perform", curl.MultiPerform)
        && Resolve(library, "curl_multi_poll", curl.MultiPoll)
        && Resolve(library, "curl_multi_wakeup", curl.MultiWakeup)
        && Resolve(library, "curl_multi_info_read", curl.MultiInfoRead);
    // Before the first handle, once; later calls would not be thread-safe.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt; // the library stays loaded: it is never unloaded anyway
    return curl;
}

// The opened library, or null when it is missing (every download then fails).
const TCurl* Curl()
{
    static const std::optional<TCurl> curl = OpenCurl();
    return curl ? &*curl : nullptr;
}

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
        return TDownloadEnd::Refused;
    case CURLE_TOO_MANY_REDIRECTS:
        return TDownloadEnd::TooManyRedirects;
    case CURLE_COULDNT_CONNECT:
        return TDownloadEnd::ConnectionRefused;
    default:
        return TDownloadEnd::Failed;
    }
}

// Runs the transfer on a multi handle, so that a cancel can wake the wait at once.
CURLcode Perform(const TCurl& api, CURL* easy, TDownloadCancel* cancel)
{
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(api.MultiInit(), api.MultiCleanup);
    if (!multi || api.MultiAddHandle(multi.get(), easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    if (cancel)
        cancel->SetWake([&api, m = multi.get()] { api.MultiWakeup(m); });
    CURLcode code = CURLE_FAILED_INIT;
    for (;;) {
        if (cancel && cancel->IsCancelled()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (api.MultiPerform(multi.get(), &running) != CURLM_OK)
            break;
        if (running == 0) {
            int left = 0;
            while (const CURLMsg* message = api.MultiInfoRead(multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE)
                    code = message->data.result;
            }
            break;
        }
        // libcurl's own time-outs end the wait as well; the second is a ceiling.
        if (api.MultiPoll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK)
            break;
    }
    // No wake may reach the multi handle once it is gone.
    if (cancel)
        cancel->SetWake({});
    api.MultiRemoveHandle(multi.get(), easy);
    return code;
}

} // namespace

void TDownloadCancel::Cancel()
{
    const std::lock_guard lock(Lock);
    Cancelled = true;
    if (Wake)
        Wake();
}

bool TDownloadCancel::IsCancelled() const
{
    const std::lock_guard lock(Lock);
    return Cancelled;
}

void TDownloadCancel::SetWake(std::function<void()> wake)
{
    const std::lock_guard lock(Lock);
    Wake = std::move(wake);
}

TDownload DownloadPage(std::string_view url, const TDownloadOptions& options, TDownloadCancel* cancel)
{
    url = WithoutFragment(url.substr(0, url.find('\0')));
    // Without a scheme libcurl would guess one and look the "host" up.
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return {{}, TDownloadEnd::Refused, {}};
    const std::string address = EscapeUrlBytes(url);

    const TCurl* api = Curl();
    if (!api)
        return {};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->EasyInit(), api->EasyCleanup);
    if (!curl)
        return {};
    // libcurl keeps no cache of its own; these reach the proxies on the way.
    curl_slist* headers = api->SlistAppend(nullptr, "Cache-Control: no-cache");
    headers = api->SlistAppend(headers, "Pragma: no-cache");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, api->SlistFreeAll);

    TSink sink;
    sink.Max = options.MaxBodyBytes;
    CURL* h = curl.get();
    const auto setopt = api->EasySetopt;
    setopt(h, CURLOPT_URL, address.c_str());
    setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(h, CURLOPT_MAXREDIRS, options.MaxRedirects);
    setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeout.count()));
    setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TransferTimeout.count()));
    setopt(h, CURLOPT_NOSIGNAL, 1L); // time-outs without SIGALRM in a GUI program
    setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.CaFile.empty())
        setopt(h, CURLOPT_CAINFO, options.CaFile.c_str());
    setopt(h, CURLOPT_HTTPHEADER, headers);
    setopt(h, CURLOPT_BUFFERSIZE, 1024L);
    setopt(h, CURLOPT_WRITEFUNCTION, &Collect);
    setopt(h, CURLOPT_WRITEDATA, &sink);
    char error[CURL_ERROR_SIZE] = {};
    setopt(h, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = Perform(*api, h, cancel);
    TDownload result;
    result.End = code == CURLE_ABORTED_BY_CALLBACK ? TDownloadEnd::Cancelled : EndOf(code, sink);
    if (result.End != TDownloadEnd::Refused && result.End != TDownloadEnd::TooManyRedirects)
        result.Body = std::move(sink.Body);
    result.Error = error;
    return result;
}
