#pragma once
// TFileNameEx: a file-name work record that splits a folder into drive and folder
// parts and a file name into name and extension, and composes the full path again.
//
// Two forms:
//  - Posix (the default, used to place the data files): "/" is the separator and there
//    is no drive. FullPath puts one "/" between Dir and the name unless Dir already
//    ends with one: a doubled "/" would be harmless, but error messages show the path
//    and read better without it. An empty Dir gives the bare name.
//  - Windows: the classic rules kept exactly, backslash separator, drive letter, and
//    FullPath's doubled backslash ahead of the name ('C:\Tools\Memo\\TabData_00.ini').
#include <string>
#include <string_view>

struct TFileNameExElementRecord
{
    std::string Drive; // the drive letter without colon; always empty in the Posix form
    std::string Dir; // the folder behind "X:", with its separators
    std::string Name; // the file name less its extension
    std::string Ext; // the extension with its dot, or empty
};

enum class TPathStyle { Posix, Windows };

struct TFileNameEx
{
    TFileNameExElementRecord Element;
    TPathStyle Style = TPathStyle::Posix;

    void Clear();
    // The folder of the running executable, ending with the form's separator.
    std::string ExeFolder() const;
    void SetFolder(std::string_view folder);
    void SetToExeFolder();
    std::string ExtOf(std::string_view s) const;
    std::string NameOf(std::string_view s) const;
    // Trimmed first; a blank name changes nothing.
    void SetFileName(std::string_view s);
    std::string FullPath() const;
};
