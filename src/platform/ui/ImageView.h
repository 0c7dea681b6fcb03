#pragma once
// Shows one picture in its bounds by its content mode. Pictures come by asset name, file, or URL
// (through the installed loader, with a placeholder shown until it arrives; a later request wins
// over an earlier one still in flight). Takes no touches by default.
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    explicit ImageView(ImagePtr image);

    const ImagePtr& image() const;
    void setImage(ImagePtr image);
    void setImageNamed(const std::string& assetName);
    void setImageFile(const std::string& path);
    void setImageURL(const std::string& url, const std::string& placeholderAsset = {});
    void setImageURL(const std::string& url, ImagePtr placeholder);
    const std::string& imageURL() const { return url_; }
    // The highlighted picture (cells) replaces the image while highlighted.
    const ImagePtr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }
    // The picture drawn now.
    ImagePtr currentImage() const { return highlighted_ && highlightedImage_ ? highlightedImage_ : image(); }

    // Where a picture of `imageSize` lands in `box` for a content mode (the drawing uses it).
    static Rect contentRect(ContentMode mode, Size imageSize, const Rect& box);

    Size sizeThatFits(Size fits) const override;
    std::vector<std::string> displayedImageNames() const override;
    // A large picture by asset name is let go while the view is out of the window (a tab not shown,
    // a screen under another) and made again when it is asked for: the asset cache keeps pictures
    // only while something shows them.
    void didMoveToWindow() override;
    static constexpr std::size_t kReleasedBytes = 256 * 1024;

private:
    void startLoad(const std::string& url);

    mutable ImagePtr image_;
    std::string assetName_;      // set by setImageNamed, so the picture can be made again
    mutable bool released_ = false;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
    std::string url_;
    unsigned request_ = 0;  // the newest URL request; older answers are dropped
};

}  // namespace ui
