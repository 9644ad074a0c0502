// Where the unsaved memos go when the data folder takes nothing at the end of a run:
// the lasting places first, then the runtime and temporary folders, each rescue
// read back before it counts, and nothing left behind where a place failed.
#include "../store/StoreTestSupport.h"
#include "HeldMemo.h"
#include "RescueFolder.h"
#include "TabMemo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

unsigned ModeOf(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// Every folder and file under root, relative to it.
std::vector<std::string> TreeOf(const std::string& root)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RescueFolder, LastingPlacesFirstThenTheRuntimeAndTemporaryFolders)
{
    TRescuePlaces places;
    places.Home = "/home/u";
    places.RuntimeDir = "/run/user/1000/";
    places.TemporaryDirs = {"/var/tmp", "relative/tmp", "/tmp"};
    const std::time_t now = 1765787412; // any time: the names only carry it
    const std::vector<TRescueChoice> choices = RescueFolderChoices("/home/u/.local/share/Rivuka", places, now);
    ASSERT_EQ(choices.size(), 5u);
    const std::string name = choices[4].Folder.substr(std::string("/tmp/Rivuka-rescue-").size());
    const std::vector<std::pair<std::string, bool>> expected = {
        {"/home/u/.local/state/Rivuka/rescue/" + name, true},
        {"/home/u/Rivuka-rescue-" + name, true},
        {"/run/user/1000/Rivuka-rescue-" + name, false},
        {"/var/tmp/Rivuka-rescue-" + name, false},
        {"/tmp/Rivuka-rescue-" + name, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(choices[i].Folder, expected[i].first) << i;
        EXPECT_EQ(choices[i].Lasting, expected[i].second) << i;
    }
}

// The home file system is full (the default layout: the data folder and both
// lasting places on it): the folders made there are cleared again and the rescue
// goes to the runtime folder, whole.
TEST(RescueFolder, AFullHomeSendsTheRescueToTheRuntimeFolder)
{
    TempFolder folder;
    fs::create_directories(folder.File("home"));
    fs::create_directories(folder.File("run"));
    const std::string text = OnSmallDisk(folder.File("home"), "64k", [&] {
        const std::string data = folder.File("home/.local/share/Rivuka");
        fs::create_directories(data);
        TTabMemo pages(data);
        pages.Pages[0]->SetMemo(0, "typed " + std::string(40000, 'x'));
        pages.Pages[3]->SetMemo(2, "also typed");
        // The disk is full before the rescue begins.
        {
            std::ofstream filler(folder.File("home/filler"), std::ios::binary);
            filler << std::string(64 * 1024, 'f') << std::flush;
        }
        THeldMemo held;
        held.Memo = "held memo";
        held.TopPos = 3;
        TRescuePlaces places;
        places.Home = folder.File("home");
        places.RuntimeDir = folder.File("run");
        const TRescueChoice rescue = WriteRescue(pages, held, data, places, std::time(nullptr));
        std::string report = rescue.Folder.substr(0, folder.File("run").size()) + "|"
            + (rescue.Lasting ? "lasting" : "temporary") + "|";
        for (const std::string& name : TreeOf(folder.File("home")))
            report += name + ",";
        report += "|" + std::to_string(ModeOf(rescue.Folder)) + "|"
            + std::to_string(ModeOf(rescue.Folder + "/TabData_00.ini")) + "|";
        report += TButtonsMemo(3, rescue.Folder).Memos[2] + "|" + THeldMemo::Read(rescue.Folder + "/Rivuka.ini").Memo;
        return report;
    });
    if (text == "no mount")
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(text,
        folder.File("run") + "|temporary|.local,.local/share,.local/share/Rivuka,.local/state,.local/state/Rivuka,"
            ".local/state/Rivuka/rescue,filler,|448|384|also typed\r\n|held memo\r\n");
}

// No place takes it: the error says why, and no folder is left half made.
TEST(RescueFolder, NoPlaceAtAllIsAnError)
{
    TempFolder folder;
    WriteBytes(folder.File("file"), "a file where folders should be");
    TTabMemo pages(folder.Path());
    pages.Pages[0]->SetMemo(0, "typed");
    TRescuePlaces places;
    places.Home = folder.File("file/home");
    places.RuntimeDir = folder.File("file/run");
    places.TemporaryDirs = {folder.File("file/tmp")};
    const std::string error = ErrorOf([&] { WriteRescue(pages, THeldMemo(), folder.Path(), places, std::time(nullptr)); });
    const std::string made = ErrorAsText(TErrorCode::CannotCreateFolder, folder.File("file/tmp/Rivuka-rescue-"));
    EXPECT_EQ(error.rfind(made, 0), 0u) << error;
}

} // namespace
