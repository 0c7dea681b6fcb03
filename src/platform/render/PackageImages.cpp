#include "platform/render/PackageImages.h"

#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageLoader.h"

namespace render {

void PackageImages::install() { ui::ImageSource::setLoader(std::make_shared<PackageImages>()); }

ui::ImagePtr PackageImages::named(const std::string& name) {
    if (name.empty()) return nullptr;
    return Assets::named(name);
}

ui::ImagePtr PackageImages::file(const std::string& path) {
    auto bytes = foundation::readFile(path);
    if (!bytes) return nullptr;
    auto img = decodeImage(*bytes);
    if (img) img->name = path;
    return img;
}

void PackageImages::load(const std::string& url, std::function<void(ui::ImagePtr)> done) {
    render::ImageLoader::shared().load(url, std::move(done));
}

}  // namespace render
