/*
 * Shortens names, ID numbers and card numbers to a masked form. Each of the three functions first
 * splits its input into whole characters and keeps pieces of that split, so a cut cannot fall
 * inside a multi-byte character. Broken bytes are replaced during the split, so even text returned
 * unmasked can differ from the input.
 */
#include "account/RealNameMask.h"

#include <vector>

namespace {

// The text split into characters; a broken sequence gives U+FFFD for its first byte.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE5 >> 4 is 0xE, so three bytes, while a stray
        // continuation byte such as 0x80 fits no pattern and gives 0.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // This bound is tested first, so the loop below does not read past the end when the last
        // sequence is cut short.
        bool valid = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (valid && len > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not characters either.
            unsigned cp = c & (0xFF >> (len + 1));
            // Each continuation byte adds six bits: E5 BC A0 starts at 0x5, grows to 0x17C and
            // ends as 0x5F20.
            for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            // Indexed by sequence length; C0 80 decodes to 0, below the 0x80 needed for two bytes,
            // and is refused.
            static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            out.push_back(s.substr(i, len));
            i += len;
        } else {
            out.push_back("\xEF\xBF\xBD");
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still found.
            ++i;
        }
    }
    return out;
}

std::string join(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return out;
}

}  // namespace

std::string RealNameMask::name(const std::string& realName) {
    auto chars = characters(realName);
    if (chars.empty()) return {};
    return chars.front() + "*";
}

std::string RealNameMask::idNumber(const std::string& id) {
    auto chars = characters(id);
    // The subtraction of 4 below relies on this return, as the unsigned size would wrap for
    // shorter input.
    if (chars.size() < 4) return join(chars, 0, chars.size());
    return join(chars, 0, 4) + "****" + join(chars, chars.size() - 4, chars.size());
}

std::string RealNameMask::cardNumber(const std::string& number) {
    auto chars = characters(number);
    // A number that already holds "*" passes through, so masking twice changes nothing:
    // "6222021234" gives "****1234", and that stays as it is.
    if (chars.size() <= 4 || number.find('*') != std::string::npos) return join(chars, 0, chars.size());
    return "****" + join(chars, chars.size() - 4, chars.size());
}
