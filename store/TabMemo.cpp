#include "TabMemo.h"

TTabMemo::TTabMemo(std::string dataFolder)
    : Folder(std::move(dataFolder))
{
    for (int page = 0; page < PageCount; ++page) {
        Pages[page] = std::make_unique<TButtonsMemo>(page, Folder);
    }
}

void TTabMemo::LoadAll()
{
    for (auto& page : Pages) {
        page->Load();
    }
}

void TTabMemo::SaveAll()
{
    for (auto& page : Pages) {
        page->Save();
    }
}

TButtonsMemo& TTabMemo::Current()
{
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
    for (auto& page : Pages) {
        page->TitleAlignLeft = alignLeft;
    }
}
