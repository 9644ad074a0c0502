#pragma once
// TTabMemo: the whole memo store: ten pages and the number of the current page. It
// owns its pages; creating it loads every page, destroying it saves nothing.
//
// A TabIndex outside 0..9 (SetTabIndex, or the settings file) selects page 0.
#include "ButtonsMemo.h"
#include "MemoStoreShape.h"

#include <array>
#include <memory>
#include <string>

class TTabMemo
{
public:
    // Creates and loads pages 0 to 9 from dataFolder; the first page that cannot be
    // read ends the creation with its RivukaError.
    explicit TTabMemo(std::string dataFolder);
    virtual ~TTabMemo() = default;
    TTabMemo(const TTabMemo&) = delete;
    TTabMemo& operator=(const TTabMemo&) = delete;

    int Count() const { return PageCount; }
    // In page order; the first failure ends the call, later pages stay as they were.
    void LoadAll();
    void SaveAll();
    TButtonsMemo& Current();
    int GetTabIndex() const;
    void SetTabIndex(int index);
    void SetTitleAlignLeft(bool alignLeft);

    const std::string& DataFolder() const { return Folder; }

    int TabIndex = 0;
    std::array<std::unique_ptr<TButtonsMemo>, PageCount> Pages;

private:
    std::string Folder;
};
