#pragma once
// TIniStore: one INI file held whole in memory (the page data files and Rivuka.ini).
//
// Reading takes the whole file, a NUL byte as a space. It keeps sections in file order, a second section of the same name as a
// further section, and drops empty lines, ";" comments and lines ahead of the first
// section. Section and key names compare with ASCII case ignored; values are kept
// byte for byte. Writes change memory only; UpdateFile rewrites the whole file, each
// section followed by one empty line. Destroying the store writes nothing.
//
// The store owns a copy of the file's bytes; lines that were never written are views
// into it, so opening a large file copies nothing line by line.
#include "FileFingerprint.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TIniStore
{
public:
    // Opens the file at path: a missing file (or an empty path) gives an empty store;
    // a file that exists but cannot be read throws RivukaError CannotOpen.
    explicit TIniStore(std::string path);
    // A store read from bytes; its UpdateFile writes to path (none when empty).
    static TIniStore FromBytes(std::string bytes, std::string path = {});

    TIniStore(TIniStore&&) = default;
    TIniStore& operator=(TIniStore&&) = default;
    TIniStore(const TIniStore&) = delete;
    TIniStore& operator=(const TIniStore&) = delete;

    const std::string& Path() const { return FilePath; }
    // The file as opened: its fingerprint (Exists false for a missing file or a store
    // made from bytes).
    const TFileFingerprint& OpenedPrint() const { return Opened; }
    // The file's bytes as opened (NUL bytes read as spaces); empty for a missing file.
    std::string_view OpenedBytes() const { return ReadFromFile ? std::string_view(*FileBytes) : std::string_view(); }
    // The same bytes, shared, so that a keeper of the version read takes no copy of
    // them (null when there was no file).
    std::shared_ptr<const std::string> SharedOpenedBytes() const { return ReadFromFile ? FileBytes : nullptr; }

    std::string ReadText(std::string_view section, std::string_view key, std::string_view def) const;
    // As ReadText, without a copy; valid until the next write to the store.
    std::string_view ReadTextView(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal with leading spaces and a sign, or hexadecimal after "$", "x", "X", "0x"
    // or "0X" (up to 32 bits, taken as a two's complement pattern). Anything else,
    // and a decimal value outside the int range, gives def.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    bool ReadFlag(std::string_view section, std::string_view key, bool def) const;
    // The lines of a section ("key=value"), in file order; none for a missing section.
    // Valid until the next write to the store.
    std::vector<std::string_view> SectionLines(std::string_view section) const;
    // The section names in file order (a name repeated in the file, once).
    std::vector<std::string_view> SectionNames() const;

    // The key's line is replaced in place, or appended to the section; a missing
    // section is appended to the store. Names are written as the caller spells them.
    void WriteText(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteFlag(std::string_view section, std::string_view key, bool value);
    // Removes the key's lines from the section; a missing key or section changes nothing.
    void DeleteKey(std::string_view section, std::string_view key);

    // The bytes UpdateFile writes.
    std::string FileText() const;
    // Rewrites the whole file crash-safely after the check of CheckedFileWrite.h
    // against the file as the program read it; throws on failure. A file that
    // already holds exactly these bytes is not written; false then.
    bool UpdateFile() const;

    // How many NUL bytes the file held; each was read as a space.
    std::size_t NulBytesReplaced() const { return NulCount; }

    // The integer rule of ReadInteger on one value.
    static bool ParseInteger(std::string_view text, int& value);

private:
    struct Section
    {
        std::string_view Name;
        std::vector<std::string_view> Lines;
    };

    TIniStore() = default;
    void Parse();
    std::size_t FindSection(std::string_view name) const; // Sections.size() when missing
    std::string_view Keep(std::string text);

    std::string FilePath;
    TFileFingerprint Opened;
    bool OpenedFromFile = false;
    bool ReadFromFile = false; // FileBytes are the file's bytes
    std::size_t NulCount = 0;
    // The bytes the store was opened with; changed only by Parse, before anyone
    // shares them. Never null.
    std::shared_ptr<std::string> FileBytes = std::make_shared<std::string>();
    // Every line and name written since. Elements of a deque never move, also not
    // when the store itself is moved, so the views of Sections stay valid (a moved
    // std::string would move short contents).
    std::deque<std::string> Storage;
    std::vector<Section> Sections;
};
