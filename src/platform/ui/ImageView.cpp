#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/ui/ImageSource.h"

namespace ui {

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : ImageView(Rect{}) {
    image_ = std::move(image);
    if (image_) setSize({image_->pointWidth(), image_->pointHeight()});
}

void ImageView::setImage(ImagePtr image) {
    ++request_;
    url_.clear();
    assetName_.clear();
    released_ = false;
    image_ = std::move(image);
}

void ImageView::setImageNamed(const std::string& name) {
    // Out of the window nothing draws it yet: the picture is made when it is first asked for, so a
    // view that goes before it is ever drawn (a first-run guide tapped away) never decodes it.
    setImage(window() ? ImageSource::named(name) : nullptr);
    assetName_ = name;
    released_ = !window();
}

const ImagePtr& ImageView::image() const {
    if (released_) {
        released_ = false;
        image_ = ImageSource::named(assetName_);
    }
    return image_;
}

void ImageView::didMoveToWindow() {
    if (window() || assetName_.empty() || !image_ || released_) return;
    if (image_->pixels.size() * sizeof(std::uint32_t) < kReleasedBytes) return;
    image_.reset();
    released_ = true;
}

void ImageView::setImageFile(const std::string& path) { setImage(ImageSource::file(path)); }

// A picture the loader holds in memory answers at once; only a picture still to come gets the
// placeholder, so a list that binds its rows again does not decode a placeholder per row to drop it.
void ImageView::setImageURL(const std::string& url, const std::string& placeholderAsset) {
    startLoad(url);
    if (image_ || placeholderAsset.empty()) return;
    if (window()) {
        image_ = ImageSource::named(placeholderAsset);
        return;
    }
    // Out of the window the placeholder is made only if it is drawn before the picture arrives.
    assetName_ = placeholderAsset;
    released_ = true;
}

void ImageView::setImageURL(const std::string& url, ImagePtr placeholder) {
    startLoad(url);
    if (!image_) image_ = std::move(placeholder);
}

void ImageView::startLoad(const std::string& url) {
    setImage(nullptr);
    url_ = url;
    unsigned ticket = request_;
    std::weak_ptr<View> weak = sharedView();
    ImageSource::load(url, [weak, ticket](ImagePtr img) {
        auto self = std::static_pointer_cast<ImageView>(weak.lock());
        if (!self || self->request_ != ticket || !img) return;  // gone, superseded, or failed
        if (img->name.empty()) img->name = self->url_;
        self->image_ = std::move(img);
        self->assetName_.clear();
        self->released_ = false;
    });
}

Rect ImageView::contentRect(ContentMode mode, Size s, const Rect& box) {
    if (s.width <= 0 || s.height <= 0) return box;
    double sx = box.width() / s.width, sy = box.height() / s.height;
    auto centred = [&](double k) {
        double w = s.width * k, h = s.height * k;
        return Rect{box.x() + (box.width() - w) / 2, box.y() + (box.height() - h) / 2, w, h};
    };
    switch (mode) {
        case ContentMode::ScaleToFill: return box;
        case ContentMode::AspectFit: return centred(std::min(sx, sy));
        case ContentMode::AspectFill: return centred(std::max(sx, sy));
        case ContentMode::Center: return centred(1);
        case ContentMode::Top: return {box.x() + (box.width() - s.width) / 2, box.y(), s.width, s.height};
        case ContentMode::Bottom:
            return {box.x() + (box.width() - s.width) / 2, box.maxY() - s.height, s.width, s.height};
        case ContentMode::Left: return {box.x(), box.y() + (box.height() - s.height) / 2, s.width, s.height};
        case ContentMode::Right:
            return {box.maxX() - s.width, box.y() + (box.height() - s.height) / 2, s.width, s.height};
    }
    return box;
}

Size ImageView::sizeThatFits(Size) const {
    const auto& img = image();
    return img ? Size{img->pointWidth(), img->pointHeight()} : Size{0, 0};
}

std::vector<std::string> ImageView::displayedImageNames() const {
    auto img = currentImage();
    if (img && !img->name.empty()) return {img->name};
    return {};
}

}  // namespace ui
