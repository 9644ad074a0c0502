// Title extraction on 4 MiB pages, the largest body a download keeps. The
// comparison is the whole-page extraction, measured in the same run: every line
// converted, the page joined, folded and searched as one text. The peak of the
// memory allocated during one call is reported as PeakMiB.
#include "CodeNormalization.h"
#include "PageTitle.h"
#include "ShiftJisBytes.h"
#include "StringEx.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> Allocated {0};
std::atomic<std::size_t> Peak {0};

} // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    const std::size_t now = Allocated += malloc_usable_size(p);
    std::size_t peak = Peak.load();
    while (now > peak && !Peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != nullptr)
        Allocated -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

constexpr std::size_t PageBytes = 4 * 1024 * 1024;

// The extraction before it read line by line: the whole page at once.
std::string WholePageTitle(std::string_view body)
{
    std::vector<std::string> lines = SplitLines(body);
    for (std::string& line : lines)
        line = ToShiftJis(line);
    TStringEx page;
    page.SetText(JoinLines(lines));
    page.ReplaceAll("title", "title");
    if (!page.Between("<title>", "</title>"))
        return {};
    return page.Text;
}

// 4 MiB of line feeds, no title.
std::string LineFeeds()
{
    return std::string(PageBytes, '\n');
}

// A page as a site serves it: the title in the head, then 4 MiB of markup lines.
std::string TypicalPage()
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"Shift_JIS\">\n"
                       "<title>\x93\xfa\x96\x7b\x8c\xea\x82\xcc Page Title</title>\n</head>\n<body>\n";
    while (page.size() < PageBytes)
        page += "<p class=\"text\">\x82\xa0\x82\xa2\x82\xa4 some text of the page body</p>\n";
    page.resize(PageBytes);
    return page;
}

// One line of 4 MiB without any break, no title.
std::string OneLine()
{
    return std::string(PageBytes, 'a');
}

template<class Extract> void Run(benchmark::State& state, std::string (*make)(), Extract extract)
{
    const std::string page = make();
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = Allocated.load();
        Peak = before;
        std::string title = extract(page);
        benchmark::DoNotOptimize(title);
        peak = std::max(peak, Peak.load() - before);
    }
    state.counters["PeakMiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

void BM_LineFeeds_WholePage(benchmark::State& state)
{
    Run(state, LineFeeds, WholePageTitle);
}
void BM_LineFeeds_ExtractTitle(benchmark::State& state)
{
    Run(state, LineFeeds, ExtractTitle);
}
void BM_TypicalPage_WholePage(benchmark::State& state)
{
    Run(state, TypicalPage, WholePageTitle);
}
void BM_TypicalPage_ExtractTitle(benchmark::State& state)
{
    Run(state, TypicalPage, ExtractTitle);
}
void BM_OneLine_WholePage(benchmark::State& state)
{
    Run(state, OneLine, WholePageTitle);
}
void BM_OneLine_ExtractTitle(benchmark::State& state)
{
    Run(state, OneLine, ExtractTitle);
}

} // namespace

BENCHMARK(BM_LineFeeds_WholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineFeeds_ExtractTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypicalPage_WholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypicalPage_ExtractTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLine_WholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLine_ExtractTitle)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
