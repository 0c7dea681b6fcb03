#pragma once
// The package's pictures under resources/: NAME.svg (drawn at the wanted scale), NAME@2x.png,
// NAME@3x.png, NAME.png or NAME.jpg. A name without a file draws a neutral placeholder and is
// logged once. Drawings come rasterised from the build (rasterise()) at the scales it made; at any
// other scale, or for a drawing that differs from the one rasterised, librsvg draws the SVG.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace render {

class Assets {
public:
    // The picture for `name` ("bt_back", "bt_none5.png"), made for `scale` pixels per point
    // (0: defaultScale()); the placeholder when there is no such file.
    static ui::ImagePtr named(const std::string& name, double scale = 0);
    // The same without the placeholder: nullptr when missing, and nothing logged.
    static ui::ImagePtr find(const std::string& name, double scale = 0);
    static bool exists(const std::string& name);
    // The file that serves `name`, empty when none does.
    static std::filesystem::path fileFor(const std::string& name);
    // Every name the package holds, sorted.
    static std::vector<std::string> allNames();

    // A light grey box with a darker frame and a cross: what stands in for a picture not (yet) there.
    static ui::ImagePtr placeholder(double pointWidth, double pointHeight, double scale = 0);
    static constexpr double placeholderSize = 40;  // points, for a missing asset

    // The SVG file drawn by librsvg at `scale`, never a rasterised copy; nullptr when it can't be.
    static ui::ImagePtr renderDrawing(const std::filesystem::path& svg, double scale);
    // Every drawing of `resources` rasterised at each of `scales` into `out`, with its index: what
    // the build runs (quenzo-rasterise). False when a file can't be read or written.
    static bool rasterise(const std::filesystem::path& resources, const std::filesystem::path& out,
                          const std::vector<int>& scales);

    static void setDefaultScale(double scale);
    static double defaultScale();
    // Forgets decoded pictures and the names already logged (tests, a changed resources folder).
    static void clearCache();
};

}  // namespace render
