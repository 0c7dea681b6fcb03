#pragma once
// The bar at the top of a navigation container: the top screen's title (or title view) in the
// middle, its bar items left and right, a back button when the screen has no left item.
// Its frame covers the status bar too; the items sit in the lower 44 points.
#include <functional>
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationBar : public View {
public:
    explicit NavigationBar(Rect frame = {});

    // Bar background and the colour of the default back button and title items.
    void setBarTintColor(const Color& c) { setBackgroundColor(c); }
    // Applied to the title at the next layout.
    Color titleColor = Color::black();
    Font titleFont = Font::boldSystem(17);
    // The hairline along the bottom.
    Color shadowColor = Color::black(0.3);
    bool shadowHidden = false;

    // Shows a screen's item; `back` is the action of the default back button (empty: none shown).
    void showItem(const NavigationItem& item, std::function<void()> back);
    std::shared_ptr<Label> titleLabel() const { return title_; }
    std::shared_ptr<View> backButton() const { return back_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<View> viewFor(const std::shared_ptr<BarButtonItem>& item);
    std::shared_ptr<Label> title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<View> back_;
    std::vector<std::shared_ptr<View>> left_, right_;
};

}  // namespace ui
