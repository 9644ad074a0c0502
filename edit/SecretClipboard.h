// Copies of secrets out of the clipboard histories. A copy of a secret is offered
// with the MIME type "x-kde-passwordManagerHint" = "secret" beside its text (the
// mark that Klipper, CopyQ, KDE Connect and wl-copy --sensitive honour), on the
// clipboard and on the primary selection, and is cleared after a number of
// seconds, but only while they still hold that very copy: a later copy, by the
// user or by another program, is never touched.
//
// Ownership: TSecretClipboard is a QObject; its parent (the main window) owns it
// and the editors that copy through it hold a plain pointer. It keeps no copy of
// the text: a copy is known again by an id of its own that rides along as a
// private MIME type.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <QTimer>
#include <algorithm>

class QMimeData;

namespace SecretClipboard {

inline constexpr char HintType[] = "x-kde-passwordManagerHint";
inline constexpr char HintValue[] = "secret";
inline constexpr int DefaultClearSeconds = 20;

// Plain text, with the hint when secret. The caller (or the clipboard) owns it.
QMimeData* MimeFor(const QString& text, bool secret);
bool HasHint(const QMimeData* mime);

} // namespace SecretClipboard

class TSecretClipboard : public QObject
{
    Q_OBJECT

public:
    explicit TSecretClipboard(QObject* parent = nullptr);
    ~TSecretClipboard() override;

    // Seconds from a copy to its clearing; 0: never cleared. Negative counts as 0.
    void SetClearSeconds(int seconds) { ClearAfter = std::max(seconds, 0); }
    int ClearSeconds() const { return ClearAfter; }

    // Offers text with the hint on the clipboard and the primary selection and
    // starts the count-down.
    void Offer(const QString& text);
    // Clears at once what still holds the last copy (a normal end of the program).
    void ClearNow();
    // Seconds until the clearing; 0 when nothing is counting down.
    int SecondsLeft() const { return Left; }

signals:
    // A copy was offered (before its first CountDown).
    void Offered();
    // Every second of the count-down, with the seconds left; 0 when the copy was
    // cleared or left alone because something else took its place.
    void CountDown(int secondsLeft);
    // The copy was still there after the clearing (a display server that lets no
    // window without focus change the clipboard); it is tried again when one of
    // the program's windows becomes active.
    void ClearRefused();

private:
    bool HoldsOurCopy(QClipboard::Mode mode) const;
    // Clears each place that holds our copy; false when one still does afterwards.
    bool ClearOurCopy();
    void OnTick();
    void Stop();

    QTimer Ticker;
    int ClearAfter = SecretClipboard::DefaultClearSeconds;
    int Left = 0;
    bool RetryOnActivation = false;
    QByteArray CopyId; // of the last copy offered; empty: none
    quint64 Copies = 0;
};
