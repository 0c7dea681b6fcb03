#pragma once
// The toolkit's picture source: package assets (placeholder and one log line for a missing name),
// files, and URLs through the image loader and its caches.
#include "platform/ui/ImageSource.h"

namespace render {

class PackageImages : public ui::ImageLoader {
public:
    // Makes this the toolkit's loader.
    static void install();

    ui::ImagePtr named(const std::string& name) override;
    ui::ImagePtr file(const std::string& path) override;
    void load(const std::string& url, std::function<void(ui::ImagePtr)> done) override;
};

}  // namespace render
