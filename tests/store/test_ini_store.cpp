// The INI store: reading, lookups, integers, writes and the whole-file rewrite, with
// golden files compared byte for byte.
#include "IniStore.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

TIniStore Parsed(const std::string& text)
{
    return TIniStore::FromBytes(text);
}

struct LookupCase
{
    const char* Section;
    const char* Key;
    std::string Expected;
};

TEST(IniStore, LookupRules)
{
    const TIniStore store = Parsed("Early=ahead of any section\r\n"
                                   "[tab]\r\n"
                                   "title=x\r\n"
                                   "Title=second\r\n"
                                   "Blank= abc \r\n"
                                   " Memo=x\r\n"
                                   "Memo =y\r\n"
                                   "NoEquals\r\n"
                                   "Eq=a=b\r\n"
                                   "Empty=\r\n"
                                   "[Button3]\n"
                                   "Memo=first\n"
                                   "[BUTTON3]\n"
                                   "Memo=second\n"
                                   "Only=here\n");
    const LookupCase cases[] = {
        {"Tab", "Title", "x"}, // names ignore case, the first line wins
        {"TAB", "TITLE", "x"},
        {"Tab", "Blank", " abc "}, // values keep their blanks
        {"Tab", "Memo", "default"}, // blanks around a key are part of it
        {"Tab", "NoEquals", "default"},
        {"Tab", "Eq", "a=b"},
        {"Tab", "Empty", ""},
        {"Tab", "Early", "default"}, // lines ahead of the first section belong nowhere
        {"Button3", "Memo", "first"}, // the first of two sections of one name
        {"Button3", "Only", "default"}, // and only the first
        {"Missing", "Memo", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        EXPECT_EQ(store.ReadText(c.Section, c.Key, "default"), c.Expected);
    }
}

struct IntegerCase
{
    const char* Text;
    bool Valid;
    int Value;
};

TEST(IniStore, IntegerRule)
{
    const IntegerCase cases[] = {
        {"0", true, 0},
        {"  42", true, 42},
        {"+7", true, 7},
        {"-7", true, -7},
        {"0x0A", true, 10},
        {"0X0a", true, 10},
        {"$1f", true, 31},
        {"x10", true, 16},
        {"X10", true, 16},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"abc", false, 0},
        {"3x", false, 0},
        {"42 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"-", false, 0},
        {"\t5", false, 0},
        {"1e3", false, 0},
        {"00x1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        int value = 12345;
        EXPECT_EQ(TIniStore::ParseInteger(c.Text, value), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(value, c.Value);
        }
        const TIniStore store = Parsed(std::string("[S]\r\nK=") + c.Text + "\r\n");
        EXPECT_EQ(store.ReadInteger("S", "K", -99), c.Valid ? c.Value : -99);
    }
}

TEST(IniStore, Flags)
{
    const TIniStore store = Parsed("[S]\r\nZero=0\r\nTwo=2\r\nWord=yes\r\n");
    EXPECT_FALSE(store.ReadFlag("S", "Zero", true));
    EXPECT_TRUE(store.ReadFlag("S", "Two", false));
    EXPECT_TRUE(store.ReadFlag("S", "Word", true));
    EXPECT_FALSE(store.ReadFlag("S", "Word", false));
    EXPECT_TRUE(store.ReadFlag("S", "Missing", true));
}

TEST(IniStore, WritesReplaceInPlaceOrAppend)
{
    TIniStore store = Parsed("[tab]\r\ntitle=x\r\nOther=1\r\n[B]\r\nK=v\r\n");
    store.WriteText("Tab", "Title", "new"); // in place, spelt as the caller spells it
    store.WriteInteger("TAB", "ButtonIndex", -5); // appended to the section
    store.WriteFlag("New", "On", true); // a new section at the end
    store.WriteFlag("new", "Off", false);
    EXPECT_EQ(store.ReadInteger("tab", "buttonindex", 0), -5);
    EXPECT_EQ(store.FileText(),
        "[tab]\r\nTitle=new\r\nOther=1\r\nButtonIndex=-5\r\n\r\n"
        "[B]\r\nK=v\r\n\r\n"
        "[New]\r\nOn=1\r\nOff=0\r\n\r\n");
}

TEST(IniStore, ReadAndRewriteRoundTrip)
{
    // What the store writes, it reads back to the same bytes; a missing file is empty.
    TempFolder folder;
    TIniStore missing(folder.File("absent.ini"));
    EXPECT_EQ(missing.FileText(), "");
    EXPECT_EQ(missing.ReadInteger("Tab", "ButtonIndex", 3), 3);

    const std::string edited = ReadBytes(TestData("page_hand_edited.ini"));
    const std::string once = Parsed(edited).FileText();
    EXPECT_EQ(Parsed(once).FileText(), once);
    EXPECT_EQ(once.find("comment"), std::string::npos);
    EXPECT_EQ(once.find("junk"), std::string::npos);
}

// The eleven settings in their order, as the main window reads and writes them.
void WriteSettings(TIniStore& store, int left, int tabIndex)
{
    const std::string msGothic = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
    store.WriteInteger("Form", "Left", left);
    store.WriteInteger("Form", "Top", store.ReadInteger("Form", "Top", 200));
    store.WriteInteger("Form", "Hight", store.ReadInteger("Form", "Hight", 445));
    store.WriteInteger("Form", "Width", 660);
    store.WriteText("Form", "Title", "");
    store.WriteInteger("Edit", "TabIndex", tabIndex);
    store.WriteFlag("Edit", "TopTrim", true);
    store.WriteFlag("Edit", "TitleAlign_Left", true);
    store.WriteInteger("Font", "Size", 9);
    store.WriteText("Font", "Name", msGothic);
    store.WriteText("Option", "WebBrowser", "");
}

TEST(IniStore, SettingsFileGoldens)
{
    TempFolder folder;
    const std::string path = folder.File("Rivuka.ini");
    {
        TIniStore store(path);
        WriteSettings(store, 200, 0);
        store.UpdateFile();
    }
    EXPECT_EQ(ReadBytes(path), ReadBytes(TestData("settings_fresh.ini")));

    WriteBytes(path, ReadBytes(TestData("settings_in.ini")));
    TIniStore store(path);
    EXPECT_EQ(store.ReadInteger("Form", "Left", 200), -8);
    EXPECT_EQ(store.ReadInteger("Form", "Hight", 445), 500); // "Height" is not the key
    EXPECT_FALSE(store.ReadFlag("Edit", "TopTrim", true));
    EXPECT_TRUE(store.ReadFlag("Edit", "TitleAlign_Left", true));
    WriteSettings(store, -8, 3);
    store.UpdateFile();
    EXPECT_EQ(ReadBytes(path), ReadBytes(TestData("settings_saved.ini")));
}

TEST(IniStore, MovedStoreKeepsItsValues)
{
    // Short files live inside the string object; a moved store must still read them.
    TIniStore store = Parsed("[a]\nb=c");
    TIniStore moved = std::move(store);
    moved.WriteText("a", "d", "e");
    TIniStore again = std::move(moved);
    EXPECT_EQ(again.ReadText("a", "b", ""), "c");
    EXPECT_EQ(again.FileText(), "[a]\r\nb=c\r\nd=e\r\n\r\n");
}

} // namespace
