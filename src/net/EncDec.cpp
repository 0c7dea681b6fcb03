#include "net/EncDec.h"

#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

std::string EncDec::md5(const std::string& text) { return crypto::md5Hex(text); }

std::optional<std::string> EncDec::encryptUseDES(const std::string& signedString) {
    auto cipher = crypto::desCbcEncrypt(foundation::Settings::shared().wrapKey(), signedString, MaxCiphertext);
    if (!cipher) {
        foundation::log("DES加密失败");
        return std::nullopt;
    }
    std::string b64 = crypto::base64Encode(*cipher);
    std::string out;
    out.reserve(b64.size() + 16);
    for (char c : b64) {
        if (c == '+') {
            out += "%2B";
        } else {
            out += c;
        }
    }
    return out;
}
