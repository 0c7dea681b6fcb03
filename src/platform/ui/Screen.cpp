/*
 * Holds the table of phone profiles and the one the app currently runs as. Lookups go by name or
 * size text, and Screen reads its measures from a single stored profile that starts as the notched
 * one.
 */
#include "platform/ui/Screen.h"

namespace ui {

DeviceProfile DeviceProfile::notched() {
    // Values go by position: name, size, status bar, navigation bar, tab bar, bottom inset,
    // keyboard, scale. Reordering the struct's fields would shift them without an error.
    return {"375x812", {375, 812}, 44, 44, 49, 34, 291, 3};
}
DeviceProfile DeviceProfile::standard() { return {"375x667", {375, 667}, 20, 44, 49, 0, 216, 2}; }
DeviceProfile DeviceProfile::compact() { return {"320x568", {320, 568}, 20, 44, 49, 0, 216, 2}; }
DeviceProfile DeviceProfile::small() { return {"320x480", {320, 480}, 20, 44, 49, 0, 216, 2}; }

const std::vector<DeviceProfile>& DeviceProfile::all() {
    static const std::vector<DeviceProfile> phones = {
        small(),
        compact(),
        standard(),
        notched(),
        {"390x844", {390, 844}, 20, 44, 49, 0, 216, 3},
        {"414x736", {414, 736}, 20, 44, 49, 0, 226, 3},
        {"414x896", {414, 896}, 20, 44, 49, 0, 226, 2},
        {"428x926", {428, 926}, 20, 44, 49, 0, 226, 3},
    };
    return phones;
}

std::optional<DeviceProfile> DeviceProfile::find(const std::string& name) {
    if (name == "notched") return notched();
    if (name == "standard") return standard();
    if (name == "compact") return compact();
    if (name == "small") return small();
    // The four names match in lower case only; for a size, "375X812" becomes "375x812" and is then
    // compared with the table.
    std::string size = name;
    for (auto& c : size)
        if (c == 'X') c = 'x';
    for (const auto& p : all())
        if (p.name == size) return p;
    return std::nullopt;
}

DeviceProfile DeviceProfile::byName(const std::string& name) { return find(name).value_or(notched()); }

std::string DeviceProfile::sizesText() {
    std::string text;
    for (const auto& p : all()) text += (text.empty() ? "" : ", ") + p.name;
    return text;
}

namespace {
DeviceProfile& current() {
    static DeviceProfile p = DeviceProfile::notched();
    return p;
}
}  // namespace

const DeviceProfile& Screen::profile() { return current(); }
// Assigns in place, so a reference obtained earlier from profile() shows the new values too.
void Screen::setProfile(const DeviceProfile& profile) { current() = profile; }

}  // namespace ui
