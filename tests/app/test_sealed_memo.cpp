// Sealed memos and their key file: what opens, what stays closed and what survives a
// move, a second machine, a passphrase change and the union of two key files.
#include "ButtonsMemo.h"
#include "DataFileNames.h"
#include "SealKeyFile.h"
#include "SealedMemo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Small limits keep the tests quick; the product limits are measured in docs.
const TArgonLimits TestLimits{1, 8192};

const std::string Passphrase = "correct horse";
const std::string Body = "user: ichiro\r\npass: s3cret,with=comma\r\n\xE3\x81\x82";

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "rivuka-seal-XXXXXX").string();
        FPath = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { fs::remove_all(FPath); }
    fs::path Path() const { return FPath; }

private:
    fs::path FPath;
};

// A key file with one key made from the passphrase; the key in keys.
TSealKeyFile NewKeyFile(TDataKeys& keys, std::string& id)
{
    TSealKeyFile file;
    id = file.AddDataKey(Passphrase, TestLimits, keys);
    return file;
}

TEST(SealedMemo, SealedValueIsOneAsciiLineAndOpensAgain)
{
    TDataKeys keys;
    std::string id;
    NewKeyFile(keys, id);
    const std::string sealed = SealMemoBody(Body, id, keys.at(id));
    EXPECT_EQ(sealed.rfind("rivuka-sealed:1:" + id + ":", 0), 0u);
    for (const char c : sealed)
        EXPECT_TRUE(c > ' ' && c < 0x7f && c != ',') << sealed;
    EXPECT_EQ(sealed.find("ichiro"), std::string::npos);
    EXPECT_TRUE(IsSealedValue(sealed));

    const auto opened = OpenSealedValue(sealed, keys);
    EXPECT_EQ(opened.Status, TOpenStatus::Opened);
    EXPECT_EQ(opened.Body, Body);
    // A fresh nonce each seal: the same body never seals to the same value.
    EXPECT_NE(SealMemoBody(Body, id, keys.at(id)), sealed);
    // The empty body seals too.
    EXPECT_EQ(OpenSealedValue(SealMemoBody("", id, keys.at(id)), keys).Body, "");
}

// The seal names no page or slot: a sealed memo moved to another page's slot and
// saved there still opens.
TEST(SealedMemo, MovedMemoStillOpens)
{
    TemporaryFolder folder;
    TDataKeys keys;
    std::string id;
    NewKeyFile(keys, id);
    const std::string memo = "bank\r\n" + SealMemoBody("pass: s3cret", id, keys.at(id));
    {
        TButtonsMemo first(0, folder.Path().string());
        first.SetMemo(2, memo);
        first.Save();
    }
    {
        TButtonsMemo first(0, folder.Path().string());
        TButtonsMemo last(9, folder.Path().string());
        last.SetMemo(16, first.GetMemo(2));
        first.SetMemo(2, "");
        last.Save();
        first.Save();
    }
    TButtonsMemo last(9, folder.Path().string());
    const std::string moved = last.GetMemo(16);
    const auto lineEnd = moved.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos) << moved;
    EXPECT_EQ(moved.substr(0, lineEnd), "bank");
    // The page gives its memos back with a closing line break; it does not matter.
    const auto opened = OpenSealedValue(moved.substr(lineEnd + 2), keys);
    EXPECT_EQ(opened.Status, TOpenStatus::Opened);
    EXPECT_EQ(opened.Body, "pass: s3cret");
}

TEST(SealedMemo, ValuesThatDoNotOpen)
{
    TDataKeys keys;
    std::string id;
    NewKeyFile(keys, id);
    const std::string sealed = SealMemoBody(Body, id, keys.at(id));
    const auto header = ("rivuka-sealed:1:" + id + ":").size();
    std::string flipped = sealed;
    flipped[header + 20] = flipped[header + 20] == 'A' ? 'B' : 'A';
    std::string otherId = sealed;
    otherId.replace(16, id.size(), std::string(id.size(), '0'));
    TDataKeys otherKeys;
    std::string unusedId;
    NewKeyFile(otherKeys, unusedId);
    otherKeys[id] = otherKeys.at(unusedId); // the same id, another key

    struct TCase
    {
        const char* Name;
        std::string Value;
        const TDataKeys* Keys;
        TOpenStatus Expected;
    } cases[] = {
        {"plain memo", "user: ichiro", &keys, TOpenStatus::NotSealed},
        {"flipped byte in the ciphertext", flipped, &keys, TOpenStatus::Damaged},
        {"cut short", sealed.substr(0, header + 8), &keys, TOpenStatus::Damaged},
        {"not base64", sealed.substr(0, header) + "!!!!", &keys, TOpenStatus::Damaged},
        {"no key id", "rivuka-sealed:1:", &keys, TOpenStatus::Damaged},
        {"key id changed", otherId, &keys, TOpenStatus::UnknownKey},
        {"the same id with another key", sealed, &otherKeys, TOpenStatus::Damaged},
        {"a newer format", "rivuka-sealed:2:" + sealed.substr(16), &keys, TOpenStatus::NewerVersion},
    };
    for (const auto& c : cases) {
        const auto opened = OpenSealedValue(c.Value, *c.Keys);
        EXPECT_EQ(opened.Status, c.Expected) << c.Name;
        EXPECT_TRUE(opened.Body.empty()) << c.Name;
    }
}

TEST(SealKeyFile, SecondCopyOfTheFolderOpensWithTheSamePassphrase)
{
    TemporaryFolder here, there;
    TDataKeys keys;
    std::string id;
    NewKeyFile(keys, id).Save(here.Path() / SealKeyFileName);
    const std::string sealed = SealMemoBody(Body, id, keys.at(id));

    struct stat status{};
    ASSERT_EQ(::stat((here.Path() / SealKeyFileName).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(here.Path() / (std::string(SealKeyFileName) + ".tmp")));

    fs::copy(here.Path(), there.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const auto unlocked = TSealKeyFile::Load(there.Path() / SealKeyFileName).Unlock(Passphrase);
    ASSERT_EQ(unlocked.Status, TUnlockStatus::Unlocked);
    EXPECT_EQ(OpenSealedValue(sealed, unlocked.Keys).Body, Body);
}

TEST(SealKeyFile, UnlockResults)
{
    TDataKeys keys;
    std::string id;
    const auto file = NewKeyFile(keys, id);
    EXPECT_EQ(TSealKeyFile().Unlock(Passphrase).Status, TUnlockStatus::NoKeys);
    const auto wrong = file.Unlock("correct horse ");
    EXPECT_EQ(wrong.Status, TUnlockStatus::WrongPassphrase);
    EXPECT_TRUE(wrong.Keys.empty());
    // A wrapped key flipped in the file is refused like a wrong passphrase.
    std::string text = file.Text();
    const auto last = text.rfind(' ') + 5;
    text[last] = text[last] == 'A' ? 'B' : 'A';
    EXPECT_EQ(TSealKeyFile::FromText(text).Unlock(Passphrase).Status, TUnlockStatus::WrongPassphrase);
    // Text and back keeps the key.
    EXPECT_EQ(TSealKeyFile::FromText(file.Text()).Unlock(Passphrase).Keys.at(id).Bytes,
        keys.at(id).Bytes);
}

TEST(SealKeyFile, ChangedPassphraseRewrapsOnlyTheKeys)
{
    TemporaryFolder folder;
    const auto path = folder.Path() / SealKeyFileName;
    TDataKeys keys;
    std::string id;
    auto file = NewKeyFile(keys, id);
    file.Save(path);
    const std::string sealed = SealMemoBody(Body, id, keys.at(id));

    EXPECT_EQ(file.ChangePassphrase("wrong", "new words", TestLimits), TUnlockStatus::WrongPassphrase);
    EXPECT_EQ(file.Text(), TSealKeyFile::Load(path).Text()) << "a refused change changes nothing";

    ASSERT_EQ(file.ChangePassphrase(Passphrase, "new words", TestLimits), TUnlockStatus::Unlocked);
    file.Save(path);
    const auto reloaded = TSealKeyFile::Load(path);
    ASSERT_EQ(reloaded.Keys().size(), 1u);
    EXPECT_EQ(reloaded.Unlock(Passphrase).Status, TUnlockStatus::WrongPassphrase);
    const auto unlocked = reloaded.Unlock("new words");
    ASSERT_EQ(unlocked.Status, TUnlockStatus::Unlocked);
    EXPECT_EQ(OpenSealedValue(sealed, unlocked.Keys).Body, Body) << "the sealed memo is untouched";
}

// Two machines that sealed for the first time while apart: the union keeps both keys,
// and every memo of either opens with the passphrase.
TEST(SealKeyFile, UnionOfTwoKeyFiles)
{
    TemporaryFolder folder;
    const auto path = folder.Path() / SealKeyFileName;
    TDataKeys keysA, keysB;
    std::string idA, idB;
    auto fileA = NewKeyFile(keysA, idA);
    const auto fileB = NewKeyFile(keysB, idB);
    ASSERT_NE(idA, idB);
    const std::string sealedA = SealMemoBody("from A", idA, keysA.at(idA));
    const std::string sealedB = SealMemoBody("from B", idB, keysB.at(idB));

    auto united = fileA;
    united.Unite(fileB);
    united.Unite(fileA); // uniting again adds nothing
    EXPECT_EQ(united.Keys().size(), 2u);
    const auto unlocked = united.Unlock(Passphrase);
    EXPECT_EQ(OpenSealedValue(sealedA, unlocked.Keys).Body, "from A");
    EXPECT_EQ(OpenSealedValue(sealedB, unlocked.Keys).Body, "from B");

    // Saving over a file that another machine's keys reached keeps those keys too.
    fileB.Save(path);
    fileA.Save(path);
    EXPECT_EQ(TSealKeyFile::Load(path).Unlock(Passphrase).Keys.size(), 2u);
}

} // namespace
