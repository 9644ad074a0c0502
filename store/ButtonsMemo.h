#pragma once
// TButtonsMemo: one page of the memo store: a title, 17 memo slots with their saved
// top positions, the selected slot and the Modified flag. The page reads its page
// data file when it is created and writes it only through Save, only when modified;
// destroying a page never saves it.
//
// Slot indexes outside 0..16 never reach outside the 17 slots: a ButtonIndex outside
// that range (from a hand-edited file, SetButtonIndex or the field itself) selects
// slot 0, and the slot operations ignore such an index (GetMemo and GetCaption give
// empty text, SetMemo does nothing).
//
// File errors throw RivukaError (SafeFileWrite.h); Save keeps Modified true then.
#include "CheckedFileWrite.h"
#include "MemoSlots.h"
#include "MemoStoreShape.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

struct TPageVersion;

class TButtonsMemo
{
public:
    static constexpr std::size_t CaptionLength = 27;

    // How much of its file a page takes when it is created: all of it, or its title
    // only, the rest being read by Load at the page's first use (TTabMemo).
    enum class TFirstRead { Whole, TitleOnly };

    // Loads page pageNumber (0..9) from dataFolder (a Posix folder path). A page
    // created with its title only reads the whole file all the same (its errors come
    // now), and loads at once when the file held NUL bytes, so that the repair is
    // told at the start as always.
    TButtonsMemo(int pageNumber, std::string dataFolder, TFirstRead firstRead = TFirstRead::Whole);
    virtual ~TButtonsMemo() = default;
    TButtonsMemo(const TButtonsMemo&) = delete;
    TButtonsMemo& operator=(const TButtonsMemo&) = delete;

    // "TabData_00.ini" for page 0; two digits at least.
    static std::string FileName(int pageNumber);
    // The page data file's path, as error messages show it.
    std::string FilePath() const;
    static std::string FilePathIn(const std::string& dataFolder, int pageNumber);

    void Load();
    // False while the page holds only its title: nothing in it then is unsaved.
    bool IsLoaded() const { return Loaded; }
    // Takes the page file again when it changed on disk (a sync engine brought another
    // machine's version). A page with no change of its own reads it (an unsaved
    // selection survives). A page with unsaved changes, or whose own last save was
    // replaced (the engine kept only the other side), is merged with it memo by memo
    // (MergeWith); a replaced save first goes to the earlier versions, and the merged
    // page is saved at once when it holds something of ours that theirs lacks. Returns
    // whether the page took the file. Throws as Load and Save.
    bool ReloadIfChangedOnDisk();
    // Merges the page with disk, the page file as another machine left it, taking
    // known's versions as the base (PageMerge.h): memos changed there only come into
    // the page; where both sides changed a memo ours stays and disk's bytes are kept
    // as a conflict copy, told through DataFileGuard's notices. The selected slot
    // stays the page's own (the one this machine's window shows). The disk's version is
    // remembered as read; Modified and TextModified then say whether the page still
    // differs from it. Throws RivukaError when the conflict copy cannot be written.
    void MergeWith(const TIniStore& disk, const DataFileGuard::TKnownVersions& known);
    // The page as a version to merge: fileBytes with the page's values written over them.
    TPageVersion VersionOver(std::string fileBytes) const;
    // Load's work on an open store: the whole page from its values. The memos keep
    // the store until each has been decoded.
    void LoadFrom(std::shared_ptr<const TIniStore> store);
    void Save();
    // The bytes Save would write now (unknown sections of a readable file kept),
    // for a copy elsewhere when the file cannot be written. Writes nothing.
    std::string FileText() const;
    int GetButtonIndex() const;
    void SetButtonIndex(int index);
    const std::string& GetTitle() const;
    void SetTitle(std::string_view title);
    // Marks the page modified when index is not the selected slot.
    const std::string& GetMemo(int index);
    // Leaves the page unmodified when text has the memo's lines (line breaks aside).
    void SetMemo(int index, std::string_view text);
    const std::string& GetCurrentMemo() const;
    void SetCurrentMemo(std::string_view text);
    int GetCurrentTopPos() const;
    void SetCurrentTopPos(int topPos);
    std::string GetCaption(int index) const;
    std::string GetCurrentCaption() const;
    // The secret mark of a memo (SecretMark.h): it belongs to the memo and moves
    // with it. Setting a different mark changes the page as a text change does.
    bool IsSecret(int index) const;
    void SetSecret(int index, bool secret);
    bool IsCurrentSecret() const;
    void SetCurrentSecret(bool secret);
    bool MoveUp();
    bool MoveDown();
    // Empties the selected slot: its text, top position and secret mark.
    void ClearCurrent();
    void ReloadCurrent();

    int PageNumber;
    int ButtonIndex = 0;
    TMemoSlots Memos; // read with Memos[slot]; changed through the operations
    std::array<int, SlotCount> TopPos {};
    std::array<bool, SlotCount> Secret {}; // the memo's secret mark
    bool Modified = false;
    // Some memo text or the title changed since the page was read or saved; the
    // selection alone sets Modified only.
    bool TextModified = false;
    std::size_t NulBytesReplaced = 0; // NUL bytes of the file read as spaces by the last load
    std::string Title;
    bool TitleAlignLeft = false; // not stored; set for all pages by TTabMemo

private:
    int SelectedSlot() const;
    void WriteValues(TIniStore& store) const;
    bool Exchange(int other);
    void ReadTitle();

    std::string DataFolder;
    bool Loaded = false;
};
