/*
 * Moves memo text between the page set, the editor and the temporary memory. Going to another memo
 * follows one path: SetWriteMode(false) commits the editor into the slot still selected, the index
 * changes, and ShowCurrentMemo fills the editor from the new slot. ShownText and TextForSlot are
 * the two ends of that path for sealed memos; they share ShownClosed, which tells whether the
 * editor holds the memo or a line in its place. Changes stay in memory until SavePages, which
 * writes nothing while the data is read-only.
 */
#include "MemoPresenter.h"

#include "MemoSeals.h"
#include "ShiftJisBytes.h"
#include "UnicodeConversion.h"

#include <QCoreApplication>

namespace {
// Shown instead of a second cut, which would throw the held memo away; in code page 932.
std::string TempMemoInUse()
{
    return Utf8ToShiftJis(QCoreApplication::translate("TMemoPresenter", " 一時メモリは使用中です。↑貼付で戻して下さい")
                              .toUtf8()
                              .toStdString());
}
} // namespace

TMemoPresenter::TMemoPresenter(const std::string& dataFolder, TMemoEditor& editor, TMemoView& view)
    // The pages not shown read only their titles until the window has painted.
    : PageSet(std::make_unique<TTabMemo>(dataFolder, TButtonsMemo::TFirstRead::TitleOnly))
    , Editor(editor)
    , View(view)
{
}

int TMemoPresenter::CurrentSlot() const
{
    const int slot = PageSet->Pages[PageSet->GetTabIndex()]->GetButtonIndex();
    return slot >= 0 && slot < SlotCount ? slot : 0;
}

void TMemoPresenter::ShowTabTitles()
{
    for (int i = 0; i < PageSet->Count(); ++i)
        View.ShowTabTitle(i, PageSet->TitleOf(i));
}

void TMemoPresenter::ShowButtonCaptions()
{
    TButtonsMemo& page = Page();
    for (int i = 0; i < SlotCount; ++i) {
        View.ShowCaption(i, page.GetCaption(i));
        View.ShowSecret(i, page.IsSecret(i));
    }
}

void TMemoPresenter::ShowFirst()
{
    ShowTabTitles();
    View.ShowPage(PageSet->GetTabIndex());
    ShowButtonCaptions();
    ShowMemoText();
    Editor.SetTopPos(Page().GetCurrentTopPos());
    View.ShowSelectedSlot(CurrentSlot());
}

void TMemoPresenter::ShowMemoText()
{
    const int tab = PageSet->GetTabIndex();
    const int slot = CurrentSlot();
    // Compared before ShownPage and ShownSlot are overwritten. Both start at -1, which no current
    // slot equals, so the first show counts as another memo.
    const bool sameMemo = tab == ShownPage && slot == ShownSlot;
    ShownPage = tab;
    ShownSlot = slot;
    TButtonsMemo& page = Page();
    // A sealed memo is secret wherever it is shown, mark or not.
    const bool secret = page.IsCurrentSecret() || IsSealedMemo(page.GetCurrentMemo());
    Editor.ShowMemoText(ShownText(), secret, sameMemo);
}

void TMemoPresenter::ShowCurrentMemo()
{
    ShowMemoText();
    Editor.SetTopPos(Page().GetCurrentTopPos());
    View.ShowSelectedSlot(CurrentSlot());
    ShowCaretStatus();
}

void TMemoPresenter::CommitCurrentMemo()
{
    if (Trim)
        RemoveLeadingEmptyLines();
    TButtonsMemo& page = Page();
    page.SetCurrentMemo(TextForSlot());
    View.ShowCaption(CurrentSlot(), page.GetCurrentCaption());
    page.SetCurrentTopPos(Editor.GetTopPos());
}

void TMemoPresenter::RemoveLeadingEmptyLines()
{
    // A line of full-width spaces is not empty: the trim keeps it.
    while (Editor.LineCount() > 0) {
        if (!TrimBytes(Editor.GetLine(0)).empty())
            return;
        // The next row moves up to 0, so the index stays: with the rows "", "" and "a" two are
        // deleted and the loop ends at "a".
        Editor.DeleteLine(0);
    }
}

void TMemoPresenter::ShowCaretStatus()
{
    View.ShowStatus(1, Editor.CaretPosText());
    View.ShowStatus(2, Editor.SizeText());
}

void TMemoPresenter::SetReadOnly(bool on)
{
    ReadOnlyData = on;
    // Leaving write mode is not refused although ReadOnlyData is set by now: SetWriteMode tests it
    // for on alone. The typed text reaches its slot in memory, but SavePages does not write it.
    if (on && Write)
        SetWriteMode(false);
}

void TMemoPresenter::SetWriteMode(bool on)
{
    // What cannot be saved is not to be typed either; nor a sealed memo that is not
    // open (its editor shows a line that is no part of it).
    if (on && (ReadOnlyData || !CurrentOpenable()))
        return;
    Editor.SetWritable(on);
    // The commit runs even when write mode was off already, so callers can use SetWriteMode(false)
    // to commit before they change the selection.
    if (!on)
        CommitCurrentMemo();
    Write = on;
    View.ShowWriteMode(on);
    if (!on && Committed)
        Committed();
}

bool TMemoPresenter::ToggleWriteMode()
{
    // A switch to write mode may be refused, so the result is Write itself, not the mode asked
    // for.
    SetWriteMode(!Write);
    Editor.Focus();
    return Write;
}

void TMemoPresenter::SetTitleAlignLeft(bool on)
{
    AlignLeft = on;
    PageSet->SetTitleAlignLeft(on);
}

void TMemoPresenter::SelectSlot(int slot)
{
    // Must come before the index changes: the commit goes into whichever slot is selected, so
    // later it would put the old text over the newly chosen memo.
    SetWriteMode(false);
    Page().SetButtonIndex(slot);
    ShowCurrentMemo();
}

void TMemoPresenter::SelectPage(int page)
{
    SetWriteMode(false);
    PageSet->SetTabIndex(page);
    ShowButtonCaptions();
    ShowCurrentMemo();
}

void TMemoPresenter::ShowMemo(int page, int slot)
{
    if (page < 0 || page >= PageSet->Count() || slot < 0 || slot >= SlotCount)
        return;
    SetWriteMode(false);
    if (page != PageSet->GetTabIndex()) {
        PageSet->SetTabIndex(page);
        View.ShowPage(page);
        ShowButtonCaptions();
    }
    Page().SetButtonIndex(slot);
    ShowCurrentMemo();
}

void TMemoPresenter::SetPageTitle(const std::string& title)
{
    if (ReadOnlyData)
        return;
    TButtonsMemo& page = Page();
    page.SetTitle(title);
    View.ShowTabTitle(PageSet->GetTabIndex(), page.GetTitle());
}

void TMemoPresenter::Save()
{
    CommitCurrentMemo();
    SavePages();
}

void TMemoPresenter::SavePages()
{
    if (ReadOnlyData)
        return;
    if (HeldMemoFile.empty()) {
        PageSet->SaveAll();
        return;
    }
    SavePagesKeepingHeldMemo(*PageSet, Temp, HeldMemoFile);
}

void TMemoPresenter::LoadTheRest()
{
    PageSet->LoadTheRest();
    // A page loaded since the start (here or at an earlier use) may have found
    // another title on disk than the one read for the strip.
    ShowTabTitles();
}

void TMemoPresenter::ReloadAll()
{
    const int tab = PageSet->GetTabIndex();
    const int slot = CurrentSlot();
    PageSet->LoadAll();
    // The page is restored before the slot, since Page() below is the page selected here. The
    // editor's text is not committed; ShowCurrentMemo replaces it with the memo read.
    PageSet->SetTabIndex(tab);
    Page().SetButtonIndex(slot);
    ShowTabTitles();
    ShowButtonCaptions();
    ShowCurrentMemo();
}

void TMemoPresenter::RestoreFromCache()
{
    // With no commit before it, the slot still has the last committed text, which replaces what
    // was typed since.
    ShowCurrentMemo();
}

void TMemoPresenter::RestoreFromFile()
{
    TButtonsMemo& page = Page();
    page.ReloadCurrent();
    ShowCurrentMemo();
    View.ShowCaption(CurrentSlot(), page.GetCurrentCaption());
}

void TMemoPresenter::SetReorderMode(bool on)
{
    Reorder = on;
    View.ShowReorderMode(on);
}

void TMemoPresenter::Down()
{
    // A new order or a held memo could not be saved.
    if (ReadOnlyData)
        return;
    SetWriteMode(false);
    CommitCurrentMemo();
    TButtonsMemo& page = Page();
    if (Reorder) {
        if (page.MoveDown()) {
            ShownSlot = CurrentSlot(); // the same memo, in its new slot
            View.ShowSelectedSlot(CurrentSlot());
        }
    } else if (!Temp.Memo.empty()) {
        View.ShowStatus(3, TempMemoInUse());
    } else {
        Temp.Caption = page.GetCurrentCaption();
        View.ShowStatus(0, Temp.Caption);
        // Taken from the page, not from the editor: a sealed memo travels as its stored bytes and
        // can be cut while locked.
        Temp.Memo = page.GetCurrentMemo();
        Temp.TopPos = Editor.GetTopPos();
        Temp.Secret = page.IsCurrentSecret();
        page.ClearCurrent();
        ShownSlot = -1; // what comes into this slot is another memo
        Editor.Clear();
        // The editor was emptied without ShownText, so the flag is reset by hand. Left true after
        // a locked memo was cut, it would keep CurrentOpenable false, and the emptied slot would
        // refuse write mode.
        ShownClosed = false;
        Editor.SetSecret(false);
    }
    ShowButtonCaptions();
}

void TMemoPresenter::Up()
{
    if (ReadOnlyData)
        return;
    SetWriteMode(false);
    CommitCurrentMemo();
    TButtonsMemo& page = Page();
    if (Reorder) {
        if (page.MoveUp()) {
            ShownSlot = CurrentSlot();
            View.ShowSelectedSlot(CurrentSlot());
        }
        ShowButtonCaptions();
        return;
    }
    if (Temp.Memo.empty())
        return;
    page.SetCurrentMemo(Temp.Memo);
    page.SetCurrentTopPos(Temp.TopPos);
    page.SetCurrentSecret(Temp.Secret);
    ShowCurrentMemo();
    // Reset once the page and the editor have the memo; the caption is empty from here, so the
    // next call clears panel 0.
    Temp = {};
    View.ShowStatus(0, Temp.Caption);
    ShowButtonCaptions();
}

void TMemoPresenter::Hold(const THeldMemo& held)
{
    if (held.Memo.empty())
        return;
    Temp = held;
    View.ShowStatus(0, Temp.Caption);
}

std::string TMemoPresenter::ShownText()
{
    const std::string& stored = PageSet->Current().GetCurrentMemo();
    if (!Seals) {
        ShownClosed = false;
        return stored;
    }
    TShownMemo shown = Seals->Show(stored);
    ShownClosed = shown.State == TSealState::Locked || shown.State == TSealState::Damaged;
    return std::move(shown.Text);
}

std::string TMemoPresenter::TextForSlot() const
{
    const std::string& stored = PageSet->Current().GetCurrentMemo();
    // The editor shows the lock or damage line: nothing of it goes into the slot,
    // even when the key was opened since.
    if (ShownClosed)
        return stored;
    std::string text = Editor.GetText();
    return Seals ? Seals->Commit(stored, text) : text;
}

TSealState TMemoPresenter::CurrentSealState() const
{
    return Seals ? Seals->StateOf(PageSet->Current().GetCurrentMemo()) : TSealState::Plain;
}

bool TMemoPresenter::CurrentOpenable() const
{
    // The flag is needed beside the state: a memo shown locked whose key is opened later has the
    // state Opened, but the editor still holds the lock line until ShownText runs again.
    if (ShownClosed)
        return false;
    const TSealState state = CurrentSealState();
    return state == TSealState::Plain || state == TSealState::Opened;
}

bool TMemoPresenter::SetSealed(int slot, bool sealed)
{
    TButtonsMemo& page = Page();
    if (!Seals || ReadOnlyData || slot < 0 || slot >= SlotCount)
        return false;
    // Comes first so that text just typed is what gets sealed; stored is read after it.
    CommitCurrentMemo();
    const std::string stored = page.Memos[slot];
    const TSealState state = Seals->StateOf(stored);
    // Sealing needs a plain memo and a usable key; unsealing needs the state Opened, on which the
    // dereference of Unseal's result relies. Sealing a sealed memo or unsealing a plain one ends
    // in false, with the slot as committed.
    if (sealed && state == TSealState::Plain && Seals->Keys().CanSeal())
        page.SetMemo(slot, Seals->Seal(stored));
    else if (!sealed && state == TSealState::Opened)
        page.SetMemo(slot, *Seals->Unseal(stored));
    else
        return false;
    View.ShowCaption(slot, page.GetCaption(slot));
    if (sealed)
        SetSecret(slot, true);
    // The slot's bytes changed under the editor; showing them again brings the text, the mask and
    // ShownClosed in line with the new state.
    if (slot == CurrentSlot())
        ShowMemoText();
    return true;
}

void TMemoPresenter::SetSecret(int slot, bool on)
{
    TButtonsMemo& page = Page();
    // A mark that is already as asked also ends here, so SetSealed can call this for a memo that
    // was secret before.
    if (ReadOnlyData || slot < 0 || slot >= SlotCount || page.IsSecret(slot) == on)
        return;
    page.SetSecret(slot, on);
    if (slot == CurrentSlot())
        Editor.SetSecret(on);
    View.ShowSecret(slot, on);
}
