/*
 * Routes requests through current(), the one slot setLoader fills, so a new loader serves the next
 * call. named and file make sure that a picture they return carries a name.
 */
#include "platform/ui/ImageSource.h"

namespace ui {

namespace {
std::shared_ptr<ImageLoader>& current() {
    static std::shared_ptr<ImageLoader> l;
    return l;
}
ImagePtr placeholderRecord(const std::string& name) {
    auto img = std::make_shared<Image>();
    img->name = name;
    return img;
}
}  // namespace

void ImageSource::setLoader(std::shared_ptr<ImageLoader> loader) { current() = std::move(loader); }
std::shared_ptr<ImageLoader> ImageSource::loader() { return current(); }

ImagePtr ImageSource::named(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto l = current()) {
        auto img = l->named(name);
        // Written into the loader's own object, so others sharing that picture see the name too.
        if (img && img->name.empty()) img->name = name;
        return img;
    }
    return placeholderRecord(name);
}

ImagePtr ImageSource::file(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto l = current()) {
        auto img = l->file(path);
        if (img && img->name.empty()) img->name = path;
        return img;
    }
    return placeholderRecord(path);
}

void ImageSource::load(const std::string& url, std::function<void(ImagePtr)> done) {
    // done is dropped uncalled for an empty URL or without a loader, so callers must not wait on
    // it.
    if (auto l = current(); l && !url.empty()) l->load(url, std::move(done));
}

}  // namespace ui
