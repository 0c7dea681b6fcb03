/*
 * Supplies the version texts, a persistent identifier and a network interface's link address. The
 * identifier and the address come from files and are held in function statics, each beside the
 * counter value it was read at (container generation or settings revision); when the counter has
 * moved, the next call looks again. Stored text is checked for shape before use: a bad identifier
 * is replaced by a new random one, while a bad address gives nothing.
 */
#include "net/DeviceInfo.h"

#include <cctype>
#include <filesystem>

#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"

namespace {

// Accepts just the form newIdentifier writes. Lower-case digits fail, so a file holding them
// counts as damaged; the version and variant digits are not looked at.
bool isIdentifier(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? s[i] != '-' : !(std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] >= 'A' && s[i] <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string newIdentifier() {
    std::string bytes = crypto::randomBytes(16);
    // The two masks and the loop below index bytes 0 to 15, so the length is fixed first.
    bytes.resize(16, '\0');
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // variant 1
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 follow 8, 12, 16 and 20 digits, which puts them at
        // positions 8, 13, 18 and 23, where isIdentifier expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        auto b = static_cast<unsigned char>(bytes[i]);
        out += hex[b >> 4];
        out += hex[b & 0x0F];
    }
    return out;
}

}  // namespace

std::string DeviceInfo::newUUID() { return newIdentifier(); }

std::string DeviceInfo::buildVersion() { return QUENZO_BUILD_NUMBER; }
std::string DeviceInfo::shortVersion() { return QUENZO_SHORT_VERSION; }

std::string DeviceInfo::advertisingIdentifier() {
    // Read (or made) once per container: the file only changes when it is made, and the road sends
    // the identifier with every request.
    static unsigned readAt = ~0u;
    static std::string cachedId;
    if (readAt == foundation::Paths::generation() && !cachedId.empty()) return cachedId;
    auto file = foundation::Paths::preferences() / "advertisingIdentifier";
    unsigned generation = foundation::Paths::generation();
    if (auto stored = foundation::readFile(file)) {
        std::string id = *stored;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (isIdentifier(id)) {
            readAt = generation;
            cachedId = id;
            return id;
        }
    }
    std::string id = newIdentifier();
    // The cache is filled only once the file is written. After a failed write the caller still
    // gets an identifier, but the next call tries the file again.
    if (foundation::writeFileAtomically(file, id)) {
        readAt = generation;
        cachedId = id;
    } else {
        foundation::log("advertising identifier not kept: cannot write its file");
    }
    return id;
}

std::optional<std::string> DeviceInfo::macAddress() {
    // Read once per configured interface name; the road sends it with every request.
    static unsigned readAt = ~0u;
    static std::optional<std::string> name;
    static std::optional<std::string> address;
    auto& settings = foundation::Settings::shared();
    if (readAt == settings.revision()) return address;
    std::string configured = settings.text("network_interface");
    // An unset name differs from any configured text, even an empty one, so the first call does
    // look. A revision that leaves the name alone costs no file read, and a lookup that found
    // nothing is kept in the same way.
    if (name != configured) {
        address = macAddressOf(configured);
        name = configured;
    }
    readAt = settings.revision();
    return address;
}

std::optional<std::string> DeviceInfo::macAddressOf(const std::string& name) {
    // The name becomes part of a path: only a plain interface name is used.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        foundation::log("getMacAddress: unusable interface name");
        return std::nullopt;
    }
    auto text = foundation::readFile("/sys/class/net/" + name + "/address");
    if (!text) {
        foundation::log("getMacAddress: no interface " + name);
        return std::nullopt;
    }
    // "aa:bb:cc:dd:ee:ff\n": six bytes of link address.
    std::string out;
    // Digits since the last colon: each byte needs exactly two, so "a:bb" fails at its colon and
    // "aab" at its third digit.
    int digitsInByte = 0;
    for (char c : *text) {
        if (c == '\n' || c == '\r') break;
        if (c == ':') {
            if (digitsInByte != 2) return std::nullopt;
            digitsInByte = 0;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c)) || digitsInByte == 2) {
            foundation::log("getMacAddress: unreadable link address of " + name);
            return std::nullopt;
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ++digitsInByte;
    }
    // Twelve digits mean six bytes, so an empty file or a longer address is refused. The second
    // test catches a trailing colon: "aa:bb:cc:dd:ee:ff:" has twelve digits but ends with a count
    // of 0.
    if (out.size() != 12 || digitsInByte != 2) {
        foundation::log("getMacAddress: unreadable link address of " + name);
        return std::nullopt;
    }
    return out;
}
