// The cost of keeping earlier versions: one page saved with the check against the
// file as read, its earlier version kept in backup/ and the versions pruned,
// against the plain crash-safe rewrite of the same bytes (the save before earlier
// versions were kept), measured in the same run. Pages of 17 memos of 4 KB and 64 KB.
#include "ButtonsMemo.h"
#include "CommaText.h"
#include "IniStore.h"
#include "SafeFileWrite.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Folder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivuka-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

// Japanese text of about the given size, in lines of 40 characters.
std::string MemoText(std::size_t bytes, int seed)
{
    std::string text;
    int n = seed;
    while (text.size() < bytes) {
        for (int k = 0; k < 40; ++k, ++n) {
            text += static_cast<char>(0x88 + n % 0x10);
            text += static_cast<char>(0x9F + (n * 7) % 0x5D);
        }
        text += "\r\n";
    }
    return text;
}

void FillPage(TButtonsMemo& page, std::size_t memoBytes, int seed)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        page.SetMemo(slot, MemoText(memoBytes, seed + slot));
    }
}

// The save as it was before earlier versions were kept: the file read, every value
// of the page written into the store, the whole file rewritten through its
// temporary file.
void BM_PlainRewrite(benchmark::State& state)
{
    const std::size_t memoBytes = static_cast<std::size_t>(state.range(0));
    TButtonsMemo page(1, Folder());
    FillPage(page, memoBytes, 0);
    page.Save();
    int round = 0;
    for (auto _ : state) {
        page.SetMemo(0, MemoText(memoBytes, ++round));
        TIniStore store(page.FilePath());
        store.WriteText("Tab", "Title", page.Title);
        store.WriteInteger("Tab", "ButtonIndex", page.ButtonIndex);
        for (int slot = 0; slot < SlotCount; ++slot) {
            const std::string section = "Button" + std::to_string(slot);
            store.WriteText(section, "Memo", EncodeTextAsCommaText(page.Memos[slot]));
            store.WriteInteger(section, "TopPos", page.TopPos[slot]);
        }
        WriteWholeFile(page.FilePath(), store.FileText());
    }
}
BENCHMARK(BM_PlainRewrite)->Arg(4 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

// The page's save as the program does it: the check, the earlier version, pruning.
void BM_SaveWithEarlierVersion(benchmark::State& state)
{
    const std::size_t memoBytes = static_cast<std::size_t>(state.range(0));
    TButtonsMemo page(2, Folder());
    FillPage(page, memoBytes, 0);
    page.Save();
    int round = 0;
    for (auto _ : state) {
        page.SetMemo(0, MemoText(memoBytes, ++round));
        page.Save();
    }
}
BENCHMARK(BM_SaveWithEarlierVersion)->Arg(4 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

struct RemoveFolder
{
    ~RemoveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    }
} removeFolder;

} // namespace

BENCHMARK_MAIN();
