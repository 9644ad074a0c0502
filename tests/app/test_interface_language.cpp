// The language of the interface at the start: the locale for a new user, Japanese
// for a settings file that never chose, the option and the row over both; and the
// row in the settings file only once there is a choice to keep.
#include "InterfaceLanguage.h"
#include "MainSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One start of the program: the first four values after Name are passed to ChooseLanguage, the
// last three are compared with what it returns. Written is the row to keep in the settings file.
struct TChoiceCase
{
    const char* Name;
    const char* Option;
    const char* Setting;
    bool FileExists;
    const char* Locale;
    const char* Language;
    const char* Written;
    bool SayHowToSwitch;
};

TEST(InterfaceLanguage, StartChoosesByOptionRowFileAndLocale)
{
    // SayHowToSwitch is true where neither option nor row decides and the locale names a language
    // other than Japanese. The row "xx" is shown as Japanese but stays "xx", so falling back does
    // not overwrite a stored choice.
    const TChoiceCase cases[] = {
        {"new user, Japanese locale", "", "", false, "ja", "ja", "", false},
        {"new user, C locale", "", "", false, "", "ja", "", false},
        {"new user, English locale", "", "", false, "en", "en", "en", true},
        {"new user, a locale without a catalogue", "", "", false, "fr", "ja", "ja", true},
        {"existing file, English locale", "", "", true, "en", "ja", "ja", true},
        {"existing file, Japanese locale", "", "", true, "ja", "ja", "", false},
        {"the row chose English", "", "en", true, "ja", "en", "en", false},
        {"the row chose Japanese", "", "ja", true, "en", "ja", "ja", false},
        {"a row without a catalogue", "", "xx", true, "en", "ja", "xx", false},
        {"the option wins and is kept", "en", "ja", true, "ja", "en", "en", false},
        {"the option back to Japanese", "ja", "en", true, "en", "ja", "ja", false},
    };
    for (const TChoiceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLanguageChoice choice = ChooseLanguage(c.Option, c.Setting, c.FileExists, c.Locale);
        EXPECT_EQ(choice.Language, c.Language);
        EXPECT_EQ(choice.Setting, c.Written);
        EXPECT_EQ(choice.SayHowToSwitch, c.SayHowToSwitch);
    }
}

// The list runs from most to least preferred and regions are dropped. German gives way to a later
// "en", but with no catalogue in the whole list "de" itself comes back, which ChooseLanguage then
// treats like the "fr" of the test above.
TEST(InterfaceLanguage, TheLocaleNamesTheFirstLanguageWithACatalogue)
{
    EXPECT_EQ(LanguageOf({"ja-JP", "ja"}), "ja");
    EXPECT_EQ(LanguageOf({"en-GB", "en"}), "en");
    EXPECT_EQ(LanguageOf({"de-DE", "de", "en"}), "en");
    EXPECT_EQ(LanguageOf({"de-DE", "de"}), "de");
    EXPECT_EQ(LanguageOf({"C"}), "");
    EXPECT_EQ(LanguageOf({}), "");
}

TEST(InterfaceLanguage, TheRowIsWrittenOnlyOnceChosen)
{
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.filePath("Rivuka.ini")).toStdString();
    TMainSettings s;
    s.Write(path);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Language"));
    // The same QFile is opened again after the next write, and opening fails on one that is still
    // open.
    file.close();

    s.Language = "en";
    s.Write(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The end of the file is compared to pin the place of the row: last in Option, before the
    // blank line that closes the section.
    EXPECT_TRUE(file.readAll().endsWith("[Option]\r\nWebBrowser=\r\nLanguage=en\r\n\r\n"));
    EXPECT_EQ(TMainSettings::Read(path).Language, "en");
}

} // namespace
