// rivuka --find TEXT: every hit of TEXT in the memos of the data folder, for
// scripts and terminal users, one line per hit:
//
//   page<TAB>slot<TAB>line<TAB>text
//
// page 1 to 10, slot 1 to 17, line 1-based; the held memo is page 0 slot 0; text
// is the memo's whole line in UTF-8 (a byte that does not decode shows as U+FFFD).
// A line of a secret memo other than its first is printed masked (SecretMask.h),
// unless showSecrets asks for it in clear: a terminal and its scroll-back are no
// place for a password by default.
// Matching is that of the search window (width and case do not matter). Sealed
// memos are left out, caption and all, as no passphrase is asked here; standard error
// says how many (SealedSearch.h).
//
// The command reads the data folder the program would use and nothing else: it
// needs no display, takes no lock and never writes. Exit codes as grep's: 0 when
// something was found, 1 when nothing was, 2 on an error (the message goes to
// standard error).
#pragma once

#include <QString>
#include <cstdio>
#include <string>

// Runs the command for query (--find, read by ParseCommandLine) in the data folder
// the program would use (dataDir: --data-dir, empty when not given); needs the
// QCoreApplication.
// Its messages come in the interface's language (--lang: language).
int RunFindCommand(const QString& query, const QString& dataDir, bool showSecrets = false, const QString& language = {});

// The command's work: the hits of query in the data folder (file-system bytes),
// printed to out. Errors go to err.
int FindInDataFolder(
    const QString& query, const std::string& folder, std::FILE* out, std::FILE* err, bool showSecrets = false);
