// A small memo store with words planted in full-width, half-width and mixed
// forms, for the store-wide find, the find command and the search window.
#pragma once

#include "ButtonsMemo.h"
#include "SjisBridge.h"
#include "TabMemo.h"

#include <QString>
#include <string>

struct TPlantedMemo
{
    int Page;
    int Slot;
    const char* Text; // UTF-8; stored as code page 932
};

inline constexpr TPlantedMemo PlantedMemos[] = {
    {0, 0, "会議メモ\r\nＲｉｖｕｋａの打ち合わせ\r\n"},
    {0, 5, "ﾘﾌﾞｶ\r\nrivuka 1.0 と RIVUKA 2.0\r\n"},
    {3, 16, "ガイド\r\n\r\nｶﾞｲﾄﾞは半角\r\n"},
    {9, 2, "表\\記とソ\r\nパスワード: ﾊﾟｽﾜｰﾄﾞ\r\n"},
};

inline constexpr const char* PlantedHeldMemo = "一時 rivuka\r\n";

inline std::string PlantedBytes(const char* utf8)
{
    return QStringToSjis(QString::fromUtf8(utf8));
}

// Plants the memos into pages (unsaved); titles name the pages.
inline void PlantMemos(TTabMemo& pages)
{
    for (int page = 0; page < PageCount; ++page)
        pages.Pages[page]->SetTitle(PlantedBytes(("ページ" + std::to_string(page + 1)).c_str()));
    for (const TPlantedMemo& memo : PlantedMemos)
        pages.Pages[memo.Page]->SetMemo(memo.Slot, PlantedBytes(memo.Text));
}

