/*
 * Holds each slot either as decoded text or as a pending view into Source, and a non-empty view
 * takes precedence over the text. Reading decodes a pending slot once, and the store is let go
 * when no view is pending.
 */
#include "MemoSlots.h"

#include "CommaText.h"
#include "IniStore.h"

#include <utility>

const std::string& TMemoSlots::operator[](int slot) const
{
    if (!Encoded[slot].empty()) {
        Texts[slot].clear();
        DecodeCommaTextAsText(Encoded[slot], Texts[slot]);
        // Cleared only after decoding, and before the release check, which would otherwise still
        // count this slot as pending.
        Encoded[slot] = {};
        ReleaseSourceWhenDone();
    }
    return Texts[slot];
}

void TMemoSlots::Set(int slot, std::string text)
{
    Texts[slot] = std::move(text);
    // Without this the next read would decode the old value over the new text.
    Encoded[slot] = {};
    ReleaseSourceWhenDone();
}

void TMemoSlots::Swap(int a, int b)
{
    std::swap(Texts[a], Texts[b]);
    std::swap(Encoded[a], Encoded[b]);
}

void TMemoSlots::Assign(
    std::shared_ptr<const TIniStore> store, const std::array<std::string_view, SlotCount>& values)
{
    Source = std::move(store);
    for (int slot = 0; slot < SlotCount; ++slot) {
        Texts[slot].clear();
        Encoded[slot] = values[slot];
    }
    ReleaseSourceWhenDone();
}

void TMemoSlots::ReleaseSourceWhenDone() const
{
    for (const auto& encoded : Encoded) {
        if (!encoded.empty()) {
            return;
        }
    }
    Source.reset();
}
