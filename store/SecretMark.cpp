/*
 * Keeps a memo's secret mark as one INI flag, and reads loose mark lines through that same
 * reading.
 */
#include "SecretMark.h"

#include "IniStore.h"

#include <string>

namespace SecretMark {

bool Read(const TIniStore& store, std::string_view section)
{
    return store.ReadFlag(section, Key, false);
}

void Write(TIniStore& store, std::string_view section, bool secret)
{
    if (secret) {
        store.WriteFlag(section, Key, true);
    } else {
        store.DeleteKey(section, Key);
    }
}

bool ReadMarks(std::string_view marks)
{
    // The lines carry no section header, so one is put before them.
    const TIniStore section = TIniStore::FromBytes("[Memo]\r\n" + std::string(marks));
    return Read(section, "Memo");
}

} // namespace SecretMark
