// Any bytes survive the trip through the editor's text: same length, and changed
// only where a byte pair is a code held twice for one character. The same input
// read as UTF-16 units checks that writing, counting and filtering agree.
#include "SjisBridge.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

bool IsDuplicateCode(std::string_view pair)
{
    return pair.size() == 2 && QStringToSjis(SjisToQString(pair)) != pair;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString text = SjisToQString(bytes);
    Check(text.size() <= static_cast<qsizetype>(size));
    int replaced = -1;
    const std::string back = QStringToSjis(text, &replaced);
    Check(replaced == 0);
    Check(back.size() == size);
    Check(SjisByteLength(text) == size);
    Check(QStringToSjis(SjisToQString(back)) == back);
    for (std::size_t i = 0; i < size; ++i) {
        if (back[i] != bytes[i])
            Check((i > 0 && IsDuplicateCode(bytes.substr(i - 1, 2))) || IsDuplicateCode(bytes.substr(i, 2)));
    }
    int filtered = -1;
    Check(ReplaceUnmappable(text, &filtered) == text);
    Check(filtered == 0);

    // Copied, as the input need not be aligned for UTF-16 units.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    int unmappable = -1;
    const std::string written = QStringToSjis(units, &unmappable);
    Check(SjisByteLength(units) == written.size());
    int filteredUnits = -1;
    const QString clean = ReplaceUnmappable(units, &filteredUnits);
    Check(filteredUnits == unmappable);
    int again = -1;
    Check(QStringToSjis(clean, &again) == written);
    Check(again == 0);
    return 0;
}
