// TStoreSearch: a find over the whole memo store: the 10 x 17 memos of the page
// set and the held memo, matched as TFindText matches.
//
// Each memo is decoded and folded once and kept: an update compares every memo
// with the bytes it was made from and prepares again only the memos that
// changed, so typing a query into a search field costs a search, not a decoding
// of 11 MB. The memo shown in the editor can be given as the editor's own text,
// which is already decoded and holds what the user is typing.
//
// Owns copies of the memos it keeps (the bytes, the decoded text, the folded
// form); holds no reference into the page set. Not thread-safe.
#pragma once

#include "FindText.h"
#include "MemoStoreShape.h"

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TTabMemo;

struct TStoreHit
{
    int Page = 0; // 0 to 9, or HeldPage
    int Slot = 0; // 0 to 16; 0 for the held memo
    int Ordinal = 0; // 0-based number of the hit within its memo
    TFindHit Hit; // a range of Text(Page, Slot)
};

class TStoreSearch
{
public:
    static constexpr int HeldPage = -1;

    // The memo in the editor, as the raw text of its document.
    struct TShownMemo
    {
        int Page = 0;
        int Slot = 0;
        QString Text;
    };

    // What the search takes of a stored memo (the caller's say; sealed memos): the
    // memo as stored, another text in its place (a sealed memo opened), or nothing
    // (a sealed memo whose key is not open: left out and counted).
    enum class TTake
    {
        AsStored,
        Instead,
        LeftOut,
    };
    using TMemoFilter = std::function<TTake(std::string_view stored, std::string& instead)>;

    // Brings the kept memos in step with pages and the held memo (code page 932;
    // empty: nothing held). shown, when not null, stands in for that slot. filter,
    // when set, sees every other memo first.
    void Update(const TTabMemo& pages, std::string_view heldMemo, const TShownMemo* shown = nullptr,
        const TMemoFilter& filter = {});

    // Every hit of query in page and slot order, the held memo last.
    std::vector<TStoreHit> Find(QStringView query) const;
    // The hits of a query already folded (TFindText::FoldQuery) in one kept memo.
    std::vector<TFindHit> FindIn(int page, int slot, QStringView foldedQuery) const;

    // The decoded text of a kept memo, which the hits' ranges refer to.
    const QString& Text(int page, int slot) const;

    // How many memos the last update prepared anew (for tests of the reuse).
    int LastPrepared() const { return Prepared; }
    // How many memos the filter left out at the last update.
    int LastLeftOut() const { return LeftOut; }

    // Lets all kept memos go.
    void Clear();

private:
    struct TKept
    {
        std::string Bytes;
        bool FromBytes = false; // false: made from a shown text, or not made yet
        bool Made = false;
        QString Text;
        TFindText Find;
    };

    TKept& Entry(int page, int slot);
    const TKept& Entry(int page, int slot) const;
    void Keep(TKept& kept, std::string_view bytes);
    void Keep(TKept& kept, const QString& text);
    void KeepStored(TKept& kept, std::string_view stored, const TMemoFilter& filter);

    std::array<TKept, PageCount * SlotCount + 1> Memos;
    int Prepared = 0;
    int LeftOut = 0;
};
