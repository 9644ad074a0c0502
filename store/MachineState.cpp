/*
 * Derives a per-machine folder for a data folder: the path is resolved, hashed to a fixed-width
 * key, and put under the user's state directory. Only the Make functions touch the disk to create
 * anything; the others just compute names, so they can be called before any folder exists.
 */
#include "MachineState.h"

#include "RivukaError.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace MachineState {

std::string ThisMachine()
{
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the call and stays zero, so a name cut short is still
    // terminated.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    std::string machine = name;
    // The name becomes part of a path (backup/<machine>).
    for (char& c : machine) {
        if (c == '/') {
            c = '_';
        }
    }
    return machine;
}

std::string ResolvedFolder(const std::string& dataFolder)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(dataFolder.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : dataFolder;
}

std::string FolderKey(const std::string& dataFolder)
{
    // 64-bit FNV-1a of the resolved path. The key names folders on disk, so it must
    // stay the same from one version to the next.
    std::uint64_t hash = 14695981039346656037ULL;
    // As unsigned char, bytes from 128 up are not sign-extended into the high bits of the hash.
    for (const unsigned char byte : ResolvedFolder(dataFolder)) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

std::string StateFolderOf(const std::string& dataFolder)
{
    std::string base;
    // A relative XDG_STATE_HOME is passed over like an unset one, so the folder does not depend on
    // the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        base = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = std::string(home) + "/.local/state";
    } else {
        base = "/tmp/Rivuka-state-" + std::to_string(::getuid());
    }
    return base + "/Rivuka/" + FolderKey(dataFolder);
}

std::string MakeStateFolder(const std::string& dataFolder)
{
    const std::string folder = StateFolderOf(dataFolder);
    MakePrivateFolders(folder);
    return folder;
}

void MakePrivateFolders(const std::string& folder)
{
    // Each missing folder on the way, private: the state holds memo text.
    for (std::size_t at = folder.find('/', 1); ; at = folder.find('/', at + 1)) {
        // For "/a/b" the search starts behind the leading slash: part is "/a" first, then at is
        // npos and part is the whole path.
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            throw RivukaError(TErrorCode::CannotCreateFolder, folder);
        }
        if (at == std::string::npos) {
            break;
        }
    }
    // mkdir also reports EEXIST for a plain file, so the end of the path is checked to be a
    // folder.
    struct stat st = {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        throw RivukaError(TErrorCode::CannotCreateFolder, folder);
    }
}

} // namespace MachineState
