#pragma once
// Where pictures come from. The toolkit only asks; the drawing layer installs a loader that decodes
// the package's assets and files and fetches URLs (with its cache). Without a loader (headless
// tests) assets and files give a named, empty record and URLs never answer, so image views keep
// their placeholder.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace ui {

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // An asset of the package by name ("bt_back", "bt_none5.png"); null when there is none.
    virtual ImagePtr named(const std::string& name) = 0;
    virtual ImagePtr file(const std::string& path) = 0;
    // Calls `done` on the loop thread with the picture, or null when it failed.
    virtual void load(const std::string& url, std::function<void(ImagePtr)> done) = 0;
};

class ImageSource {
public:
    static void setLoader(std::shared_ptr<ImageLoader> loader);
    static std::shared_ptr<ImageLoader> loader();

    static ImagePtr named(const std::string& name);
    static ImagePtr file(const std::string& path);
    static void load(const std::string& url, std::function<void(ImagePtr)> done);
};

}  // namespace ui
