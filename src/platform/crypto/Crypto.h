#pragma once
// Digests, the request wrapping cipher, Base64 and the cipher that protects stored credentials (nettle).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace crypto {

// MD5 of the bytes as 32 upper-case hexadecimal digits, first byte first.
std::string md5Hex(std::string_view data);
// MD5 of `data` followed by `more`, without joining them first.
std::string md5Hex(std::string_view data, std::string_view more);

// Single DES in CBC mode with PKCS#7 padding; the 8-byte key is also the IV. Encryption fails
// (nullopt) when the key is not 8 bytes or the ciphertext would exceed maxOutput bytes.
std::optional<std::string> desCbcEncrypt(std::string_view key, std::string_view plaintext,
                                         std::size_t maxOutput = static_cast<std::size_t>(-1));
// Fails on a wrong key length, a length that is not a multiple of 8 or bad padding.
std::optional<std::string> desCbcDecrypt(std::string_view key, std::string_view ciphertext);

// Standard alphabet, "=" padding, no line breaks.
std::string base64Encode(std::string_view data);
// Strict: any blank, line break, bad character or bad padding fails.
std::optional<std::string> base64Decode(std::string_view text);

// Bytes from the system's random source.
std::string randomBytes(std::size_t count);

// Authenticated encryption for values kept on disk: a 32-byte key, a random nonce per value; the
// result is printable text ("v1:" and Base64 of nonce, ciphertext and tag). open() fails on a wrong
// key or any change to the text. A key that is not 32 bytes seals to the empty text and opens nothing.
std::string seal(std::string_view key32, std::string_view plaintext);
std::optional<std::string> open(std::string_view key32, std::string_view sealed);

}  // namespace crypto
