#pragma once
// A row of dots, one per page, the current one in its own colour; a tap on the left or right half
// moves one page and sends ValueChanged.
#include "platform/ui/Control.h"

namespace ui {

class PageControl : public Control {
public:
    explicit PageControl(Rect frame = {});
    static std::shared_ptr<PageControl> create(Rect frame = {});

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int n);
    int currentPage() const { return current_; }
    void setCurrentPage(int p);
    bool hidesForSinglePage() const { return hidesForSingle_; }
    void setHidesForSinglePage(bool h);
    void setPageIndicatorTintColor(const Color& c);
    void setCurrentPageIndicatorTintColor(const Color& c);
    const Color& pageIndicatorTintColor() const { return dotColor_; }
    const Color& currentPageIndicatorTintColor() const { return currentColor_; }
    // Dot side and gap between dots.
    void setDotSize(double side, double gap);
    Size sizeForNumberOfPages(int n) const;

    void touchesEnded(const Touch& t) override;
    void layoutSubviews() override;

private:
    void rebuild();
    int pages_ = 0;
    int current_ = 0;
    bool hidesForSingle_ = false;
    Color dotColor_ = Color::white(0.5);
    Color currentColor_ = Color::white();
    double side_ = 7;
    double gap_ = 9;
};

}  // namespace ui
