// Sealing and opening memo bodies with XChaCha20-Poly1305 (libsodium).
#include "SealedMemo.h"

#include "RivukaError.h"

#include <QCoreApplication>
#include <sodium.h>

namespace {

// Encrypts a memo body into one line of text and opens such a line again, with the base64 and
// start-up helpers that the key file also uses. SealMemoBody writes a header naming version and
// key id, then the base64 of nonce, ciphertext and tag. OpenSealedValue takes these parts off from
// the left, finds the key by id and authenticates against the same header, so both directions must
// build it alike. Bad input is reported through the status, with the body left empty.
constexpr std::string_view SealedPrefix = "rivuka-sealed:";
constexpr std::string_view SealedVersion = "1";

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The header "rivuka-sealed:1:<id>:" is authenticated with the ciphertext, so a value
// cannot be passed off under another key id or version.
std::string HeaderOf(const std::string& keyId)
{
    return std::string(SealedPrefix) + std::string(SealedVersion) + ":" + keyId + ":";
}

} // namespace

TDataKey::~TDataKey()
{
    // sodium_memzero is not optimised away, as a plain memset before the end of an object's life
    // may be. Each copy of a key wipes its own bytes.
    sodium_memzero(Bytes.data(), Bytes.size());
}

// sodium_init may be called again at no harm: it returns 1 when already done, and only a negative
// result is a failure. Functions here call it before they use random bytes or encryption.
void InitSodium()
{
    if (sodium_init() < 0)
        throw RivukaError(QCoreApplication::translate("TSealKeys", "暗号ライブラリを初期化できません").toStdString());
}

std::string Base64Of(std::string_view bytes)
{
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    // The length counts the terminating zero, which the encoder needs room for: 72 bytes give 97,
    // and 96 characters remain after the cut.
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), variant);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

bool DecodeBase64(std::string_view text, std::string& bytes)
{
    bytes.assign(text.size(), '\0');
    size_t length = 0;
    const char* end = nullptr;
    // When given an end pointer, the decoder stops at a foreign character without reporting an
    // error, so the pointer must be compared with the end of the text. No characters are skipped,
    // so a line break inside fails. After a failure bytes holds nothing usable.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
            text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0
        || end != text.data() + text.size())
        return false;
    bytes.resize(length);
    return true;
}

bool IsSealedValue(std::string_view value)
{
    // substr shortens itself to the text, so a value shorter than the prefix simply compares
    // unequal. Only the start is checked; the rest may still be damaged.
    return value.substr(0, SealedPrefix.size()) == SealedPrefix;
}

// The id must be non-empty and free of colons, because opening reads it up to the next colon. A
// body of 3 bytes becomes 24 + 3 + 16 = 43 bytes, or 60 base64 characters after the header.
std::string SealMemoBody(std::string_view body, const std::string& keyId, const TDataKey& key)
{
    InitSodium();
    const std::string header = HeaderOf(keyId);
    std::string sealed(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES
            + body.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
        &length, Bytes(body), body.size(), Bytes(header), header.size(), nullptr, nonce,
        key.Bytes.data());
    return header + Base64Of(sealed);
}

TOpenedMemo OpenSealedValue(std::string_view value, const TDataKeys& keys)
{
    TOpenedMemo opened;
    if (!IsSealedValue(value))
        return opened;
    // The memo's closing line break, which the page adds, is no part of the value.
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.remove_suffix(1);
    value.remove_prefix(SealedPrefix.size());
    const auto versionEnd = value.find(':');
    if (versionEnd == std::string_view::npos) {
        opened.Status = TOpenStatus::Damaged;
        return opened;
    }
    // Checked before the rest is parsed, so that another version's layout is not reported as
    // damage. Any text other than "1" lands here, an empty one included.
    if (value.substr(0, versionEnd) != SealedVersion) {
        opened.Status = TOpenStatus::NewerVersion;
        return opened;
    }
    value.remove_prefix(versionEnd + 1);
    const auto idEnd = value.find(':');
    if (idEnd == std::string_view::npos || idEnd == 0) {
        opened.Status = TOpenStatus::Damaged;
        return opened;
    }
    // Set before the lookup, so that an UnknownKey result still names the key that is wanted.
    opened.KeyId = std::string(value.substr(0, idEnd));
    const auto key = keys.find(opened.KeyId);
    if (key == keys.end()) {
        opened.Status = TOpenStatus::UnknownKey;
        return opened;
    }
    std::string sealed;
    constexpr size_t overhead = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES
        + crypto_aead_xchacha20poly1305_ietf_ABYTES;
    // Nonce and tag alone take 40 bytes. Anything shorter would make the subtraction for the
    // body's size wrap around to a huge number; exactly 40 is a sealed empty body.
    if (!DecodeBase64(value.substr(idEnd + 1), sealed) || sealed.size() < overhead) {
        opened.Status = TOpenStatus::Damaged;
        return opened;
    }
    InitSodium();
    const std::string header = HeaderOf(opened.KeyId);
    const auto* nonce = Bytes(sealed);
    std::string body(sealed.size() - overhead, '\0');
    unsigned long long length = 0;
    // The text is decrypted into a local string and moved to the result only after authentication
    // succeeded, so a failed value leaves Body empty.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(body.data()),
            &length, nullptr, nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
            sealed.size() - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, Bytes(header),
            header.size(), nonce, key->second.Bytes.data()) != 0) {
        opened.Status = TOpenStatus::Damaged;
        return opened;
    }
    body.resize(length);
    opened.Body = std::move(body);
    opened.Status = TOpenStatus::Opened;
    return opened;
}
