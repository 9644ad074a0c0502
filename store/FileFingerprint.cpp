#include "FileFingerprint.h"

#include "SafeFileWrite.h"

#include <sys/stat.h>

TFileFingerprint TFileFingerprint::Of(const std::optional<std::string>& bytes, std::int64_t modifiedNs)
{
    return bytes ? OfBytes(*bytes, modifiedNs) : TFileFingerprint();
}

TFileFingerprint TFileFingerprint::OfBytes(std::string_view bytes, std::int64_t modifiedNs)
{
    TFileFingerprint print;
    print.Exists = true;
    print.Size = bytes.size();
    print.ModifiedNs = modifiedNs;
    print.Hash = HashOf(bytes);
    return print;
}

std::uint64_t TFileFingerprint::HashOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::int64_t TFileFingerprint::ModifiedTimeOf(const std::string& path)
{
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

TReadFile TReadFile::Read(const std::string& path)
{
    TReadFile file;
    const std::int64_t time = TFileFingerprint::ModifiedTimeOf(path);
    file.Bytes = ReadWholeFile(path);
    file.Print = TFileFingerprint::Of(file.Bytes, time);
    return file;
}
