#pragma once
// QR codes at error-correction level H, so a logo over the centre still scans.
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace render {

struct QRMatrix {
    int size = 0;                // modules per side; 0 when the text could not be encoded
    std::vector<bool> dark;      // size * size, row-major
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && dark[std::size_t(y) * size + x]; }
};

QRMatrix encodeQR(const std::string& text);

// Black modules on white with a quiet zone of two modules, `pointSize` points square at `scale`
// pixels per point; nullptr when the text cannot be encoded (too long).
ui::ImagePtr makeQRImage(const std::string& text, double pointSize, double scale = 2);

// A QR code of `moduleScale` pixels per module (quiet zone included, at scale 1) with `logo` drawn
// over its centre, `logoSide` pixels square; nullptr when the text is empty or cannot be encoded.
ui::ImagePtr makeLogoQRImage(const std::string& text, int moduleScale, const ui::ImagePtr& logo, double logoSide);

// The picture redrawn at `width` x `height` pixels, scale 1.
ui::ImagePtr resizeImage(const ui::Image& image, int width, int height);

}  // namespace render
