#include "CommaText.h"

#include "ShiftJisBytes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool IsBlank(unsigned char c)
{
    return c >= 0x01 && c <= 0x20;
}

// A byte that is no lead byte ends any run of lead-range bytes, so the walk back from
// a candidate quote stops at the previous quote at the latest: the scans stay linear.
bool IsTrailInScan(const char* base, std::size_t i)
{
    std::size_t run = 0;
    while (i > run && IsLeadByte(static_cast<unsigned char>(base[i - run - 1]))) {
        ++run;
    }
    return run % 2 == 1;
}

// Eight bytes at a time: a mask with the high bit set in each byte of x that is
// below n (n <= 0x80) or equal to c. Only the lowest flagged byte is exact, which is
// the one the scans take.
constexpr std::uint64_t Ones = 0x0101010101010101u;
constexpr std::uint64_t Highs = 0x8080808080808080u;

std::uint64_t BelowMask(std::uint64_t x, unsigned n)
{
    return (x - Ones * n) & ~x & Highs;
}

std::uint64_t EqualMask(std::uint64_t x, unsigned char c)
{
    return BelowMask(x ^ (Ones * c), 1);
}

std::uint64_t Load8(const char* p)
{
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// The first byte at or behind `from` that matches (by Mask on words, by Match on the
// tail), or end.
template<class Mask, class Match>
std::size_t FindFirst(const char* base, std::size_t from, std::size_t end, Mask mask, Match match)
{
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= end; i += 8) {
            if (const std::uint64_t m = mask(Load8(base + i))) {
                return i + static_cast<std::size_t>(std::countr_zero(m)) / 8;
            }
        }
    }
    for (; i < end; ++i) {
        if (match(static_cast<unsigned char>(base[i]))) {
            return i;
        }
    }
    return end;
}

std::size_t FindQuote(const char* base, std::size_t from, std::size_t end)
{
    return FindFirst(
        base, from, end, [](std::uint64_t x) { return EqualMask(x, '"'); },
        [](unsigned char c) { return c == '"'; });
}

// The next byte 0x00-0x20 or comma: where a bare item ends, unless it is a trail byte.
std::size_t FindBareEnd(const char* base, std::size_t from, std::size_t end)
{
    return FindFirst(
        base, from, end, [](std::uint64_t x) { return BelowMask(x, 0x21) | EqualMask(x, ','); },
        [](unsigned char c) { return c <= 0x20 || c == ','; });
}

// The items of a value, handed out in pieces (a quoted item with doubled quotes comes
// in several); Sink has Piece(std::string_view) and EndItem().
template<class Sink> void DecodeItems(std::string_view value, Sink& sink)
{
    const std::size_t n = TextEnd(value);
    const char* const v = value.data();
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < n && IsBlank(static_cast<unsigned char>(v[p]))) {
            ++p;
        }
    };
    skipBlanks();
    while (p < n) {
        if (v[p] == '"') {
            // The item runs to the closing quote; two quotes in a row stand for one.
            std::size_t segment = ++p;
            for (;;) {
                const std::size_t q = FindQuote(v, p, n);
                if (q == n) {
                    // Unclosed (only a hand-edited file holds one): the rest of the value.
                    sink.Piece(std::string_view(v + segment, n - segment));
                    p = n;
                    break;
                }
                if (IsTrailInScan(v, q)) {
                    p = q + 1;
                    continue;
                }
                if (q + 1 < n && v[q + 1] == '"') {
                    sink.Piece(std::string_view(v + segment, q + 1 - segment));
                    p = segment = q + 2;
                    continue;
                }
                sink.Piece(std::string_view(v + segment, q - segment));
                p = q + 1;
                break;
            }
        } else {
            // The run up to a blank or comma that is not the trail byte of a character.
            std::size_t i = FindBareEnd(v, p, n);
            while (i < n && IsTrailInScan(v, i)) {
                i = FindBareEnd(v, i + 1, n);
            }
            sink.Piece(std::string_view(v + p, i - p));
            p = i;
        }
        sink.EndItem();
        skipBlanks();
        if (p < n && v[p] == ',') {
            ++p;
            skipBlanks();
        }
    }
}

struct ListSink
{
    std::vector<std::string>& Lines;
    bool Open = false;
    void Piece(std::string_view piece)
    {
        if (!Open) {
            Lines.emplace_back();
            Open = true;
        }
        Lines.back() += piece;
    }
    void EndItem()
    {
        if (!Open) {
            Lines.emplace_back();
        }
        Open = false;
    }
};

// Writes into room made ahead in the string, so that short pieces and line breaks
// cost no call each.
class TextSink
{
public:
    TextSink(std::string& out, std::size_t expected)
        : Out(out)
        , Used(out.size())
    {
        Out.resize(Used + expected);
    }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { Out.resize(Used); }

    void Piece(std::string_view piece)
    {
        if (piece.empty()) {
            return; // an empty piece may have no data pointer for memcpy
        }
        Room(piece.size());
        std::memcpy(Out.data() + Used, piece.data(), piece.size());
        Used += piece.size();
    }
    void EndItem()
    {
        Room(2);
        Out[Used] = '\r';
        Out[Used + 1] = '\n';
        Used += 2;
    }

private:
    void Room(std::size_t n)
    {
        if (Out.size() - Used < n) {
            Out.resize(std::max(Out.size() * 2, Used + n));
        }
    }

    std::string& Out;
    std::size_t Used;
};

bool NeedsQuotes(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (IsLeadByte(c)) {
            ++i;
        } else if (IsBlank(c) || c == '"' || c == ',') {
            return true;
        }
    }
    return false;
}

void AppendItem(std::string_view line, std::string& out)
{
    if (!NeedsQuotes(line)) {
        out += line;
        return;
    }
    out += '"';
    const char* const base = line.data();
    std::size_t segment = 0;
    std::size_t p = 0;
    for (;;) {
        const std::size_t q = FindQuote(base, p, line.size());
        if (q == line.size()) {
            break;
        }
        p = q + 1;
        // A quote byte that is a trail byte belongs to its character and the decoder
        // steps over it, so doubling it would break the item.
        if (!IsTrailInScan(base, q)) {
            out.append(base + segment, q + 1 - segment);
            out += '"';
            segment = p;
        }
    }
    out.append(base + segment, line.size() - segment);
    out += '"';
}

// Collects items; keeps the empty last line of a longer list as "" so it survives.
struct Encoder
{
    std::string Out;
    std::size_t Count = 0;
    bool LastEmpty = false;
    void Add(std::string_view line)
    {
        if (Count++ > 0) {
            Out += ',';
        }
        AppendItem(line, Out);
        LastEmpty = line.empty();
    }
    std::string Finish()
    {
        if (Count > 0 && LastEmpty) {
            Out += "\"\"";
        }
        return std::move(Out);
    }
};

} // namespace

std::string EncodeCommaText(const std::vector<std::string>& lines)
{
    Encoder encoder;
    for (const auto& line : lines) {
        encoder.Add(line);
    }
    return encoder.Finish();
}

std::string EncodeTextAsCommaText(std::string_view text)
{
    Encoder encoder;
    encoder.Out.reserve(text.size() + text.size() / 8 + 16);
    ForEachLine(text, [&](std::string_view line) { encoder.Add(line); });
    return encoder.Finish();
}

std::vector<std::string> DecodeCommaText(std::string_view value)
{
    std::vector<std::string> lines;
    ListSink sink {lines};
    DecodeItems(value, sink);
    return lines;
}

void DecodeCommaTextAsText(std::string_view value, std::string& out)
{
    // Quotes and commas give way to line breaks: about the value's own length.
    TextSink sink(out, value.size() + value.size() / 16 + 2);
    DecodeItems(value, sink);
}
