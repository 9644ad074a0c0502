#pragma once
// What Rivuka last read from (or wrote to) a data file: its size, its modification
// time and a hash of its bytes. A sync engine may replace the file behind our back;
// comparing fingerprints tells whether the bytes on disk are still the ones we hold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TFileFingerprint
{
    bool Exists = false;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0; // st_mtim in nanoseconds; 0 when unknown
    std::uint64_t Hash = 0; // HashOf the bytes

    // The bytes as read (nullopt: no file); the time comes from path's stat, taken
    // before the read so that a file replaced in between shows a later time.
    static TFileFingerprint Of(const std::optional<std::string>& bytes, std::int64_t modifiedNs = 0);
    static TFileFingerprint OfBytes(std::string_view bytes, std::int64_t modifiedNs = 0);
    // A 64-bit hash that tells different contents apart; it stays in memory only
    // (a change of it never reaches a file).
    static std::uint64_t HashOf(std::string_view bytes);
    // The file's modification time now (0 when it cannot be seen).
    static std::int64_t ModifiedTimeOf(const std::string& path);

    // The bytes are the same; the time does not count, so a file rewritten unchanged
    // (a sync engine touching it) is not a change.
    bool SameBytes(const TFileFingerprint& other) const
    {
        return Exists == other.Exists && Size == other.Size && Hash == other.Hash;
    }
};

// The file's bytes with their fingerprint, read in one go. Throws as ReadWholeFile.
struct TReadFile
{
    std::optional<std::string> Bytes;
    TFileFingerprint Print;
    static TReadFile Read(const std::string& path);
};
