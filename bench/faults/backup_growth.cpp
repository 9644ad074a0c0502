// Figures for docs/reliability.md (not a test): how big backup/ grows.
//
//   backup_growth [folder]
//
// 1. Hourly: one page of 17 memos of 4 KB (about 70 KB) saved once an hour for 60
//    simulated days (the clock handed to the save), then the files and bytes in
//    backup/.
// 2. All pages: the ten pages and the settings file saved once an hour for 3
//    simulated days (enough to pass the size budget; 60 days would take an hour of
//    flushed writes): the whole folder against its budget.
// 3. A tight loop: the page saved 1,000 times within one simulated second: the
//    versions left, and whether the newest of them are the last saves.
#include "CheckedFileWrite.h"
#include "EarlierVersions.h"
#include "SafeFileWrite.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string PageText(long version, std::size_t bytes)
{
    std::string text = "[Tab]\r\nTitle=version " + std::to_string(version) + "\r\n";
    while (text.size() < bytes)
        text += "Memo=\"\x83\x81\x83\x82 line of version " + std::to_string(version) + "\"\r\n";
    return text;
}

void Save(const std::string& path, const std::string& bytes, std::time_t now)
{
    const TReadFile disk = TReadFile::Read(path);
    const std::optional<std::string_view> view
        = disk.Bytes ? std::optional<std::string_view>(*disk.Bytes) : std::nullopt;
    WriteCheckedFile(path, view, disk.Print, disk.Print, bytes, now);
}

void Report(const char* what, const std::string& folder, double seconds)
{
    std::uintmax_t bytes = 0;
    long files = 0;
    for (const auto& entry : fs::directory_iterator(folder + "/backup")) {
        bytes += entry.file_size();
        ++files;
    }
    std::printf("%s: %ld files, %.1f MB in backup/ (%.0f s)\n", what, files, bytes / 1048576.0, seconds);
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string root = argc > 1 ? argv[1] : (fs::temp_directory_path() / "rivuka-backup-growth").string();
    fs::remove_all(root);
    const std::time_t start = std::time(nullptr) - 60L * 86400;
    constexpr std::size_t PageBytes = 70 * 1024;
    constexpr int Hours = 60 * 24;

    {
        const std::string folder = root + "/hourly";
        fs::create_directories(folder);
        const auto began = std::chrono::steady_clock::now();
        for (int hour = 0; hour < Hours; ++hour)
            Save(folder + "/TabData_00.ini", PageText(hour, PageBytes), start + hour * 3600L);
        Report("one 70 KB page saved hourly for 60 days", folder, SecondsSince(began));
    }
    {
        const std::string folder = root + "/all";
        fs::create_directories(folder);
        const auto began = std::chrono::steady_clock::now();
        for (int hour = 0; hour < 3 * 24; ++hour) {
            for (int file = 0; file <= 10; ++file) {
                const std::string name = file < 10 ? "TabData_0" + std::to_string(file) + ".ini" : "Rivuka.ini";
                Save(folder + "/" + name, PageText(hour * 11 + file, PageBytes), start + hour * 3600L + file);
            }
        }
        Report("ten 70 KB pages and the settings saved hourly for 3 days", folder, SecondsSince(began));
    }
    {
        const std::string folder = root + "/loop";
        fs::create_directories(folder);
        const std::string path = folder + "/TabData_00.ini";
        const std::time_t now = std::time(nullptr);
        const auto began = std::chrono::steady_clock::now();
        constexpr int Saves = 1000;
        for (int i = 0; i <= Saves; ++i)
            Save(path, PageText(i, PageBytes), now);
        // Save i replaced version i - 1: the newest versions are Saves - 1, Saves - 2 ...
        int inOrder = 0;
        const std::vector<TEarlierVersion> versions = EarlierVersions::List(path);
        for (std::size_t i = 0; i < versions.size(); ++i) {
            const std::string bytes = ReadWholeFile(versions[i].Path).value_or("");
            inOrder += bytes == PageText(Saves - 1 - static_cast<long>(i), PageBytes);
        }
        Report("one 70 KB page saved 1,000 times in one second", folder, SecondsSince(began));
        std::printf("  versions left: %zu, of them the newest saves in order: %d\n", versions.size(), inOrder);
    }
    fs::remove_all(root);
    return 0;
}
