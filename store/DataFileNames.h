// The names of the files in the data folder, in one place. Plain C++.
#pragma once

#include <string>

// The settings file; it also keeps the memo held in the temporary memory.
inline constexpr const char* SettingsFileName = "Rivuka.ini";

// The wrapped data keys of sealed memos, kept apart from the settings file, which is
// merged key by key between machines.
inline constexpr const char* SealKeyFileName = "RivukaKeys.txt";

// The page data file of a page: "TabData_00.ini" to "TabData_09.ini".
inline std::string PageFileName(int page)
{
    return (page <= 9 ? "TabData_0" : "TabData_") + std::to_string(page) + ".ini";
}
