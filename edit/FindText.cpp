#include "FindText.h"

#include "SjisBridge.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <memory>

namespace {

// A base character and the marks that join it are folded together, since NFKC
// composes them (ｶﾞ is ガ). Longer runs of marks are cut so a pathological text
// cannot make one cluster without end; the step count stays within a byte.
constexpr qsizetype MaxCluster = 64;

inline bool IsHighSurrogate(char16_t c)
{
    return (c & 0xFC00) == 0xD800;
}

inline bool IsLowSurrogate(char16_t c)
{
    return (c & 0xFC00) == 0xDC00;
}

inline bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2029';
}

QString FoldSlowly(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
}

// Whether a character joins the one before it under NFKC: it is a combining mark,
// or folds into one (the half-width voiced sound marks), or it is a Hangul vowel
// or final consonant jamo, which compose with the jamo before them.
bool JoinsPrevious(char32_t c, QStringView folded)
{
    if (QChar::combiningClass(c) != 0)
        return true;
    if (!folded.isEmpty() && QChar::combiningClass(folded.front().unicode()) != 0)
        return true;
    return (c >= 0x1161 && c <= 0x1175) || (c >= 0x11A8 && c <= 0x11C2);
}

// What every character of the Basic Multilingual Plane folds into on its own,
// worked out once with the toolkit's normalisation and case folding.
class TFoldTable
{
public:
    struct TEntry
    {
        char16_t Single = 0; // the result when Length is 1
        std::uint8_t Length = 1;
        bool Joins = false;
        std::uint32_t Offset = 0; // in Pool, when Length > 1
    };

    TFoldTable()
        : Entries(std::make_unique<std::array<TEntry, 65536>>())
    {
        for (char32_t c = 0; c < 65536; ++c) {
            TEntry& entry = (*Entries)[c];
            if (c < 0x80) {
                entry.Single = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
                continue;
            }
            if (IsHighSurrogate(static_cast<char16_t>(c)) || IsLowSurrogate(static_cast<char16_t>(c))) {
                entry.Single = static_cast<char16_t>(c);
                continue;
            }
            const QChar ch(static_cast<char16_t>(c));
            if (ch.decompositionTag() == QChar::NoDecomposition && ch.combiningClass() == 0
                && QChar::toCaseFolded(c) == c && ch.toUpper() == ch) {
                // Nothing to normalise and no case: most of Japanese text.
                entry.Single = static_cast<char16_t>(c);
                entry.Joins = JoinsPrevious(c, {});
                continue;
            }
            const QString folded = FoldSlowly(QStringView(&ch, 1));
            entry.Joins = JoinsPrevious(c, folded);
            if (folded.size() == 1) {
                entry.Single = folded.front().unicode();
            } else if (folded.isEmpty() || folded.size() > 255) {
                entry.Single = static_cast<char16_t>(c);
            } else {
                entry.Length = static_cast<std::uint8_t>(folded.size());
                entry.Offset = static_cast<std::uint32_t>(Pool.size());
                Pool.append(folded);
            }
        }
    }

    const TEntry& operator[](char16_t c) const { return (*Entries)[c]; }
    const char16_t* Expansion(const TEntry& entry) const { return reinterpret_cast<const char16_t*>(Pool.utf16()) + entry.Offset; }

private:
    std::unique_ptr<std::array<TEntry, 65536>> Entries;
    QString Pool;
};

const TFoldTable& FoldTable()
{
    static const TFoldTable table;
    return table;
}

// The folded text and its steps, grown as the folding needs.
class TFoldWriter
{
public:
    TFoldWriter(QString& folded, std::vector<std::uint8_t>& steps, qsizetype expected)
        : Folded(folded)
        , Steps(steps)
    {
        Folded.resize(expected + 16);
        Steps.resize(static_cast<std::size_t>(expected + 16));
    }

    void Room(qsizetype units)
    {
        if (Used + units <= Folded.size())
            return;
        const qsizetype size = std::max(Folded.size() * 2, Used + units);
        Folded.resize(size);
        Steps.resize(static_cast<std::size_t>(size));
    }
    // Call Room first.
    void Put(char16_t unit, std::uint8_t step)
    {
        Folded.data()[Used] = QChar(unit);
        Steps[static_cast<std::size_t>(Used)] = step;
        ++Used;
    }
    void PutAll(const char16_t* units, qsizetype count, std::uint8_t step)
    {
        Room(count);
        for (qsizetype k = 0; k < count; ++k)
            Put(units[k], k == 0 ? step : 0);
    }
    void Finish()
    {
        Folded.truncate(Used);
        Steps.resize(static_cast<std::size_t>(Used));
        // Give back only what a grown text left unused: a copy of every memo
        // would cost more than the few units spare.
        if (Folded.capacity() > Used + Used / 8 + 64) {
            Folded.squeeze();
            Steps.shrink_to_fit();
        }
    }

private:
    QString& Folded;
    std::vector<std::uint8_t>& Steps;
    qsizetype Used = 0;
};

} // namespace

void TFindText::Assign(QStringView text)
{
    const TFoldTable& table = FoldTable();
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    OriginalLength = n;
    TFoldWriter out(FoldedText, Steps, n);

    // Whether the character at j joins the cluster before it.
    auto joins = [&](qsizetype j) {
        const char16_t c = s[j];
        if (IsHighSurrogate(c) && j + 1 < n && IsLowSurrogate(s[j + 1])) {
            const char32_t code = QChar::surrogateToUcs4(c, s[j + 1]);
            return QChar::combiningClass(code) != 0;
        }
        return table[c].Joins;
    };

    qsizetype i = 0;
    while (i < n) {
        const char16_t c = s[i];
        // ASCII followed by ASCII: only the case changes (a text of Latin letters
        // and digits spends nearly all its time here).
        if (c < 0x80 && (i + 1 == n || s[i + 1] < 0x80)) {
            out.Room(1);
            out.Put(c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c, 1);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (IsHighSurrogate(c) && j < n && IsLowSurrogate(s[j]))
            ++j;
        while (j < n && j - i < MaxCluster && joins(j))
            j += IsHighSurrogate(s[j]) && j + 1 < n && IsLowSurrogate(s[j + 1]) ? 2 : 1;
        if (j == i + 1) {
            const TFoldTable::TEntry& entry = table[c];
            if (entry.Length == 1) {
                out.Room(1);
                out.Put(entry.Single, 1);
            } else {
                out.PutAll(table.Expansion(entry), entry.Length, 1);
            }
        } else {
            const QStringView cluster = text.sliced(i, j - i);
            const QString folded = FoldSlowly(cluster);
            const auto step = static_cast<std::uint8_t>(j - i);
            if (folded.isEmpty())
                out.PutAll(cluster.utf16(), cluster.size(), step);
            else
                out.PutAll(reinterpret_cast<const char16_t*>(folded.utf16()), folded.size(), step);
        }
        i = j;
    }
    out.Finish();

    // Where each line starts, in characters and in memo bytes, so that a hit's
    // line and bytes cost a lookup and its own line, not a walk from the start.
    LineStarts.assign(1, 0);
    LineBytes.assign(1, 0);
    qsizetype bytes = 0;
    qsizetype lineStart = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = s[k];
        if (!IsLineBreak(c))
            continue;
        bytes += static_cast<qsizetype>(SjisByteLength(text.sliced(lineStart, k - lineStart)));
        if (c == u'\r' && k + 1 < n && s[k + 1] == u'\n')
            ++k;
        bytes += c == u'\n' || (c == u'\r' && s[k] != u'\n') ? 1 : 2; // the memo holds CR LF for U+2029
        lineStart = k + 1;
        LineStarts.push_back(lineStart);
        LineBytes.push_back(bytes);
    }

    Checkpoints.clear();
    Checkpoints.reserve((Steps.size() >> CheckpointShift) + 1);
    qsizetype original = 0;
    for (std::size_t k = 0; k < Steps.size(); ++k) {
        if ((k & ((1u << CheckpointShift) - 1)) == 0)
            Checkpoints.push_back(original);
        original += Steps[k];
    }
}

qsizetype TFindText::OriginalPos(qsizetype folded) const
{
    if (folded >= FoldedText.size())
        return OriginalLength;
    const std::size_t block = static_cast<std::size_t>(folded) >> CheckpointShift;
    qsizetype original = Checkpoints[block];
    for (std::size_t k = block << CheckpointShift; k < static_cast<std::size_t>(folded); ++k)
        original += Steps[k];
    return original;
}

QString TFindText::FoldQuery(QStringView query)
{
    return TFindText(query).Folded();
}

std::vector<std::pair<qsizetype, qsizetype>> TFindText::FindRanges(QStringView foldedQuery) const
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    if (foldedQuery.isEmpty() || std::any_of(foldedQuery.begin(), foldedQuery.end(), [](QChar c) {
            return IsLineBreak(c.unicode());
        }))
        return ranges;
    const QStringView folded(FoldedText);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = folded.indexOf(foldedQuery, from);
        if (at < 0)
            break;
        const qsizetype end = at + foldedQuery.size();
        if (StartsCharacter(at) && StartsCharacter(end)) {
            ranges.emplace_back(OriginalPos(at), OriginalPos(end));
            from = end;
        } else {
            from = at + 1;
        }
    }
    return ranges;
}

std::vector<TFindHit> TFindText::FindAll(QStringView text, QStringView foldedQuery) const
{
    std::vector<TFindHit> hits;
    const auto ranges = FindRanges(foldedQuery);
    if (ranges.empty())
        return hits;
    hits.reserve(ranges.size());
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();

    int previousLine = -1;
    qsizetype previousEnd = 0;
    qsizetype bytes = 0; // at previousEnd
    qsizetype lineEnd = 0;
    for (const auto& [start, end] : ranges) {
        const int line = static_cast<int>(std::upper_bound(LineStarts.begin(), LineStarts.end(), start) - LineStarts.begin()) - 1;
        const qsizetype lineStart = LineStarts[static_cast<std::size_t>(line)];
        if (line != previousLine) {
            // A line with many hits is walked once, from hit to hit.
            previousEnd = lineStart;
            bytes = LineBytes[static_cast<std::size_t>(line)];
            lineEnd = end;
            while (lineEnd < n && !IsLineBreak(s[lineEnd]))
                ++lineEnd;
            previousLine = line;
        }
        bytes += static_cast<qsizetype>(SjisByteLength(text.sliced(previousEnd, start - previousEnd)));
        TFindHit hit;
        hit.Start = start;
        hit.End = end;
        hit.LineStart = lineStart;
        hit.LineEnd = lineEnd;
        hit.Line = line;
        hit.ByteStart = static_cast<int>(bytes);
        bytes += static_cast<qsizetype>(SjisByteLength(text.sliced(start, end - start)));
        hit.ByteEnd = static_cast<int>(bytes);
        hits.push_back(hit);
        previousEnd = end;
    }
    return hits;
}
