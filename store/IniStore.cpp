/*
 * Parses INI text into sections of line views and answers key lookups by scanning them in order.
 * Both ways of making a store fill the byte buffer first and then run the parser once; later
 * writes put their text in separate storage and repoint a view, so the buffer stays as parsed.
 * Saving joins the sections into one text, compares it with that buffer, and hands it to the
 * guarded write together with the version it replaces.
 */
#include "IniStore.h"

#include "CheckedFileWrite.h"
#include "SafeFileWrite.h"
#include "ShiftJisBytes.h"

#include <cstdint>

TIniStore::TIniStore(std::string path)
    : FilePath(std::move(path))
{
    TReadFile file = TReadFile::Read(FilePath);
    Opened = file.Print;
    OpenedFromFile = true;
    // An empty file counts as read and a missing one does not: saving an empty store leaves the
    // first alone but goes on to the write for the second.
    ReadFromFile = file.Bytes.has_value();
    if (file.Bytes) {
        *FileBytes = std::move(*file.Bytes);
    }
    Parse();
}

TIniStore TIniStore::FromBytes(std::string bytes, std::string path)
{
    // Opened, OpenedFromFile and ReadFromFile keep their defaults, so UpdateFile reads the file at
    // path afresh instead of taking these bytes for what is on disk.
    TIniStore store;
    store.FilePath = std::move(path);
    *store.FileBytes = std::move(bytes);
    store.Parse();
    return store;
}

void TIniStore::Parse()
{
    // The line rules end a text at its first NUL, which would hide every line behind
    // it and let the next write drop them. A NUL has no place in these text files, so
    // each one reads as a space and the whole file is read.
    std::string& bytes = *FileBytes;
    for (std::size_t at = bytes.find('\0'); at != std::string::npos; at = bytes.find('\0', at + 1)) {
        bytes[at] = ' ';
        ++NulCount;
    }
    ForEachLine(*FileBytes, [this](std::string_view line) {
        if (line.empty() || line.front() == ';') {
            return;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // "[Memo]" has 6 bytes, so substr(1, 4) gives Memo; "[]" opens a section with an empty
            // name.
            Sections.push_back(Section {line.substr(1, line.size() - 2), {}});
            return;
        }
        // Lines ahead of the first section belong nowhere.
        if (!Sections.empty()) {
            // A line without "=" is kept too: no key lookup finds it, but SectionLines and
            // FileText still give it back.
            Sections.back().Lines.push_back(line);
        }
    });
}

// The first section of that name wins, so reads and writes by name never reach a repeated one;
// FileText still carries it through.
std::size_t TIniStore::FindSection(std::string_view name) const
{
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        if (SameTextIgnoringCase(Sections[i].Name, name)) {
            return i;
        }
    }
    return Sections.size();
}

namespace {

// Blanks around the key are significant: ' Memo=x' does not hold Memo.
bool KeyMatches(std::string_view line, std::string_view key)
{
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && SameTextIgnoringCase(line.substr(0, eq), key);
}

} // namespace

// The first matching line wins, and only its first "=" separates: key a in "a=b=c" gives "b=c".
// The result may be def itself, so def must outlive its use.
std::string_view TIniStore::ReadTextView(
    std::string_view section, std::string_view key, std::string_view def) const
{
    const std::size_t found = FindSection(section);
    if (found == Sections.size()) {
        return def;
    }
    for (std::string_view line : Sections[found].Lines) {
        if (KeyMatches(line, key)) {
            return line.substr(line.find('=') + 1);
        }
    }
    return def;
}

std::string TIniStore::ReadText(std::string_view section, std::string_view key, std::string_view def) const
{
    return std::string(ReadTextView(section, key, def));
}

bool TIniStore::ParseInteger(std::string_view text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size()) {
        return false;
    }
    // A minus admits one more than a plus, since int runs from -2147483648 to 2147483647.
    // Hexadecimal may fill all 32 bits whatever the sign.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so magnitude fits 32 bits before the next step and the 64-bit
        // product cannot wrap, however long the text is.
        if (magnitude > limit) {
            return false;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        // Negated as unsigned, where wrapping is defined: 2147483648 negates to itself and
        // converts to the lowest int. "$FFFFFFFF" skips this step and gives -1.
        bits = 0u - bits;
    }
    value = static_cast<std::int32_t>(bits);
    return true;
}

int TIniStore::ReadInteger(std::string_view section, std::string_view key, int def) const
{
    int value = 0;
    // The empty default makes a missing key fail to parse, so missing, blank and malformed values
    // all end in def.
    return ParseInteger(ReadTextView(section, key, {}), value) ? value : def;
}

bool TIniStore::ReadFlag(std::string_view section, std::string_view key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string_view> TIniStore::SectionLines(std::string_view section) const
{
    const std::size_t found = FindSection(section);
    return found == Sections.size() ? std::vector<std::string_view>() : Sections[found].Lines;
}

std::vector<std::string_view> TIniStore::SectionNames() const
{
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        // For sections "A", "b", "a" the lookup at index 2 finds 0, so the repeat is skipped and
        // the first spelling stands.
        if (FindSection(Sections[i].Name) == i) {
            names.push_back(Sections[i].Name);
        }
    }
    return names;
}

std::string_view TIniStore::Keep(std::string text)
{
    // Storage only grows: replaced and deleted lines keep their text there, and adding at the end
    // of a deque leaves the views of earlier elements valid.
    return Storage.emplace_back(std::move(text));
}

void TIniStore::WriteText(std::string_view section, std::string_view key, std::string_view value)
{
    std::size_t found = FindSection(section);
    if (found == Sections.size()) {
        Sections.push_back(Section {Keep(std::string(section)), {}});
    }
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append("=").append(value);
    const std::string_view kept = Keep(std::move(line));
    for (auto& existing : Sections[found].Lines) {
        if (KeyMatches(existing, key)) {
            existing = kept;
            return;
        }
    }
    Sections[found].Lines.push_back(kept);
}

void TIniStore::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteText(section, key, std::to_string(value));
}

void TIniStore::WriteFlag(std::string_view section, std::string_view key, bool value)
{
    WriteText(section, key, value ? "1" : "0");
}

void TIniStore::DeleteKey(std::string_view section, std::string_view key)
{
    const std::size_t found = FindSection(section);
    if (found == Sections.size()) {
        return;
    }
    // Every duplicate goes, since one left behind would become the value ReadTextView finds. A
    // section emptied this way stays and is still written.
    std::erase_if(Sections[found].Lines, [key](std::string_view line) { return KeyMatches(line, key); });
}

std::string TIniStore::FileText() const
{
    std::size_t size = 0;
    for (const auto& section : Sections) {
        size += section.Name.size() + 6;
        for (std::string_view line : section.Lines) {
            size += line.size() + 2;
        }
    }
    std::string out;
    out.reserve(size);
    for (const auto& section : Sections) {
        out.append("[").append(section.Name).append("]\r\n");
        for (std::string_view line : section.Lines) {
            out.append(line).append("\r\n");
        }
        out.append("\r\n");
    }
    return out;
}

bool TIniStore::UpdateFile() const
{
    if (FilePath.empty()) {
        WriteWholeFile(FilePath, {}); // throws the message of a file that cannot be made
    }
    const std::string text = FileText();
    // A file that would get the very bytes it holds is left alone: no write, no new
    // file in its place.
    if (ReadFromFile && NulCount == 0 && text == *FileBytes) {
        if (OpenedFromFile) {
            DataFileGuard::RememberRead(FilePath, Opened); // what is on disk is ours
        }
        return false;
    }
    // FileBytes matches the file as read only while no NUL was replaced; then it and Opened can
    // serve as the version this text was made from.
    if (OpenedFromFile && NulCount == 0) {
        const std::optional<std::string_view> bytes
            = Opened.Exists ? std::optional<std::string_view>(*FileBytes) : std::nullopt;
        return DataFileGuard::WriteDataFile(FilePath, bytes, Opened, text).Wrote;
    }
    // Made from bytes, or read with NUL bytes replaced: the file as it is on disk.
    const TReadFile onDisk = TReadFile::Read(FilePath);
    const std::optional<std::string_view> bytes
        = onDisk.Bytes ? std::optional<std::string_view>(*onDisk.Bytes) : std::nullopt;
    return DataFileGuard::WriteDataFile(FilePath, bytes, onDisk.Print, text).Wrote;
}
