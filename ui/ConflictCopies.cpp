#include "ConflictCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString StartsFolder()
{
    // Only an absolute XDG_STATE_HOME counts.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Rivuka/starts");
}

} // namespace

QDateTime TakeLastStart(const QString& dataFolder)
{
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(QDir::cleanPath(dataFolder)),
        QCryptographicHash::Sha256).toHex().left(32);
    const QString mark = StartsFolder() + QLatin1Char('/') + QString::fromLatin1(key);
    const QDateTime last = QFileInfo(mark).lastModified();
    QFile file(mark);
    if (QDir().mkpath(StartsFolder()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return last;
}

QStringList ConflictCopiesSince(const QString& dataFolder, const QDateTime& since)
{
    QStringList copies;
    if (!since.isValid())
        return copies;
    const QFileInfoList found = QDir(dataFolder).entryInfoList(
        {QStringLiteral("*.sync-conflict-*")}, QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    for (const QFileInfo& copy : found) {
        if (copy.lastModified() > since)
            copies << copy.fileName();
    }
    return copies;
}
