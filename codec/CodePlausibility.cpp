#include "CodePlausibility.h"

#include <cstddef>

// EUC-JP text read as Shift_JIS falls apart in ways real text does not: its kanji
// become half-width katakana scattered between two-byte characters, sound marks
// after letters that never take them, small kana with nothing to lean on, codes
// that hold no character. Shift_JIS half-width katakana read as EUC-JP in turn
// becomes random kanji, small kana at the start of a word and empty cells. Each
// oddity counts against its reading; the plain ones (a level 2 kanji, a Greek
// letter) count little, a code that holds no character counts most.

namespace {

constexpr int Unfinished = 100; // the text would end inside a character
constexpr int Undefined = 4; // no character, or a user-defined one
constexpr int Unlikely = 2; // breaks the way Japanese is written
constexpr int Rare = 1; // a character plain text seldom holds

bool Between(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// ---- the Shift_JIS reading ----

enum class SjisKind { None, Ascii, Half, Double };

struct SjisToken
{
    SjisKind kind = SjisKind::None;
    unsigned char byte = 0; // the half-width byte
};

bool IsHalfLetter(unsigned char h) // katakana, small kana, long vowel and sound marks
{
    return Between(h, 0xA6, 0xDF);
}

bool IsHalfPunctuation(unsigned char h)
{
    return Between(h, 0xA1, 0xA5);
}

bool IsSjisLead(unsigned char c)
{
    return Between(c, 0x81, 0x9F) || Between(c, 0xE0, 0xFC);
}

// A half-width byte after what came before it in the same run.
int HalfOddity(unsigned char h, const SjisToken& prev)
{
    const unsigned char p = prev.kind == SjisKind::Half ? prev.byte : 0;
    switch (h) {
    case 0xDE: // voiced sound mark: after ｳ, ｶ-ﾄ, ﾊ-ﾎ, ﾜ, ｦ
        return (p == 0xB3 || Between(p, 0xB6, 0xC4) || Between(p, 0xCA, 0xCE) || p == 0xDC || p == 0xA6)
            ? 0
            : Unlikely;
    case 0xDF: // semi-voiced sound mark: after ﾊ-ﾎ
        return Between(p, 0xCA, 0xCE) ? 0 : Unlikely;
    case 0xAC:
    case 0xAD:
    case 0xAE: // small ya, yu, yo: after an i-row letter, ﾃ, ﾌ or a sound mark
        return (p == 0xB7 || p == 0xBC || p == 0xC1 || p == 0xC6 || p == 0xCB || p == 0xD0 || p == 0xD8
                   || p == 0xC3 || p == 0xCC || p == 0xDE || p == 0xDF)
            ? 0
            : Unlikely;
    case 0xA7: // small a: ﾌｧ, ﾂｧ, ｸｧ, ｳﾞｧ
        return (p == 0xB8 || p == 0xCC || p == 0xC2 || p == 0xB3 || p == 0xDE) ? 0 : Unlikely;
    case 0xA8: // small i: ﾃｨ, ﾃﾞｨ, ﾌｨ, ｳｨ, ｽｨ, ﾂｨ, ｸｨ
        return (p == 0xB8 || p == 0xC3 || p == 0xDE || p == 0xCC || p == 0xB3 || p == 0xBD || p == 0xC2) ? 0 : Unlikely;
    case 0xA9: // small u: ﾄｩ, ﾄﾞｩ, ﾌｩ, ｳｩ
        return (p == 0xC4 || p == 0xDE || p == 0xCC || p == 0xB3) ? 0 : Unlikely;
    case 0xAA: // small e: ｼｪ, ｼﾞｪ, ﾁｪ, ﾌｪ, ｳｪ, ｲｪ, ﾂｪ, ｸｪ
        return (p == 0xB8 || p == 0xBC || p == 0xDE || p == 0xC1 || p == 0xCC || p == 0xB3 || p == 0xB2 || p == 0xC2)
            ? 0
            : Unlikely;
    case 0xAB: // small o: ﾌｫ, ｳｫ, ﾂｫ, ｸｫ, ｳﾞｫ
        return (p == 0xB8 || p == 0xCC || p == 0xB3 || p == 0xC2 || p == 0xDE) ? 0 : Unlikely;
    case 0xAF: // small tsu: after a letter
    case 0xB0: // long vowel mark: after a letter
    case 0xDD: // ﾝ never starts a word
        return IsHalfLetter(p) && p != 0xAF ? 0 : Unlikely;
    default:
        break;
    }
    // Nothing but a consonant letter follows a small tsu.
    if (p == 0xAF && (Between(h, 0xB1, 0xB5) || h == 0xA6))
        return Unlikely;
    return 0;
}

int DoubleOddity(unsigned char c, unsigned char t)
{
    if (c == 0xEB || c == 0xEC || c == 0xEF || (c == 0xEA && t > 0xA4) || (c == 0xFC && t > 0x4B)
        || Between(c, 0xF0, 0xF9))
        return Undefined; // empty rows, user-defined characters
    if (Between(c, 0xED, 0xEE) || Between(c, 0xFA, 0xFC))
        return Unlikely; // IBM extensions
    return 0;
}

int ShiftJisOddities(const unsigned char* b, std::size_t n)
{
    int odd = 0;
    SjisToken prev;
    SjisToken beforePrev;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        SjisToken token;
        if (c < 0x80) {
            token.kind = SjisKind::Ascii;
            i += 1;
        } else if (Between(c, 0xA1, 0xDF)) {
            token = {SjisKind::Half, c};
            odd += HalfOddity(c, prev);
            if (prev.kind == SjisKind::Double)
                odd += Unlikely; // half-width katakana right after a kanji
            // Punctuation (｡｢｣､･) twice in a row, or around a single letter: EUC-JP
            // kana and symbols, each behind its row byte.
            if (IsHalfPunctuation(c) && prev.kind == SjisKind::Half
                && (IsHalfPunctuation(prev.byte)
                    || (beforePrev.kind == SjisKind::Half && IsHalfPunctuation(beforePrev.byte))))
                odd += Unlikely;
            i += 1;
        } else if (IsSjisLead(c) && i + 1 < n) {
            token.kind = SjisKind::Double;
            odd += DoubleOddity(c, b[i + 1]);
            if (prev.kind == SjisKind::Half)
                odd += Unlikely; // a kanji right after half-width katakana
            i += 2;
        } else {
            return odd + Unfinished; // a lead with no trail
        }
        beforePrev = prev;
        prev = token;
    }
    return odd;
}

// ---- the EUC-JP reading ----

// Cells of JIS X 0208 that hold no character, by row (1-based cell ranges).
bool IsEmptyCell(unsigned char row, unsigned char cell)
{
    switch (row) {
    case 2:
        return Between(cell, 15, 25) || Between(cell, 34, 41) || Between(cell, 49, 59) || Between(cell, 75, 81)
            || Between(cell, 90, 93);
    case 3:
        return cell <= 15 || Between(cell, 26, 32) || Between(cell, 59, 64) || cell >= 91;
    case 4:
        return cell > 83;
    case 5:
        return cell > 86;
    case 6:
        return Between(cell, 25, 32) || cell > 56;
    case 7:
        return Between(cell, 34, 48) || cell > 81;
    case 8:
        return cell > 32;
    case 47:
        return cell > 51;
    default:
        return false;
    }
}

bool IsSmallKana(unsigned char row, unsigned char cell)
{
    if (row != 4 && row != 5)
        return false;
    return cell == 1 || cell == 3 || cell == 5 || cell == 7 || cell == 9 || cell == 35 || cell == 67
        || cell == 69 || cell == 71 || cell == 78 || (row == 5 && (cell == 85 || cell == 86));
}

bool IsKanaOrMark(unsigned char row, unsigned char cell)
{
    // Kana, the long vowel mark and the iteration marks.
    return row == 4 || row == 5 || (row == 1 && (cell == 28 || Between(cell, 19, 22)));
}

int EucJpOddities(const unsigned char* b, std::size_t n)
{
    int odd = 0;
    bool prevKana = false;
    bool prevSmallTsu = false;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (prevSmallTsu)
                odd += Rare;
            prevKana = prevSmallTsu = false;
            i += 1;
            continue;
        }
        if (i + 1 >= n)
            return odd + Unfinished; // a lead with no trail
        if (c == 0x8E) {
            odd += Rare; // half-width katakana, seldom written in EUC-JP
            prevKana = prevSmallTsu = false;
            i += 2;
            continue;
        }
        const unsigned char row = static_cast<unsigned char>(c - 0xA0);
        const unsigned char cell = static_cast<unsigned char>(b[i + 1] - 0xA0);
        if (row >= 85 || IsEmptyCell(row, cell))
            odd += Undefined;
        else if (Between(row, 6, 8) || row == 13)
            odd += Rare; // Greek, Cyrillic, box drawing, NEC symbols
        else if (row >= 48)
            odd += Rare; // level 2 kanji
        const bool kana = IsKanaOrMark(row, cell);
        if ((IsSmallKana(row, cell) || (row == 1 && cell == 28)) && !prevKana)
            odd += Unlikely; // a small kana or long vowel mark that leans on nothing
        if (prevSmallTsu && !kana)
            odd += Rare;
        prevSmallTsu = (row == 4 || row == 5) && cell == 35;
        prevKana = kana;
        i += 2;
    }
    if (prevSmallTsu)
        odd += Rare;
    return odd;
}

} // namespace

TReadingOddities WeighReadings(std::string_view text)
{
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    return {ShiftJisOddities(b, text.size()), EucJpOddities(b, text.size())};
}

JapaneseCode JudgeUndecided(std::string_view text)
{
    const TReadingOddities odd = WeighReadings(text);
    return odd.ShiftJis > odd.EucJp ? JapaneseCode::EucJp : JapaneseCode::EucJpOrShiftJis;
}
