// Stress figures for the crash-safe save (not a test: it runs for minutes).
//
//   stress_save [kills] [folder]
//
// 1. Kills: a child process saves one page of 17 memos over and over, each save a
//    new version of every memo; the parent kills it with SIGKILL at a random moment,
//    then reads the page back. Every read must give all 17 memos of one version, no
//    older than the last one read (nothing torn, nothing lost); a temporary file left
//    behind is counted and removed the way the owner removes it at start.
//    The page is made 0644 first, so that each earlier version is a copy written
//    through a temporary file in backup/; one left by a kill is counted and removed
//    the same way.
// 2. Full disk: in a mount namespace of its own, a child fills a small tmpfs and then
//    saves bigger and bigger pages. Every save must fail with the full-disk reason,
//    leave the old file byte for byte and leave no temporary file.
#include "ButtonsMemo.h"
#include "EarlierVersions.h"
#include "RivukaError.h"
#include "SafeFileWrite.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string MemoText(long version, int slot)
{
    std::string text = "version " + std::to_string(version) + " slot " + std::to_string(slot) + "\r\n";
    while (text.size() < 4000)
        text += "\x83\x81\x83\x82 line of memo " + std::to_string(slot) + ", version " + std::to_string(version) + "\r\n";
    return text;
}

void SaveVersion(TButtonsMemo& page, long version)
{
    for (int slot = 0; slot < SlotCount; ++slot)
        page.SetMemo(slot, MemoText(version, slot));
    page.Save();
}

// The version every memo of the page holds, or -1 when they differ or one is missing.
long VersionOf(TButtonsMemo& page)
{
    long version = -1;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::string& memo = page.Memos[slot];
        long here = -1;
        if (std::sscanf(memo.c_str(), "version %ld", &here) != 1 || memo != MemoText(here, slot))
            return -1;
        if (slot > 0 && here != version)
            return -1;
        version = here;
    }
    return version;
}

int Kills(int kills, const std::string& folder)
{
    fs::create_directories(folder);
    {
        TButtonsMemo page(0, folder);
        SaveVersion(page, 0);
        fs::permissions(page.FilePath(), fs::perms(0644));
    }
    std::mt19937 random(14);
    std::uniform_int_distribution<int> delay(0, 30000); // microseconds
    long last = 0, torn = 0, lost = 0, leftovers = 0, versionLeftovers = 0, saves = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kills; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            TButtonsMemo page(0, folder);
            for (long version = last + 1;; ++version)
                SaveVersion(page, version);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        TButtonsMemo page(0, folder);
        const long version = VersionOf(page);
        if (version < 0)
            ++torn;
        else if (version < last)
            ++lost;
        else {
            saves += version - last;
            last = version;
        }
        if (RemoveStaleTemporaryFile(page.FilePath()))
            ++leftovers;
        versionLeftovers += EarlierVersions::RemoveStaleTemporaryFiles(folder);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("kills: %d SIGKILLs during saves of a %ld-byte page in %.0f s\n", kills,
        static_cast<long>(fs::file_size(TButtonsMemo(0, folder).FilePath())), seconds);
    std::printf("kills: %ld saves completed, %ld torn pages, %ld pages older than one already read,"
                " %ld temporary files left (removed at the next start)\n",
        saves, torn, lost, leftovers);
    long versions = 0;
    for (const auto& entry : fs::directory_iterator(folder + "/backup"))
        versions += entry.path().extension() == ".ini";
    std::printf("kills: %ld temporary files of earlier versions left in backup/ (removed at the next start),"
                " %ld earlier versions kept\n",
        versionLeftovers, versions);
    return torn == 0 && lost == 0 ? 0 : 1;
}

int FullDisk(const std::string& folder)
{
    fs::create_directories(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0) {
            std::printf("full disk: no tmpfs can be mounted here (run as root)\n");
            std::fflush(stdout);
            ::_exit(2);
        }
        TButtonsMemo page(0, folder);
        SaveVersion(page, 1);
        const std::string before = ReadWholeFile(page.FilePath()).value_or("");
        // Fill what is left.
        const std::string filler(4096, 'x');
        for (int n = 0;; ++n) {
            try {
                WriteWholeFile(folder + "/filler" + std::to_string(n), filler);
            } catch (const RivukaError&) {
                break;
            }
        }
        int attempts = 0, reported = 0, intact = 0, leftovers = 0;
        for (long version = 2; version < 52; ++version) {
            ++attempts;
            try {
                SaveVersion(page, version);
            } catch (const RivukaError& error) {
                reported += std::string(error.what()).find("ディスクに空きがありません") != std::string::npos;
            }
            intact += ReadWholeFile(page.FilePath()).value_or("") == before;
            leftovers += fs::exists(page.FilePath() + ".tmp");
        }
        std::printf("full disk: %d saves on a full tmpfs: %d failed with the full-disk reason, old page intact"
                    " after %d, %d temporary files left\n",
            attempts, reported, intact, leftovers);
        std::fflush(stdout);
        ::_exit(reported == attempts && intact == attempts && leftovers == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string folder = argc > 2 ? argv[2] : (fs::temp_directory_path() / "rivuka-stress").string();
    fs::remove_all(folder);
    const int killResult = Kills(kills, folder + "/kills");
    const int diskResult = FullDisk(folder + "/full");
    fs::remove_all(folder);
    const bool held = killResult == 0 && diskResult == 0;
    std::printf("%s\n", held ? "nothing lost" : "MEMOS LOST");
    return held ? 0 : 1;
}
