// The merge of the settings file key by key (SettingsMerge.h).
#include "CheckedFileWrite.h"
#include "IniStore.h"
#include "SettingsMerge.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The common ancestor of the merges: a side counts as having changed a key when its value differs
// from the one here.
const char* const Base = "[Form]\r\nLeft=10\r\nTop=20\r\nHight=445\r\nWidth=640\r\nTitle=\r\n\r\n"
                         "[Edit]\r\nTabIndex=0\r\nTopTrim=1\r\n\r\n"
                         "[Font]\r\nSize=9\r\n\r\n";

// Base with one value replaced ("Section/Key=value" each).
std::string With(std::vector<std::string> changes)
{
    TIniStore store = TIniStore::FromBytes(Base);
    for (const std::string& change : changes) {
        // Each change is cut at its first slash and first equals sign. "Font/Size=12" has them at
        // 4 and 9, so the section is "Font", the key is the 4 bytes from 5, "Size", and the value
        // is "12".
        const std::size_t slash = change.find('/');
        const std::size_t eq = change.find('=');
        store.WriteText(change.substr(0, slash), change.substr(slash + 1, eq - slash - 1), change.substr(eq + 1));
    }
    return store.FileText();
}

// The fallback "(none)" keeps a missing key apart from one with an empty value, such as Title in
// Base.
std::string Value(const std::string& bytes, const char* section, const char* key)
{
    return TIniStore::FromBytes(bytes).ReadText(section, key, "(none)");
}

} // namespace

// Both sides are made from Base, so a key that a row does not list is unchanged on that side.
TEST(SettingsMerge, KeyByKeyTable)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::string> Ours, Theirs;
        std::vector<std::string> Expected; // "Section/Key=value" in the result
        std::vector<std::string> Conflicts;
    };
    // Window place and shown page follow our side even where only theirs moved: in the second row
    // Top=6 gives way to the 20 of Base. Other keys take whichever side changed, and only two
    // different changes make a conflict.
    const TCase cases[] = {
        {"different keys", {"Font/Size=12"}, {"Edit/TopTrim=0"}, {"Font/Size=12", "Edit/TopTrim=0"}, {}},
        {"the window place on both sides: ours, silently", {"Form/Left=300", "Form/Width=800"},
            {"Form/Left=5", "Form/Top=6", "Form/Width=500"}, {"Form/Left=300", "Form/Top=20", "Form/Width=800"}, {}},
        {"the page shown on both sides: ours", {"Edit/TabIndex=3"}, {"Edit/TabIndex=7"}, {"Edit/TabIndex=3"}, {}},
        {"the window place changed there only: ours all the same", {}, {"Form/Left=5"}, {"Form/Left=10"}, {}},
        {"a setting changed there only", {}, {"Font/Size=14"}, {"Font/Size=14"}, {}},
        {"the same setting, the same value", {"Font/Size=14"}, {"Font/Size=14"}, {"Font/Size=14"}, {}},
        {"the same setting, different values: ours, reported", {"Font/Size=12"}, {"Font/Size=14"}, {"Font/Size=12"},
            {"Font/Size"}},
        {"a section only theirs has stays", {}, {"TempMemo/Memo=held"}, {"TempMemo/Memo=held"}, {}},
        {"a key new here", {"Option/WebBrowser=firefox"}, {}, {"Option/WebBrowser=firefox"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSettingsMergeResult result = MergeSettings(Base, With(c.Ours), With(c.Theirs));
        for (const std::string& expected : c.Expected) {
            const std::size_t slash = expected.find('/');
            const std::size_t eq = expected.find('=');
            EXPECT_EQ(Value(result.Bytes, expected.substr(0, slash).c_str(),
                          expected.substr(slash + 1, eq - slash - 1).c_str()),
                expected.substr(eq + 1))
                << expected;
        }
        // The whole list is compared, so a row with no conflicts also fails if the merge reports
        // one.
        EXPECT_EQ(result.ConflictKeys, c.Conflicts);
    }
}

TEST(SettingsMerge, UnchangedSidesGiveTheirFileByteForByte)
{
    // Nothing of ours differs from theirs: their file as it stands, order and all.
    const std::string theirs = "[Extra]\r\nKey=1\r\n\r\n" + std::string(Base);
    // The expected bytes pass through TIniStore too, so the comparison is with their file as the
    // store writes it. The extra section stands first to show that their order is kept.
    EXPECT_EQ(MergeSettings(Base, Base, theirs).Bytes, TIniStore::FromBytes(theirs).FileText());
}

// The settings file as the program writes it: another machine's version that arrived
// since the read is merged; only a setting changed on both sides keeps a copy.
TEST(SettingsMerge, TheWriteMergesWithTheFileOnDisk)
{
    for (const bool conflict : {false, true}) {
        SCOPED_TRACE(conflict ? "a setting changed on both sides" : "window places only");
        TempFolder folder;
        const std::string path = folder.File("Rivuka.ini");
        WriteBytes(path, Base);
        {
            // What was read is remembered as the base of the later merge. Without it the write
            // could not tell which side changed a key.
            const TIniStore read(path);
            DataFileGuard::RememberRead(path, read.OpenedPrint(), read.OpenedBytes());
        }
        // This plays the other machine's write. Without a conflict it puts Size=9, the value of
        // Base, so that only our side changes the size.
        WriteBytes(path, With({"Form/Left=5", "Font/Size=" + std::string(conflict ? "14" : "9"), "Edit/TopTrim=0"}));
        // Our side changes Left and Size but writes TopTrim as 1, its value in Base. That counts
        // as unchanged, so the 0 on disk survives.
        WriteSettingsFile(path, [](TIniStore& ini) {
            ini.WriteInteger("Form", "Left", 300);
            ini.WriteInteger("Font", "Size", 12);
            ini.WriteInteger("Edit", "TopTrim", 1);
        });
        const std::string written = ReadBytes(path);
        EXPECT_EQ(Value(written, "Form", "Left"), "300");
        EXPECT_EQ(Value(written, "Font", "Size"), "12");
        EXPECT_EQ(Value(written, "Edit", "TopTrim"), "0") << "changed there only";
        const DataFileGuard::TNotices notices = DataFileGuard::TakeNotices();
        // The count is asserted, not just expected, because the first copy is indexed below.
        ASSERT_EQ(notices.ConflictCopies.size(), conflict ? 1u : 0u);
        if (conflict) {
            // The copy preserves the value that lost: 14, while the settings file has 12.
            EXPECT_EQ(Value(ReadBytes(notices.ConflictCopies[0]), "Font", "Size"), "14");
        }
    }
}
