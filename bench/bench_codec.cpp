// ToShiftJis on 1 MB of Japanese text in Shift_JIS, EUC-JP, ISO-2022-JP and UTF-8,
// beside glibc iconv converting the same bytes to code page 932 in one call.
#include "CodeNormalization.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// JIS X 0208 only, so that every encoding carries the same text.
constexpr const char* Paragraphs
    = "メモ帳は、毎日の小さな覚え書きを残しておくための道具です。"
      "買い物のリスト、会議の予定、思いついた言葉などを整理して保存できます。\r\n"
      "旅行の計画：５月３日～５月６日、京都と奈良を回る予定。宿はＡＢＣホテル。\r\n"
      "Memo 42: see https://example.com/page?id=7 for details.\r\n"
      "遙か遠い山の向こうに、熙という名の小さな村がありました。\r\n"
      "カタカナの言葉：コンピュータ、キーボード、ディスプレイ、インターネット。\r\n";

std::string Iconv(const char* from, const char* to, const std::string& text)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv_open");
    std::string out(text.size() * 3 + 16, '\0');
    char* src = const_cast<char*>(text.data());
    std::size_t srcLeft = text.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        throw std::runtime_error(std::string("iconv ") + from + " -> " + to);
    out.resize(out.size() - dstLeft);
    return out;
}

const std::string& ShiftJisMegabyte()
{
    static const std::string text = [] {
        const std::string paragraphs = Iconv("UTF-8", "CP932", Paragraphs);
        std::string sjis;
        while (sjis.size() < (1u << 20))
            sjis += paragraphs;
        return sjis;
    }();
    return text;
}

struct Input
{
    const char* iconvName; // what iconv calls the encoding
    std::string text;
};

// 0 Shift_JIS, 1 EUC-JP, 2 ISO-2022-JP, 3 UTF-8. The wave dash goes through glibc's
// JIS mapping for ISO-2022-JP, which reads 0x8160 as U+301C.
const Input& InputFor(int which)
{
    static const Input inputs[] = {
        {"CP932", ShiftJisMegabyte()},
        {"EUC-JP-MS", Iconv("CP932", "EUC-JP-MS", ShiftJisMegabyte())},
        {"ISO-2022-JP", Iconv("SHIFT_JIS", "ISO-2022-JP", ShiftJisMegabyte())},
        {"UTF-8", Iconv("CP932", "UTF-8", ShiftJisMegabyte())},
    };
    return inputs[which];
}

const char* const Names[] = {"ShiftJis", "EucJp", "Iso2022Jp", "Utf8"};

void BM_ToShiftJis(benchmark::State& state)
{
    const Input& input = InputFor(static_cast<int>(state.range(0)));
    if (ToShiftJis(input.text) != ShiftJisMegabyte())
        state.SkipWithError("the conversion does not give the Shift_JIS text back");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToShiftJis(input.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.text.size()));
    state.SetLabel(Names[state.range(0)]);
}

// The comparison: one iconv call from the input's encoding to CP932 (Shift_JIS itself
// goes CP932 -> CP932), with the descriptor opened and the output allocated each time,
// as ToShiftJis does.
void BM_Iconv(benchmark::State& state)
{
    const Input& input = InputFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Iconv(input.iconvName, "CP932", input.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.text.size()));
    state.SetLabel(Names[state.range(0)]);
}

// A downloaded page arrives a line at a time: the same UTF-8 megabyte as 20,000 lines,
// each converted on its own, so that opening the converter per call shows.
std::vector<std::string> Utf8Lines()
{
    std::vector<std::string> lines;
    const std::string& text = InputFor(3).text;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Converts the UTF-8 sample line by line, one call per line.
template<typename TConvert> void ConvertLines(benchmark::State& state, TConvert convert)
{
    const std::vector<std::string> lines = Utf8Lines();
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    for (auto _ : state)
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(convert(line));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetLabel(std::to_string(lines.size()) + " Utf8 lines");
}

void BM_ToShiftJisLines(benchmark::State& state)
{
    ConvertLines(state, [](const std::string& line) { return ToShiftJis(line); });
}

void BM_IconvLines(benchmark::State& state)
{
    ConvertLines(state, [](const std::string& line) { return Iconv("UTF-8", "CP932", line); });
}

BENCHMARK(BM_ToShiftJis)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToShiftJisLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
