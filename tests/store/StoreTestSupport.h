#pragma once
// Helpers shared by the store tests: a scratch folder, whole-file bytes, errors.
#include "RivukaError.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivuka-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        Root = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    std::string Path() const { return Root.string(); }
    std::string File(const std::string& name) const { return (Root / name).string(); }

private:
    std::filesystem::path Root;
};

// The per-machine state (MachineState.h) of the tests' data folders goes to a folder
// of the test program's own, removed at its end.
inline const struct TTestStateFolder
{
    TTestStateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivuka-state-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            Root = pattern;
            setenv("XDG_STATE_HOME", pattern.c_str(), 1);
        }
    }
    ~TTestStateFolder()
    {
        std::error_code ignored;
        if (!Root.empty()) {
            std::filesystem::remove_all(Root, ignored);
        }
    }
    std::filesystem::path Root;
} TestStateFolder;

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

inline std::string TestData(const std::string& name)
{
    return std::string(RIVUKA_TEST_DATA) + "/store/" + name;
}

// A RivukaError as the tests compare it: "code N: subject (errno name)".
inline std::string ErrorAsText(TErrorCode code, const std::string& subject, int reason = 0)
{
    std::string text = "code " + std::to_string(static_cast<int>(code)) + ": " + subject;
    if (reason != 0) {
        const char* name = ::strerrorname_np(reason);
        text += std::string(" (") + (name != nullptr ? name : std::to_string(reason).c_str()) + ")";
    }
    return text;
}

inline std::string ErrorAsText(const RivukaError& error)
{
    return ErrorAsText(error.Code(), error.Subject(), error.Reason());
}

// The RivukaError that action throws as ErrorAsText, or "no error".
template<class F> std::string ErrorOf(F&& action)
{
    try {
        action();
    } catch (const RivukaError& e) {
        return ErrorAsText(e);
    }
    return "no error";
}

// While it lives, writes beyond `bytes` into any file fail (EFBIG), also for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Saved {};
    void (*OldHandler)(int) = nullptr;
};

// Runs action in a child process whose folder is a fresh tmpfs of the given size (a
// full disk, as root meets it too), in a mount namespace of its own so that nothing
// outside the test sees it. Returns what action returned, or "no mount" when no
// tmpfs can be mounted here.
template<class F> std::string OnSmallDisk(const std::string& folder, const char* size, F&& action)
{
    int report[2];
    if (::pipe(report) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const std::string options = std::string("size=") + size;
        const bool mounted = (::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0)
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
        std::string text = "no mount";
        if (mounted) {
            try {
                text = action();
            } catch (const std::exception& error) {
                text = std::string("exception: ") + error.what();
            }
        }
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    return text;
}
