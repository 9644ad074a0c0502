/*
 * Keeps a decoded and folded copy of each memo and searches those copies. Update walks the slots
 * and hands each memo to Keep, directly for the shown text or through KeepStored and the filter
 * for stored bytes; Keep does nothing when its source is unchanged. Find folds the query once and
 * walks the same entries, so its hits and Text reflect the last Update, not later edits.
 */
#include "StoreSearch.h"

#include "SjisBridge.h"
#include "TabMemo.h"

TStoreSearch::TKept& TStoreSearch::Entry(int page, int slot)
{
    // The held memo takes the one element behind all page slots: with 10 pages of 17 slots, page 2
    // slot 3 is element 37 and the held memo element 170.
    return Memos[page == HeldPage ? PageCount * SlotCount : static_cast<std::size_t>(page * SlotCount + slot)];
}

const TStoreSearch::TKept& TStoreSearch::Entry(int page, int slot) const
{
    return const_cast<TStoreSearch*>(this)->Entry(page, slot);
}

void TStoreSearch::Keep(TKept& kept, std::string_view bytes)
{
    // FromBytes must be tested too: a memo made from shown text has its Bytes cleared and would
    // otherwise pass for an empty stored memo.
    if (kept.Made && kept.FromBytes && kept.Bytes == bytes)
        return;
    kept.Bytes.assign(bytes);
    kept.FromBytes = true;
    kept.Made = true;
    kept.Text = SjisToQString(bytes);
    kept.Find.Assign(kept.Text);
    ++Prepared;
}

void TStoreSearch::Keep(TKept& kept, const QString& text)
{
    if (kept.Made && !kept.FromBytes && kept.Text == text)
        return;
    kept.Bytes.clear();
    kept.FromBytes = false;
    kept.Made = true;
    kept.Text = text;
    kept.Find.Assign(kept.Text);
    ++Prepared;
}

void TStoreSearch::KeepStored(TKept& kept, std::string_view stored, const TMemoFilter& filter)
{
    std::string instead;
    const TTake take = filter ? filter(stored, instead) : TTake::AsStored;
    if (take == TTake::LeftOut) {
        // Kept as an empty memo: nothing of it is found.
        ++LeftOut;
        Keep(kept, std::string_view());
    } else {
        // The view points into the local instead, which is enough because Keep copies the bytes.
        Keep(kept, take == TTake::Instead ? std::string_view(instead) : stored);
    }
}

void TStoreSearch::Update(
    const TTabMemo& pages, std::string_view heldMemo, const TShownMemo* shown, const TMemoFilter& filter)
{
    Prepared = 0;
    LeftOut = 0;
    for (int page = 0; page < PageCount; ++page) {
        const TButtonsMemo& memos = *pages.Pages[page];
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (shown && shown->Page == page && shown->Slot == slot)
                Keep(Entry(page, slot), shown->Text);
            else
                KeepStored(Entry(page, slot), memos.Memos[slot], filter);
        }
    }
    KeepStored(Entry(HeldPage, 0), heldMemo, filter);
}

std::vector<TFindHit> TStoreSearch::FindIn(int page, int slot, QStringView foldedQuery) const
{
    const TKept& kept = Entry(page, slot);
    return kept.Find.FindAll(kept.Text, foldedQuery);
}

std::vector<TStoreHit> TStoreSearch::Find(QStringView query) const
{
    std::vector<TStoreHit> hits;
    const QString folded = TFindText::FoldQuery(query);
    auto collect = [&](int page, int slot) {
        int ordinal = 0;
        for (const TFindHit& hit : FindIn(page, slot, folded))
            hits.push_back({page, slot, ordinal++, hit});
    };
    for (int page = 0; page < PageCount; ++page)
        for (int slot = 0; slot < SlotCount; ++slot)
            collect(page, slot);
    collect(HeldPage, 0);
    return hits;
}

const QString& TStoreSearch::Text(int page, int slot) const
{
    return Entry(page, slot).Text;
}

void TStoreSearch::Clear()
{
    // Resets Made as well, so the next Update prepares even empty memos anew.
    for (TKept& kept : Memos)
        kept = TKept();
}
