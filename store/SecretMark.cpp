#include "SecretMark.h"

#include "IniStore.h"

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

} // namespace SecretMark
