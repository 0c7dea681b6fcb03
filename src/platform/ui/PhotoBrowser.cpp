/*
 * Lays the pictures side by side in a paging scroll view and animates one page's frame between its
 * full size and the rectangle its source view occupies in the window. show() reads the image
 * count, start index, delegate and source container when it is called, so they must be set before
 * it. Scrolling updates the counter through currentIndex(), and close() uses the same index to
 * choose which page shrinks and where it goes. Without a source rectangle, opening skips the zoom
 * and closing fades out.
 */
#include "platform/ui/PhotoBrowser.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"

namespace ui {

std::shared_ptr<PhotoBrowser> PhotoBrowser::create() { return std::make_shared<PhotoBrowser>(); }

PhotoBrowser::PhotoBrowser() {
    setBackgroundColor(Color::black());
    scroll_ = std::make_shared<ScrollView>();
    scroll_->setPagingEnabled(true);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setScrollsToTop(false);
    // Captures a plain this: no shared_ptr owns the object yet inside its constructor, and a
    // strong capture would make a cycle through scroll_.
    scroll_->onTap([this] { close(); });
    indexLabel_ = std::make_shared<Label>();
    indexLabel_->setTextColor(Color::white());
    indexLabel_->setFont(Font::system(16));
    indexLabel_->setTextAlignment(TextAlignment::Center);
}

// Asks the delegate first, then takes the collection view cell in section 0 or the index-th image
// view among the direct subviews, and at last the container itself. A container that is gone or
// not in a window gives an empty rectangle, which turns the zoom off.
Rect PhotoBrowser::sourceRect(int index) const {
    auto container = sourceImagesContainerView.lock();
    if (!container || !container->window()) return {};
    std::shared_ptr<View> source;
    if (auto d = delegate_.lock()) source = d->sourceViewForIndex(const_cast<PhotoBrowser&>(*this), index);
    if (!source) {
        if (auto* cv = dynamic_cast<CollectionView*>(container.get())) {
            source = cv->cellForItem({0, index});
        } else {
            int i = 0;
            for (auto& s : container->subviews())
                if (dynamic_cast<ImageView*>(s.get()) && i++ == index) {
                    source = s;
                    break;
                }
        }
    }
    if (!source) source = container;
    return source->convertRectTo(source->bounds(), nullptr);
}

Rect PhotoBrowser::fittedRect(const ImagePtr& image) const {
    Rect b = bounds();
    if (!image || image->empty()) return b;
    return ImageView::contentRect(ContentMode::AspectFit, {image->pointWidth(), image->pointHeight()}, b);
}

void PhotoBrowser::show(const std::shared_ptr<View>& target) {
    std::shared_ptr<View> window = target ? target : std::static_pointer_cast<View>(Application::shared().keyWindow());
    if (!window || imageCount <= 0) return;
    currentImageIndex = std::clamp(currentImageIndex, 0, imageCount - 1);
    Rect b = window->bounds();
    setFrame(b);
    scroll_->setFrame({0, 0, b.width(), b.height()});
    scroll_->setContentSize({b.width() * imageCount, b.height()});
    auto self = std::static_pointer_cast<PhotoBrowser>(sharedView());
    if (!scroll_->superview()) {
        addSubview(scroll_);
        addSubview(indexLabel_);
    }
    // The scroll view gets a weak reference because the browser already owns it.
    scroll_->setDelegate(std::weak_ptr<ScrollViewDelegate>(self));
    auto d = delegate_.lock();
    for (int i = 0; i < imageCount; ++i) {
        auto iv = std::make_shared<ImageView>(Rect(i * b.width(), 0, b.width(), b.height()));
        iv->setContentMode(ContentMode::AspectFit);
        ImagePtr placeholder = d ? d->placeholderImageForIndex(*this, i) : nullptr;
        std::string url = d ? d->highQualityImageURLForIndex(*this, i) : std::string();
        if (!url.empty()) iv->setImageURL(url, placeholder);
        else iv->setImage(placeholder);
        scroll_->addSubview(iv);
        pages_.push_back(iv);
    }
    scroll_->setContentOffset({currentImageIndex * b.width(), 0});
    indexLabel_->setFrame({0, 40, b.width(), 30});
    // Called directly so that the counter is right before the first swipe.
    scrollViewDidScroll(*scroll_);
    window->addSubview(self);

    // Zoom from where the picture sat.
    Rect from = sourceRect(currentImageIndex);
    if (!from.isEmpty()) {
        auto page = pages_[std::size_t(currentImageIndex)];
        Rect full = page->frame();
        // Page frames are in scroll content coordinates, the source rectangle in window
        // coordinates. With width 375 and index 2 the content is scrolled by 750, so a source at x
        // 20 needs a page at x 770 to appear over it.
        page->setFrame(from.offsetBy(currentImageIndex * b.width(), 0));
        setBackgroundColor(Color::black(0));
        Animation::animate(zoomDuration, [&] {
            page->setFrame(full);
            setBackgroundColor(Color::black());
        });
    }
}

void PhotoBrowser::close() {
    if (closing_) return;
    closing_ = true;
    // Held by the completion block, so the browser lives until the animation has ended and it is
    // removed.
    auto self = sharedView();
    int i = currentIndex();
    Rect to = sourceRect(i);
    if (to.isEmpty() || pages_.empty()) {
        Animation::animate(0.3, [&] { setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
        return;
    }
    auto page = pages_[std::size_t(i)];
    double pageX = i * bounds().width();
    Animation::animate(zoomDuration, [&] {
        page->setFrame(to.offsetBy(pageX, 0));
        setBackgroundColor(Color::black(0));
        indexLabel_->setAlpha(0);
    }, [self](bool) { self->removeFromSuperview(); });
}

int PhotoBrowser::currentIndex() const {
    double w = bounds().width();
    if (w <= 0 || imageCount <= 0) return currentImageIndex;
    // Rounds to the nearest page: at width 375, offset 180 gives page 0 and offset 200 gives page
    // 1. The clamp keeps the index valid while the view is dragged past either end.
    return std::clamp(int(std::lround(scroll_->contentOffset().x / w)), 0, imageCount - 1);
}

std::shared_ptr<ImageView> PhotoBrowser::imageViewAt(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)] : nullptr;
}

void PhotoBrowser::scrollViewDidScroll(ScrollView&) {
    indexLabel_->setText(std::to_string(currentIndex() + 1) + "/" + std::to_string(imageCount));
}

}  // namespace ui
