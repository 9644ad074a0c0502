/*
 * Offers a secret on the clipboard and, where supported, the primary selection, then takes it back
 * after a delay. Offer tags both with one fresh CopyId and starts Ticker; OnTick counts Left down
 * and ends in ClearOurCopy, which asks HoldsOurCopy so that foreign content is left alone. If the
 * clearing does not take, CopyId is kept and RetryOnActivation lets the next activation of the
 * application try again.
 */
#include "SecretClipboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Rivuka's own mark of one copy; carries nothing of the text.
constexpr char CopyIdType[] = "application/x-rivuka-copy-id";

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

namespace SecretClipboard {

QMimeData* MimeFor(const QString& text, bool secret)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    if (secret)
        mime->setData(QString::fromLatin1(HintType), QByteArray(HintValue));
    return mime;
}

bool HasHint(const QMimeData* mime)
{
    return mime != nullptr && mime->data(QString::fromLatin1(HintType)) == HintValue;
}

} // namespace SecretClipboard

TSecretClipboard::TSecretClipboard(QObject* parent)
    : QObject(parent)
{
    Ticker.setInterval(1000);
    connect(&Ticker, &QTimer::timeout, this, &TSecretClipboard::OnTick);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (RetryOnActivation && state == Qt::ApplicationActive) {
            RetryOnActivation = false;
            if (!ClearOurCopy())
                RetryOnActivation = true;
        }
    });
}

TSecretClipboard::~TSecretClipboard() = default;

void TSecretClipboard::Offer(const QString& text)
{
    // The process id keeps two running instances apart, the counter two copies of one run:
    // "4711-1", then "4711-2".
    CopyId = QByteArray::number(QCoreApplication::applicationPid()) + '-' + QByteArray::number(++Copies);
    // A retry still pending was for the previous copy, whose id has just been replaced.
    RetryOnActivation = false;
    emit Offered();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !Clipboard()->supportsSelection())
            continue;
        // Each mode needs its own object, since the clipboard takes ownership of what setMimeData
        // gets.
        QMimeData* mime = SecretClipboard::MimeFor(text, true);
        mime->setData(QString::fromLatin1(CopyIdType), CopyId);
        Clipboard()->setMimeData(mime, mode);
    }
    if (ClearAfter == 0) {
        Stop();
        return;
    }
    Left = ClearAfter;
    Ticker.start();
    emit CountDown(Left);
}

bool TSecretClipboard::HoldsOurCopy(QClipboard::Mode mode) const
{
    // data() gives an empty array for a missing type, so an empty id would match foreign content.
    if (CopyId.isEmpty())
        return false;
    if (mode == QClipboard::Selection && !Clipboard()->supportsSelection())
        return false;
    const QMimeData* mime = Clipboard()->mimeData(mode);
    return mime != nullptr && mime->data(QString::fromLatin1(CopyIdType)) == CopyId;
}

bool TSecretClipboard::ClearOurCopy()
{
    bool cleared = true;
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (!HoldsOurCopy(mode))
            continue;
        Clipboard()->clear(mode);
        // Checked again because the clear may be ignored; the id then survives, so that a retry
        // can still recognise the copy.
        cleared = cleared && !HoldsOurCopy(mode);
    }
    if (cleared)
        CopyId.clear();
    return cleared;
}

void TSecretClipboard::ClearNow()
{
    Stop();
    ClearOurCopy();
}

void TSecretClipboard::OnTick()
{
    // A copy that is no longer anywhere needs no count-down.
    if (!HoldsOurCopy(QClipboard::Clipboard) && !HoldsOurCopy(QClipboard::Selection)) {
        Stop();
        return;
    }
    // With ClearAfter 20, Offer reports 20, the ticks 19 down to 1, and the twentieth tick clears.
    if (--Left > 0) {
        emit CountDown(Left);
        return;
    }
    Stop();
    if (!ClearOurCopy()) {
        RetryOnActivation = true;
        emit ClearRefused();
    }
}

void TSecretClipboard::Stop()
{
    const bool wasCounting = Left > 0;
    Ticker.stop();
    Left = 0;
    if (wasCounting)
        emit CountDown(0);
}
