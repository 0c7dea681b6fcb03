#pragma once
// The app's pasteboard: one text and one picture (the window may mirror it to the desktop's).
#include <functional>
#include <string>

#include "platform/ui/Image.h"

namespace ui {

class Pasteboard {
public:
    static Pasteboard& general();
    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image) { image_ = std::move(image); }
    void clear() { text_.clear(); image_.reset(); }
    // Called after every text change (the window copies it to the desktop).
    std::function<void(const std::string&)> onChange;

private:
    std::string text_;
    ImagePtr image_;
};

}  // namespace ui
