/*
 * Saves a picture as a numbered PNG in the album folder. The result is posted to the main loop, so
 * `done` is not called from inside save(); it gets a path with an empty error, or an empty path
 * with a message.
 */
#include "platform/ui/PhotoAlbum.h"

#include <cairo.h>
#include <cstdio>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"

namespace ui {

std::filesystem::path PhotoAlbum::folder() { return foundation::Paths::home() / "PhotoAlbum"; }

void PhotoAlbum::save(const Image& image,
                      std::function<void(const std::filesystem::path&, const std::string&)> done) {
    std::filesystem::path path;
    std::string error;
    if (image.empty()) {
        error = "没有图片";
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder(), ec);
        // A fresh numbered name: nothing saved before is overwritten.
        for (int n = 1; n < 100000 && path.empty(); ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "IMG_%04d.png", n);
            if (!std::filesystem::exists(folder() / name)) path = folder() / name;
        }
        // The surface borrows the image's pixels without copying, at 4 bytes each.
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
            image.width, image.height, image.width * 4);
        // A folder that could not be created ends here too, as a failed write.
        if (path.empty() || cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "保存失败";
            path.clear();
        }
        cairo_surface_destroy(s);
    }
    if (done) foundation::MainLoop::main().post([done, path, error] { done(path, error); });
}

}  // namespace ui
