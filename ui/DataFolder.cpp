/*
 * Picks the data folder from the first source that yields one and clears what interrupted writes
 * left in it. DataFolder passes the running program's paths to ChooseDataFolder, which besides its
 * arguments looks at the environment and at the files beside the executable. The clean-up then
 * works on the folder's bytes rather than on a QString.
 */
#include "DataFolder.h"

#include "DataFileNames.h"
#include "EarlierVersions.h"
#include "FileNameEx.h"
#include "MemoStoreShape.h"
#include "SafeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
bool HoldsDataFiles(const QString& folder)
{
    const QDir dir(folder);
    // One file is enough: a folder with a single page file and no settings file counts too.
    if (dir.exists(QString::fromLatin1(SettingsFileName)))
        return true;
    for (int page = 0; page < PageCount; ++page) {
        if (dir.exists(QString::fromStdString(PageFileName(page))))
            return true;
    }
    return false;
}
} // namespace

QString ChooseDataFolder(const QString& applicationDir, const QString& userDataDir, const QString& optionDir)
{
    if (!optionDir.isEmpty())
        return QDir::cleanPath(optionDir);
    // A variable that is set but empty counts as not set, and the search goes on.
    const QString fromEnvironment = qEnvironmentVariable("RIVUKA_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    if (HoldsDataFiles(applicationDir))
        return QDir::cleanPath(applicationDir);
    return QDir::cleanPath(userDataDir);
}

QString DataFolder(const QString& optionDir)
{
    return ChooseDataFolder(QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), optionDir);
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
    for (int page = 0; page < PageCount; ++page)
        RemoveStaleTemporaryFile(pathOf(PageFileName(page)));
    RemoveStaleTemporaryFile(pathOf(SettingsFileName));
    // Takes the folder itself, not the path of one file as the calls above do.
    EarlierVersions::RemoveStaleTemporaryFiles(bytes);
}
