// Load and save of a full memo store: 10 pages of 17 memos of 64 KB Shift_JIS text.
// Loading is compared with merely reading the same files' bytes in the same run.
#include "ButtonsMemo.h"
#include "CommaText.h"
#include "IniStore.h"
#include "SafeFileWrite.h"
#include "TabMemo.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MemoBytes = 64 * 1024;

// Japanese prose with ASCII words, full-width spaces, TABs and quotes mixed in, so
// that both quoted and bare items occur; some characters have the trail byte 0x5C.
std::string MemoText(std::mt19937& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string text;
    while (text.size() < MemoBytes) {
        const int pieces = 1 + pick(6);
        for (int i = 0; i < pieces; ++i) {
            switch (pick(10)) {
            case 0:
                text += " memo ";
                break;
            case 1:
                text += "\x81\x40"; // full-width space
                break;
            case 2:
                text += "\x95\x5C\x83\x5C"; // trail bytes 0x5C
                break;
            case 3:
                text += pick(4) == 0 ? "\t\"x\"" : "http://example.com/a";
                break;
            default:
                for (int k = 3 + pick(10); k > 0; --k) {
                    if (pick(3) == 0) {
                        text += static_cast<char>(0x82);
                        text += static_cast<char>(0x9F + pick(0x52)); // hiragana
                    } else {
                        text += static_cast<char>(0x88 + pick(0x10)); // kanji
                        text += static_cast<char>(0x9F + pick(0x5D));
                    }
                }
            }
        }
        text += "\r\n";
    }
    return text;
}

// A store written once per process into a scratch folder.
class StoreFixture
{
public:
    StoreFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivuka-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        Folder = pattern;
        std::mt19937 random(1);
        TTabMemo memo(Folder);
        for (auto& page : memo.Pages) {
            page->SetTitle("page");
            for (int slot = 0; slot < SlotCount; ++slot) {
                page->SetMemo(slot, MemoText(random));
            }
        }
        memo.SaveAll();
        for (int page = 0; page < PageCount; ++page) {
            Paths.push_back(memo.Pages[page]->FilePath());
            Files.push_back(*ReadWholeFile(Paths.back()));
            TotalBytes += Files.back().size();
        }
    }
    ~StoreFixture() { std::filesystem::remove_all(Folder); }

    std::string Folder;
    std::vector<std::string> Paths;
    std::vector<std::string> Files;
    std::int64_t TotalBytes = 0;
};

StoreFixture& Store()
{
    static StoreFixture fixture;
    return fixture;
}

// The comparison: the ten files' bytes read whole into memory, nothing else.
void BM_ReadFilesOnly(benchmark::State& state)
{
    StoreFixture& store = Store();
    for (auto _ : state) {
        std::vector<std::optional<std::string>> files;
        files.reserve(store.Paths.size());
        for (const auto& path : store.Paths) {
            files.push_back(ReadWholeFile(path));
        }
        benchmark::DoNotOptimize(files.back()->data());
    }
    state.SetBytesProcessed(state.iterations() * store.TotalBytes);
}
BENCHMARK(BM_ReadFilesOnly)->Unit(benchmark::kMillisecond);

// Every memo of every page decoded, as a save or a look at each memo does.
void DecodeAll(TTabMemo& memo)
{
    for (auto& page : memo.Pages) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            benchmark::DoNotOptimize(page->Memos[slot].data());
        }
    }
}

// The store as the program loads it at start-up: a memo is decoded when first shown.
void BM_LoadStore(benchmark::State& state)
{
    StoreFixture& store = Store();
    for (auto _ : state) {
        TTabMemo memo(store.Folder);
        benchmark::DoNotOptimize(memo.Current().GetCurrentMemo().data());
    }
    state.SetBytesProcessed(state.iterations() * store.TotalBytes);
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

void BM_LoadStoreDecodeAll(benchmark::State& state)
{
    StoreFixture& store = Store();
    for (auto _ : state) {
        TTabMemo memo(store.Folder);
        DecodeAll(memo);
    }
    state.SetBytesProcessed(state.iterations() * store.TotalBytes);
}
BENCHMARK(BM_LoadStoreDecodeAll)->Unit(benchmark::kMillisecond);

// Parsing alone: page bytes already in memory to every memo decoded.
void BM_ParsePages(benchmark::State& state)
{
    StoreFixture& store = Store();
    TTabMemo memo(store.Folder);
    for (auto _ : state) {
        state.PauseTiming(); // the copies of the input are not parsing
        std::vector<std::string> files = store.Files;
        state.ResumeTiming();
        for (int page = 0; page < PageCount; ++page) {
            memo.Pages[page]->LoadFrom(
                std::make_shared<const TIniStore>(TIniStore::FromBytes(std::move(files[page]))));
        }
        DecodeAll(memo);
    }
    state.SetBytesProcessed(state.iterations() * store.TotalBytes);
}
BENCHMARK(BM_ParsePages)->Unit(benchmark::kMillisecond);

// Building the files' text from the memos, without touching the disk.
void BM_EncodePages(benchmark::State& state)
{
    StoreFixture& store = Store();
    TTabMemo memo(store.Folder);
    for (auto _ : state) {
        for (auto& page : memo.Pages) {
            TIniStore ini = TIniStore::FromBytes({});
            for (int slot = 0; slot < SlotCount; ++slot) {
                ini.WriteText(
                    "Button" + std::to_string(slot), "Memo", EncodeTextAsCommaText(page->Memos[slot]));
            }
            benchmark::DoNotOptimize(ini.FileText());
        }
    }
    state.SetBytesProcessed(state.iterations() * store.TotalBytes);
}
BENCHMARK(BM_EncodePages)->Unit(benchmark::kMillisecond);

// A full save: every page rewritten through its temporary file, flushed to disk.
void BM_SaveStore(benchmark::State& state)
{
    StoreFixture& store = Store();
    TTabMemo memo(store.Folder);
    for (auto _ : state) {
        for (auto& page : memo.Pages) {
            page->Modified = true;
        }
        memo.SaveAll();
    }
    state.SetBytesProcessed(state.iterations() * store.TotalBytes);
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
