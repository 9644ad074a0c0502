// The eleven values of the settings file Rivuka.ini, read and written in the
// order, sections and spellings the file has always had ("Hight" for the
// height, "TitleAlign_Left" in section "Edit"), and the size budget of the
// earlier versions in backup/ ("BackupSizeMB" in section "Option"), written only
// when it differs from its default, so that a first run writes the file as it
// always was. Plain C++, no Qt.
//
// Texts are code page 932 bytes. Values that are missing or not numbers read
// as their defaults; nothing is range-checked here (the window applies its
// minimum size and keeps the page number within the pages).
#pragma once

#include "EarlierVersions.h"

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
    int BackupSizeMB = EarlierVersions::DefaultSizeBudgetMB; // 0: no budget

    // "ＭＳ ゴシック" in code page 932: full-width letters, a half-width space.
    static std::string DefaultFontName();

    // A missing file gives the defaults; a file that exists but cannot be read
    // throws RivukaError.
    static TMainSettings Read(const std::string& path);

    // Rewrites the file with the eleven values (and the budget when it is not the
    // default), keeping every other section and key where it was. Throws RivukaError when the file cannot be written.
    void Write(const std::string& path) const;
};
