#pragma once
// A label with tappable ranges: a tap is hit-tested on the same text layout that draws, so a word
// that occurs twice is tappable at each place. A tap outside every range is reported apart (the
// line's own tap). Takes touches.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Utf16.h"

namespace ui {

class LinkLabel : public Label {
public:
    struct Link {
        TextRange range;  // UTF-16 units of the text
        int type = 0;     // the caller's meaning, handed back on a tap
    };

    // Made through create(): the tap is installed once the label is owned.
    static std::shared_ptr<LinkLabel> create(Rect frame = {});
    explicit LinkLabel(Rect frame = {});

    void setLinks(std::vector<Link> links) { links_ = std::move(links); }
    const std::vector<Link>& links() const { return links_; }
    // The text of each range, in order (the automation dump lists them).
    std::vector<std::string> linkTexts() const;

    // Called with the index into links() of the tapped range.
    void setLinkTapped(std::function<void(std::size_t)> f) { onLink_ = std::move(f); }
    // Called for a tap outside every range.
    void setOutsideTapped(std::function<void()> f) { onOutside_ = std::move(f); }

    // The range under a point of the label's own coordinates, if any.
    std::optional<std::size_t> linkAt(Point p) const;
    // Where the first character of a range is drawn (its middle), in the label's coordinates.
    std::optional<Point> pointOfLink(std::size_t index) const;

protected:
    // Installs the tap that reports ranges (create() does; subclasses made another way call it).
    void installTap();

private:
    std::vector<Link> links_;
    std::function<void(std::size_t)> onLink_;
    std::function<void()> onOutside_;
};

}  // namespace ui
