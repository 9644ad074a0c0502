// Finding in any memo bytes: the first byte splits the input into a memo and a
// query (both code page 932). Every hit lies inside the memo, in order, without
// overlap, on one line, and its own characters fold to the folded query; its
// bytes are the memo's bytes of the same characters.
#include "FindText.h"
#include "SjisBridge.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t split = std::min<std::size_t>(data[0], size - 1);
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string memo(rest.substr(split));
    const QString text = SjisToQString(memo);
    const QString query = TFindText::FoldQuery(SjisToQString(rest.substr(0, split)));

    const TFindText prepared(text);
    Check(prepared.Length() == text.size());
    const auto hits = prepared.FindAll(text, query);
    qsizetype previousEnd = 0;
    for (const TFindHit& hit : hits) {
        Check(hit.Start >= previousEnd && hit.Start < hit.End && hit.End <= text.size());
        Check(hit.LineStart <= hit.Start && hit.End <= hit.LineEnd && hit.LineEnd <= text.size());
        const QString piece = text.mid(hit.Start, hit.End - hit.Start);
        Check(!piece.contains(QLatin1Char('\r')) && !piece.contains(QLatin1Char('\n')));
        Check(TFindText::FoldQuery(piece) == query);
        Check(hit.ByteStart >= 0 && hit.ByteEnd <= static_cast<int>(memo.size()));
        Check(SjisToQString(std::string_view(memo).substr(hit.ByteStart, hit.ByteEnd - hit.ByteStart)) == piece);
        previousEnd = hit.End;
    }
    return 0;
}
