#include "FileNameEx.h"

#include "ShiftJisBytes.h"

#include <climits>
#include <unistd.h>

namespace {

char Separator(TPathStyle style)
{
    return style == TPathStyle::Windows ? '\\' : '/';
}

// The path of the running executable, or empty when the system cannot tell.
std::string ExecutablePath()
{
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

void TFileNameEx::Clear()
{
    Element = {};
}

std::string TFileNameEx::ExeFolder() const
{
    std::string path = ExecutablePath();
    const std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    folder += Separator(Style);
    return folder;
}

void TFileNameEx::SetFolder(std::string_view folder)
{
    Clear();
    if (folder.empty()) {
        return;
    }
    if (Style == TPathStyle::Posix || folder.front() == '\\') {
        Element.Dir = folder;
        return;
    }
    Element.Drive = folder.substr(0, 1);
    if (folder.size() > 2) {
        Element.Dir = folder.substr(2); // the colon is skipped
    }
}

void TFileNameEx::SetToExeFolder()
{
    SetFolder(ExeFolder());
}

std::string TFileNameEx::ExtOf(std::string_view s) const
{
    // A "/" is never part of a double-byte character, in Shift_JIS nor in UTF-8, and a
    // colon is an ordinary byte of a Linux file name; only the Windows form needs the
    // trail-byte care for a backslash.
    for (std::size_t i = s.size(); i-- > 0;) {
        const char c = s[i];
        if (c == '.') {
            return std::string(s.substr(i));
        }
        if (Style == TPathStyle::Posix) {
            if (c == '/') {
                return {};
            }
        } else if (c == ':' || (c == '\\' && !IsTrailByteAt(s, i))) {
            return {};
        }
    }
    return {};
}

std::string TFileNameEx::NameOf(std::string_view s) const
{
    return std::string(s.substr(0, s.size() - ExtOf(s).size()));
}

void TFileNameEx::SetFileName(std::string_view s)
{
    const std::string name = TrimBytes(s);
    if (name.empty()) {
        return;
    }
    Element.Name = NameOf(name);
    Element.Ext = ExtOf(name);
}

std::string TFileNameEx::FullPath() const
{
    std::string fileName = Element.Name + Element.Ext;
    if (Style == TPathStyle::Windows) {
        return Element.Drive + ":" + Element.Dir + "\\" + fileName;
    }
    if (Element.Dir.empty()) {
        return fileName;
    }
    if (Element.Dir.back() == '/') {
        return Element.Dir + fileName;
    }
    return Element.Dir + "/" + fileName;
}
