#pragma once
// The photo album: saved pictures become PNG files in the "PhotoAlbum" folder of the app's home.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/Image.h"

namespace ui {

class PhotoAlbum {
public:
    static std::filesystem::path folder();
    // `done` runs on the loop with the saved file's path, or an empty path and an error text.
    static void save(const Image& image, std::function<void(const std::filesystem::path&, const std::string&)> done);
};

}  // namespace ui
