/*
 * Makes a search filter that passes unsealed memos as stored, substitutes clear text for sealed
 * ones it can open and leaves out the rest.
 */
#include "SealedSearch.h"

#include "MemoSeals.h"

TStoreSearch::TMemoFilter SealedMemoFilter(const TMemoSeals* seals)
{
    return [seals](std::string_view stored, std::string& instead) {
        if (!IsSealedMemo(stored))
            return TStoreSearch::TTake::AsStored;
        // Null seals and a failed unseal both give nothing, and so the same result.
        std::optional<std::string> clear = seals ? seals->Unseal(std::string(stored)) : std::nullopt;
        if (!clear)
            return TStoreSearch::TTake::LeftOut;
        instead = std::move(*clear);
        return TStoreSearch::TTake::Instead;
    };
}
