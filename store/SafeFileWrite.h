#pragma once
// Whole-file reading and the crash-safe whole-file rewrite of the data files.
// Failures throw RivukaError with the user's message; `path` appears in it as given.
#include <optional>
#include <string>
#include <string_view>

// The bytes of the file at path; nullopt when nothing exists there (or the folder on
// the way is missing or is a file). Anything else that cannot be read as a regular
// file (a folder, a device, no permission) throws "ファイル %s は開けません".
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file at path by bytes: written to path + ".tmp" in the same folder,
// flushed to disk, then renamed over the old file, so a failure at any step leaves
// the old file whole. The temporary file is removed on failure. Throws
// "ファイル %s を作成できません" when the file cannot be created or put in place and
// "ストリームへの書き込みエラー" when writing or flushing fails. The new file takes the
// mode bits of the file it replaces, or 0600 when there was none.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Makes the folder at path private to the user (0700) when it does not exist yet,
// with any missing folders on the way made as usual. An existing folder keeps its
// mode. Whether a folder now stands at path.
bool MakePrivateFolder(const std::string& path);
