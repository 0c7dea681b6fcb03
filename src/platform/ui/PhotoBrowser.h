#pragma once
// The full-screen photo browser: black, one picture per page from the start index, swiped sideways,
// "n/count" at the top. Each page shows the delegate's placeholder for its index and, when the
// delegate gives a large-image URL, loads it over the placeholder. It opens by zooming from the
// picture's place in the source container and closes (a tap) by zooming back.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class PhotoBrowser;

class PhotoBrowserDelegate {
public:
    virtual ~PhotoBrowserDelegate() = default;
    virtual ImagePtr placeholderImageForIndex(PhotoBrowser& b, int index) { (void)b; (void)index; return nullptr; }
    // Empty: no large image, the placeholder stays.
    virtual std::string highQualityImageURLForIndex(PhotoBrowser& b, int index) { (void)b; (void)index; return {}; }
    // The view a picture zooms from and back to; null: the container's n-th image view.
    virtual std::shared_ptr<View> sourceViewForIndex(PhotoBrowser& b, int index) { (void)b; (void)index; return nullptr; }
};

class PhotoBrowser : public View, public ScrollViewDelegate {
public:
    static constexpr double zoomDuration = 0.4;

    static std::shared_ptr<PhotoBrowser> create();
    PhotoBrowser();

    int currentImageIndex = 0;
    int imageCount = 0;
    // The view whose pictures the browser opens from (a collection view's cells, or its image views in order).
    std::weak_ptr<View> sourceImagesContainerView;
    void setDelegate(std::weak_ptr<PhotoBrowserDelegate> d) { delegate_ = std::move(d); }

    // Over the key window (or the given one).
    void show(const std::shared_ptr<View>& window = nullptr);
    void close();
    int currentIndex() const;
    const std::shared_ptr<ScrollView>& scrollView() const { return scroll_; }
    std::shared_ptr<ImageView> imageViewAt(int index) const;

    void scrollViewDidScroll(ScrollView& sv) override;

private:
    Rect sourceRect(int index) const;  // in window coordinates; empty when unknown
    Rect fittedRect(const ImagePtr& image) const;

    std::weak_ptr<PhotoBrowserDelegate> delegate_;
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<Label> indexLabel_;
    std::vector<std::shared_ptr<ImageView>> pages_;
    bool closing_ = false;
};

}  // namespace ui
