// Any bytes read as an INI file: reading and writing back never fails, a second
// round gives the same bytes, and a value written reads back as written.
#include "IniStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TIniStore store = TIniStore::FromBytes(bytes);
    (void)store.ReadText("Tab", "Title", "");
    (void)store.ReadInteger("Tab", "ButtonIndex", 0);
    (void)store.ReadFlag("Edit", "TopTrim", true);

    const std::string once = store.FileText();
    const std::string twice = TIniStore::FromBytes(once).FileText();
    if (twice != once) {
        std::abort();
    }

    // A value without line breaks and NUL comes back byte for byte.
    std::string value = bytes.substr(0, 64);
    for (char& c : value) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    store.WriteText("Button3", "Memo", value);
    if (store.ReadText("button3", "memo", "?") != value) {
        std::abort();
    }
    const TIniStore reread = TIniStore::FromBytes(store.FileText());
    if (reread.ReadText("Button3", "Memo", "?") != value) {
        std::abort();
    }
    return 0;
}
