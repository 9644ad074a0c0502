/*
 * Finds the conflict copies that changed since the previous start. TakeLastStart gives the
 * modification time of a marker file and renews it; ConflictCopiesSince takes that time as its
 * lower bound. The marker has no content, so its time is the whole record.
 */
#include "ConflictCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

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
    // The cleaned path lets "/a/b/" and "/a/b" share one marker, and 32 hex digits make a file
    // name without slashes.
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(QDir::cleanPath(dataFolder)),
        QCryptographicHash::Sha256).toHex().left(32);
    const QString mark = StartsFolder() + QLatin1Char('/') + QString::fromLatin1(key);
    // Read before the file is opened, since the lines below replace this time. A missing marker
    // gives an invalid time, for which ConflictCopiesSince lists nothing.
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
    // The names are matched by hand: a wildcard filter would bring a regular
    // expression engine, and its compiler, into every start.
    std::vector<std::pair<QDateTime, QString>> found;
    QDirIterator entries(dataFolder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (!name.contains(QLatin1String(".sync-conflict-"), Qt::CaseInsensitive))
            continue;
        if (const QDateTime changed = entries.fileInfo().lastModified(); changed > since)
            found.emplace_back(changed, name);
    }
    // Pairs compare by time first, then by name when the times are equal.
    std::sort(found.begin(), found.end());
    for (const auto& [changed, name] : found)
        copies << name;
    return copies;
}
