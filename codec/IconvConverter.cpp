#include "IconvConverter.h"

#include "RivukaError.h"

#include <cerrno>

IconvConverter::IconvConverter(const char* toCode, const char* fromCode)
    : cd_(iconv_open(toCode, fromCode))
{
    if (cd_ == reinterpret_cast<iconv_t>(-1))
        throw RivukaError(TErrorCode::NoConversion, std::string(fromCode) + " -> " + toCode);
}

IconvConverter::~IconvConverter()
{
    iconv_close(cd_);
}

std::size_t IconvConverter::ConvertPrefix(std::string_view in, std::string& out)
{
    // Start from the initial state: an earlier call may have stopped mid-sequence.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::size_t used = out.size();
    for (;;) {
        // Room for Japanese text in UTF-8 from two-byte codes (3 for 2); half-width
        // katakana (3 for 1) takes another round through E2BIG.
        const std::size_t room = srcLeft + srcLeft / 2 + 16;
        out.resize(used + room);
        char* dst = out.data() + used;
        std::size_t dstLeft = room;
        const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
        used += room - dstLeft;
        if (rc != static_cast<std::size_t>(-1) || errno != E2BIG)
            break;
    }
    out.resize(used);
    return in.size() - srcLeft;
}
