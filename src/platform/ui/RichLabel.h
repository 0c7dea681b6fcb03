#pragma once
// The rich-text label: markup (Markup.h) with the package's pictures drawn inline, each taking room
// on its line and in sizeThatFits() and sitting within the line's height, its middle on the text's
// (a picture taller than the text beside it is scaled down to it). Wraps by words over any number of lines unless told
// otherwise. Set the font first: the markup's sizes are taken in the label's face when it is set.
// Made with create(frame, true) it takes touches and reports its link ranges (over the shown text)
// as a LinkLabel does; otherwise touches pass to what lies under it, as with a plain label.
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Markup.h"

namespace ui {

class RichLabel : public LinkLabel {
public:
    static std::shared_ptr<RichLabel> create(Rect frame = {}, bool tappable = false);
    explicit RichLabel(Rect frame = {});

    void setMarkup(const std::string& markup);
    const MarkupText& markup() const { return markup_; }
    // The pictures of markup().pictures, in order (null for one the package lacks: it takes no room).
    const std::vector<ImagePtr>& pictures() const { return images_; }
    // Where each picture is drawn, in the label's coordinates (scaled down to its line when taller);
    // empty for a picture on a line that is not shown or missing from the package.
    std::vector<Rect> pictureFrames() const;

private:
    MarkupText markup_;
    std::vector<ImagePtr> images_;
};

}  // namespace ui
