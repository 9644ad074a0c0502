// Title extraction on any bytes a server may send. The one error it may raise is
// the failed UTF-8 decoding; a title never runs past the first closing mark.
#include "PageTitle.h"
#include "RivukaError.h"
#include "ShiftJisBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    try {
        const std::string title = ExtractTitle(body);
        // The title follows a ">", so the byte-type test inside it does not depend
        // on what came before: the closing mark it holds would have been found.
        if (FindPattern(title, "</title>") != std::string::npos)
            std::abort();
    } catch (const RivukaError&) {
    }
    return 0;
}
