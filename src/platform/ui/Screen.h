#pragma once
// The phone the app runs as: its size in points and the heights of the system bars.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

struct DeviceProfile {
    std::string name;
    Size size;
    double statusBarHeight = 20;
    double navigationBarHeight = 44;
    double tabBarHeight = 49;        // the bar's own height, without the home-indicator inset
    double bottomInset = 0;          // home-indicator area below the tab bar
    double keyboardHeight = 216;     // without the bottom inset
    double scale = 2;                // pixels per point of screenshots

    static DeviceProfile notched();  // 375 x 812, the default
    static DeviceProfile standard(); // 375 x 667
    static DeviceProfile compact();  // 320 x 568
    static DeviceProfile small();    // 320 x 480
    // Every phone the app runs as, narrowest first: the four above and 414 x 736, 390 x 844,
    // 414 x 896 and 428 x 926. The layouts treat only a screen 812 points high or wide as the
    // notched phone, so the taller ones have the plain bars, as the layouts expect of them.
    static const std::vector<DeviceProfile>& all();
    // A size "WxH" of all() (an upper-case X also does) or a profile name ("notched", "standard",
    // "compact", "small"); nothing for any other text.
    static std::optional<DeviceProfile> find(const std::string& name);
    // As find, with the default for an unknown text.
    static DeviceProfile byName(const std::string& name);
    // The sizes of all() for a message: "320x480, 320x568, ...".
    static std::string sizesText();
};

class Screen {
public:
    static const DeviceProfile& profile();
    // Tests and the runner choose the phone before building windows.
    static void setProfile(const DeviceProfile& profile);

    static Rect bounds() { return {0, 0, profile().size.width, profile().size.height}; }
    static double width() { return profile().size.width; }
    static double height() { return profile().size.height; }
    static double statusBarHeight() { return profile().statusBarHeight; }
    static double navigationBarHeight() { return profile().navigationBarHeight; }
    static double tabBarHeight() { return profile().tabBarHeight + profile().bottomInset; }
    static double bottomInset() { return profile().bottomInset; }
    static double scale() { return profile().scale; }
};

}  // namespace ui
