/*
 * Runs blocking work on a worker thread while the calling thread spins a nested event loop with
 * user input filtered out. The worker reports its end by a call queued to that loop; Esc, or the
 * loop ending early, calls the cancel instead, and the worker is joined in either case. The page
 * download and the title fetch are thin wrappers that share a cancel object and their results with
 * the worker by reference, and a fetch without a title gets its reason as status text.
 */
#include "DownloadRunner.h"

#include "PageTitle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <exception>
#include <thread>

namespace {

// Ignores the user's input to every window of the program while installed; Esc
// calls the cancel.
class TInputBlock : public QObject
{
public:
    explicit TInputBlock(std::function<void()> cancel)
        : Cancel(std::move(cancel))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TInputBlock() override
    {
        QApplication::restoreOverrideCursor();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    // A copy would restore the override cursor twice, while the constructor pushed it once.
    TInputBlock(const TInputBlock&) = delete;
    TInputBlock& operator=(const TInputBlock&) = delete;

protected:
    // Returning true stops the event before its receiver sees it. Whatever is not listed, such as
    // painting, timers and window closing, passes. Holding Esc down can call the cancel more than
    // once.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                Cancel();
            return true;
        case QEvent::ShortcutOverride:
            // Taken: no shortcut of a menu runs, and the key press that follows is ignored.
            event->accept();
            return true;
        case QEvent::Shortcut:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> Cancel;
};

// "タイトルを取得できませんでした: " and the reason.
QString NoTitleStatus(const QString& reason)
{
    return QCoreApplication::translate("DownloadRunner", "タイトルを取得できませんでした: ") + reason;
}

} // namespace

void RunKeepingWindowsAlive(const std::function<void()>& work, const std::function<void()>& cancel)
{
    if (QCoreApplication::instance() == nullptr) {
        work(); // no windows to keep alive
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    bool done = false; // read and written on this thread only
    // If the work ends before loop.exec() starts, the queued call waits for the loop, so the quit
    // is not lost.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving the thread function would terminate the program, so it is
            // carried over to the calling thread.
            failure = std::current_exception();
        }
        // Queued to this thread; dropped if the loop is gone already.
        QMetaObject::invokeMethod(&loop, [&loop, &done] {
            done = true;
            loop.quit();
        }, Qt::QueuedConnection);
    });
    {
        // The block ends with this scope, before any rethrow. When the application quits, exec()
        // can return 0 with done still false; the loop then calls exec() again, which returns -1
        // at once and ends the waiting.
        const TInputBlock block(cancel);
        // Ends early when the program's event loop is told to end.
        while (!done && loop.exec() == 0 && !done) {
        }
        if (!done)
            cancel();
    }
    // Both threads use the locals and the caller's captures by reference, so nothing may return
    // before the worker has ended. The join also makes failure readable here.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

TDownload DownloadKeepingWindowsAlive(const std::string& url, const TDownloadOptions& options)
{
    TDownloadCancel cancel;
    TDownload download;
    RunKeepingWindowsAlive(
        [&] { download = DownloadPage(url, options, &cancel); }, [&cancel] { cancel.Cancel(); });
    return download;
}

TTitleFetch FetchTitleKeepingWindowsAlive(const std::string& url, const TDownloadOptions& options)
{
    TDownloadCancel cancel;
    TDownload download;
    TTitleFetch fetch;
    RunKeepingWindowsAlive(
        [&] {
            download = DownloadPage(url, options, &cancel);
            // Extraction stays on the worker so that a large page does not freeze the windows. A
            // body cut short by a limit or timeout is still searched, since the title may lie in
            // the part that came.
            if (!download.Body.empty() && download.End != TDownloadEnd::Cancelled)
                fetch.Title = ExtractTitle(download.Body);
        },
        [&cancel] { cancel.Cancel(); });
    fetch.Cancelled = download.End == TDownloadEnd::Cancelled;
    // A title found in an incomplete page leaves Status empty; the download's end matters only
    // when there is no title.
    if (fetch.Title.empty())
        fetch.Status = NoTitleStatus(NoTitleReason(download));
    return fetch;
}

QString NoTitleReason(const TDownload& download)
{
    switch (download.End) {
    case TDownloadEnd::Complete:
        return QCoreApplication::translate("DownloadRunner", "ページにタイトルがありません");
    case TDownloadEnd::BodyLimit:
        return QCoreApplication::translate("DownloadRunner", "ページが大きすぎます");
    case TDownloadEnd::TimedOut:
        return QCoreApplication::translate("DownloadRunner", "時間切れです");
    case TDownloadEnd::Refused:
        return QCoreApplication::translate("DownloadRunner", "http または https のアドレスではありません");
    case TDownloadEnd::TooManyRedirects:
        return QCoreApplication::translate("DownloadRunner", "転送が多すぎます");
    case TDownloadEnd::ConnectionRefused:
        return QCoreApplication::translate("DownloadRunner", "接続を拒否されました");
    case TDownloadEnd::Cancelled:
        return QCoreApplication::translate("DownloadRunner", "中止しました");
    case TDownloadEnd::Failed:
        break;
    }
    // Reached for Failed, the one case that breaks out of the switch; error text, if there is any,
    // is added in parentheses.
    if (download.Error.empty())
        return QCoreApplication::translate("DownloadRunner", "通信に失敗しました");
    return QCoreApplication::translate("DownloadRunner", "通信に失敗しました (%1)").arg(QString::fromLocal8Bit(download.Error.c_str()));
}
