#pragma once
// A glibc iconv conversion descriptor, owned for the lifetime of the object.
#include <cstddef>
#include <iconv.h>
#include <string>
#include <string_view>

class IconvConverter
{
public:
    // Throws RivukaError when the C library has no such conversion.
    IconvConverter(const char* toCode, const char* fromCode);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // Appends the conversion of the longest prefix of `in` that converts cleanly to `out`
    // and returns that prefix's length. It stops before a sequence that is malformed, has
    // no form in the target code, or is cut off by the end of `in`.
    std::size_t ConvertPrefix(std::string_view in, std::string& out);

private:
    iconv_t cd_;
};

// How far to step over the sequence at the front of a text that iconv refused:
// `length` is at least 1 so every refusal makes progress; `character` is true when
// the bytes form a well-formed character that the target code merely lacks.
struct RefusedSequence
{
    std::size_t length;
    bool character;
};

// Converts all of `in`, putting one "?" in place of each refused sequence, as measured
// by `refused(rest)`. `decodedAny`, when given, is set when at least one character
// was read (converted or replaced for want of a form).
template<class MeasureRefused>
std::string ConvertReplacing(
    IconvConverter& converter, std::string_view in, MeasureRefused refused, bool* decodedAny = nullptr)
{
    std::string out;
    out.reserve(in.size());
    bool any = false;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const std::size_t done = converter.ConvertPrefix(in.substr(pos), out);
        any = any || done > 0;
        pos += done;
        if (pos == in.size())
            break;
        const RefusedSequence bad = refused(in.substr(pos));
        any = any || bad.character;
        out += '?';
        pos += bad.length;
    }
    if (decodedAny)
        *decodedAny = any;
    return out;
}
