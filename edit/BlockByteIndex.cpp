/*
 * Measures the blocks of a text document in code page 932 bytes and turns block numbers into byte
 * offsets and back. Queries first pass through EnsureFresh, which measures the whole document
 * again when the cache is stale or its block count is off. Otherwise they rely on OnContentsChange
 * having patched the touched blocks, or on ResetToLines having filled the lengths. Const queries
 * write the mutable caches, so two threads must not query one index at once.
 */
#include "BlockByteIndex.h"

#include "SjisBridge.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

int BytesOfBlock(const QTextBlock& block)
{
    return static_cast<int>(SjisByteLength(block.text()));
}

} // namespace

TBlockByteIndex::TBlockByteIndex(const QTextDocument* document)
    : Document(document)
{
}

void TBlockByteIndex::Rebuild() const
{
    const int count = Document->blockCount();
    Lengths.assign(count, 0);
    Starts.assign(count, 0);
    Sum = 0;
    int i = 0;
    for (QTextBlock block = Document->firstBlock(); block.isValid() && i < count; block = block.next(), ++i) {
        Lengths[i] = BytesOfBlock(block);
        Sum += Lengths[i];
    }
    // Starts[0] is already 0, so one start is right as soon as a block exists.
    ValidStarts = count > 0 ? 1 : 0;
    Stale = false;
}

void TBlockByteIndex::ResetToLines(std::string_view text)
{
    Lengths.clear();
    Sum = 0;
    // "ab\r\nc" gives lengths 2 and 1; a text ending in CR LF gets a final 0, and an empty text is
    // one line of length 0.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        const int length = static_cast<int>((end == std::string_view::npos ? text.size() : end) - start);
        Lengths.push_back(length);
        Sum += length;
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    Starts.assign(Lengths.size(), 0);
    ValidStarts = 1;
    Stale = false;
}

void TBlockByteIndex::EnsureFresh() const
{
    // A change that reached us in a shape we could not follow is caught here.
    if (Stale || static_cast<int>(Lengths.size()) != Document->blockCount())
        Rebuild();
}

void TBlockByteIndex::OnContentsChange(int position, int /*removed*/, int added)
{
    if (Stale)
        return;
    const int oldCount = static_cast<int>(Lengths.size());
    const int newCount = Document->blockCount();
    const QTextBlock first = Document->findBlock(position);
    if (!first.isValid()) {
        Stale = true;
        return;
    }
    QTextBlock last = Document->findBlock(position + added);
    if (!last.isValid())
        last = Document->lastBlock();
    // Blocks before `first` and behind the changed range are untouched, so the
    // new blocks first..last replace as many old ones as the count difference says.
    const int b = first.blockNumber();
    const int newSpan = last.blockNumber() - b + 1;
    // Enter pressed inside one of 10 blocks gives newCount 11, newSpan 2 and oldSpan 2 - (11 - 10)
    // = 1: two entries replace one.
    const int oldSpan = newSpan - (newCount - oldCount);
    if (newSpan < 1 || oldSpan < 1 || b + oldSpan > oldCount) {
        Stale = true;
        return;
    }
    // Must run before entries are inserted or erased, while the indexes still mean the old blocks.
    for (int i = b; i < b + oldSpan; ++i)
        Sum -= Lengths[i];
    if (newSpan > oldSpan)
        Lengths.insert(Lengths.begin() + b, newSpan - oldSpan, 0);
    else if (newSpan < oldSpan)
        Lengths.erase(Lengths.begin() + b, Lengths.begin() + b + (oldSpan - newSpan));
    QTextBlock block = first;
    for (int i = b; i < b + newSpan; ++i, block = block.next()) {
        Lengths[i] = BytesOfBlock(block);
        Sum += Lengths[i];
    }
    Starts.resize(newCount);
    // The start of block b depends only on the blocks before it, so it stays right; later ones are
    // summed again.
    ValidStarts = std::min(ValidStarts, b + 1);
}

int TBlockByteIndex::Total() const
{
    EnsureFresh();
    const int count = static_cast<int>(Lengths.size());
    // The last block has no line break: lengths 3 and 5 give 8 + 2 = 10.
    return count == 0 ? 0 : Sum + 2 * (count - 1);
}

const std::vector<int>& TBlockByteIndex::BlockLengths() const
{
    EnsureFresh();
    return Lengths;
}

int TBlockByteIndex::BlockLength(int blockNumber) const
{
    EnsureFresh();
    if (blockNumber < 0 || blockNumber >= static_cast<int>(Lengths.size()))
        return 0;
    return Lengths[blockNumber];
}

int TBlockByteIndex::BlockStart(int blockNumber) const
{
    EnsureFresh();
    const int count = static_cast<int>(Lengths.size());
    if (count == 0 || blockNumber <= 0)
        return 0;
    blockNumber = std::min(blockNumber, count - 1);
    while (ValidStarts <= blockNumber) {
        Starts[ValidStarts] = Starts[ValidStarts - 1] + Lengths[ValidStarts - 1] + 2;
        ++ValidStarts;
    }
    return Starts[blockNumber];
}

int TBlockByteIndex::BlockOfByte(int byte) const
{
    EnsureFresh();
    const int count = static_cast<int>(Lengths.size());
    if (count == 0 || byte <= 0)
        return 0;
    // Sum starts only as far as the byte needs.
    while (ValidStarts < count && Starts[ValidStarts - 1] + Lengths[ValidStarts - 1] + 2 <= byte) {
        Starts[ValidStarts] = Starts[ValidStarts - 1] + Lengths[ValidStarts - 1] + 2;
        ++ValidStarts;
    }
    // Starts grow by at least 2 per block, so they are sorted. With lengths 3 and 5, byte 4 (the
    // LF) falls in block 0 and byte 5 in block 1; an offset past the end gives the last block.
    const auto it = std::upper_bound(Starts.begin(), Starts.begin() + ValidStarts, byte);
    return static_cast<int>(it - Starts.begin()) - 1;
}
