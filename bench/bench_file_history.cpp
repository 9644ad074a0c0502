// The cost of keeping earlier versions: one page saved with the check against the
// file as read, its earlier version kept in backup/ and the versions pruned,
// against the plain crash-safe rewrite of the same bytes (the save before earlier
// versions were kept), measured in the same run. Pages of 17 memos of 4 KB and 64 KB.
// And the same save with a full backup folder against an empty one.
#include "ButtonsMemo.h"
#include "EarlierVersions.h"
#include "CommaText.h"
#include "IniStore.h"
#include "SafeFileWrite.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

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

// A backup folder as a long use leaves it: for each of the ten pages and the
// settings file, the last 10 versions, one an hour for two days and one a day for
// 30 days, each of the given size (the budget then thins it as it would).
void FillBackupFolder(const std::string& folder, std::size_t versionBytes)
{
    std::filesystem::create_directories(folder + "/backup");
    const std::time_t now = std::time(nullptr);
    const std::string bytes(versionBytes, 'v');
    std::vector<std::time_t> times;
    for (int i = 1; i <= 10; ++i) {
        times.push_back(now - i * 60);
    }
    for (int hour = 1; hour <= 48; ++hour) {
        times.push_back(now - hour * 3600);
    }
    for (int day = 3; day <= 30; ++day) {
        times.push_back(now - day * 86400);
    }
    for (int file = 0; file <= 10; ++file) {
        const std::string stem = file < 10 ? "TabData_0" + std::to_string(file) : std::string("Rivuka");
        for (const std::time_t time : times) {
            WriteWholeFile(folder + "/backup/" + stem + "." + EarlierVersions::StampOf(time) + ".ini", bytes);
        }
    }
}

// The save of a page of 17 memos of 4 KB (70 KB) as the program does it, with an
// empty backup folder (0) and with a full one (1): the folder of 968 versions that
// the rules leave after a month of hourly saves, at its size budget.
void BM_SaveWithBackupFolder(benchmark::State& state)
{
    const bool full = state.range(0) != 0;
    const std::string folder = Folder() + (full ? "/full" : "/empty");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (full) {
        FillBackupFolder(folder, 18 * 1024);
    }
    TButtonsMemo page(3, folder);
    FillPage(page, 4 * 1024, 0);
    page.Save();
    int round = 0;
    for (auto _ : state) {
        page.SetMemo(0, MemoText(4 * 1024, ++round));
        page.Save();
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/backup")) {
        files += entry.is_regular_file();
    }
    state.counters["backup_files"] = static_cast<double>(files);
}
BENCHMARK(BM_SaveWithBackupFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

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
