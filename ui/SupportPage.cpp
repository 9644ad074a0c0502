/*
 * Builds the guide's address from the running executable's folder.
 */
#include "SupportPage.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

std::string SupportPageUrl()
{
    // cleanPath folds ".." as text, without looking at the disk.
    const QString guide
        = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/" + RIVUKA_GUIDE_FROM_EXE_DIR);
    return QUrl::fromLocalFile(guide).toEncoded().toStdString();
}
