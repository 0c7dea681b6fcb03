#include "platform/ui/Screen.h"

namespace ui {

DeviceProfile DeviceProfile::notched() {
    return {"375x812", {375, 812}, 44, 44, 49, 34, 291, 3};
}
DeviceProfile DeviceProfile::standard() { return {"375x667", {375, 667}, 20, 44, 49, 0, 216, 2}; }
DeviceProfile DeviceProfile::compact() { return {"320x568", {320, 568}, 20, 44, 49, 0, 216, 2}; }
DeviceProfile DeviceProfile::small() { return {"320x480", {320, 480}, 20, 44, 49, 0, 216, 2}; }

DeviceProfile DeviceProfile::byName(const std::string& name) {
    for (auto p : {standard(), compact(), small()})
        if (p.name == name) return p;
    return notched();
}

namespace {
DeviceProfile& current() {
    static DeviceProfile p = DeviceProfile::notched();
    return p;
}
}  // namespace

const DeviceProfile& Screen::profile() { return current(); }
void Screen::setProfile(const DeviceProfile& profile) { current() = profile; }

}  // namespace ui
