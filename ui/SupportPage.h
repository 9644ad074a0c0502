// The support page: the user guide, opened by the help menu's support item and shown
// and opened by the about box, so both always name the same address.
#pragma once

#include <string>

// The file: URL of the user guide (ASCII, percent-encoded, so it is valid Shift_JIS).
// The guide lies at <prefix>/share/doc/rivuka/guide.html beside <prefix>/bin/rivuka;
// the build copies it to the same place relative to the build folder's programs, so
// a program run from the build folder finds it too. Needs a QCoreApplication (the
// executable's folder is asked for).
std::string SupportPageUrl();
