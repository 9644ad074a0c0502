/*
 * Condenses a file's state into existence, size, modification time and a 64-bit content hash. Read
 * takes the time, then the bytes, and passes both through Of to OfBytes, which hashes them.
 */
#include "FileFingerprint.h"

#include "SafeFileWrite.h"

#include <bit>
#include <cstring>
#include <sys/stat.h>

TFileFingerprint TFileFingerprint::Of(const std::optional<std::string>& bytes, std::int64_t modifiedNs)
{
    // An empty file still counts as existing; only absent bytes give the default fingerprint.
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
    // Eight bytes a step: every page is hashed as it is read at start, and a hash a
    // byte at a time cost more than the rest of reading the pages together.
    constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
    constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        return std::rotl(hash ^ (word * Prime2), 31) * Prime1;
    };
    // The length goes into the seed because the zero padding below would otherwise make "a" and
    // "a" plus a NUL hash alike.
    std::uint64_t hash = 0x27D4EB2F165667C5ULL ^ (bytes.size() * Prime1);
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = mix(hash, word);
    }
    // For 11 bytes, the loop takes 8 and this word holds the last 3 plus five zero bytes.
    if (at < bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, bytes.size() - at);
        hash = mix(hash, word);
    }
    hash ^= hash >> 33;
    hash *= Prime2;
    hash ^= hash >> 29;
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
    // Taken before the bytes: a write in between then leaves an outdated time, which a later check
    // can notice.
    const std::int64_t time = TFileFingerprint::ModifiedTimeOf(path);
    file.Bytes = ReadWholeFile(path);
    file.Print = TFileFingerprint::Of(file.Bytes, time);
    return file;
}
