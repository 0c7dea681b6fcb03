#pragma once
// A decoded picture: premultiplied ARGB32 pixels (Cairo's layout), with the point scale it was made for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

struct Image {
    int width = 0;             // pixels
    int height = 0;
    double scale = 1;          // pixels per point
    std::vector<std::uint32_t> pixels;  // width * height, row-major
    std::string name;          // the asset name or URL it came from, for the tree dump

    double pointWidth() const { return scale > 0 ? width / scale : width; }
    double pointHeight() const { return scale > 0 ? height / scale : height; }
    bool empty() const { return width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * height; }

    static std::shared_ptr<Image> make(int width, int height, std::uint32_t argb = 0) {
        auto img = std::make_shared<Image>();
        img->width = width;
        img->height = height;
        img->pixels.assign(std::size_t(width) * height, argb);
        return img;
    }
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace ui
