#pragma once
// TMemoSlots: the 17 memo texts of a page. A text that comes from the page data file
// stays in its comma-text form until it is first asked for, so loading a page costs
// little more than reading its file; the page shows one memo at a time.
#include "MemoStoreShape.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class TIniStore;

class TMemoSlots
{
public:

    // The text of slot (0..16; the caller checks), decoded on first use. The reference
    // stays valid until the slot is set, swapped or assigned.
    const std::string& operator[](int slot) const;
    void Set(int slot, std::string text);
    void Swap(int a, int b);
    // Takes the comma-text values of all slots; they are views into store, which is
    // kept until every slot has been decoded.
    void Assign(std::shared_ptr<const TIniStore> store, const std::array<std::string_view, SlotCount>& values);

private:
    void ReleaseSourceWhenDone() const;

    mutable std::array<std::string, SlotCount> Texts;
    mutable std::array<std::string_view, SlotCount> Encoded; // pending while not empty
    mutable std::shared_ptr<const TIniStore> Source;
};
