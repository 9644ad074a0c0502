// Sealed memos in a run: shown, committed, sealed and opened.
#include "MemoSeals.h"

#include "UnicodeConversion.h"

#include <QCoreApplication>

namespace {

std::string_view CaptionOf(std::string_view memo)
{
    return memo.substr(0, std::min(memo.find_first_of("\r\n"), memo.size()));
}

// The value after the caption's line break, or empty when there is none.
std::string_view ValueOf(std::string_view memo)
{
    std::string_view rest = memo.substr(CaptionOf(memo).size());
    if (rest.starts_with("\r\n"))
        rest.remove_prefix(2);
    else if (rest.starts_with("\n"))
        rest.remove_prefix(1);
    else
        return {};
    return rest;
}

std::string Cp932(const QString& text)
{
    return Utf8ToShiftJis(text.toStdString());
}

} // namespace

bool IsSealedMemo(std::string_view stored)
{
    std::string_view value = ValueOf(stored);
    if (value.ends_with("\r\n"))
        value.remove_suffix(2);
    else if (value.ends_with("\n"))
        value.remove_suffix(1);
    // One line: a memo with more lines after a sealed-looking one is a plain memo.
    return IsSealedValue(value) && value.find_first_of("\r\n") == std::string_view::npos;
}

TSealState TMemoSeals::StateOf(const std::string& stored) const
{
    if (!IsSealedMemo(stored))
        return TSealState::Plain;
    switch (FKeys.Open(ValueOf(stored)).Status) {
    case TOpenStatus::Opened:
        return TSealState::Opened;
    case TOpenStatus::Damaged:
        return TSealState::Damaged;
    default:
        return TSealState::Locked;
    }
}

TShownMemo TMemoSeals::Show(const std::string& stored) const
{
    if (!IsSealedMemo(stored))
        return {TSealState::Plain, stored};
    const auto opened = FKeys.Open(ValueOf(stored));
    const std::string caption(CaptionOf(stored));
    switch (opened.Status) {
    case TOpenStatus::Opened:
        return {TSealState::Opened, caption + opened.Body};
    case TOpenStatus::Damaged:
        return {TSealState::Damaged, caption + "\r\n" + DamagedLine()};
    default:
        return {TSealState::Locked, caption + "\r\n" + LockedLine()};
    }
}

std::string TMemoSeals::Commit(const std::string& stored, const std::string& edited) const
{
    if (!IsSealedMemo(stored))
        return edited;
    const auto clear = Unseal(stored);
    if (!clear || *clear == edited)
        return stored;
    return Seal(edited);
}

std::string TMemoSeals::Seal(const std::string& clear) const
{
    const std::string_view caption = CaptionOf(clear);
    // Everything after the caption, its line break included, so that the clear text
    // comes back byte for byte (a memo of one line has an empty seal).
    return std::string(caption) + "\r\n" + FKeys.Seal(std::string_view(clear).substr(caption.size()));
}

std::optional<std::string> TMemoSeals::Unseal(const std::string& stored) const
{
    if (!IsSealedMemo(stored))
        return std::nullopt;
    const auto opened = FKeys.Open(ValueOf(stored));
    if (opened.Status != TOpenStatus::Opened)
        return std::nullopt;
    return std::string(CaptionOf(stored)) + opened.Body;
}

std::string TMemoSeals::LockedLine()
{
    return Cp932(QCoreApplication::translate("TMemoSeals", "（鍵のかかった秘密のメモです。開くと合言葉をたずねます）"));
}

std::string TMemoSeals::DamagedLine()
{
    return Cp932(QCoreApplication::translate("TMemoSeals", "この秘密のメモは壊れているか改ざんされています"));
}
