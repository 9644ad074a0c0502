#include "SafeFileWrite.h"

#include "RivukaError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string WithPath(std::string_view message, const std::string& path)
{
    std::string text(message);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, path);
    }
    return text;
}

[[noreturn]] void ThrowCannotOpen(const std::string& path)
{
    throw RivukaError(WithPath("ファイル %s は開けません", path));
}

[[noreturn]] void ThrowCannotCreate(const std::string& path)
{
    throw RivukaError(WithPath("ファイル %s を作成できません", path));
}

[[noreturn]] void ThrowWriteError()
{
    throw RivukaError("ストリームへの書き込みエラー");
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : Fd(fd)
    {
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    int Get() const { return Fd; }
    // Closes now and reports whether the close succeeded (it can report a late write error).
    bool Close()
    {
        const int fd = Fd;
        Fd = -1;
        return ::close(fd) == 0;
    }

private:
    int Fd;
};

// A symbolic link is replaced at its target, so that the link stays a link.
std::string ResolvedTarget(const std::string& path)
{
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return path;
    }
    return resolved;
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The content was flushed before the rename; syncing the folder makes the new name
// durable too. Some file systems cannot sync a folder, and the old file is whole
// either way, so a failure here is not reported.
void SyncFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    if (path.empty()) {
        return std::nullopt;
    }
    // O_NONBLOCK keeps a named pipe at the path from blocking the open.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        ThrowCannotOpen(path);
    }
    struct stat st = {};
    if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ThrowCannotOpen(path);
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t used = 0;
    char more[4096];
    for (;;) {
        // Past the size that fstat gave, read on in small pieces: the file may have grown.
        const bool inPlace = used < bytes.size();
        char* const into = inPlace ? bytes.data() + used : more;
        const std::size_t room = inPlace ? bytes.size() - used : sizeof more;
        const ssize_t n = ::read(file.Get(), into, room);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ThrowCannotOpen(path);
        }
        if (n == 0) {
            break;
        }
        if (!inPlace) {
            bytes.append(more, static_cast<std::size_t>(n));
        }
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    if (path.empty()) {
        ThrowCannotCreate(path);
    }
    const std::string target = ResolvedTarget(path);
    const std::string temporary = target + ".tmp";
    struct stat old = {};
    const bool hasOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        ThrowCannotCreate(path);
    }
    if (hasOld) {
        ::fchmod(file.Get(), old.st_mode & 07777);
    }
    const bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    if (!file.Close() || !written) {
        ::unlink(temporary.c_str());
        ThrowWriteError();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        ThrowCannotCreate(path);
    }
    SyncFolderOf(target);
}
