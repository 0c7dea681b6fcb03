#pragma once
// Simple generated pictures for the demo data (icons, banners, screenshots, ...), drawn with Cairo
// and served by the dev server at /demo-img/<kind>-<n>.png.
#include <string>

namespace devserver {

class DemoImages {
public:
    // PNG bytes of picture n of a kind, or the empty text for an unknown kind. Kinds and sizes:
    // icon 120x120, avatar 100x100, banner 750x300, pic 400x300, screenshot 360x640, splash 375x812.
    static std::string png(const std::string& kind, int n);
};

}  // namespace devserver
