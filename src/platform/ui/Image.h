#pragma once
// A decoded picture: premultiplied ARGB32 pixels (Cairo's layout), with the point scale it was made for.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Who one picture's pixels are, for caches of what is drawn from them: a copy is a new picture,
// and a cache hears when the picture goes. Pixels are written once, before the picture is drawn.
class ImageStamp {
public:
    ImageStamp() : serial_(next()) {}
    ImageStamp(const ImageStamp&) : serial_(next()) {}
    ImageStamp& operator=(const ImageStamp&) {
        gone();
        serial_ = next();
        return *this;
    }
    ~ImageStamp() { gone(); }
    std::uint64_t serial() const { return serial_; }
    // Set by a cache (the renderer's); called with the serial of each picture that goes.
    static inline void (*onGone)(std::uint64_t) = nullptr;

private:
    static std::uint64_t next() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }
    void gone() const {
        if (onGone) onGone(serial_);
    }
    std::uint64_t serial_;
};

struct Image {
    int width = 0;             // pixels
    int height = 0;
    double scale = 1;          // pixels per point
    std::vector<std::uint32_t> pixels;  // width * height, row-major
    std::string name;          // the asset name or URL it came from, for the tree dump
    ImageStamp stamp;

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
