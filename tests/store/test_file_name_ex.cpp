// TFileNameEx in both forms: the Windows rules as they stand and the Linux form that
// places the data files.
#include "FileNameEx.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A default TFileNameEx takes the slash form in these tests, so the Windows rules must be asked
// for by setting Style before any other call.
TFileNameEx Windows()
{
    TFileNameEx name;
    name.Style = TPathStyle::Windows;
    return name;
}

struct FolderCase
{
    std::string Folder, Drive, Dir, FullPath;
};

TEST(FileNameEx, WindowsFormComposesWithDoubledBackslash)
{
    // FullPath puts a colon after Drive and a backslash after Dir whatever those two hold. Dir
    // already ends in a backslash, hence the double one: "C" + ":" + "\Tools\Memo\" + "\" +
    // "TabData_00" + ".ini".
    const FolderCase cases[] = {
        {"C:\\Tools\\Memo\\", "C", "\\Tools\\Memo\\", "C:\\Tools\\Memo\\\\TabData_00.ini"},
        {"C:\\", "C", "\\", "C:\\\\TabData_00.ini"},
        // A share has no drive; the composed path then starts with a colon.
        {"\\\\server\\share\\", "", "\\\\server\\share\\", ":\\\\server\\share\\\\TabData_00.ini"},
        {"", "", "", ":\\TabData_00.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        TFileNameEx name = Windows();
        // A leftover name shows that SetFolder empties Name as well as setting Drive and Dir, so
        // the folder has to be set ahead of the file name.
        name.Element.Name = "stale";
        name.SetFolder(c.Folder);
        EXPECT_EQ(name.Element.Drive, c.Drive);
        EXPECT_EQ(name.Element.Dir, c.Dir);
        EXPECT_EQ(name.Element.Name, "");
        // The blanks on both ends are cut before the name is split at its dot; otherwise Ext would
        // come out as ".ini ".
        name.SetFileName("  TabData_00.ini ");
        EXPECT_EQ(name.Element.Name, "TabData_00");
        EXPECT_EQ(name.Element.Ext, ".ini");
        EXPECT_EQ(name.FullPath(), c.FullPath);
    }
}

struct ExtCase
{
    std::string Path, Ext;
};

TEST(FileNameEx, WindowsFormExtension)
{
    const ExtCase cases[] = {
        {"TabData_00.ini", ".ini"},
        {"readme", ""},
        {"a.b.c", ".c"},
        {"C:\\dir.d\\file", ""}, // the last dot stands ahead of a backslash
        {"C:file", ""},
        {"dir.d\x83\x5Cx", ".d\x83\x5Cx"}, // 0x5C here is a trail byte, no separator
        {".ini", ".ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        const TFileNameEx name = Windows();
        EXPECT_EQ(name.ExtOf(c.Path), c.Ext);
        // NameOf keeps the folder part and drops only the extension, so the two pieces add up to
        // the input again. For ".ini" the whole text is extension and the name is empty.
        EXPECT_EQ(name.NameOf(c.Path) + c.Ext, c.Path);
    }
}

TEST(FileNameEx, BlankFileNameChangesNothing)
{
    // Each form is copied into the loop variable because the elements of an initializer list are
    // const and the body changes the object.
    for (TFileNameEx name : {Windows(), TFileNameEx()}) {
        name.SetFileName("readme");
        EXPECT_EQ(name.Element.Name, "readme");
        EXPECT_EQ(name.Element.Ext, "");
        name.SetFileName("x.txt");
        // A name of blanks or tabs alone counts as empty and must leave "x" and ".txt" from the
        // call before untouched.
        name.SetFileName(" \t ");
        name.SetFileName("");
        EXPECT_EQ(name.Element.Name, "x");
        EXPECT_EQ(name.Element.Ext, ".txt");
        name.Clear();
        // With all parts empty the Windows form still writes its colon and backslash, while the
        // slash form gives no text at all.
        EXPECT_EQ(name.FullPath(), name.Style == TPathStyle::Windows ? ":\\" : "");
    }
}

TEST(FileNameEx, PosixFormComposesDataFilePaths)
{
    // Here a slash is added only where Dir lacks one at its end: "/home/u/memo" gains one, "/"
    // does not. A backslash does not count as that ending, so "C:\Tools\" is followed by "/".
    const FolderCase cases[] = {
        {"/home/u/.local/share/Rivuka/", "", "/home/u/.local/share/Rivuka/",
            "/home/u/.local/share/Rivuka/TabData_00.ini"},
        {"/home/u/memo", "", "/home/u/memo", "/home/u/memo/TabData_00.ini"},
        {"/", "", "/", "/TabData_00.ini"},
        {"C:\\Tools\\", "", "C:\\Tools\\", "C:\\Tools\\/TabData_00.ini"}, // no drive letters here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        TFileNameEx name;
        name.SetFolder(c.Folder);
        EXPECT_EQ(name.Element.Drive, c.Drive);
        EXPECT_EQ(name.Element.Dir, c.Dir);
        name.SetFileName("TabData_00.ini");
        EXPECT_EQ(name.FullPath(), c.FullPath);
    }
    const TFileNameEx name;
    EXPECT_EQ(name.ExtOf("/a.d/file"), "");
    EXPECT_EQ(name.ExtOf("a:b.txt"), ".txt");
    EXPECT_EQ(name.ExtOf("dir\\x.ini"), ".ini");
}

TEST(FileNameEx, ExeFolderIsTheFolderOfThisProgram)
{
    TFileNameEx name;
    EXPECT_EQ(name.ExeFolder().back(), '/');
    name.SetToExeFolder();
    name.SetFileName("test_file_name_ex");
    // Compares the files themselves and not the spelling of their paths. The name set above must
    // therefore match the built test binary; renaming that target means changing it here too.
    EXPECT_TRUE(std::filesystem::equivalent(name.FullPath(), "/proc/self/exe"));

    const TFileNameEx windows = Windows();
    EXPECT_EQ(windows.ExeFolder().back(), '\\');
}

} // namespace
