// The line tools and spreadsheet conversions on a 1 MB selection of Japanese text
// in 20,000 lines. The comparison is the bare rebuild of the same block (cut into
// lines and joined again, no change), which every block tool has to pay.
#include "LineTools.h"
#include "ShiftJisBytes.h"
#include "SpreadsheetText.h"
#include "StringEx.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr std::size_t TotalBytes = 1024 * 1024;
constexpr int LineCount = 20000;

// 1,048,576 bytes: lines of 50 or 52 bytes plus CR LF; every 25th line is blank,
// the others carry an indent, a full-width space, commas and tabs.
const std::string& Selection()
{
    static const std::string text = [] {
        // glibc serves blocks above a moving threshold with fresh pages; freeing one
        // large block raises the threshold, as a running editor soon does, so that the
        // first benchmark is not the only one to pay page faults for its result.
        {
            std::string warm(4 * TotalBytes, 'x');
            benchmark::DoNotOptimize(warm.data());
        }
        const std::string kana = "\x82\xA0\x82\xA2\x82\xA4\x8A\xBF\x8E\x9A"; // あいう漢字
        const std::size_t extraLines = (TotalBytes - LineCount * 52) / 2;
        std::string s;
        s.reserve(TotalBytes);
        for (int i = 0; i < LineCount; ++i) {
            std::string line;
            if (i % 25 == 24) {
                line.assign(50, ' ');
            } else {
                line = "  ";
                line += kana + "\x81\x40" + kana; // 24 bytes
                line += ",a b\t"; // 29
                line += kana + kana; // 49
                line += ","; // 50
            }
            if (static_cast<std::size_t>(i) < extraLines)
                line += "\x82\xA8";
            s += line;
            s += "\r\n";
        }
        return s;
    }();
    return text;
}

template<class Tool> void RunTool(benchmark::State& state, Tool tool)
{
    const std::string& text = Selection();
    for (auto _ : state) {
        std::string result = tool(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_Rebuild(benchmark::State& state)
{
    RunTool(state, [](std::string_view t) { return JoinLines(SplitLines(t)); });
}

void BM_SpaceIndent(benchmark::State& state)
{
    RunTool(state, [](std::string_view t) { return SpaceIndentBlock(t, true); });
}

void BM_SpaceOutdent(benchmark::State& state)
{
    RunTool(state, [](std::string_view t) { return SpaceIndentBlock(t, false); });
}

void BM_TrimRightLines(benchmark::State& state)
{
    RunTool(state, TrimRightBlock);
}

void BM_TrimLines(benchmark::State& state)
{
    RunTool(state, TrimBlock);
}

void BM_InsertAtLineStart(benchmark::State& state)
{
    RunTool(state, [](std::string_view t) { return InsertAtLineStartBlock(t, "> "); });
}

void BM_InsertAtLineEnd(benchmark::State& state)
{
    RunTool(state, [](std::string_view t) { return InsertAtLineEndBlock(t, " ;"); });
}

void BM_DeleteEmptyLines(benchmark::State& state)
{
    RunTool(state, DeleteEmptyLinesBlock);
}

void BM_ConvertWideSpaces(benchmark::State& state)
{
    RunTool(state, WideSpacesToHalf);
}

void BM_CommasToTabs(benchmark::State& state)
{
    RunTool(state, CommasToTabs);
}

void BM_CsvAndSpacesToTabs(benchmark::State& state)
{
    RunTool(state, CsvAndSpacesToTabs);
}

void BM_TabsToCommas(benchmark::State& state)
{
    RunTool(state, TabsToCommas);
}

// The same replacement through TStringEx.ReplaceAll, one search per match.
void BM_CommasViaReplaceAll(benchmark::State& state)
{
    RunTool(state, [](std::string_view t) {
        TStringEx s;
        s.SetText(t);
        s.ReplaceAll(",", "\t");
        return s.Text;
    });
}

} // namespace

BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceIndent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceOutdent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimRightLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAtLineStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAtLineEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEmptyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertWideSpaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommasToTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvAndSpacesToTabs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabsToCommas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommasViaReplaceAll)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
