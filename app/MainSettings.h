// The values of the settings file Rivuka.ini. Each value is one row of the table in
// MainSettings.cpp: its section and key as the file has always spelt them ("Hight"
// for the height, "TitleAlign_Left" in section "Edit"), its default, and its field
// here. Reading, writing and the defaults all come from the rows. Plain C++, no Qt.
//
// Texts are code page 932 bytes. Values that are missing or not numbers read as
// their defaults; nothing is range-checked here (the window applies its minimum
// size and the page set keeps the page number within the pages).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

class TIniStore;

struct TMainSettings
{
    // Every field holds its row's default.
    TMainSettings();

    int Left;
    int Top;
    int Hight;
    int Width;
    std::string Title;
    int TabIndex;
    bool TopTrim;
    bool TitleAlignLeft;
    int FontSize;
    std::string FontName;
    std::string WebBrowser;
    int SecretClearSeconds; // until a secret copy leaves the clipboard; 0: never
    int BackupSizeMB; // the size budget of backup/ (EarlierVersions.h); 0: none
    // Newer keys of [Option]: the tray icon (the close box then hides the window)
    // and the global key as Qt's portable key text ("Ctrl+Alt+M"; empty: none).
    bool TrayIcon;
    std::string GlobalKey;
    // The data keys of sealed memos kept in the desktop's keyring, so that this
    // machine asks the passphrase once; off: once per run.
    bool SealKeyring;
    // The passphrase asked once at the start when the folder has sealed memos whose
    // key the keyring does not open; off: at the first opening of one.
    bool SealAskAtStart;
    // The language of the interface as chosen ("ja", "en"; empty: never chosen,
    // InterfaceLanguage.h).
    std::string Language;

    // "ＭＳ ゴシック" in code page 932: full-width letters, a half-width space.
    static std::string DefaultFontName();

    // A missing file gives the defaults; a file that exists but cannot be read
    // throws RivukaError.
    static TMainSettings Read(const std::string& path);

    // Rewrites the file with the values, keeping every other section and key where
    // it was. A key that the file has always had is always written; a newer key only
    // when its value differs from its default or the file holds it already, so that
    // a first run writes the file it always wrote. A file that another machine
    // changed since it was read is merged key by key (SettingsMerge.h: the window's
    // place and size and the page shown stay this machine's). Throws RivukaError when
    // the file cannot be written.
    void Write(const std::string& path) const;
    // The values into a store of the file, by the rule above.
    void WriteValues(TIniStore& ini) const;
};

// One value of the settings file.
struct TSettingRow
{
    using TField = std::variant<int TMainSettings::*, bool TMainSettings::*, std::string TMainSettings::*>;
    using TValue = std::variant<int, bool, std::string_view>;

    const char* Section;
    const char* Key;
    TField Field;
    TValue Default; // of the field's type
    bool Described = true; // the file has always had the key (see Write)
};

// The rows in the order of the file.
std::span<const TSettingRow> SettingRows();
