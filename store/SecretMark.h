#pragma once
// The secret mark of a memo as the data files keep it: a key "Secret=1" in the
// memo's own section ([ButtonN] of a page data file, [TempMemo] of the settings
// file). A memo that is not secret has no such key at all, so a page without secret
// memos is written exactly as before the mark existed, and a program of the same
// file format that keeps keys it does not know carries the mark through its own
// rewrites. Plain C++, no Qt.
#include <string_view>

class TIniStore;

namespace SecretMark {

inline constexpr std::string_view Key = "Secret";

// Any integer other than 0 marks the memo; a missing or unreadable value does not.
bool Read(const TIniStore& store, std::string_view section);
// Writes "Secret=1" when marked; removes the key when not.
void Write(TIniStore& store, std::string_view section, bool secret);
// The mark among a memo's other keys as the merge of a page holds them
// (TMergeMemo::Marks: one "key=value" line each), read as Read reads a section.
bool ReadMarks(std::string_view marks);

} // namespace SecretMark
