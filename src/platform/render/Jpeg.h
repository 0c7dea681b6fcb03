#pragma once
// JPEG encoding of a decoded picture (libjpeg-turbo) for the uploads.
#include <optional>
#include <string>

#include "platform/ui/Image.h"

namespace render {

class Jpeg {
public:
    // quality 0..1 as the phone platform takes it (1.0 is the best); nothing for an empty picture.
    // Premultiplied pixels are written as they are, which is the picture over black.
    static std::optional<std::string> encode(const ui::Image& image, double quality = 1.0);
};

}  // namespace render
