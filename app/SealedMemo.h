#pragma once
// Sealed memos: the lines after a memo's first line become one ASCII value,
// "rivuka-sealed:1:<key id>:<base64 of nonce and ciphertext>", encrypted with
// XChaCha20-Poly1305 (IETF) under a data key of the data folder. The first line stays
// in clear with the caller. Page and slot are no part of the seal, so a sealed memo
// can move. Plain C++ on bytes; no Qt.
#include <array>
#include <map>
#include <string>
#include <string_view>

// A random 256-bit data key; wiped when it goes.
struct TDataKey
{
    std::array<unsigned char, 32> Bytes{};
    TDataKey() = default;
    TDataKey(const TDataKey&) = default;
    TDataKey& operator=(const TDataKey&) = default;
    ~TDataKey();
};

// The opened data keys by id.
using TDataKeys = std::map<std::string, TDataKey>;

// Whether a stored memo value (or the part of it after the caption) is sealed.
bool IsSealedValue(std::string_view value);

// The sealed value of body under the key with keyId; a fresh random nonce each call.
std::string SealMemoBody(std::string_view body, const std::string& keyId, const TDataKey& key);

enum class TOpenStatus
{
    Opened,
    NotSealed,     // not a sealed value at all
    NewerVersion,  // sealed by a newer program
    UnknownKey,    // its data key is not among the opened keys
    Damaged,       // damaged or altered: fails to decode or to authenticate
};

struct TOpenedMemo
{
    TOpenStatus Status = TOpenStatus::NotSealed;
    std::string Body;  // the clear lines when Opened, else empty
    std::string KeyId; // the key the value names, when it could be read
};

// Opens a sealed value with the keys at hand; a closing line break after it is
// ignored. Never throws on bad input.
TOpenedMemo OpenSealedValue(std::string_view value, const TDataKeys& keys);

// The random bytes and encodings the key file shares.
void InitSodium();
std::string Base64Of(std::string_view bytes);
bool DecodeBase64(std::string_view text, std::string& bytes);
