/*
 * Keeps titles and a selected index as the state, and derives the labels and dividers from them. A
 * setter changes the state and calls rebuild, which throws the subviews away, makes new ones and
 * lays them out. A tap goes through the same setter as code does and then sends ValueChanged.
 * Labels match items by index, and a divider sits before each segment but the first.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

namespace ui {

SegmentedControl::SegmentedControl(std::vector<std::string> items, Rect frame) : Control(frame), items_(std::move(items)) {
    // An empty frame gets a default size of 60 points per segment, so three items make 180 by 29;
    // the lower bound of 1 keeps the width positive with no items.
    if (frame.isEmpty()) setFrame({frame.origin, {std::max(1.0, 60.0 * double(items_.size())), 29}});
    rebuild();
}

std::shared_ptr<SegmentedControl> SegmentedControl::create(std::vector<std::string> items, Rect frame) {
    return std::make_shared<SegmentedControl>(std::move(items), frame);
}

// An index out of range yields a reference to a static empty string, which stays valid after the
// call.
const std::string& SegmentedControl::titleForSegment(int i) const {
    static const std::string none;
    return i >= 0 && i < numberOfSegments() ? items_[std::size_t(i)] : none;
}

void SegmentedControl::setTitle(const std::string& title, int segment) {
    if (segment < 0 || segment >= numberOfSegments()) return;
    items_[std::size_t(segment)] = title;
    rebuild();
}

void SegmentedControl::insertSegment(const std::string& title, int at) {
    at = std::clamp(at, 0, numberOfSegments());
    items_.insert(items_.begin() + at, title);
    // The selection follows its segment: with index 2 selected, inserting at 1 makes it 3.
    // noSegment is below the clamped position and so stays as it is.
    if (selected_ >= at) ++selected_;
    rebuild();
}

void SegmentedControl::removeAllSegments() {
    items_.clear();
    selected_ = noSegment;
    rebuild();
}

void SegmentedControl::setSelectedSegmentIndex(int i) {
    // An index out of range, noSegment included, clears the selection.
    selected_ = i >= 0 && i < numberOfSegments() ? i : noSegment;
    rebuild();
}

void SegmentedControl::setTintColor(const Color& c) {
    tint_ = c;
    rebuild();
}

void SegmentedControl::setFont(const Font& f) {
    font_ = f;
    rebuild();
}

void SegmentedControl::rebuild() {
    // During construction no shared pointer owns the control yet, so nothing is built;
    // didMoveToSuperview catches up when the label count differs from the item count.
    if (weak_from_this().expired()) return;  // built when it joins a tree
    removeAllSubviews();
    labels_.clear();
    dividers_.clear();
    setBorder(1, tint_);
    setCornerRadius(4);
    setClipsToBounds(true);
    for (int i = 0; i < numberOfSegments(); ++i) {
        auto l = std::make_shared<Label>();
        l->setText(items_[std::size_t(i)]);
        l->setFont(font_);
        l->setTextAlignment(TextAlignment::Center);
        bool on = i == selected_;
        l->setTextColor(on ? Color::white() : tint_);
        l->setBackgroundColor(on ? tint_ : Color::clear());
        addSubview(l);
        labels_.push_back(l);
        if (i > 0) {
            auto d = std::make_shared<View>();
            d->setBackgroundColor(tint_);
            d->setUserInteractionEnabled(false);
            addSubview(d);
            dividers_.push_back(d);
        }
    }
    layoutSubviews();
}

void SegmentedControl::layoutSubviews() {
    int n = numberOfSegments();
    if (n == 0) return;
    double w = bounds().width() / n, h = bounds().height();
    for (int i = 0; i < n; ++i) {
        labels_[std::size_t(i)]->setFrame({i * w, 0, w, h});
        // Divider i - 1 is centred on the boundary before segment i: with segments 60 wide, the
        // first covers 59.5 to 60.5.
        if (i > 0) dividers_[std::size_t(i - 1)]->setFrame({i * w - 0.5, 0, 1, h});
    }
}

void SegmentedControl::touchesEnded(const Touch& t) {
    Control::touchesEnded(t);
    int n = numberOfSegments();
    if (!isEnabled() || n == 0 || !isTouchInside(t)) return;
    // In a 180 point control with three segments, x = 130 gives 130 / 60, cut to 2. A touch at x =
    // 180 would give 3, which the clamp brings back to 2.
    int i = std::clamp(int(t.locationIn(this).x / (bounds().width() / n)), 0, n - 1);
    if (i == selected_) return;
    // The selection changes before the actions are sent, so a handler reads the new index.
    setSelectedSegmentIndex(i);
    sendActions(ValueChanged);
}

}  // namespace ui
