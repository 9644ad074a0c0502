// TMemoPresenter: the pages and memos of the main window without its widgets:
// the page set, the current page and memo, view mode and write mode, showing a
// memo in the editor and committing it back, the top trim, reordering within a
// page and the temporary memory that carries a memo to another slot or page.
//
// The session (MemoSession.h) owns it; the window binds its widgets to it: it hands
// in the editor (TMemoEditor) and itself as the view (TMemoView), forwards the
// user's clicks as calls and shows what the presenter tells it. Plain C++: tests
// drive it with a fake editor and view and no window at all.
//
// Ownership: the presenter owns the page set; the editor and the view are the
// caller's and outlive it. Texts are code page 932 bytes.
#pragma once

#include "HeldMemo.h"
#include "TabMemo.h"

enum class TSealState;
class TMemoSeals;

#include <functional>
#include <memory>
#include <string>

// The editor as the presenter uses it (positions count bytes, lines are displayed rows).
class TMemoEditor
{
public:
    virtual ~TMemoEditor() = default;
    virtual std::string GetText() const = 0;
    // Replaces the text only when it differs; repainting is held back meanwhile.
    virtual void ShowText(const std::string& text) = 0;
    // ShowText for a memo with its secret mark: a secret memo is shown masked.
    // sameMemo: the memo shown before is this one, so a 「表示」 in force stays.
    virtual void ShowMemoText(const std::string& text, bool /*secret*/, bool /*sameMemo*/) { ShowText(text); }
    // The memo shown was marked or unmarked secret; its text stays as it is.
    virtual void SetSecret(bool /*on*/) {}
    virtual void Clear() = 0;
    virtual int LineCount() const = 0;
    virtual std::string GetLine(int index) const = 0;
    virtual void DeleteLine(int index) = 0;
    virtual int GetTopPos() const = 0;
    virtual void SetTopPos(int position) = 0;
    virtual void SetWritable(bool on) = 0;
    virtual void Focus() = 0;
    // The caret's column and line, and the size, as the status bar shows them.
    virtual std::string CaretPosText() const = 0;
    virtual std::string SizeText() const = 0;
};

// What the presenter tells the window to show.
class TMemoView
{
public:
    virtual ~TMemoView() = default;
    virtual void ShowTabTitle(int page, const std::string& title) = 0;
    virtual void ShowPage(int page) = 0; // the tab of the current page
    virtual void ShowCaption(int slot, const std::string& caption) = 0;
    // The lock mark on a button; a view without one ignores it.
    virtual void ShowSecret(int /*slot*/, bool /*on*/) {}
    virtual void ShowSelectedSlot(int slot) = 0; // its button down, the others up
    virtual void ShowWriteMode(bool on) = 0;
    virtual void ShowReorderMode(bool on) = 0;
    virtual void ShowStatus(int panel, const std::string& text) = 0;
};

class TMemoPresenter
{
public:
    // Reads every page data file of dataFolder; throws RivukaError when one exists
    // but cannot be read, and then nothing has been written.
    TMemoPresenter(const std::string& dataFolder, TMemoEditor& editor, TMemoView& view);

    TTabMemo& Pages() { return *PageSet; }
    const TTabMemo& Pages() const { return *PageSet; }
    TButtonsMemo& Page() { return PageSet->Current(); }
    // The selected slot of the current page; a value outside 0 to 16 from a
    // hand-edited page data file selects slot 0, as the page itself does.
    int CurrentSlot() const;

    // ---- showing and committing ----
    void ShowTabTitles();
    // Loads the pages that read only their titles at the start and shows the titles
    // again. Throws RivukaError as loading does.
    void LoadTheRest();
    void ShowButtonCaptions();
    // The first show: the current page, its captions and memo with its top position.
    void ShowFirst();
    // The current memo into the editor, its button down, the caret status.
    void ShowCurrentMemo();
    // The editor's text into the current memo (after the top trim when it is on),
    // its caption and top position.
    void CommitCurrentMemo();
    void ShowCaretStatus();

    // ---- modes ----
    bool WriteMode() const { return Write; }
    // Leaving write mode commits the memo.
    void SetWriteMode(bool on);
    // Toggles, then focuses the editor; the new mode.
    bool ToggleWriteMode();
    // A data folder that cannot be written: view mode only, and Save writes nothing.
    bool ReadOnly() const { return ReadOnlyData; }
    void SetReadOnly(bool on);
    // The top trim: leading blank lines are dropped at every commit.
    bool TopTrim() const { return Trim; }
    void SetTopTrim(bool on) { Trim = on; }
    bool TitleAlignLeft() const { return AlignLeft; }
    void SetTitleAlignLeft(bool on);

    // ---- the user's choices ----
    void SelectSlot(int slot);
    void SelectPage(int page);
    // Shows the memo in slot of page, as choosing its tab and button would; a
    // page or slot outside the set does nothing.
    void ShowMemo(int page, int slot);
    void SetPageTitle(const std::string& title);
    // Commit, then every modified page to its file.
    void Save();
    // Every modified page to its file; with a held-memo file set, the held memo goes
    // there in the order that keeps it on disk at every moment (HeldMemo.h).
    void SavePages();
    void SetHeldMemoFile(std::string path) { HeldMemoFile = std::move(path); }
    // Every page read again from its file, the page and slot kept.
    void ReloadAll();
    // The memo as last committed, or as its file holds it.
    void RestoreFromCache();
    void RestoreFromFile();

    // ---- reordering and the temporary memory ----
    // On: the arrows move the memo within its page; off: they cut it to the
    // temporary memory and paste it back.
    bool ReorderMode() const { return Reorder; }
    void SetReorderMode(bool on);
    void Down();
    void Up();
    const THeldMemo& Held() const { return Temp; }
    const std::string& HeldMemo() const { return Temp.Memo; }
    int HeldTopPos() const { return Temp.TopPos; }
    bool HeldSecret() const { return Temp.Secret; }
    // Takes a memo held at the end of an earlier run; an empty one changes nothing.
    void Hold(const THeldMemo& held);

    // Called after every commit on leaving write mode (the journal of the typed
    // memo is not needed then).
    void SetCommitted(std::function<void()> committed) { Committed = std::move(committed); }

    // ---- the secret mark ----
    bool CurrentSecret() const { return PageSet->Current().IsCurrentSecret(); }
    // Marks or unmarks the memo in slot of the current page: its button's lock
    // mark, and the editor's mask when it is the memo shown. Nothing in a data
    // folder that cannot be written.
    void SetSecret(int slot, bool on);

    // ---- sealed memos (MemoSeals.h) ----
    // The run's seals; not owned, they outlive the presenter. None: no memo is
    // treated as sealed.
    void SetSeals(TMemoSeals* seals) { Seals = seals; }
    TSealState CurrentSealState() const;
    // The current memo is plain or opened and shown so: it can be written.
    bool CurrentOpenable() const;
    // The editor's text as its slot would take it now: a sealed memo sealed (the
    // stored bytes while unchanged). What the crash journal keeps.
    std::string TextForSlot() const;
    // Seals the plain memo in slot of the current page (a key must be open; the
    // memo becomes secret too), or opens the seal of an opened one for good (its
    // secret mark stays); commits the editor first. False when the memo is not in
    // the state for it.
    bool SetSealed(int slot, bool sealed);

private:
    void RemoveLeadingEmptyLines();
    // The current memo into the editor, with its secret mark.
    void ShowMemoText();
    // What the editor shows for the current memo (a sealed one opened, or its
    // caption and the line that says why not).
    std::string ShownText();

    std::unique_ptr<TTabMemo> PageSet;
    TMemoEditor& Editor;
    TMemoView& View;
    bool Write = false;
    bool ReadOnlyData = false;
    bool Trim = true;
    bool AlignLeft = true;
    bool Reorder = true;
    THeldMemo Temp; // the temporary memory; its caption shows in status panel 0 while it holds a memo
    int ShownPage = -1; // the memo in the editor, for 「表示」 to end when it changes
    int ShownSlot = -1;
    std::function<void()> Committed;
    TMemoSeals* Seals = nullptr;
    bool ShownClosed = false; // the editor shows a sealed memo's lock or damage line
    std::string HeldMemoFile; // THeldMemo::FileOf the folder; empty: the held memo stays in memory
};
