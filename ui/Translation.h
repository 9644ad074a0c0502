// The interface's language at the start: chosen (InterfaceLanguage.h) from --lang,
// the settings file of the data folder and the locale, and its catalogues loaded.
#pragma once

#include "InterfaceLanguage.h"

#include <QString>
#include <string>

// The choice for the data folder (CP932 bytes of its path) and the value of --lang.
TLanguageChoice StartLanguage(const std::string& dataFolder, const QString& option);

// Loads the program's catalogue of language and Qt's own (the font dialog, the
// buttons of a message box) into the application. The source language loads
// nothing at all. Whether the program's catalogue was found.
bool InstallInterfaceLanguage(const std::string& language);

// Where the program's catalogues lie (rivuka_<language>.qm).
QString TranslationsFolder();

// Panel 3's line on how to switch the language, in the locale's language (English
// where the interface is not in it).
QString HowToSwitchLanguage(const std::string& language);
