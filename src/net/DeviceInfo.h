#pragma once
// The device values the road sends: the build version, the advertising identifier and the MAC address.
#include <optional>
#include <string>

class DeviceInfo {
public:
    // The project's build number.
    static std::string buildVersion();
    // The version people read ("1.0.0"), beside the build number.
    static std::string shortVersion();
    // 36 upper-case hexadecimal characters with hyphens, generated once per app container and kept
    // in it (Preferences/advertisingIdentifier); a damaged file is replaced. Read once per container.
    static std::string advertisingIdentifier();
    // A new random (version 4) UUID text in the same form.
    static std::string newUUID();
    // The link address of the interface named by the setting "network_interface", as 12 upper-case
    // hexadecimal digits; nothing when the name is unusable or the interface unknown. Read once per
    // configured name.
    static std::optional<std::string> macAddress();
    static std::optional<std::string> macAddressOf(const std::string& interfaceName);
};
