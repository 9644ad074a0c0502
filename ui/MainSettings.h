// The eleven values of the settings file Rivuka.ini, read and written in the
// order, sections and spellings the file has always had ("Hight" for the
// height, "TitleAlign_Left" in section "Edit"). Plain C++, no Qt.
//
// Texts are code page 932 bytes. Values that are missing or not numbers read
// as their defaults; nothing is range-checked here (the window applies its
// minimum size and keeps the page number within the pages).
#pragma once

#include <string>

class TIniStore;

struct TMainSettings
{
    int Left = 200;
    int Top = 200;
    int Hight = 445;
    int Width = 640;
    std::string Title;
    int TabIndex = 0;
    bool TopTrim = true;
    bool TitleAlignLeft = true;
    int FontSize = 9;
    std::string FontName = DefaultFontName();
    std::string WebBrowser;

    // "ＭＳ ゴシック" in code page 932: full-width letters, a half-width space.
    static std::string DefaultFontName();

    // A missing file gives the defaults; a file that exists but cannot be read
    // throws RivukaError.
    static TMainSettings Read(const std::string& path);

    // Rewrites the file with the eleven values, keeping every other section and
    // key where it was. A file that another machine changed since it was read is
    // merged key by key (SettingsMerge.h: the window's place and size and the page
    // shown stay this machine's). Throws RivukaError when the file cannot be written.
    void Write(const std::string& path) const;
    // The eleven values into a store of the file.
    void WriteValues(TIniStore& ini) const;
};
