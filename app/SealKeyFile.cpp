// The key file of sealed memos: Argon2id wrapping of the data keys (libsodium).
#include "SealKeyFile.h"

#include "RivukaError.h"
#include "SafeFileWrite.h"

#include <QCoreApplication>
#include <sodium.h>
#include <sys/stat.h>

#include <charconv>
#include <map>
#include <sstream>

namespace {

// Turns key file text into wrapped data keys and back, and opens, adds and rewraps those keys
// under a passphrase. FromText builds the entries; Unlock derives a wrapping key from passphrase,
// salt and limits and tries it on them. AddDataKey and ChangePassphrase alter only the object in
// memory, so the caller has to Save, which merges with the file on disk before writing. FromText
// and Unite keep ids unique: the entry already held wins, and new ones go to the end.
const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The passphrase-derived key that wraps data keys; wiped when it goes.
struct TWrappingKey
{
    std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES> Bytes{};
    ~TWrappingKey() { sodium_memzero(Bytes.data(), Bytes.size()); }
};

bool DeriveWrappingKey(const std::string& passphrase, const std::string& salt,
    const TArgonLimits& limits, TWrappingKey& key)
{
    // crypto_pwhash takes no salt length and reads exactly crypto_pwhash_SALTBYTES, so a shorter
    // salt from the file would be read past its end.
    if (salt.size() != crypto_pwhash_SALTBYTES)
        return false;
    return crypto_pwhash(key.Bytes.data(), key.Bytes.size(), passphrase.data(), passphrase.size(),
               Bytes(salt), limits.OpsLimit, limits.MemLimit, crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

// The key id is authenticated with the wrapped key, so an entry cannot be moved to
// another id.
std::string Wrap(const TDataKey& dataKey, const std::string& id, const TWrappingKey& key)
{
    // The layout is nonce, ciphertext, tag: 24 + 32 + 16 = 72 bytes for a 32-byte data key. Unwrap
    // relies on the same order.
    std::string wrapped(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + dataKey.Bytes.size()
            + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(wrapped.data());
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
        &length, dataKey.Bytes.data(), dataKey.Bytes.size(), Bytes(id), id.size(), nullptr, nonce,
        key.Bytes.data());
    return wrapped;
}

bool Unwrap(const TWrappedKey& entry, const TWrappingKey& key, TDataKey& dataKey)
{
    constexpr size_t expected = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + sizeof(dataKey.Bytes)
        + crypto_aead_xchacha20poly1305_ietf_ABYTES;
    // The decryption writes as many bytes as the ciphertext holds into the fixed 32-byte array, so
    // any other length has to be refused first.
    if (entry.Wrapped.size() != expected)
        return false;
    const auto* nonce = Bytes(entry.Wrapped);
    unsigned long long length = 0;
    return crypto_aead_xchacha20poly1305_ietf_decrypt(dataKey.Bytes.data(), &length, nullptr,
               nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
               entry.Wrapped.size() - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, Bytes(entry.Id),
               entry.Id.size(), nonce, key.Bytes.data())
        == 0;
}

std::string NewSalt()
{
    std::string salt(crypto_pwhash_SALTBYTES, '\0');
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

std::string NewKeyId()
{
    // Eight random bytes become 16 hex digits plus the terminating zero, hence the buffer of 17.
    // Hex also keeps the id free of the spaces that separate fields in the file and the colons
    // that end an id in a sealed value.
    unsigned char raw[8];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return hex;
}

template <class T> bool ParseNumber(const std::string& text, T& value)
{
    // The whole text must be the number: "3x" stops before the end and fails, as do an empty
    // field, a minus sign and a value too large for T.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseKeyLine(const std::string& line, TWrappedKey& entry)
{
    std::istringstream fields(line);
    std::string id, salt, ops, mem, wrapped, rest;
    // Exactly five fields make a key line; a sixth fails it, and FromText then keeps the line as
    // foreign text. On failure entry may be partly filled, so the caller must not use it.
    if (!(fields >> id >> salt >> ops >> mem >> wrapped) || (fields >> rest))
        return false;
    entry.Id = id;
    return ParseNumber(ops, entry.Limits.OpsLimit) && ParseNumber(mem, entry.Limits.MemLimit)
        && DecodeBase64(salt, entry.Salt) && DecodeBase64(wrapped, entry.Wrapped);
}

bool SameLimits(const TArgonLimits& a, const TArgonLimits& b)
{
    return a.OpsLimit == b.OpsLimit && a.MemLimit == b.MemLimit;
}

} // namespace

TArgonLimits ProductArgonLimits()
{
    // Three passes over 64 MiB: 64 << 20 is 67108864 bytes. Each entry stores its own limits, so a
    // change here leaves existing entries readable.
    return {3, size_t{64} << 20};
}

TSealKeyFile TSealKeyFile::FromText(const std::string& text)
{
    TSealKeyFile file;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        TWrappedKey entry;
        if (ParseKeyLine(line, entry)) {
            // The first entry of an id stays and a repeated one is dropped, since ChangePassphrase
            // compares the number of entries with the number of distinct ids opened.
            bool known = false;
            for (const auto& own : file.FKeys)
                known = known || own.Id == entry.Id;
            if (!known)
                file.FKeys.push_back(entry);
        }
        else if (!line.empty())
            file.FOtherLines.push_back(line);
    }
    return file;
}

std::string TSealKeyFile::Text() const
{
    std::string text;
    // Foreign lines come out before the keys, wherever they stood. The keys keep their order among
    // themselves, which TSealKeys::Take needs to pick the key for sealing.
    for (const auto& line : FOtherLines)
        text += line + "\n";
    for (const auto& entry : FKeys)
        text += entry.Id + " " + Base64Of(entry.Salt) + " " + std::to_string(entry.Limits.OpsLimit)
            + " " + std::to_string(entry.Limits.MemLimit) + " " + Base64Of(entry.Wrapped) + "\n";
    return text;
}

TSealKeyFile TSealKeyFile::Load(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    return bytes ? FromText(*bytes) : TSealKeyFile();
}

void TSealKeyFile::Save(const std::string& path) const
{
    // Starting from our own entries lets them win over those on disk, so a new wrapping made by
    // ChangePassphrase is not replaced by the old one under the same id. The union lives in a
    // copy: this object does not gain the keys found on disk.
    TSealKeyFile united = *this;
    united.Unite(Load(path));
    WriteWholeFile(path, united.Text());
    // The safe writer keeps the mode of the file it replaces; this file stays private.
    ::chmod(path.c_str(), 0600);
}

TUnlockResult TSealKeyFile::Unlock(const std::string& passphrase) const
{
    InitSodium();
    TUnlockResult result;
    if (FKeys.empty())
        return result;
    // Keys wrapped in one go share salt and limits: one derivation serves them all.
    std::map<std::string, TWrappingKey> derived;
    for (const auto& entry : FKeys) {
        // Everything besides the passphrase that shapes the derived key. With limits 3 and
        // 67108864 the salt is followed by "3:67108864"; entries that differ in any part get a
        // derivation of their own.
        const std::string derivation = entry.Salt + std::to_string(entry.Limits.OpsLimit) + ":"
            + std::to_string(entry.Limits.MemLimit);
        auto found = derived.find(derivation);
        if (found == derived.end()) {
            found = derived.try_emplace(derivation).first;
            if (!DeriveWrappingKey(passphrase, entry.Salt, entry.Limits, found->second))
                continue;
        }
        TDataKey dataKey;
        if (Unwrap(entry, found->second, dataKey))
            result.Keys[entry.Id] = dataKey;
    }
    // One opened key is enough for Unlocked, even if other entries stay closed under another
    // passphrase. A caller that needs all of them must compare the counts, as ChangePassphrase
    // does.
    result.Status = result.Keys.empty() ? TUnlockStatus::WrongPassphrase : TUnlockStatus::Unlocked;
    return result;
}

std::string TSealKeyFile::AddDataKey(const std::string& passphrase, const TArgonLimits& limits,
    TDataKeys& keys)
{
    InitSodium();
    TWrappedKey entry;
    entry.Id = NewKeyId();
    // A key added beside keys of this passphrase shares their salt, so an unlock
    // derives once; a first key gets a salt of its own.
    entry.Salt = NewSalt();
    entry.Limits = limits;
    // The entry's salt may be shared only where the limits match too, as both go into the
    // derivation. The keys passed in must have been opened with this same passphrase; with an
    // empty map the fresh salt stays.
    for (const auto& other : FKeys)
        if (keys.count(other.Id) && SameLimits(other.Limits, limits)) {
            entry.Salt = other.Salt;
            break;
        }
    TWrappingKey wrappingKey;
    if (!DeriveWrappingKey(passphrase, entry.Salt, limits, wrappingKey))
        throw RivukaError(QCoreApplication::translate("TSealKeys", "合言葉から鍵を作れません（メモリが足りません）").toStdString());
    TDataKey dataKey;
    randombytes_buf(dataKey.Bytes.data(), dataKey.Bytes.size());
    entry.Wrapped = Wrap(dataKey, entry.Id, wrappingKey);
    FKeys.push_back(entry);
    keys[entry.Id] = dataKey;
    return entry.Id;
}

TUnlockStatus TSealKeyFile::ChangePassphrase(const std::string& oldPassphrase,
    const std::string& newPassphrase, const TArgonLimits& limits)
{
    const auto opened = Unlock(oldPassphrase);
    if (opened.Status != TUnlockStatus::Unlocked)
        return opened.Status;
    // Rewrapping only some entries would leave the file split between two passphrases. Ids are
    // unique, so equal counts mean that every entry was opened and the lookup by id below finds
    // its key.
    if (opened.Keys.size() != FKeys.size())
        return TUnlockStatus::WrongPassphrase;
    const std::string salt = NewSalt();
    TWrappingKey wrappingKey;
    if (!DeriveWrappingKey(newPassphrase, salt, limits, wrappingKey))
        throw RivukaError(QCoreApplication::translate("TSealKeys", "合言葉から鍵を作れません（メモリが足りません）").toStdString());
    // The work is done on a copy and moved in at the end, so an exception on the way leaves the
    // old entries whole. One new salt for all entries means that the next Unlock derives once.
    auto rewrapped = FKeys;
    for (auto& entry : rewrapped) {
        entry.Salt = salt;
        entry.Limits = limits;
        entry.Wrapped = Wrap(opened.Keys.at(entry.Id), entry.Id, wrappingKey);
    }
    FKeys = std::move(rewrapped);
    return TUnlockStatus::Unlocked;
}

// Appending keeps this file's first key first: A, B united with B, C gives A, B, C, with B as
// wrapped here. Foreign lines are compared as whole text.
void TSealKeyFile::Unite(const TSealKeyFile& other)
{
    for (const auto& entry : other.FKeys) {
        bool known = false;
        for (const auto& own : FKeys)
            known = known || own.Id == entry.Id;
        if (!known)
            FKeys.push_back(entry);
    }
    for (const auto& line : other.FOtherLines) {
        bool known = false;
        for (const auto& own : FOtherLines)
            known = known || own == line;
        if (!known)
            FOtherLines.push_back(line);
    }
}
