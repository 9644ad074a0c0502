// Recognition and conversion of any bytes: no crash, no hang, the UTF-8 failure only
// as its exception, texts without a conversion returned as they came, and the UTF-8
// form of any bytes well-formed.
#include "CodeNormalization.h"
#include "RivukaError.h"
#include "UnicodeConversion.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool IsWellFormedUtf8(std::string_view s)
{
    while (!s.empty()) {
        std::size_t illFormed = 0;
        const std::size_t length = Utf8CharLength(s, &illFormed);
        if (length == 0)
            return false;
        s.remove_prefix(length);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JapaneseCode code = DetectJapaneseCode(text);
    Require(code >= JapaneseCode::Ascii && code <= JapaneseCode::Utf8);
    try {
        const std::string sjis = ToShiftJis(text);
        switch (code) {
        case JapaneseCode::Ascii:
        case JapaneseCode::NotText:
        case JapaneseCode::ShiftJis:
        case JapaneseCode::EucJpOrShiftJis:
            Require(sjis == text);
            break;
        case JapaneseCode::Jis:
        case JapaneseCode::Jis1978:
        case JapaneseCode::EucJp:
            Require(sjis.size() <= text.size());
            break;
        default:
            break;
        }
    } catch (const RivukaError&) {
        // Text taken for UTF-8 may still hold no well-formed character (surrogate forms).
        Require(code == JapaneseCode::Utf8Bom || code == JapaneseCode::Utf8);
    }
    Require(IsWellFormedUtf8(ShiftJisToUtf8(text)));
    return 0;
}
