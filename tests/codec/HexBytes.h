// Test bytes written as hex pairs, blanks between them ignored: Hex("82 A0").
#pragma once

#include <string>
#include <string_view>

inline std::string Hex(std::string_view hex)
{
    std::string out;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == ' ')
            continue;
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return out;
}
