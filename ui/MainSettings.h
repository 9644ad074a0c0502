// The eleven values of the settings file Rivuka.ini, read and written in the
// order, sections and spellings the file has always had ("Hight" for the
// height, "TitleAlign_Left" in section "Edit"). Plain C++, no Qt.
//
// Texts are code page 932 bytes. Values that are missing or not numbers read
// as their defaults; nothing is range-checked here (the window applies its
// minimum size and keeps the page number within the pages).
#pragma once

#include <string>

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
    // Seconds until a secret copy leaves the clipboard; 0: never. Not one of the
    // file's eleven values: written only once it differs from the default (or the
    // file has it), so a first run writes the file as it always was.
    int SecretClearSeconds = 20;

    // "ＭＳ ゴシック" in code page 932: full-width letters, a half-width space.
    static std::string DefaultFontName();

    // A missing file gives the defaults; a file that exists but cannot be read
    // throws RivukaError.
    static TMainSettings Read(const std::string& path);

    // Rewrites the file with the eleven values, keeping every other section and
    // key where it was. Throws RivukaError when the file cannot be written.
    void Write(const std::string& path) const;
};
