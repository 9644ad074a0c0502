// Where the page data files and the settings file live.
//
// 1. the folder given with --data-dir (optionDir) when there is one;
// 2. else the folder named by RIVUKA_DATA_DIR when it is set;
// 3. else the folder of the executable when it already holds Rivuka.ini or a
//    TabData_NN.ini (portable use, files brought over from another machine);
// 4. else the per-user data folder (for example ~/.local/share/Rivuka).
// The folder is not created here; the caller makes it before the first write.
#pragma once

#include <QString>
#include <string>

// applicationDir is the executable's folder; userDataDir the per-user folder.
QString ChooseDataFolder(
    const QString& applicationDir, const QString& userDataDir, const QString& optionDir = {});

// ChooseDataFolder for the running program (needs the QCoreApplication and its name).
QString DataFolder(const QString& optionDir = {});

// The folder as the memo store takes it: the file-system bytes of the path.
std::string DataFolderBytes(const QString& folder);

// Removes the temporary files that a write of a page, the settings file or an
// earlier version in backup/ left behind when a run ended during it. Only for the
// folder's owner.
void RemoveStaleTemporaryFiles(const QString& folder);
