#pragma once
// Going back to an earlier version of a page (EarlierVersions.h): what differs from
// the page as it is, and the restore itself, which keeps the page as it was as an
// earlier version in turn. Plain C++, no Qt.
#include <cstddef>
#include <string>
#include <vector>

class TButtonsMemo;

namespace VersionRestore {

// The slots whose memo text or secret mark in the version at versionPath differs
// from the page's (line breaks at the ends of lines compared as the file stores
// them), in slot order.
// Throws RivukaError when the version cannot be read.
std::vector<int> DifferingSlots(const TButtonsMemo& page, const std::string& versionPath);

// The first line of slot's memo in the version at versionPath, cut as a caption.
std::string CaptionIn(const std::string& versionPath, int slot);

// Saves the page as it is (its unsaved changes too), puts the version's bytes in
// place of its file, the replaced file going to the earlier versions, and reads the
// page again; the selected slot stays. A NUL byte of the version is written as a
// space, as a page is read; returns how many there were. Throws RivukaError when a
// step fails; the page file is then untouched.
std::size_t Restore(TButtonsMemo& page, const std::string& versionPath);

} // namespace VersionRestore
