// The Shift_JIS bridge against glibc iconv on the same 1 MB memo: showing a memo
// (bytes to QString), committing it (QString to bytes), and the caret-column count.
#include "SjisBridge.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Makes one complete conversion and returns the number of bytes written to out, or size_t(-1) if
// iconv fails, which includes an out that is too small and input that ends inside a character.
// Nothing is terminated, so callers cut their buffer to the returned size.
std::size_t Convert(iconv_t cd, std::string_view in, char* out, std::size_t outSize)
{
    // Puts the descriptor back in its initial state, so a call that failed before has no effect on
    // this one; the table benchmark below relies on that.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out;
    std::size_t dstLeft = outSize;
    // Only -1 means failure: other results count characters converted irreversibly, not bytes, so
    // the length comes from the space used up.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
        return static_cast<std::size_t>(-1);
    return outSize - dstLeft;
}

// Owns one conversion descriptor for its scope. The destructor closes it, so the objects here stay
// const locals and are not copied.
class Iconv
{
public:
    Iconv(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
        // iconv_open signals failure with -1, not null. Throwing here also keeps the destructor
        // from running on that value.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("no CP932 conversion");
    }
    ~Iconv() { iconv_close(cd_); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// About 1 MB of memo text: kanji, kana, half-width katakana, full-width and plain
// ASCII, circled digits and wave dashes, in CR LF lines of varying length.
const std::string& Memo()
{
    // Built on the first call, which each benchmark makes before its timed loop.
    static const std::string memo = [] {
        const char* phrases[] = {
            "今日の会議は午後三時から本社の第二会議室で行います。",
            "買い物リスト：牛乳、卵、食パン、りんご",
            "東京都千代田区丸の内一丁目",
            "ｶﾀｶﾅのﾒﾓ",
            "電話番号 03-1234-5678",
            "～明日までに提出すること～",
            "①資料作成 ②見積り ③打ち合わせ",
            "ＡＢＣ１２３全角英数字",
            "http://www.example.co.jp/index.html",
            "TODO: fix the printer settings",
            "パスワードは別の場所に保管",
            "「吾輩は猫である。名前はまだ無い。」",
            "予定：２０２４年４月１日（月）",
        };
        const Iconv toCp932("CP932", "UTF-8");
        std::vector<std::string> pool;
        for (const char* phrase : phrases) {
            // Twice the UTF-8 length is ample: a three-byte kanji gets six bytes and needs two.
            std::string out(std::string_view(phrase).size() * 2, '\0');
            // A phrase that CP932 cannot hold would give size_t(-1) here, and resize would throw
            // instead of leaving a damaged pool.
            out.resize(Convert(toCp932.get(), phrase, out.data(), out.size()));
            pool.push_back(out);
        }
        // The fixed seed gives the same memo in every run, so results can be compared.
        std::mt19937 random(932);
        std::string text;
        while (text.size() < (1u << 20)) {
            // Takes one to four phrases; n counts down, so a space follows each phrase but the
            // last.
            for (unsigned n = 1 + random() % 4; n > 0; --n)
                text += pool[random() % pool.size()] + (n > 1 ? " " : "");
            text += "\r\n";
        }
        return text;
    }();
    return memo;
}

void BM_Bridge_SjisToQString(benchmark::State& state)
{
    const std::string& memo = Memo();
    for (auto _ : state)
        benchmark::DoNotOptimize(SjisToQString(memo));
    // Both directions count the memo's Shift_JIS bytes, not UTF-16 bytes, so their rates share one
    // scale.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(memo.size()));
    state.counters["memo_bytes"] = static_cast<double>(memo.size());
    state.counters["memo_units"] = static_cast<double>(SjisToQString(memo).size());
}
BENCHMARK(BM_Bridge_SjisToQString)->Unit(benchmark::kMillisecond);

void BM_Iconv_Cp932ToQString(benchmark::State& state)
{
    const std::string& memo = Memo();
    // Naming the byte order keeps a byte order mark out of the output and matches QString's units
    // on a little-endian machine.
    const Iconv decoder("UTF-16LE", "CP932");
    for (auto _ : state) {
        // One unit per input byte is the upper bound, reached by pure ASCII; two-byte characters
        // need half. Allocation is timed, but not a fill.
        QString text(static_cast<qsizetype>(memo.size()), Qt::Uninitialized);
        const std::size_t size = Convert(decoder.get(), memo, reinterpret_cast<char*>(text.data()),
            static_cast<std::size_t>(text.size()) * 2);
        text.truncate(static_cast<qsizetype>(size / 2));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(memo.size()));
}
BENCHMARK(BM_Iconv_Cp932ToQString)->Unit(benchmark::kMillisecond);

void BM_Bridge_QStringToSjis(benchmark::State& state)
{
    const QString text = SjisToQString(Memo());
    for (auto _ : state)
        benchmark::DoNotOptimize(QStringToSjis(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Memo().size()));
}
BENCHMARK(BM_Bridge_QStringToSjis)->Unit(benchmark::kMillisecond);

void BM_Iconv_QStringToCp932(benchmark::State& state)
{
    const QString text = SjisToQString(Memo());
    // A view into text's own storage, so text must stay alive and unchanged while the loop runs.
    const std::string_view utf16(
        reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * 2);
    const Iconv encoder("CP932", "UTF-16LE");
    for (auto _ : state) {
        // Two bytes per UTF-16 unit is also the most CP932 needs for one.
        std::string bytes(utf16.size(), '\0');
        bytes.resize(Convert(encoder.get(), utf16, bytes.data(), bytes.size()));
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Memo().size()));
}
BENCHMARK(BM_Iconv_QStringToCp932)->Unit(benchmark::kMillisecond);

void BM_Bridge_SjisByteLength(benchmark::State& state)
{
    // Converted once beforehand, so the loop times the count alone.
    const QString text = SjisToQString(Memo());
    for (auto _ : state)
        benchmark::DoNotOptimize(SjisByteLength(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Memo().size()));
}
BENCHMARK(BM_Bridge_SjisByteLength)->Unit(benchmark::kMillisecond);

// What building the tables from iconv at start would cost: one conversion per
// two-byte code and per UTF-16 unit. The bridge has them compiled in instead.
void BM_Iconv_TableBuildAtStart(benchmark::State& state)
{
    const Iconv decoder("UTF-16LE", "CP932");
    const Iconv encoder("CP932", "UTF-16LE");
    char out[8];
    for (auto _ : state) {
        std::size_t converted = 0;
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            // 0xA0 to 0xDF are not lead bytes; skipping them leaves 60 leads, or 15,360 codes with
            // 256 trails each.
            if (lead >= 0xA0 && lead < 0xE0)
                continue;
            for (unsigned trail = 0; trail < 256; ++trail) {
                const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
                // Adds 1 for a code that converts and 0 for one that fails; unassigned codes are
                // expected to fail.
                converted
                    += Convert(decoder.get(), std::string_view(code, 2), out, sizeof out) != std::size_t(-1);
            }
        }
        for (unsigned unit = 0; unit < 0x10000; ++unit) {
            // Low byte first, as UTF-16LE asks: 0x3042 becomes 42 30. Lone surrogates are tried
            // too and fail.
            const char code[] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
            converted
                += Convert(encoder.get(), std::string_view(code, 2), out, sizeof out) != std::size_t(-1);
        }
        // Using the sum keeps the compiler from dropping the loops' results.
        benchmark::DoNotOptimize(converted);
    }
}
BENCHMARK(BM_Iconv_TableBuildAtStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
