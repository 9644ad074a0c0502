// The passphrase questions of sealed memos through the window's dialogs: the first
// passphrase (the warning, typed twice), a wrong passphrase asked again, a cancel, and
// the passphrase change.
#include "RecordingDialogs.h"
#include "SealKeys.h"
#include "SealPrompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the passphrase questions against real key files in temporary folders. Each test queues
// answers in a TRecordingDialogs, calls one SealPrompts function on a TSealKeys and checks the
// recorded prompts; a queue that has run out counts as a cancel. A new TSealKeys on the same
// folder starts locked, which lets the tests prove what reached the disk.
const TArgonLimits TestLimits{1, 8192};

struct TFolder
{
    QTemporaryDir Dir;
    std::string Path() const { return Dir.path().toStdString(); }
};

TEST(SealPrompts, TheFirstPassphraseIsWarnedAboutAndTypedTwiceTheSame)
{
    TFolder folder;
    TSealKeys keys(folder.Path(), nullptr, TestLimits);
    TRecordingDialogs dialogs;
    // The answers one and two differ, which costs an error and starts over with both questions;
    // kumo twice is then accepted, so four prompts are shown.
    dialogs.PassphraseAnswers = {QString("one"), QString("two"), QString("kumo"), QString("kumo")};
    ASSERT_TRUE(SealPrompts::ReadyToSeal(dialogs, nullptr, keys));
    ASSERT_EQ(dialogs.PassphrasePrompts.size(), 4u);
    EXPECT_TRUE(dialogs.PassphrasePrompts[0].contains("忘れると"));
    ASSERT_EQ(dialogs.Errors.size(), 1u); // the two that differed
    EXPECT_TRUE(TSealKeys(folder.Path(), nullptr, TestLimits).Unlock("kumo") == TUnlockStatus::Unlocked);

    // Cancelled at the first question: nothing is made.
    TFolder other;
    TSealKeys none(other.Path(), nullptr, TestLimits);
    TRecordingDialogs cancelled;
    EXPECT_FALSE(SealPrompts::ReadyToSeal(cancelled, nullptr, none));
    EXPECT_FALSE(none.HasKeys());
}

TEST(SealPrompts, AWrongPassphraseIsSaidAndAskedAgainACancelLeavesTheKeysClosed)
{
    TFolder folder;
    // This temporary only writes the key; keys below is a separate object and so has to be
    // unlocked.
    TSealKeys(folder.Path(), nullptr, TestLimits).CreateFirstKey("kumo");

    TSealKeys keys(folder.Path(), nullptr, TestLimits);
    TRecordingDialogs dialogs;
    dialogs.PassphraseAnswers = {QString("kaze"), QString("kumo")};
    EXPECT_TRUE(SealPrompts::Unlock(dialogs, nullptr, keys));
    ASSERT_EQ(dialogs.PassphrasePrompts.size(), 2u);
    EXPECT_TRUE(dialogs.PassphrasePrompts[1].contains("違います"));
    EXPECT_TRUE(keys.CanSeal());

    TSealKeys closed(folder.Path(), nullptr, TestLimits);
    TRecordingDialogs cancelled;
    // One wrong answer and then an empty queue: the second question is the one cancelled.
    cancelled.PassphraseAnswers = {QString("kaze")};
    EXPECT_FALSE(SealPrompts::Unlock(cancelled, nullptr, closed));
    EXPECT_FALSE(closed.CanSeal());
}

TEST(SealPrompts, ThePassphraseChangeChecksTheOldOneFirst)
{
    TFolder folder;
    TSealKeys keys(folder.Path(), nullptr, TestLimits);
    keys.CreateFirstKey("kumo");
    TRecordingDialogs dialogs;
    // kaze is refused and the old passphrase asked again, kumo passes, and ame is typed twice:
    // four prompts and no error box.
    dialogs.PassphraseAnswers = {QString("kaze"), QString("kumo"), QString("ame"), QString("ame")};
    SealPrompts::ChangePassphrase(dialogs, nullptr, keys);
    EXPECT_EQ(dialogs.PassphrasePrompts.size(), 4u);
    EXPECT_TRUE(dialogs.Errors.empty());
    ASSERT_EQ(dialogs.Notices.size(), 1u);
    EXPECT_EQ(TSealKeys(folder.Path(), nullptr, TestLimits).Unlock("ame"), TUnlockStatus::Unlocked);
    EXPECT_EQ(TSealKeys(folder.Path(), nullptr, TestLimits).Unlock("kumo"), TUnlockStatus::WrongPassphrase);
}

} // namespace
