#pragma once
// A strip of tab buttons with a gliding underline, over a list or a horizontal pager. A tap selects
// its tab: the titles restyle, the underline glides, the pager (if any) scrolls to the page, and
// the host's `onSelect` runs. A swipe of the pager selects the page offset / width (truncated),
// read from the drag's target when the finger lifts or from the offset when deceleration ends;
// an index outside the tabs does nothing or means the last tab. Drags of the pages' own lists do
// not count.
//
// The strip takes over the pager's delegate and passes every call on to the delegate it had.
//
//     TabStrip::Options o;
//     o.selectedColor = ui::Color::fromHex(0xFF982C);  o.normalColor = ui::Color::fromHex(0x666666);
//     o.swipeAt = TabStrip::SwipeAt::DragEnd;
//     strip_ = TabStrip::attach({todayBtn, torrBtn, hisBtn}, orangeLine, mainScroll, o,
//                               [weak](int index, bool first) { ... load the page if empty ... });
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"

class TabStrip : public ui::ScrollViewDelegate, public std::enable_shared_from_this<TabStrip> {
public:
    enum class SwipeAt { DragEnd, DecelerationEnd };
    enum class Outside { Ignore, LastTab };

    struct Options {
        ui::Color selectedColor = ui::Color::fromHex(0xFF982C);
        ui::Color normalColor = ui::Color::fromHex(0x666666);
        std::optional<ui::Font> selectedFont;  // none: fonts stay as the host set them
        std::optional<ui::Font> normalFont;
        double glide = 0.25;  // the underline's move (and the titles' restyle)
        // Where the underline sits for a tab (in the underline's superview); none: centred under
        // the tab, keeping its own size and y.
        std::function<ui::Rect(int index, const ui::Button& tab, const ui::View& underline)> underlineFrame;
        SwipeAt swipeAt = SwipeAt::DecelerationEnd;
        Outside outside = Outside::Ignore;
        // An initial index outside the tabs selects none (else the nearest tab).
        bool noneOutside = false;
        bool pagerAnimated = true;  // a tap scrolls the pager with an animation
    };
    // index: the tab chosen; first: this tab was never selected before (the initial one counts).
    using OnSelect = std::function<void(int index, bool first)>;

    // The tab at `initial` starts selected (styled, underline placed, pager at its page), quietly.
    static std::shared_ptr<TabStrip> attach(std::vector<std::shared_ptr<ui::Button>> tabs,
                                            std::shared_ptr<ui::View> underline, std::shared_ptr<ui::ScrollView> pager,
                                            Options options, OnSelect onSelect, int initial = 0);

    // As a tap on the tab (also from code).
    void select(int index);
    // Restyles the tabs and moves the underline to the tab without telling the host (a selection the
    // host made itself).
    void show(int index, bool animated);
    int selectedIndex() const { return selected_; }
    // New title colours (a skin from the server): the titles restyle at once, nothing moves.
    void setColors(ui::Color selected, ui::Color normal);

    // The pager's delegate.
    void scrollViewDidScroll(ui::ScrollView& sv) override;
    void scrollViewWillBeginDragging(ui::ScrollView& sv) override;
    void scrollViewWillEndDragging(ui::ScrollView& sv, ui::Point velocity, ui::Point& target) override;
    void scrollViewDidEndDragging(ui::ScrollView& sv, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& sv) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& sv) override;
    bool scrollViewShouldScrollToTop(ui::ScrollView& sv) override;
    void scrollViewDidScrollToTop(ui::ScrollView& sv) override;

private:
    TabStrip() = default;
    void swipedTo(double offsetX, ui::ScrollView& sv);
    void choose(int index, bool scrollPager, bool animated, bool notify);
    void restyle();

    std::vector<std::weak_ptr<ui::Button>> tabs_;
    std::weak_ptr<ui::View> underline_;
    std::weak_ptr<ui::ScrollView> pager_;
    std::weak_ptr<ui::ScrollViewDelegate> forward_;
    Options options_;
    OnSelect onSelect_;
    int selected_ = -1;
    std::set<int> seen_;
};
