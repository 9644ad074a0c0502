// The data keys of sealed memos in the desktop's keyring (QtKeychain).
#include "SealKeyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <algorithm>
#include <cstring>

namespace {

QString EntryName(const std::string& keyId)
{
    return QStringLiteral("sealed-memo-key-") + QString::fromLatin1(keyId.c_str());
}

// Runs job to its end. The keyring's own answer decides; no fallback file ever keeps
// the key (QtKeychain's insecure fallback stays off).
TKeyringAnswer Run(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    switch (job.error()) {
    case QKeychain::NoError:
        return {TKeyringStatus::Done, {}};
    case QKeychain::EntryNotFound:
        return {TKeyringStatus::NotFound, {}};
    default:
        return {TKeyringStatus::NoKeyring, job.errorString()};
    }
}

} // namespace

TSealKeyring::TSealKeyring(QString service)
    : FService(std::move(service))
{
}

TKeyringAnswer TSealKeyring::Fetch(const std::string& keyId, TDataKey& key) const
{
    QKeychain::ReadPasswordJob job(FService);
    job.setKey(EntryName(keyId));
    auto answer = Run(job);
    if (answer.Status != TKeyringStatus::Done)
        return answer;
    QByteArray bytes = job.binaryData();
    if (bytes.size() != static_cast<qsizetype>(key.Bytes.size())) {
        // Not a key of ours: treated as kept nowhere; the passphrase opens the key.
        answer = {TKeyringStatus::NotFound, {}};
    }
    else
        std::memcpy(key.Bytes.data(), bytes.constData(), key.Bytes.size());
    std::fill(bytes.begin(), bytes.end(), '\0');
    return answer;
}

TKeyringAnswer TSealKeyring::Keep(const std::string& keyId, const TDataKey& key) const
{
    QKeychain::WritePasswordJob job(FService);
    job.setKey(EntryName(keyId));
    QByteArray bytes(reinterpret_cast<const char*>(key.Bytes.data()), static_cast<qsizetype>(key.Bytes.size()));
    job.setBinaryData(bytes);
    std::fill(bytes.begin(), bytes.end(), '\0');
    return Run(job);
}

TKeyringAnswer TSealKeyring::Forget(const std::string& keyId) const
{
    QKeychain::DeletePasswordJob job(FService);
    job.setKey(EntryName(keyId));
    return Run(job);
}
