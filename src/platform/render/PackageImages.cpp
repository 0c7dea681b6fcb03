/*
 * Serves the toolkit's picture requests once install has registered an instance: names go to
 * Assets, URLs to the shared image loader, and files are read and decoded here. A null picture
 * stands for an empty name or an unreadable file.
 */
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

namespace {
// As the phone reads a file: "name@2x.jpg" (or @3x, before the extension) holds that many pixels per
// point; any other name one.
double fileScale(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    if (base.size() > 3 && base.compare(base.size() - 3, 3, "@2x") == 0) return 2;
    if (base.size() > 3 && base.compare(base.size() - 3, 3, "@3x") == 0) return 3;
    return 1;
}
}  // namespace

ui::ImagePtr PackageImages::file(const std::string& path) {
    auto bytes = foundation::readFile(path);
    if (!bytes) return nullptr;
    auto img = decodeImage(*bytes, fileScale(path));
    if (img) img->name = path;
    return img;
}

void PackageImages::load(const std::string& url, std::function<void(ui::ImagePtr)> done) {
    render::ImageLoader::shared().load(url, std::move(done));
}

}  // namespace render
