#include "DataFolder.h"

#include "ButtonsMemo.h"
#include "FileNameEx.h"
#include "SafeFileWrite.h"
#include "TabMemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
bool HoldsDataFiles(const QString& folder)
{
    const QDir dir(folder);
    if (dir.exists(QStringLiteral("Rivuka.ini")))
        return true;
    for (int page = 0; page < 10; ++page) {
        if (dir.exists(QStringLiteral("TabData_%1.ini").arg(page, 2, 10, QLatin1Char('0'))))
            return true;
    }
    return false;
}
} // namespace

QString ChooseDataFolder(const QString& applicationDir, const QString& userDataDir)
{
    const QString fromEnvironment = qEnvironmentVariable("RIVUKA_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    if (HoldsDataFiles(applicationDir))
        return QDir::cleanPath(applicationDir);
    return QDir::cleanPath(userDataDir);
}

QString DataFolder()
{
    return ChooseDataFolder(QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::string DataFolderBytes(const QString& folder)
{
    return QFile::encodeName(folder).toStdString();
}

void RemoveStaleTemporaryFiles(const QString& folder)
{
    const std::string bytes = DataFolderBytes(folder);
    auto pathOf = [&bytes](const std::string& name) {
        TFileNameEx path;
        path.SetFolder(bytes);
        path.SetFileName(name);
        return path.FullPath();
    };
    for (int page = 0; page < TTabMemo::PageCount; ++page)
        RemoveStaleTemporaryFile(pathOf(TButtonsMemo::FileName(page)));
    RemoveStaleTemporaryFile(pathOf("Rivuka.ini"));
}
