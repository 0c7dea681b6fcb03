#pragma once
// A pager of items narrower than itself: each item is `width - itemInset` wide, `spacing` apart, the
// current one centred with its neighbours showing at the sides. It loops without end, turns by
// itself every `autoScrollInterval` seconds (0: never), snaps to an item after a drag and reports
// taps and turns by item index.
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class CyclePager : public View, public ScrollViewDelegate {
public:
    static std::shared_ptr<CyclePager> create(Rect frame);
    explicit CyclePager(Rect frame) : View(frame) {}
    ~CyclePager() override;

    double itemInset = 50;
    double spacing = 10;
    bool infiniteLoop = true;
    void setAutoScrollInterval(double seconds);

    // `count` items, each made by `makeItem(index, frame)`; reloading shows item 0.
    void setItems(int count, std::function<std::shared_ptr<View>(int index, Rect frame)> makeItem);
    void reloadData();
    int currentIndex() const;
    void scrollToIndex(int index, bool animated);

    std::function<void(int index)> onSelect;
    std::function<void(int index)> onScrollToIndex;

    const std::shared_ptr<ScrollView>& scrollView() const { return scroll_; }
    void setFrame(const Rect& frame) override;

    void scrollViewWillEndDragging(ScrollView& sv, Point velocity, Point& targetOffset) override;
    void scrollViewDidEndDecelerating(ScrollView& sv) override;
    void scrollViewDidEndScrollingAnimation(ScrollView& sv) override;
    void scrollViewWillBeginDragging(ScrollView& sv) override;
    void scrollViewDidEndDragging(ScrollView& sv, bool willDecelerate) override;

private:
    double pitch() const { return frame().width() - itemInset + spacing; }
    double offsetFor(int slot) const;
    int slotAt(double offsetX) const;
    void settle();
    void restartTimer();
    std::shared_ptr<ScrollView> scroll_;
    std::function<std::shared_ptr<View>(int, Rect)> makeItem_;
    int count_ = 0;
    int copies_ = 1;
    int slot_ = 0;
    int dragTarget_ = 0;
    double interval_ = 0;
    foundation::MainLoop::TimerId timer_ = 0;
};

}  // namespace ui
