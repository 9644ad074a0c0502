// TFindText: one text prepared for finding, the way a Japanese user expects a
// find to work: width and case do not matter, so the text and the query are
// compared after compatibility normalisation (NFKC) and case folding. ＡＢＣ１２３
// finds abc123, ｶﾞｷﾞ finds ガギ and back; hiragana and katakana stay distinct.
//
// The folded form keeps a map back to the text's own characters, so a hit is
// reported as a range of the text as it was given. A hit always covers whole
// characters of the text: a query never matches inside what one character (or
// a base character with its voiced sound mark) folded into, and never across a
// line break.
//
// The text is a memo as decoded for showing (SjisToQString of the memo bytes, or
// the raw text of the editor's document): its line breaks are CR, LF, CR LF or
// the paragraph separator U+2029, which stands for the CR LF of the memo.
//
// Preparing costs two passes over the text; every search after that is a plain
// search in the folded text. Not thread-safe; a TFindText may be copied.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// One hit, as a range of the text, with the line it lies on.
struct TFindHit
{
    qsizetype Start = 0; // characters (UTF-16 units) of the text
    qsizetype End = 0;
    qsizetype LineStart = 0; // the line's characters, without its break
    qsizetype LineEnd = 0;
    int Line = 0; // 0-based
    int ByteStart = 0; // the same range in the code page 932 bytes of the memo,
    int ByteEnd = 0; // with CR LF for a paragraph separator
};

class TFindText
{
public:
    TFindText() = default;
    explicit TFindText(QStringView text) { Assign(text); }

    void Assign(QStringView text);
    qsizetype Length() const { return OriginalLength; }
    // The folded form (for tests and for the query).
    const QString& Folded() const { return FoldedText; }

    // The query as it is compared: folded like a text. An empty result, or one
    // that holds a line break, finds nothing.
    static QString FoldQuery(QStringView query);

    // Character ranges [first, second) of the text of every hit of a folded
    // query, in order, not overlapping.
    std::vector<std::pair<qsizetype, qsizetype>> FindRanges(QStringView foldedQuery) const;

    // Every hit of a folded query with its line; text must be the text given to
    // Assign. Hits are in order and do not overlap.
    std::vector<TFindHit> FindAll(QStringView text, QStringView foldedQuery) const;

private:
    // Original position of a folded position that starts a character (or the end).
    qsizetype OriginalPos(qsizetype folded) const;
    bool StartsCharacter(qsizetype folded) const
    {
        return folded == FoldedText.size() || Steps[static_cast<std::size_t>(folded)] != 0;
    }

    static constexpr int CheckpointShift = 6;

    QString FoldedText;
    // Per folded unit: on the first unit of what one character (or cluster) folded
    // into, how many units of the text that was; 0 on the units after it.
    std::vector<std::uint8_t> Steps;
    // Original position of every 64th folded unit.
    std::vector<qsizetype> Checkpoints;
    qsizetype OriginalLength = 0;
    // Start of every line of the text, in characters and in memo bytes.
    std::vector<qsizetype> LineStarts;
    std::vector<qsizetype> LineBytes;
};
