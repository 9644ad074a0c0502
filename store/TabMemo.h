#pragma once
// TTabMemo: the whole memo store: ten pages and the number of the current page. It
// owns its pages; destroying it saves nothing.
//
// A TabIndex outside 0..9 (SetTabIndex, or the settings file) selects page 0.
#include "ButtonsMemo.h"
#include "MemoStoreShape.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

// The ten pages. A page that holds only its title loads the rest when it is first
// taken from here (by index or in a loop), so no caller sees its memos missing. A
// load that fails throws its RivukaError there and leaves the page as it was.
class TPageList
{
public:
    // Pages are numbered 0..9 as everywhere in the store.
    const std::unique_ptr<TButtonsMemo>& operator[](int page) const;
    // The page as it is, loaded or not: for its title, path and flags (a page that
    // holds only its title has nothing unsaved).
    const TButtonsMemo& AsItIs(int page) const { return *Items[static_cast<std::size_t>(page)]; }

    class Iterator
    {
    public:
        Iterator(const TPageList& list, int page) : List(&list), Page(page) {}
        const std::unique_ptr<TButtonsMemo>& operator*() const { return (*List)[Page]; }
        Iterator& operator++() { ++Page; return *this; }
        bool operator!=(const Iterator& other) const { return Page != other.Page; }

    private:
        const TPageList* List;
        int Page;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, PageCount}; }

private:
    friend class TTabMemo;
    std::array<std::unique_ptr<TButtonsMemo>, PageCount> Items;
};

class TTabMemo
{
public:
    // Creates pages 0 to 9 from dataFolder and loads them, or with TitleOnly reads
    // each page's title only (its memos come at its first use through Pages, or with
    // LoadTheRest); the first page that cannot be read ends the creation with its
    // RivukaError.
    explicit TTabMemo(std::string dataFolder, TButtonsMemo::TFirstRead firstRead = TButtonsMemo::TFirstRead::Whole);
    virtual ~TTabMemo() = default;
    TTabMemo(const TTabMemo&) = delete;
    TTabMemo& operator=(const TTabMemo&) = delete;

    int Count() const { return PageCount; }
    // In page order; the first failure ends the call, later pages stay as they were.
    void LoadAll();
    // Loads the pages that hold only their title, in page order, as LoadAll does.
    void LoadTheRest();
    void SaveAll();
    TButtonsMemo& Current();
    const std::string& TitleOf(int page) const { return Pages.AsItIs(page).GetTitle(); }
    int GetTabIndex() const;
    void SetTabIndex(int index);
    void SetTitleAlignLeft(bool alignLeft);

    const std::string& DataFolder() const { return Folder; }

    int TabIndex = 0;
    TPageList Pages;

private:
    std::string Folder;
};
