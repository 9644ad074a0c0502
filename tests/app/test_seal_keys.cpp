// The keys of sealed memos over a run: two machines that sealed apart and met through
// the sync engine's conflict copy of the key file, and the passphrase change seen from
// the run (the keyring itself is tested on a real one in tests/keyring).
#include "DataFileNames.h"
#include "SafeFileWrite.h"
#include "SealKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const TArgonLimits TestLimits{1, 8192};
const std::string Passphrase = "correct horse";

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "rivuka-keys-XXXXXX").string();
        FPath = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { fs::remove_all(FPath); }
    std::string Path() const { return FPath; }

private:
    std::string FPath;
};

TEST(SealKeys, TwoMachinesThatSealedApartOpenEachOthersMemosAfterTheSync)
{
    TemporaryFolder here, there;
    TSealKeys ours(here.Path(), nullptr, TestLimits);
    TSealKeys theirs(there.Path(), nullptr, TestLimits);
    EXPECT_FALSE(ours.HasKeys());
    ours.CreateFirstKey(Passphrase);
    theirs.CreateFirstKey(Passphrase);
    const std::string ourMemo = ours.Seal("ours"), theirMemo = theirs.Seal("theirs");

    // The sync engine kept their key file beside ours as a conflict copy.
    const std::string copy = here.Path() + "/RivukaKeys.sync-conflict-20261215-083012-7Q2XKZD.txt";
    fs::copy_file(fs::path(there.Path()) / SealKeyFileName, copy);

    TSealKeys later(here.Path(), nullptr, TestLimits);
    ASSERT_EQ(later.Unlock(Passphrase), TUnlockStatus::Unlocked);
    EXPECT_EQ(later.Open(ourMemo).Body, "ours");
    EXPECT_EQ(later.Open(theirMemo).Body, "theirs");
    // Both keys are in the key file now; the copy, taken in whole, is gone.
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(TSealKeyFile::Load(here.Path() + "/" + SealKeyFileName).Keys().size(), 2u);
    // Both machines seal with the same key once they share the file.
    fs::copy_file(fs::path(here.Path()) / SealKeyFileName, fs::path(there.Path()) / SealKeyFileName,
        fs::copy_options::overwrite_existing);
    TSealKeys synced(there.Path(), nullptr, TestLimits);
    ASSERT_EQ(synced.Unlock(Passphrase), TUnlockStatus::Unlocked);
    EXPECT_EQ(synced.Seal("x").substr(0, 33), later.Seal("x").substr(0, 33));
}

TEST(SealKeys, PassphraseChangeRewrapsTheKeysAndAWrongOldPassphraseChangesNothing)
{
    TemporaryFolder folder;
    const std::string keyFile = folder.Path() + "/" + SealKeyFileName;
    TSealKeys keys(folder.Path(), nullptr, TestLimits);
    keys.CreateFirstKey(Passphrase);
    const std::string memo = keys.Seal("body");
    const auto before = ReadWholeFile(keyFile);

    EXPECT_EQ(keys.ChangePassphrase("wrong", "new one"), TUnlockStatus::WrongPassphrase);
    EXPECT_EQ(ReadWholeFile(keyFile), before);

    EXPECT_EQ(keys.ChangePassphrase(Passphrase, "new one"), TUnlockStatus::Unlocked);
    TSealKeys next(folder.Path(), nullptr, TestLimits);
    EXPECT_EQ(next.Unlock(Passphrase), TUnlockStatus::WrongPassphrase);
    ASSERT_EQ(next.Unlock("new one"), TUnlockStatus::Unlocked);
    // The memo sealed before the change opens as it is.
    EXPECT_EQ(next.Open(memo).Body, "body");
}

} // namespace
