// The language of the interface. The program's texts are written in Japanese; a
// catalogue in translations/ turns them into another language ("en").
//
// A new user (no settings file yet) gets the language of the locale when a catalogue
// has it, else Japanese. A settings file that exists keeps Japanese until the user
// switches, with the option --lang or the row Language of [Option]; the option's
// choice is kept in the row. The first start on a locale of another language says
// how to switch, and the row then keeps the language it started with, so it is said
// once.
#pragma once

#include <QStringList>
#include <span>
#include <string>
#include <string_view>

// The language the texts are written in.
inline constexpr std::string_view SourceLanguage = "ja";

// The languages of the interface: the source language and those with a catalogue.
std::span<const std::string_view> InterfaceLanguages();
bool IsInterfaceLanguage(std::string_view language);

struct TLanguageChoice
{
    std::string Language {SourceLanguage};
    // The value for the settings row ("": never chosen, nothing written).
    std::string Setting;
    // The locale names another language than Japanese: say how to switch (once).
    bool SayHowToSwitch = false;
};

// option: the value of --lang ("" when not given); setting: the row as read;
// settingsFileExists: whether Rivuka.ini was there; localeLanguage: the locale's
// language as an ISO 639 code ("" for the C locale, which names none).
TLanguageChoice ChooseLanguage(
    std::string_view option, std::string_view setting, bool settingsFileExists, std::string_view localeLanguage);

// The locale's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): LanguageOf its
// languages as the system locale lists them.
std::string LocaleLanguage();
// The first of uiLanguages ("en-US", "de") that the interface has, else the first
// one, as its ISO 639 code; "" when they name none (the C locale).
std::string LanguageOf(const QStringList& uiLanguages);
