// The memo held in the temporary memory, kept across runs in a section of its
// own in the settings file, so that closing the program while a memo is held
// does not lose it. Plain C++, no Qt.
//
// Section "TempMemo": "Memo" is the text as comma text (as a page data file keeps
// a memo), "TopPos" its top position, "Caption" the caption the status bar
// showed for it (comma text, so its blanks survive). Other sections and keys of
// the file are kept as they are.
#pragma once

#include <string>

class TTabMemo;

struct THeldMemo
{
    std::string Memo; // code page 932; empty: nothing held
    int TopPos = 0;
    std::string Caption;

    // Nothing held when the file or the section is missing. Throws RivukaError
    // when the file exists but cannot be read.
    static THeldMemo Read(const std::string& path);

    // Writes the section. When nothing is held and the file holds no memo either,
    // the file is not touched, so a run that never held one leaves no trace.
    // Throws RivukaError when the file cannot be written.
    void Write(const std::string& path) const;
};

// Writes every modified page so that the held memo is on disk at every moment, in
// its slot or in the settings file: a held memo is written to the settings file
// before the page that lost it, and an empty hold clears the section only after the
// page that took the memo back has been written. The first failure throws, with
// the settings file left as it was when the pages failed.
void SavePagesKeepingHeldMemo(TTabMemo& pages, const THeldMemo& held, const std::string& settingsPath);
