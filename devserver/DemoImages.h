#pragma once
// Simple generated pictures for the demo data (icons, banners, screenshots, ...), drawn with Cairo
// and served by the dev server at /demo-img/<kind>-<n>.png.
#include <filesystem>
#include <string>

namespace devserver {

class DemoImages {
public:
    // PNG bytes of picture n of a kind, or the empty text for an unknown kind. Kinds and sizes:
    // icon 120x120, avatar 100x100, banner 750x300, pic 400x300, screenshot 360x640, splash 375x812.
    // Taken from the pictures made when the server was built (prebuild) where there is one, else
    // drawn: the same bytes either way.
    static std::string png(const std::string& kind, int n);
    // Picture n of a kind drawn now.
    static std::string drawn(const std::string& kind, int n);

    // Every picture the demo data in `demoDir` names, drawn into `out` (with an index.txt of them);
    // false when the data can't be read or a picture can't be written.
    static bool prebuild(const std::filesystem::path& demoDir, const std::filesystem::path& out);
    // Where png() looks for them ($QUENZO_DEMO_PICTURES, else the build's demo-img folder, unless
    // set; empty: draw every one).
    static void setPrebuilt(const std::filesystem::path& dir);
    static std::filesystem::path prebuilt();
};

}  // namespace devserver
