// Downloads that keep the windows alive. The transfer and the title extraction
// run on a worker thread while the window thread goes on running its event
// loop: windows repaint, the busy cursor shows, every key and mouse input to the
// program's windows is ignored (so nothing changes under the running command),
// and Esc cancels the download at once. The call returns when the worker has
// ended, so for its caller it is an ordinary blocking call.
//
// When the program's event loop is told to end meanwhile (the window closed, a
// signal), the download is cancelled and the call returns.
#pragma once

#include "PageDownload.h"

#include <QString>
#include <functional>
#include <string>

// Runs work on a worker thread as described above; cancel is called on the
// calling thread when the user presses Esc or the event loop ends, and must
// make work end soon. Rethrows, on the calling thread, what work threw.
// Not re-entrant: nothing can start a second run while input is ignored.
void RunKeepingWindowsAlive(const std::function<void()>& work, const std::function<void()>& cancel);

// DownloadPage run as above.
TDownload DownloadKeepingWindowsAlive(const std::string& url, const TDownloadOptions& options);

struct TTitleFetch
{
    std::string Title; // code page 932; empty when there is none
    // For the status bar: "タイトルを取得できませんでした: " and the reason; empty
    // when a title was found.
    QString Status;
    bool Cancelled = false; // by Esc or the end of the program
};

// Downloads url and extracts its title (ExtractTitle), both as above. Throws
// RivukaError when the page holds a line that looks like UTF-8 but does not decode.
TTitleFetch FetchTitleKeepingWindowsAlive(const std::string& url, const TDownloadOptions& options);

// Why a download gave no title, in the program's words: the download's end, or,
// for a page that came whole, that it holds no title.
QString NoTitleReason(const TDownload& download);
