#pragma once
// What belongs to this machine rather than to a data folder that a sync engine may
// share between machines: the machine's name and the per-machine state folder of a
// data folder ($XDG_STATE_HOME/Rivuka/<key>, else ~/.local/state/Rivuka/<key>), where
// the crash journal, the held memo and the versions last read are kept. The key is a
// hash of the data folder's resolved path (symbolic links resolved), so that one
// folder reached by two paths has one state folder. Plain C++, no Qt.
#include <string>

namespace MachineState {

// The name of this machine (the host name); "localhost" when it has none.
std::string ThisMachine();

// dataFolder with symbolic links and "." and ".." resolved; the path as given when it
// cannot be resolved (a folder not made yet).
std::string ResolvedFolder(const std::string& dataFolder);

// 16 hexadecimal digits naming the data folder: a hash of its resolved path.
std::string FolderKey(const std::string& dataFolder);

// The state folder of dataFolder (not made; see MakeStateFolder).
std::string StateFolderOf(const std::string& dataFolder);

// Makes the state folder (and its parents) private (0700) when missing and returns
// its path. Throws RivukaError CannotCreateFolder when it cannot be made.
std::string MakeStateFolder(const std::string& dataFolder);

// Makes folder and its missing parents (0700); throws as MakeStateFolder.
void MakePrivateFolders(const std::string& folder);

} // namespace MachineState
