#include "ButtonsMemo.h"

#include "CheckedFileWrite.h"
#include "CommaText.h"
#include "DataFileNames.h"
#include "FileNameEx.h"
#include "IniStore.h"
#include "PageHistory.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"
#include "SecretMark.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

#include <utility>

namespace {

bool IsSlot(int index)
{
    return index >= 0 && index < SlotCount;
}

std::string SlotSection(int slot)
{
    return "Button" + std::to_string(slot);
}

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

// The memo as stored: the decoded lines joined with CR LF after each.
std::string ReadMemo(const TIniStore& store, const std::string& section)
{
    std::string memo;
    DecodeCommaTextAsText(store.ReadTextView(section, "Memo", {}), memo);
    return memo;
}

} // namespace

TButtonsMemo::TButtonsMemo(int pageNumber, std::string dataFolder, TFirstRead firstRead)
    : PageNumber(pageNumber)
    , DataFolder(std::move(dataFolder))
{
    if (firstRead == TFirstRead::TitleOnly)
        ReadTitle();
    else
        Load();
}

std::string TButtonsMemo::FileName(int pageNumber)
{
    return PageFileName(pageNumber);
}

std::string TButtonsMemo::FilePath() const
{
    return FilePathIn(DataFolder, PageNumber);
}

std::string TButtonsMemo::FilePathIn(const std::string& dataFolder, int pageNumber)
{
    TFileNameEx name;
    name.SetFolder(dataFolder);
    name.SetFileName(FileName(pageNumber));
    return name.FullPath();
}

int TButtonsMemo::SelectedSlot() const
{
    return IsSlot(ButtonIndex) ? ButtonIndex : 0;
}

void TButtonsMemo::Load()
{
    auto store = std::make_shared<const TIniStore>(FilePath());
    DataFileGuard::RememberRead(FilePath(), store->OpenedPrint(), store->SharedOpenedBytes());
    LoadFrom(std::move(store));
}

void TButtonsMemo::ReadTitle()
{
    // The bytes go again at the end: a page not shown costs no memory until its use.
    const TIniStore store = TIniStore::FromBytes(ReadWholeFile(FilePath()).value_or(std::string()));
    if (store.NulBytesReplaced() > 0) {
        Load();
        return;
    }
    Title = store.ReadText("Tab", "Title", {});
}

void TButtonsMemo::LoadFrom(std::shared_ptr<const TIniStore> store)
{
    // The fields change only once every value has been read.
    std::string title = store->ReadText("Tab", "Title", {});
    const int index = store->ReadInteger("Tab", "ButtonIndex", 0);
    std::array<std::string_view, SlotCount> memos;
    std::array<int, SlotCount> topPos {};
    std::array<bool, SlotCount> secret {};
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::string section = SlotSection(slot);
        memos[slot] = store->ReadTextView(section, "Memo", {});
        topPos[slot] = store->ReadInteger(section, "TopPos", 0);
        secret[slot] = SecretMark::Read(*store, section);
    }
    Title = std::move(title);
    ButtonIndex = IsSlot(index) ? index : 0;
    NulBytesReplaced = store->NulBytesReplaced();
    Memos.Assign(std::move(store), memos);
    TopPos = topPos;
    Secret = secret;
    // A file that held NUL bytes is written again with spaces in their place.
    Modified = NulBytesReplaced > 0;
    TextModified = false;
    Loaded = true;
}

void TButtonsMemo::Save()
{
    if (!Modified) {
        return;
    }
    // Opening reads the current file, so sections and keys we do not know survive.
    TIniStore store(FilePath());
    // Another machine's version arrived since the page was read: merged memo by memo.
    const std::optional<TFileFingerprint> asRead = DataFileGuard::AsRead(FilePath());
    const std::optional<DataFileGuard::TKnownVersions> known = DataFileGuard::KnownVersions(FilePath());
    // A page missing or empty on disk is no other version to merge: ours replaces it.
    if (asRead && known && !store.OpenedBytes().empty() && !store.OpenedPrint().SameBytes(*asRead)) {
        MergeWith(store, *known);
        if (!Modified) {
            return;
        }
    }
    WriteValues(store);
    for (int slot = 0; slot < SlotCount; ++slot) {
        Memos.Set(slot, NormalizeLineBreaks(Memos[slot]));
    }
    const bool wrote = store.UpdateFile();
    Modified = false;
    TextModified = false;
    if (wrote) {
        try {
            PageHistory::KeepOwnWrite(*this);
        } catch (const RivukaError&) {
            // The save itself holds; only a merge after a restart lacks its base.
        }
    }
}

void TButtonsMemo::WriteValues(TIniStore& store) const
{
    store.WriteText("Tab", "Title", Title);
    store.WriteInteger("Tab", "ButtonIndex", ButtonIndex);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::string section = SlotSection(slot);
        store.WriteText(section, "Memo", EncodeTextAsCommaText(Memos[slot]));
        store.WriteInteger(section, "TopPos", TopPos[slot]);
        SecretMark::Write(store, section, Secret[slot]);
    }
}

std::string TButtonsMemo::FileText() const
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(FilePath()).value_or(std::string());
    } catch (const RivukaError&) {
        // The page as it is in memory is all that counts here.
    }
    TIniStore store = TIniStore::FromBytes(std::move(bytes));
    WriteValues(store);
    return store.FileText();
}

int TButtonsMemo::GetButtonIndex() const
{
    return ButtonIndex;
}

void TButtonsMemo::SetButtonIndex(int index)
{
    ButtonIndex = IsSlot(index) ? index : 0;
    Modified = true;
}

const std::string& TButtonsMemo::GetTitle() const
{
    return Title;
}

void TButtonsMemo::SetTitle(std::string_view title)
{
    Title = title;
    Modified = true;
    TextModified = true;
}

const std::string& TButtonsMemo::GetMemo(int index)
{
    if (!IsSlot(index)) {
        return EmptyText();
    }
    if (index != SelectedSlot()) {
        Modified = true;
        TextModified = true;
    }
    return Memos[index];
}

void TButtonsMemo::SetMemo(int index, std::string_view text)
{
    // A stored memo ends with CR LF, the editor's text does not; the file holds the
    // same lines either way, so the page is not changed by that difference.
    if (!IsSlot(index) || Memos[index] == text || SameLines(Memos[index], text)) {
        return;
    }
    Memos.Set(index, std::string(text));
    Modified = true;
    TextModified = true;
}

const std::string& TButtonsMemo::GetCurrentMemo() const
{
    return Memos[SelectedSlot()];
}

void TButtonsMemo::SetCurrentMemo(std::string_view text)
{
    SetMemo(SelectedSlot(), text);
}

int TButtonsMemo::GetCurrentTopPos() const
{
    return TopPos[SelectedSlot()];
}

void TButtonsMemo::SetCurrentTopPos(int topPos)
{
    TopPos[SelectedSlot()] = topPos;
}

std::string TButtonsMemo::GetCaption(int index) const
{
    if (!IsSlot(index) || Memos[index].empty()) {
        return {};
    }
    // Only the first line matters: handing over the whole memo would copy all its
    // other lines into Rest, for each of the 17 captions at every refresh.
    const std::string& memo = Memos[index];
    TStringEx caption;
    caption.SetText(memo.substr(0, memo.find_first_of("\r\n")));
    caption.SplitFirstLine();
    caption.Truncate(CaptionLength);
    caption.DropTrailingLeadByte();
    if (TitleAlignLeft) {
        caption.Prepend(" ");
        caption.PadRight(CaptionLength);
        // The cut can leave half a double-byte character at the end; a space in its
        // place shows no broken glyph and keeps the common width of all captions.
        if (IsLeadByteAt(caption.Text, CaptionLength - 1)) {
            caption.Text.back() = ' ';
        }
    }
    return caption.Text;
}

std::string TButtonsMemo::GetCurrentCaption() const
{
    return GetCaption(SelectedSlot());
}

bool TButtonsMemo::IsSecret(int index) const
{
    return IsSlot(index) && Secret[index];
}

void TButtonsMemo::SetSecret(int index, bool secret)
{
    if (!IsSlot(index) || Secret[index] == secret) {
        return;
    }
    Secret[index] = secret;
    Modified = true;
    TextModified = true;
}

bool TButtonsMemo::IsCurrentSecret() const
{
    return Secret[SelectedSlot()];
}

void TButtonsMemo::SetCurrentSecret(bool secret)
{
    SetSecret(SelectedSlot(), secret);
}

bool TButtonsMemo::Exchange(int other)
{
    const int selected = SelectedSlot();
    if (!IsSlot(other)) {
        return false;
    }
    Memos.Swap(selected, other);
    std::swap(TopPos[selected], TopPos[other]);
    std::swap(Secret[selected], Secret[other]);
    ButtonIndex = other; // the selection travels with the memo
    Modified = true; // also when both memos were equal
    TextModified = true;
    return true;
}

bool TButtonsMemo::MoveUp()
{
    return Exchange(SelectedSlot() - 1);
}

bool TButtonsMemo::MoveDown()
{
    return Exchange(SelectedSlot() + 1);
}

void TButtonsMemo::ClearCurrent()
{
    SetCurrentMemo({});
    SetCurrentTopPos(0);
    SetCurrentSecret(false);
}

void TButtonsMemo::ReloadCurrent()
{
    const TIniStore store(FilePath());
    const int slot = SelectedSlot();
    const std::string section = SlotSection(slot);
    std::string memo = ReadMemo(store, section);
    TopPos[slot] = store.ReadInteger(section, "TopPos", 0);
    Secret[slot] = SecretMark::Read(store, section);
    Memos.Set(slot, std::move(memo));
}
