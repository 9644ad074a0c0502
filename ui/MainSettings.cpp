/*
 * Carries the settings between a TMainSettings value and an ini file: Read fills a new value key
 * by key, and Write opens the file again and sets the same keys.
 */
#include "MainSettings.h"

#include "CheckedFileWrite.h"
#include "IniStore.h"

std::string TMainSettings::DefaultFontName()
{
    // Byte escapes keep the text in code page 932 whatever the encoding of the source file.
    return "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
}

TMainSettings TMainSettings::Read(const std::string& path)
{
    const TIniStore ini(path);
    // Written back at the end of the run only over the bytes read here.
    DataFileGuard::RememberRead(path, ini.OpenedPrint());
    TMainSettings s;
    // The defaults given here repeat the member initialisers in the header; change both together,
    // or a missing key will differ from a fresh TMainSettings.
    s.Left = ini.ReadInteger("Form", "Left", 200);
    s.Top = ini.ReadInteger("Form", "Top", 200);
    s.Hight = ini.ReadInteger("Form", "Hight", 445);
    s.Width = ini.ReadInteger("Form", "Width", 640);
    s.Title = ini.ReadText("Form", "Title", "");
    s.TabIndex = ini.ReadInteger("Edit", "TabIndex", 0);
    s.TopTrim = ini.ReadFlag("Edit", "TopTrim", true);
    s.TitleAlignLeft = ini.ReadFlag("Edit", "TitleAlign_Left", true);
    s.FontSize = ini.ReadInteger("Font", "Size", 9);
    s.FontName = ini.ReadText("Font", "Name", DefaultFontName());
    s.WebBrowser = ini.ReadText("Option", "WebBrowser", "");
    s.SecretClearSeconds = ini.ReadInteger("Option", "SecretClearSeconds", TMainSettings().SecretClearSeconds);
    return s;
}

void TMainSettings::Write(const std::string& path) const
{
    TIniStore ini(path);
    ini.WriteInteger("Form", "Left", Left);
    ini.WriteInteger("Form", "Top", Top);
    ini.WriteInteger("Form", "Hight", Hight);
    ini.WriteInteger("Form", "Width", Width);
    ini.WriteText("Form", "Title", Title);
    ini.WriteInteger("Edit", "TabIndex", TabIndex);
    ini.WriteFlag("Edit", "TopTrim", TopTrim);
    ini.WriteFlag("Edit", "TitleAlign_Left", TitleAlignLeft);
    ini.WriteInteger("Font", "Size", FontSize);
    ini.WriteText("Font", "Name", FontName);
    ini.WriteText("Option", "WebBrowser", WebBrowser);
    // With the default of 20 and no such key, nothing is written; 60 is written. Going back to 20
    // later is written too, because the key now has text, and skipping it would leave the old 60
    // in force.
    if (SecretClearSeconds != TMainSettings().SecretClearSeconds
        || !ini.ReadTextView("Option", "SecretClearSeconds", {}).empty())
        ini.WriteInteger("Option", "SecretClearSeconds", SecretClearSeconds);
    ini.UpdateFile();
}
