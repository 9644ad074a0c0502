// Reads lines "shift_jis_file [other_file]" from standard input and prints, for each,
// the code the recognition gives the Shift_JIS file and whether ToShiftJis leaves it
// unchanged, then (with a second file) the code it gives that file and whether
// ToShiftJis turns it into the Shift_JIS file. Used by run.sh.
#include "CodeNormalization.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Converts(const std::string& text, const std::string& expected)
{
    try {
        return ToShiftJis(text) == expected;
    } catch (...) {
        return false;
    }
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string sjisPath;
        std::string otherPath;
        fields >> sjisPath >> otherPath;
        if (sjisPath.empty())
            continue;
        const std::string sjis = ReadFile(sjisPath);
        std::cout << sjisPath << '\t' << static_cast<int>(DetectJapaneseCode(sjis)) << '\t'
                  << Converts(sjis, sjis);
        if (!otherPath.empty()) {
            const std::string other = ReadFile(otherPath);
            std::cout << '\t' << static_cast<int>(DetectJapaneseCode(other)) << '\t' << Converts(other, sjis);
        }
        std::cout << '\n';
    }
}
