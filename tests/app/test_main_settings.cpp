// The settings file read and written without a window: its spellings, its
// defaults for values that are missing or not numbers, and what survives a rewrite.
#include "MainSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opened without the Text flag, so each CR LF arrives as it stands in the file. A file that cannot
// be opened gives an empty string and shows up as a mismatch in the caller's comparison.
std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure ends this
// helper, not the test that called it. The file is closed, and so flushed, on return, before the
// settings are read.
void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Expected is a whole set of settings, so a row also checks that the compared values it does not
// mention keep their defaults.
struct TReadCase
{
    const char* Name;
    std::string File;
    TMainSettings Expected;
};

// Starts from the defaults and applies one change. The parameter is a plain function pointer, so
// the lambdas passed here cannot capture anything.
TMainSettings With(void (*change)(TMainSettings&))
{
    TMainSettings s;
    change(s);
    return s;
}

TEST(MainSettings, ReadsEachValueWithItsSpellingAndDefault)
{
    // A number counts only if the whole value is one: "3x" does not become 3 but leaves Hight at
    // its default of 445. Rows that expect a plain TMainSettings are those whose input must change
    // nothing.
    const TReadCase cases[] = {
        {"no file gives the defaults", "", TMainSettings {}},
        {"Hight is the height, Height is ignored", "[Form]\r\nHeight=600\r\nHight=500\r\n",
            With([](TMainSettings& s) { s.Hight = 500; })},
        {"hexadecimal with $ and 0x", "[Form]\r\nLeft=0x20\r\nTop=$20\r\n",
            With([](TMainSettings& s) { s.Left = s.Top = 32; })},
        {"negative place", "[Form]\r\nLeft=-8\r\n", With([](TMainSettings& s) { s.Left = -8; })},
        {"a number that is not one keeps the default", "[Form]\r\nWidth=wide\r\nHight=3x\r\n",
            TMainSettings {}},
        {"any number but 0 is true, words are not numbers", "[Edit]\r\nTopTrim=2\r\nTitleAlign_Left=yes\r\n",
            TMainSettings {}},
        {"TopTrim -1 is true, 0 is false", "[Edit]\r\nTopTrim=-1\r\nTitleAlign_Left=0\r\n",
            With([](TMainSettings& s) { s.TitleAlignLeft = false; })},
        {"TitleAlign_Left counts only in section Edit", "[Button]\r\nTitleAlign_Left=0\r\n",
            TMainSettings {}},
        {"names ignore case, values keep their blanks",
            "[form]\r\ntitle= a b \r\n[OPTION]\r\nwebbrowser=/x y\r\n", With([](TMainSettings& s) {
                // The value is everything after the equals sign, so the blank on either side of "a
                // b" belongs to the title.
                s.Title = " a b ";
                s.WebBrowser = "/x y";
            })},
        {"page number as written (the window keeps it within the pages)", "[Edit]\r\nTabIndex=12\r\n",
            With([](TMainSettings& s) { s.TabIndex = 12; })},
        {"font", "[Font]\r\nSize=11\r\nName=Noto\r\n", With([](TMainSettings& s) {
             s.FontSize = 11;
             s.FontName = "Noto";
         })},
        {"the budget of backup/ in MB, 0 for none", "[Option]\r\nBackupSizeMB=0\r\n",
            With([](TMainSettings& s) { s.BackupSizeMB = 0; })},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each row, so no row reads the file of the one before.
        QTemporaryDir folder;
        const QString path = folder.filePath("Rivuka.ini");
        // The first row writes nothing and so reads a path where no file exists.
        if (!c.File.empty())
            WriteBytes(path, c.File);
        const TMainSettings s = TMainSettings::Read(QFile::encodeName(path).toStdString());
        const TMainSettings& e = c.Expected;
        // Compared one by one so that a failure names its field; a new setting needs a line of its
        // own here to be covered by the table.
        EXPECT_EQ(s.Left, e.Left);
        EXPECT_EQ(s.Top, e.Top);
        EXPECT_EQ(s.Hight, e.Hight);
        EXPECT_EQ(s.Width, e.Width);
        EXPECT_EQ(s.Title, e.Title);
        EXPECT_EQ(s.TabIndex, e.TabIndex);
        EXPECT_EQ(s.TopTrim, e.TopTrim);
        EXPECT_EQ(s.TitleAlignLeft, e.TitleAlignLeft);
        EXPECT_EQ(s.FontSize, e.FontSize);
        EXPECT_EQ(s.FontName, e.FontName);
        EXPECT_EQ(s.WebBrowser, e.WebBrowser);
        EXPECT_EQ(s.BackupSizeMB, e.BackupSizeMB);
    }
}

TEST(MainSettings, DefaultFontNameIsTheFullWidthGothicInShiftJis)
{
    // Compared as bytes and written as escapes, so the encoding of this source file has no say in
    // the result.
    EXPECT_EQ(TMainSettings::DefaultFontName(), "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");
}

TEST(MainSettings, RewriteKeepsForeignSectionsAndKeysInTheirPlaces)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Rivuka.ini");
    WriteBytes(
        path, "; comment\r\n[Other]\r\na=1\r\n[Form]\r\nExtra=x\r\nhight=1\r\n[Edit]\r\nTopTrim=0\r\n");
    // Only Title and Width differ from the defaults. TopTrim=0 in the file must still become 1,
    // because the object was not read from this file and its own values win.
    TMainSettings s;
    s.Title = " spaced";
    s.Width = 700;
    s.Write(QFile::encodeName(path).toStdString());
    // A known key is replaced where it stands: "hight=1" becomes "Hight=445", in the program's
    // spelling, and stays behind the foreign Extra. Keys that were missing follow at the end of
    // their section, so Left, Top and Width come after Hight here, while a new file starts with
    // Left. The comment line is not carried over.
    EXPECT_EQ(ReadBytes(path),
        "[Other]\r\na=1\r\n\r\n"
        "[Form]\r\nExtra=x\r\nHight=445\r\nLeft=200\r\nTop=200\r\nWidth=700\r\nTitle= spaced\r\n\r\n"
        "[Edit]\r\nTopTrim=1\r\nTabIndex=0\r\nTitleAlign_Left=1\r\n\r\n"
        "[Font]\r\nSize=9\r\nName=\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\r\n\r\n"
        "[Option]\r\nWebBrowser=\r\n\r\n");
    EXPECT_EQ(TMainSettings::Read(QFile::encodeName(path).toStdString()).Title, " spaced");

    // The budget is written once it is not the default.
    s.BackupSizeMB = 50;
    s.Write(QFile::encodeName(path).toStdString());
    EXPECT_NE(ReadBytes(path).find("[Option]\r\nWebBrowser=\r\nBackupSizeMB=50\r\n"), std::string::npos);
    EXPECT_EQ(TMainSettings::Read(QFile::encodeName(path).toStdString()).BackupSizeMB, 50);
}

TEST(MainSettings, TrayIconKeyKeyringAskAtStartAndSecretClearAreWrittenOnlyOnceTheyDifferFromTheirDefaults)
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.filePath("Rivuka.ini")).toStdString();
    // Ends after WebBrowser, without the blank line that closes the section, so that the optional
    // keys can be appended to it below. A file without them is this text plus one line break.
    const std::string firstRun = "[Form]\r\nLeft=200\r\nTop=200\r\nHight=445\r\nWidth=640\r\nTitle=\r\n\r\n"
                                 "[Edit]\r\nTabIndex=0\r\nTopTrim=1\r\nTitleAlign_Left=1\r\n\r\n"
                                 "[Font]\r\nSize=9\r\nName=\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\r\n\r\n"
                                 "[Option]\r\nWebBrowser=\r\n";
    TMainSettings s;
    s.Write(path);
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)), firstRun + "\r\n");

    // The optional keys come out in the order Write gives them, not in the order of these
    // assignments: SecretClearSeconds is set last and stands first.
    s.TrayIcon = true;
    s.GlobalKey = "Ctrl+Alt+M";
    s.SealKeyring = false;
    s.SealAskAtStart = true;
    s.SecretClearSeconds = 0;
    s.Write(path);
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)),
        firstRun + "SecretClearSeconds=0\r\nTrayIcon=1\r\nGlobalKey=Ctrl+Alt+M\r\nSealKeyring=0\r\nSealAskAtStart=1\r\n\r\n");
    EXPECT_TRUE(TMainSettings::Read(path).SealAskAtStart);
    EXPECT_EQ(TMainSettings::Read(path).SecretClearSeconds, 0);
    EXPECT_TRUE(TMainSettings::Read(path).TrayIcon);
    EXPECT_FALSE(TMainSettings::Read(path).SealKeyring);
    EXPECT_EQ(TMainSettings::Read(path).GlobalKey, "Ctrl+Alt+M");

    // Turned off again: the keys stay and say so.
    s.TrayIcon = false;
    s.GlobalKey.clear();
    s.SealKeyring = true;
    s.SealAskAtStart = false;
    s.SecretClearSeconds = 20;
    s.Write(path);
    EXPECT_EQ(ReadBytes(QString::fromStdString(path)),
        firstRun + "SecretClearSeconds=20\r\nTrayIcon=0\r\nGlobalKey=\r\nSealKeyring=1\r\nSealAskAtStart=0\r\n\r\n");
    EXPECT_FALSE(TMainSettings::Read(path).SealAskAtStart);
    EXPECT_TRUE(TMainSettings::Read(path).SealKeyring);
    EXPECT_FALSE(TMainSettings::Read(path).TrayIcon);
    EXPECT_EQ(TMainSettings::Read(path).GlobalKey, "");
}

} // namespace
