// The memo held in the temporary memory, kept across runs so that closing the
// program while a memo is held does not lose it. The temporary memory is this
// machine's: the held memo is kept in the machine's state folder for the data folder
// (MachineState.h, file HeldMemo.ini), where another machine's save of a synced
// settings file cannot drop it. Older versions kept it in the settings file, where
// it is still taken from when the state folder holds none. Plain C++, no Qt.
//
// Section "TempMemo": "Memo" is the text as comma text (as a page data file keeps
// a memo), "TopPos" its top position, "Caption" the caption the status bar
// showed for it (comma text, so its blanks survive), "Secret" its secret mark
// (SecretMark.h: written only for a secret memo). Other sections and keys of
// the file are kept as they are.
#pragma once

#include <string>

class TTabMemo;

struct THeldMemo
{
    std::string Memo; // code page 932; empty: nothing held
    int TopPos = 0;
    std::string Caption;
    bool Secret = false;

    // Nothing held when the file or the section is missing. Throws RivukaError
    // when the file exists but cannot be read.
    static THeldMemo Read(const std::string& path);
    // The file that keeps the held memo of the data folder at dataFolder.
    static std::string FileOf(const std::string& dataFolder);
    // The held memo of the data folder: from FileOf, or when there is no such file
    // from the folder's settings file (older versions). Throws as Read.
    static THeldMemo ReadOf(const std::string& dataFolder);
    // At the owner's start: an older version's held memo in the settings file is
    // moved to FileOf when that file does not exist yet (the section is emptied once
    // the memo is written there), so that it is held on this machine only. Throws
    // as Read and Write.
    static void TakeOver(const std::string& dataFolder);

    // Writes the section. When nothing is held and the file holds no memo either, the file is not
    // touched, so a run that never held one leaves no trace. Throws RivukaError
    // when the file cannot be written.
    void Write(const std::string& path) const;
};

// Writes every modified page so that the held memo is on disk at every moment, in
// its slot or in the settings file: a held memo is written to the settings file
// before the page that lost it, and an empty hold clears the section only after the
// page that took the memo back has been written. The first failure throws, with
// the settings file left as it was when the pages failed.
void SavePagesKeepingHeldMemo(TTabMemo& pages, const THeldMemo& held, const std::string& settingsPath);
