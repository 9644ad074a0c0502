// The icon's pictures, rendered from data/rivuka.svg when the program is built
// (rivuka_icon_render writes the table; ui/CMakeLists.txt names the sizes).
#pragma once

#include <cstdint>

struct TIconPicture
{
    int Size; // width and height in pixels
    const std::uint32_t* Pixels; // Size x Size premultiplied ARGB values, row by row
};

extern const TIconPicture IconPictures[];
extern const int IconPictureCount;
