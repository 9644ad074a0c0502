// Sealed memos in a run: what the editor shows for each state, and what goes back
// into the slot (the stored bytes unless the text changed; never the lock or damage line).
#include "MemoSeals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const TArgonLimits TestLimits{1, 8192};
const std::string Clear = "bank\r\nuser: ichiro\r\npass: s3cret,x";

class SealedRun : public testing::Test
{
protected:
    SealedRun() { Keys.CreateFirstKey("pass"); }
    ~SealedRun() override { fs::remove_all(Folder); }

    static std::string NewFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "rivuka-seals-XXXXXX").string();
        return ::mkdtemp(pattern.data());
    }

    std::string Folder = NewFolder();
    TSealKeys Keys{Folder, nullptr, TestLimits};
    TMemoSeals Seals{Keys};
};

TEST_F(SealedRun, EachStateShowsWhatItMayAndCommitsOnlyAChangedOpenedText)
{
    const std::string sealed = Seals.Seal(Clear);
    ASSERT_EQ(sealed.rfind("bank\r\nrivuka-sealed:1:", 0), 0u);
    EXPECT_EQ(sealed.find("ichiro"), std::string::npos);
    std::string damaged = sealed;
    damaged[damaged.size() - 5] = damaged[damaged.size() - 5] == 'A' ? 'B' : 'A';

    TSealKeys otherRun(Folder, nullptr, TestLimits); // nothing unlocked yet
    const TMemoSeals locked(otherRun);

    struct Case
    {
        const char* What;
        const TMemoSeals& Run;
        std::string Stored;
        TSealState State;
        std::string Shown;
    };
    const Case cases[] = {
        {"plain", Seals, Clear, TSealState::Plain, Clear},
        {"opened", Seals, sealed, TSealState::Opened, Clear},
        {"opened, read back from a page", Seals, sealed + "\r\n", TSealState::Opened, Clear},
        {"locked", locked, sealed, TSealState::Locked, "bank\r\n" + TMemoSeals::LockedLine()},
        {"damaged", Seals, damaged, TSealState::Damaged, "bank\r\n" + TMemoSeals::DamagedLine()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const auto shown = c.Run.Show(c.Stored);
        EXPECT_EQ(shown.State, c.State);
        EXPECT_EQ(c.Run.StateOf(c.Stored), c.State);
        EXPECT_EQ(shown.Text, c.Shown);
        // Viewing and committing unedited keeps the very bytes.
        EXPECT_EQ(c.Run.Commit(c.Stored, shown.Text), c.Stored);
        // An edit of what a locked or damaged memo shows is never committed.
        if (c.State == TSealState::Locked || c.State == TSealState::Damaged) {
            EXPECT_EQ(c.Run.Commit(c.Stored, shown.Text + "typed"), c.Stored);
        }
    }

    // An edit of an opened memo is sealed afresh.
    const std::string edited = Clear + "\r\nnew line";
    const std::string resealed = Seals.Commit(sealed, edited);
    EXPECT_TRUE(IsSealedMemo(resealed));
    EXPECT_NE(resealed, sealed);
    EXPECT_EQ(Seals.Unseal(resealed), edited);
    EXPECT_EQ(locked.Unseal(resealed), std::nullopt);
}

TEST_F(SealedRun, EveryShapeOfMemoComesBackByteForByte)
{
    for (const std::string clear : {"only a caption", "caption\r\n", "\r\nbody after an empty caption",
             "caption\r\n\r\n\r\n", "caption\nLF alone"}) {
        SCOPED_TRACE(clear);
        const std::string sealed = Seals.Seal(clear);
        EXPECT_TRUE(IsSealedMemo(sealed));
        EXPECT_EQ(Seals.Unseal(sealed), clear);
    }
    // A memo that merely looks sealed in its first line is plain.
    EXPECT_FALSE(IsSealedMemo("rivuka-sealed:1:abc:def"));
    EXPECT_FALSE(IsSealedMemo("caption\r\nrivuka-sealed:1:abc:def\r\nmore"));
}

} // namespace
