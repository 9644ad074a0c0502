#pragma once
// TStringEx: a string work record. Load a text, apply a few operations, read the
// result from Text (or Rest after SplitFirstLine). Byte counts and positions are in
// bytes of Shift_JIS text; searches follow FindPattern (ShiftJisBytes.h).
#include <cstddef>
#include <string>
#include <string_view>

struct TStringEx
{
    std::string Text;
    std::string After; // behind the match (SplitAt) or behind the closing mark (Between)
    std::string Before; // ahead of the match (SplitAt) or ahead of the opening mark (Between)
    std::string Rest; // the lines behind the first (SplitFirstLine); behind the closing mark (Between)

    void Clear(); // Text, After and Before; Rest stays
    void SetText(std::string_view s);
    void Append(std::string_view s);
    void Prepend(std::string_view s);

    // The byte cuts pay no regard to double-byte characters.
    void Truncate(std::size_t n);
    void PadRight(std::size_t n);
    std::string LeftText(std::size_t n) const;
    std::string WithoutRight(std::size_t n) const;
    std::string WithoutLeft(std::size_t n) const;
    void DropRight(std::size_t n);
    void DropLeft(std::size_t n);

    void TrimText();
    void DropTrailingLeadByte();

    bool Contains(std::string_view s) const;
    bool SplitAt(std::string_view s);
    void TakeBefore();
    void TakeAfter();
    // Replaces every occurrence of oldText, ignoring the case of ASCII letters; true
    // when Text changed byte for byte (a change of letter case counts).
    bool ReplaceAll(std::string_view oldText, std::string_view newText);
    bool Between(std::string_view open, std::string_view close);
    bool SplitFirstLine();
    // leftMark and rightMark are one-byte strings. pos beyond the end of Text gives
    // false and leaves Text alone.
    bool WordAt(std::string_view leftMark, std::string_view rightMark, std::size_t pos);
};
