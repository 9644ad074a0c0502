#pragma once
// Helpers shared by the store tests: a scratch folder, whole-file bytes, errors.
#include "RivukaError.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/resource.h>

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

// The message of the RivukaError that action throws, or "no error".
template<class F> std::string ErrorOf(F&& action)
{
    try {
        action();
    } catch (const RivukaError& e) {
        return e.what();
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
