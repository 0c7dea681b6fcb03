/*
 * Makes the digests and the encrypted text a request carries, leaving the algorithms to the crypto
 * library.
 */
#include "net/EncDec.h"

#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

std::string EncDec::md5(const std::string& text) { return crypto::md5Hex(text); }

std::string EncDec::md5(std::string_view text, std::string_view salt) { return crypto::md5Hex(text, salt); }

std::optional<std::string> EncDec::encryptUseDES(const std::string& signedString) {
    // The key changes only with the settings; every request is wrapped with it.
    static unsigned readAt = ~0u;
    static std::string key;
    if (auto& settings = foundation::Settings::shared(); readAt != settings.revision()) {
        key = settings.wrapKey();
        readAt = settings.revision();
    }
    // PKCS#7 padding adds 1 to 8 bytes: 4095 bytes become 4096 and pass, while 4096 become 4104
    // and are refused.
    auto cipher = crypto::desCbcEncrypt(key, signedString, MaxCiphertext);
    if (!cipher) {
        foundation::log("DES加密失败");
        return std::nullopt;
    }
    std::string b64 = crypto::base64Encode(*cipher);
    // In a form body a bare "+" reads as a space, which would corrupt the Base64. Text without one
    // is returned as it is; otherwise "a+b" becomes "a%2Bb".
    if (b64.find('+') == std::string::npos) return b64;
    std::string out;
    out.reserve(b64.size() + b64.size() / 16 + 8);
    std::size_t from = 0;
    for (std::size_t plus; (plus = b64.find('+', from)) != std::string::npos; from = plus + 1) {
        out.append(b64, from, plus - from).append("%2B");
    }
    out.append(b64, from, std::string::npos);
    return out;
}
