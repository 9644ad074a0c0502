/*
 * Compares a page with an earlier version of its file, slot by slot, and puts that version back.
 * The comparison and the caption open the version as a store of settings, while the restore copies
 * its bytes whole and lets the page load them from its own file.
 */
#include "VersionRestore.h"

#include "ButtonsMemo.h"
#include "CheckedFileWrite.h"
#include "CommaText.h"
#include "IniStore.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "SecretMark.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

#include <memory>

namespace {

std::shared_ptr<const TIniStore> OpenVersion(const std::string& versionPath)
{
    std::optional<std::string> bytes = ReadWholeFile(versionPath);
    if (!bytes) {
        throw RivukaError(TErrorCode::CannotOpen, versionPath);
    }
    return std::make_shared<const TIniStore>(TIniStore::FromBytes(std::move(*bytes)));
}

std::string MemoIn(const TIniStore& store, int slot)
{
    std::string memo;
    DecodeCommaTextAsText(store.ReadTextView("Button" + std::to_string(slot), "Memo", {}), memo);
    return memo;
}

} // namespace

namespace VersionRestore {

std::vector<int> DifferingSlots(const TButtonsMemo& page, const std::string& versionPath)
{
    const std::shared_ptr<const TIniStore> version = OpenVersion(versionPath);
    std::vector<int> slots;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const bool markDiffers = page.Secret[slot] != SecretMark::Read(*version, "Button" + std::to_string(slot));
        // The page's memo may have other line breaks or no final one: "a\nb" is compared as
        // "a\r\nb\r\n".
        if (markDiffers || NormalizeLineBreaks(page.Memos[slot]) != MemoIn(*version, slot)) {
            slots.push_back(slot);
        }
    }
    return slots;
}

std::string CaptionIn(const std::string& versionPath, int slot)
{
    // The store lives until the end of this statement, long enough because MemoIn returns a copy.
    const std::string memo = MemoIn(*OpenVersion(versionPath), slot);
    TStringEx caption;
    caption.SetText(memo.substr(0, memo.find_first_of("\r\n")));
    caption.SplitFirstLine();
    // The cut counts bytes and may end inside a double-byte character, so the half left over is
    // dropped next.
    caption.Truncate(TButtonsMemo::CaptionLength);
    caption.DropTrailingLeadByte();
    return caption.Text;
}

std::size_t Restore(TButtonsMemo& page, const std::string& versionPath)
{
    // Read first, so that an unreadable version fails before the page is saved.
    std::optional<std::string> bytes = ReadWholeFile(versionPath);
    if (!bytes) {
        throw RivukaError(TErrorCode::CannotOpen, versionPath);
    }
    const std::size_t nulBytes = ReplaceNulBytes(*bytes);
    page.Save();
    const std::string path = page.FilePath();
    // Read after the save, so that the bytes handed on as the replaced file include the changes
    // just saved.
    const TReadFile onDisk = TReadFile::Read(path);
    const std::optional<std::string_view> current
        = onDisk.Bytes ? std::optional<std::string_view>(*onDisk.Bytes) : std::nullopt;
    DataFileGuard::WriteDataFile(path, current, onDisk.Print, *bytes);
    // Noted before the load, which may select another slot.
    const int selected = page.GetButtonIndex();
    page.Load();
    if (page.GetButtonIndex() != selected) {
        page.SetButtonIndex(selected);
    }
    return nulBytes;
}

} // namespace VersionRestore
