// Sealed memos in a run: how a stored memo is shown, what the editor's text becomes
// when it goes back into its slot, and the memo as it may be written anywhere (the
// crash journal). The slots, and so the pages, the held memo, the rescue folder, the
// earlier versions and the conflict copies, only ever hold a sealed memo sealed: the
// clear text lives in the editor alone.
//
// A sealed memo is its first line (the caption its button shows) in clear, a line
// break, then one sealed value (SealedMemo.h) of everything after the caption. Texts
// are code page 932 with CR LF; a closing line break after the value (the page gives
// memos back with one) is part of no seal.
#pragma once

#include "SealKeys.h"

#include <optional>
#include <string>
#include <string_view>

enum class TSealState
{
    Plain,   // not sealed
    Opened,  // sealed, and a key of the run opens it
    Locked,  // sealed, and its key is not open yet (or sealed by a newer program)
    Damaged, // sealed, and fails to decode or authenticate
};

// Whether a stored memo is sealed.
bool IsSealedMemo(std::string_view stored);

struct TShownMemo
{
    TSealState State = TSealState::Plain;
    std::string Text; // what the editor shows
};

class TMemoSeals
{
public:
    explicit TMemoSeals(TSealKeys& keys) : FKeys(keys) {}
    TSealKeys& Keys() { return FKeys; }

    TSealState StateOf(const std::string& stored) const;
    // Plain: the memo itself. Opened: its clear text. Locked and Damaged: its caption
    // and a line that says so (never committed: see Commit).
    TShownMemo Show(const std::string& stored) const;
    // The slot's text after the editor gave back edited for the memo stored: stored
    // itself when it is not opened or the text did not change (viewing rewrites no
    // page), else the new text sealed afresh. A plain memo gives edited back.
    std::string Commit(const std::string& stored, const std::string& edited) const;
    // clear sealed under the key in use (Keys().CanSeal() must hold).
    std::string Seal(const std::string& clear) const;
    // The clear text of an opened memo; nothing when it is not opened.
    std::optional<std::string> Unseal(const std::string& stored) const;

    // The lines shown for a locked and a damaged memo, code page 932.
    static std::string LockedLine();
    static std::string DamagedLine();

private:
    TSealKeys& FKeys;
};

// The sealing of a run on a data folder: the keyring, the folder's keys and the
// seals, made together; the session owns one.
struct TSealRun
{
    explicit TSealRun(const std::string& dataFolder)
        : Keys(dataFolder, nullptr)
        , Seals(Keys)
    {
    }
    // The setting read at the start: whether the keys are kept in the keyring.
    void KeepKeysInKeyring(bool on) { Keys.SetKeyring(on ? &Keyring : nullptr); }

    TSealKeyring Keyring;
    TSealKeys Keys;
    TMemoSeals Seals;
};
