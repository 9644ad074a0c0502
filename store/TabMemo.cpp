/*
 * Holds the ten pages and puts off reading their memos until a page is taken through Pages.
 * Whole-store steps go straight to Items instead, so that saving or setting the title alignment
 * loads nothing.
 */
#include "TabMemo.h"

const std::unique_ptr<TButtonsMemo>& TPageList::operator[](int page) const
{
    const std::unique_ptr<TButtonsMemo>& item = Items[static_cast<std::size_t>(page)];
    // Loading through a const list works because only the page changes, not the pointer to it.
    if (!item->IsLoaded())
        item->Load();
    return item;
}

TTabMemo::TTabMemo(std::string dataFolder, TButtonsMemo::TFirstRead firstRead)
    : Folder(std::move(dataFolder))
{
    for (int page = 0; page < PageCount; ++page) {
        Pages.Items[page] = std::make_unique<TButtonsMemo>(page, Folder, firstRead);
    }
}

void TTabMemo::LoadAll()
{
    for (auto& page : Pages.Items) {
        page->Load();
    }
}

void TTabMemo::LoadTheRest()
{
    for (auto& page : Pages.Items) {
        if (!page->IsLoaded())
            page->Load();
    }
}

void TTabMemo::SaveAll()
{
    // A page that holds only its title is not modified: Save writes nothing for it.
    for (auto& page : Pages.Items) {
        page->Save();
    }
}

TButtonsMemo& TTabMemo::Current()
{
    // TabIndex is public and may be set without the check in SetTabIndex, so the range is tested
    // again.
    return *Pages[TabIndex >= 0 && TabIndex < PageCount ? TabIndex : 0];
}

int TTabMemo::GetTabIndex() const
{
    return TabIndex;
}

void TTabMemo::SetTabIndex(int index)
{
    TabIndex = index >= 0 && index < PageCount ? index : 0;
}

void TTabMemo::SetTitleAlignLeft(bool alignLeft)
{
    for (auto& page : Pages.Items) {
        page->TitleAlignLeft = alignLeft;
    }
}
