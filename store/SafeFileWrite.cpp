#include "SafeFileWrite.h"

#include "RivukaError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& path)
{
    throw RivukaError(TErrorCode::CannotOpen, path);
}

// The message names the file and, on a line of its own, the reason.
[[noreturn]] void ThrowCannotCreate(const std::string& path, int error)
{
    throw RivukaError(TErrorCode::CannotCreate, path, error);
}

[[noreturn]] void ThrowWriteError(const std::string& path, int error)
{
    throw RivukaError(TErrorCode::WriteError, path, error);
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

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            errno = ENOSPC; // a write that takes nothing: the disk took no more
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string TemporaryPathOf(const std::string& path)
{
    return ResolvedTarget(path) + ".tmp";
}

bool RemoveStaleTemporaryFile(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    const std::string temporary = TemporaryPathOf(path);
    struct stat st = {};
    // Only a file of ours: a folder or a link at that name is the user's.
    return ::lstat(temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(temporary.c_str()) == 0;
}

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
        ThrowCannotCreate(path, ENOENT);
    }
    const std::string target = ResolvedTarget(path);
    const std::string temporary = TemporaryPathOf(path);
    struct stat old = {};
    const bool hasOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    // Memos hold passwords: a new file is the user's alone (0600), whatever the umask;
    // a file that was there keeps its mode. The mode is set on the open file, so a
    // temporary file left over with a wider mode is narrowed too.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        ThrowCannotCreate(path, errno);
    }
    ::fchmod(file.Get(), hasOld ? (old.st_mode & 07777) : (S_IRUSR | S_IWUSR));
    bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    int error = written ? 0 : errno;
    if (!file.Close() && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        ThrowWriteError(path, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        ThrowCannotCreate(path, error);
    }
    SyncFolderOf(target);
}

bool MakePrivateFolder(const std::string& path)
{
    // The folders on the way are made as ordinary ones (0777 less the umask); only
    // the last one is private, and only when this call makes it.
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) {
        return false;
    }
    const std::string folder = path.substr(0, end + 1);
    for (std::size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
        const std::string parent = folder.substr(0, at);
        if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
    }
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat st = {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
