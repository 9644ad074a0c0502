#pragma once
// Whole-file reading and the crash-safe whole-file rewrite of the data files.
// Failures throw RivukaError with `path` as given and errno as the reason.
#include <optional>
#include <string>
#include <string_view>

// The bytes of the file at path; nullopt when nothing exists there (or the folder on
// the way is missing or is a file). Anything else that cannot be read as a regular
// file (a folder, a device, no permission) throws CannotOpen.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file at path by bytes: written to path + ".tmp" in the same folder,
// flushed to disk, then renamed over the old file, so a failure at any step leaves
// the old file whole. The temporary file is removed on failure. Throws CannotCreate
// when the file cannot be created or put in place and WriteError when writing or
// flushing fails, both with the reason (a full disk, a read-only file system). The
// new file takes the mode bits of the file it replaces, or 0600 when there was none.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Writes all of bytes to fd, again after an interruption. False on a failure, with
// errno set (ENOSPC when the disk took nothing).
bool WriteAll(int fd, std::string_view bytes);

// The temporary file that WriteWholeFile uses for path (beside a link's target).
std::string TemporaryPathOf(const std::string& path);

// Removes the temporary file that a write of path left behind when the process
// ended during it. Only the folder's owner may call this: another writer's file
// would go with it. Whether a file was removed.
bool RemoveStaleTemporaryFile(const std::string& path);

// Makes the folder at path private to the user (0700) when it does not exist yet,
// with any missing folders on the way made as usual. An existing folder keeps its
// mode. Whether a folder now stands at path.
bool MakePrivateFolder(const std::string& path);
