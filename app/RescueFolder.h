// The rescue folder: where the unsaved pages and the held memo go when the data
// folder cannot take them at the end of a run.
//
// The lasting places come first: <state>/Rivuka/rescue/<date-time>/ ($XDG_STATE_HOME,
// else ~/.local/state), then <home>/Rivuka-rescue-<date-time>/; one on another file
// system than the data folder first, since the data folder's may be the one that is
// full. When the home file system takes nothing either, the temporary places follow:
// $XDG_RUNTIME_DIR, then $TMPDIR, or /var/tmp and /tmp when TMPDIR is not set, each
// as <place>/Rivuka-rescue-<date-time>/. These do not outlive the session or a
// reboot, and the message says so.
//
// The rescue folder itself is always made new (never one that stood there before),
// 0700, its files 0600. Each modified page is written as its page data file would be
// (TabData_NN.ini), the held memo as the [TempMemo] section of a Rivuka.ini, so that
// the files can be put back into the data folder. Every file is read back and
// compared before a place counts as taken; a place that fails is cleared again and
// the next one is tried. Plain C++, no Qt.
#pragma once

#include <ctime>
#include <string>
#include <vector>

class TTabMemo;
struct THeldMemo;

// Whether a rescue has anything to keep: a modified page or a held memo.
bool HasUnsavedMemos(const TTabMemo& pages, const THeldMemo& held);

// The folders the places above name, as the environment gives them (empty: unset).
struct TRescuePlaces
{
    std::string Home;
    std::string StateHome;
    std::string RuntimeDir;
    std::vector<std::string> TemporaryDirs;

    // HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR and TMPDIR (else /var/tmp and /tmp).
    static TRescuePlaces FromEnvironment();
};

struct TRescueChoice
{
    std::string Folder;
    bool Lasting = true; // false: a runtime or temporary folder
};

// The folders to try, in order (see above). Only absolute places count.
std::vector<TRescueChoice> RescueFolderChoices(
    const std::string& dataFolder, const TRescuePlaces& places, std::time_t now);

// Writes the rescue into the first choice that takes it whole and returns that
// choice; throws RivukaError with the last failure when none does.
TRescueChoice WriteRescue(const TTabMemo& pages, const THeldMemo& held, const std::string& dataFolder,
    const TRescuePlaces& places, std::time_t now);
