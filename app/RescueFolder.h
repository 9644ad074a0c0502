// The rescue folder: where the unsaved pages and the held memo go when the data
// folder cannot take them at the end of a run and nobody can be asked.
//
// The folder is <state>/Rivuka/rescue/<date-time>/ ($XDG_STATE_HOME, else
// ~/.local/state), else <home>/Rivuka-rescue-<date-time>/; one on another file
// system than the data folder comes first, since the data folder's may be the one
// that is full. Folders are made 0700 and files 0600. Each modified page is written
// as its page data file would be (TabData_NN.ini), the held memo as the [TempMemo]
// section of a Rivuka.ini, so that the files can be put back into the data folder.
// Plain C++, no Qt.
#pragma once

#include <ctime>
#include <string>
#include <vector>

class TTabMemo;
struct THeldMemo;

// Whether a rescue has anything to keep: a modified page or a held memo.
bool HasUnsavedMemos(const TTabMemo& pages, const THeldMemo& held);

// The folders to try, in order (see above); home and stateHome as the
// environment gives them (empty: unset).
std::vector<std::string> RescueFolderChoices(
    const std::string& dataFolder, const std::string& home, const std::string& stateHome, std::time_t now);

// Writes the rescue into the first choice that takes it whole and returns that
// folder; throws RivukaError with the last failure when none does.
std::string WriteRescue(const TTabMemo& pages, const THeldMemo& held, const std::string& dataFolder, std::time_t now);
