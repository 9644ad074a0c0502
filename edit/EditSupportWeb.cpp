// Links, browser, web search and page titles of TEditSupport.
#include "DownloadRunner.h"
#include "EditSupport.h"
#include "LinkText.h"
#include "SjisBridge.h"
#include "StringEx.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace {

// "err タイトル取得失敗！" in code page 932.
const std::string NoTitleText
    = "err \x83\x5e\x83\x43\x83\x67\x83\x8b\x8e\xe6\x93\xbe\x8e\xb8\x94\x73\x81\x49";

} // namespace

std::string TEditSupport::CopyWordAtCaret()
{
    const std::string token = WordAtColumn(CaretLine(), static_cast<std::size_t>(std::max(0, CaretColumn())));
    // The toggle is for passwords: its word stays out of clipboard histories.
    OfferSecretText(token);
    return token;
}

void TEditSupport::OpenLinkAtCaret()
{
    const std::string url = LinkOfLine(CaretLine());
    if (!url.empty())
        OpenUrl(url);
}

void TEditSupport::OpenUrl(const std::string& url)
{
    const QString address = SjisToQString(url);
    if (BrowserPath.empty()) {
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
        return;
    }
    // The address is one argument and no shell reads it, so quotes, ";" or "$(...)"
    // in a link start nothing. The launch is not waited for; a failed one shows nothing.
    QProcess::startDetached(SjisToQString(BrowserPath), {address});
}

void TEditSupport::SearchWeb(const std::string& text)
{
    OpenUrl(SearchUrlFor(text));
}

void TEditSupport::SearchSelection()
{
    TStringEx first;
    first.SetText(GetSelText());
    first.SplitFirstLine(); // an empty selection searches the empty text
    SearchWeb(first.Text);
}

std::string TEditSupport::DownloadText(const std::string& url)
{
    return DownloadKeepingWindowsAlive(url, DownloadLimits).Body;
}

std::string TEditSupport::FetchTitle(const std::string& url)
{
    return FetchTitleTold(url).Title;
}

TTitleFetch TEditSupport::FetchTitleTold(const std::string& url)
{
    TTitleFetch fetch = FetchTitleKeepingWindowsAlive(url, DownloadLimits);
    if (ShowStatus)
        ShowStatus(fetch.Status);
    return fetch;
}

void TEditSupport::InsertLinkTitle()
{
    // The link comes from the line of the selection's end.
    const std::string url = TitleUrlOfLine(CaretLine());
    std::string title;
    if (!url.empty()) {
        const TTitleFetch fetch = FetchTitleTold(url);
        // The user's cancel inserts nothing; the status bar says it was cancelled.
        if (fetch.Cancelled)
            return;
        title = fetch.Title;
    }
    if (title.empty())
        title = NoTitleText;
    // The title goes above the line of the selection's start.
    SetSelection(SelStart(), 0);
    SetSelection(LineStart(-1), 0);
    ReplaceSelection(title + "\r\n");
}
