// Byte lengths of the blocks (lines) of a text document as code page 932 text,
// with the byte offset where each block starts; a line break counts two bytes
// (CR LF).
//
// The lengths follow every change of the document (OnContentsChange with the
// document's contentsChange arguments), so the total never needs a scan; block
// starts are summed lazily from the first changed block on. Does not own the
// document, which must outlive the index.
#pragma once

#include <string_view>
#include <vector>

class QTextDocument;

class TBlockByteIndex
{
public:
    explicit TBlockByteIndex(const QTextDocument* document);

    void OnContentsChange(int position, int removed, int added);
    // Forgets everything; the next query measures every block again.
    void Invalidate() { Stale = true; }
    // For a document just set to text, whose only line breaks are CR LF: its
    // lines are the blocks, so their lengths come from the bytes, not the document.
    void ResetToLines(std::string_view text);

    int Total() const;
    // The byte length of every block, in order.
    const std::vector<int>& BlockLengths() const;
    int BlockLength(int blockNumber) const;
    int BlockStart(int blockNumber) const;
    // The block holding byte offset byte (the CR LF after a block belongs to it).
    int BlockOfByte(int byte) const;

private:
    void Rebuild() const;
    void EnsureFresh() const;

    const QTextDocument* Document;
    mutable std::vector<int> Lengths;
    mutable std::vector<int> Starts;
    mutable int ValidStarts = 0; // Starts[0..ValidStarts) are right
    mutable int Sum = 0; // sum of Lengths
    mutable bool Stale = true;
};
