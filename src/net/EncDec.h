#pragma once
// The digest and the cipher of the request road.
#include <optional>
#include <string>
#include <string_view>

class EncDec {
public:
    // MD5 of the UTF-8 bytes, 32 upper-case hexadecimal digits.
    static std::string md5(const std::string& text);
    // md5 of text followed by salt.
    static std::string md5(std::string_view text, std::string_view salt);
    // DES-CBC/PKCS#7 under the wrapping key (also the IV), Base64, every "+" as "%2B". Nothing when
    // the ciphertext would pass 4096 bytes (signed strings of 4096 bytes and more).
    static std::optional<std::string> encryptUseDES(const std::string& signedString);

    static constexpr std::size_t MaxCiphertext = 4096;
};
