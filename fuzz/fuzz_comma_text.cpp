// Comma text: decoding any bytes never fails, and the lines of any input come back
// from their encoding.
#include "CommaText.h"
#include "ShiftJisBytes.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// True when the last character of line, read forward, is a lead byte without its
// trail byte: the byte behind it in the value (a comma or the closing quote) would be
// read as its trail byte, so such lines cannot come back (see CommaText.h).
bool EndsInHalfCharacter(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size()) {
        i += IsLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
    }
    return i > line.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> decoded = DecodeCommaText(bytes);
    std::string text;
    DecodeCommaTextAsText(bytes, text);
    if (text != JoinLines(decoded)) {
        std::abort();
    }

    // The input's lines, cut at LF only so that lines may hold CR and other blanks.
    std::vector<std::string> lines;
    std::string line;
    for (const char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\0') {
            line += c;
        }
    }
    lines.push_back(line);
    for (auto& each : lines) {
        if (EndsInHalfCharacter(each)) {
            each += 'x';
        }
    }
    if (DecodeCommaText(EncodeCommaText(lines)) != lines) {
        std::abort();
    }
    return 0;
}
