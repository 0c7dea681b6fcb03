/*
 * Sends synthetic drags and taps to scroll views in the fixture's window, then checks offsets and
 * delegate callbacks. A test builds its views, lets Automation perform a gesture, and calls
 * advance so that the main loop plays the deceleration, paging or animation that follows. What is
 * read before advance is the state at finger lift; what is read after it is the state at rest.
 * Recorder collects callbacks in the order they arrive, and the later tests put several views in
 * one window to see which of them takes a gesture.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

using namespace ui;

namespace {

// Scroll steps go into a counter rather than into events, because their number depends on timing.
// That leaves events short enough to compare as an exact list, while senders still gets an entry
// for both kinds of callback.
struct Recorder : ScrollViewDelegate {
    std::vector<std::string> events;
    std::vector<ScrollView*> senders;
    // When empty, the scroll view's own target stands. When set, it replaces the y of the target
    // as the finger lifts.
    std::optional<double> moveTargetTo;
    void note(ScrollView& sv, std::string e) {
        senders.push_back(&sv);
        events.push_back(std::move(e));
    }
    void scrollViewDidScroll(ScrollView& sv) override { senders.push_back(&sv); ++scrolls; }
    void scrollViewWillBeginDragging(ScrollView& sv) override { note(sv, "willBegin"); }
    // The target is passed by reference and read back by the scroll view, so writing to it changes
    // where the content comes to rest. The x part is left alone.
    void scrollViewWillEndDragging(ScrollView& sv, Point, Point& target) override {
        note(sv, "willEnd");
        if (moveTargetTo) target.y = *moveTargetTo;
    }
    void scrollViewDidEndDragging(ScrollView& sv, bool d) override { note(sv, d ? "didEnd(decelerate)" : "didEnd"); }
    void scrollViewDidEndDecelerating(ScrollView& sv) override { note(sv, "didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView& sv) override { note(sv, "didEndAnimation"); }
    int scrolls = 0;
};

struct Rows : TableViewDataSource {
    int numberOfRows(TableView&, int) override { return 100; }
    TableViewCellPtr cellForRow(TableView& tv, IndexPath) override {
        auto c = tv.dequeueReusableCell("row");
        return c ? c : TableViewCell::create("row");
    }
};

// Answers yes for every pair, so an outer and an inner list share one drag.
class SharingScrollView : public ScrollView {
public:
    using ScrollView::ScrollView;
    bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
};

}  // namespace

class ScrollViewTest : public UiFixture {
protected:
    // The content is exactly as wide as the frame, so there is no sideways range and a drag can
    // move only y.
    std::shared_ptr<ScrollView> vertical(Rect frame, double contentHeight) {
        auto sv = std::make_shared<ScrollView>(frame);
        sv->setContentSize({frame.width(), contentHeight});
        window->addSubview(sv);
        return sv;
    }
    // Lets s seconds pass on the main loop that runs the animations. Without it a fling would stay
    // at the offset of the finger lift.
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
};

TEST_F(ScrollViewTest, AFlingDeceleratesAndStops) {
    auto sv = vertical({0, 100, 375, 600}, 20000);
    auto rec = std::make_shared<Recorder>();
    sv->setDelegate(rec);
    Automation::drag({187, 600}, {187, 300}, 0.1);  // 3000 points a second upwards
    EXPECT_TRUE(sv->isDecelerating());
    // The finger travelled 600 - 300 = 300 points and the content follows it one to one, so the
    // glide has added next to nothing yet.
    double afterDrag = sv->contentOffset().y;
    EXPECT_NEAR(afterDrag, 300, 1);
    advance(0.5);
    double mid = sv->contentOffset().y;
    EXPECT_GT(mid, afterDrag);
    // The content leaves 20000 - 600 = 19400 points of range, so there is ample room for the fling
    // after the 300 points of the drag.
    advance(10);
    EXPECT_FALSE(sv->isDecelerating());
    EXPECT_GT(sv->contentOffset().y, mid);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"willBegin", "willEnd", "didEnd(decelerate)", "didEndDecelerating"}));
    for (auto* s : rec->senders) EXPECT_EQ(s, sv.get());  // every callback names its scroll view
}

TEST_F(ScrollViewTest, WillEndDraggingCanMoveTheTarget) {
    auto sv = vertical({0, 0, 375, 600}, 5000);
    auto rec = std::make_shared<Recorder>();
    rec->moveTargetTo = 250;
    sv->setDelegate(rec);
    // 100 points in 0.05 seconds is 2000 points a second, fast enough to glide. Coming to rest at
    // exactly 250 therefore shows that the delegate's target was used.
    Automation::drag({187, 500}, {187, 400}, 0.05);
    advance(5);
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, 250);
}

TEST_F(ScrollViewTest, PagingSnapsToAPage) {
    struct Case {
        double dx, duration;
        // Expected page index; multiplied by the page width of 375 it gives the offset.
        double page;
    } cases[] = {{-100, 1.0, 0}, {-250, 1.0, 1}, {-60, 0.05, 1}, {60, 0.05, 0}};
    // Half a page is 187.5 points. A slow drag of 100 falls back to page 0 and a slow one of 250
    // goes on to page 1. A quick 60 points, 1200 a second, turns the page although it is far short
    // of half, and the same flick the other way stays at page 0 because nothing lies before it.
    for (auto& c : cases) {
        auto pager = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
        pager->setPagingEnabled(true);
        pager->setContentSize({375 * 3, 600});
        window->addSubview(pager);
        Automation::drag({300, 300}, {300 + c.dx, 300}, c.duration);
        advance(2);
        EXPECT_DOUBLE_EQ(pager->contentOffset().x, c.page * 375) << c.dx << " in " << c.duration;
        // The next case puts its pager at the same place, so the old one has to leave the window
        // before another drag starts there.
        pager->removeFromSuperview();
    }
}

TEST_F(ScrollViewTest, NestedListsOfOneDirectionBothTakeTheDrag) {
    auto outer = std::make_shared<SharingScrollView>(Rect(0, 0, 375, 700));
    outer->setContentSize({375, 1400});
    window->addSubview(outer);
    // The inner list begins at y 300, so the drag that starts at y 600 lands in both views. Their
    // ranges are 1400 - 700 = 700 and 3000 - 700 = 2300 points, enough for neither to reach an
    // end.
    auto inner = std::make_shared<SharingScrollView>(Rect(0, 300, 375, 700));
    inner->setContentSize({375, 3000});
    outer->addSubview(inner);
    Automation::drag({187, 600}, {187, 400}, 1.0);
    // Each list moves by the full 200 points of the drag; the distance is not divided between
    // them.
    EXPECT_NEAR(outer->contentOffset().y, 200, 1);
    EXPECT_NEAR(inner->contentOffset().y, 200, 1);
}

TEST_F(ScrollViewTest, AVerticalListInAHorizontalPagerMovesOneWay) {
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, 375, 700));
    pager->setPagingEnabled(true);
    // A content height of 0 gives the pager no vertical range, so vertical movement is left to the
    // list inside it.
    pager->setContentSize({375 * 3, 0});
    window->addSubview(pager);
    auto list = std::make_shared<TableView>(Rect(0, 0, 375, 700));
    auto rows = std::make_shared<Rows>();
    list->setDataSource(rows);
    pager->addSubview(list);
    // Mostly vertical: only the list moves.
    Automation::drag({187, 500}, {157, 300}, 1.0);
    advance(2);
    EXPECT_GT(list->contentOffset().y, 150);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 0);
    // Mostly horizontal: only the pager moves.
    double y = list->contentOffset().y;
    // 250 points sideways against 30 down. The distance is past half of 375, so the pager settles
    // on its second page, and the 30 points must not leak into the list's offset.
    Automation::drag({300, 400}, {50, 430}, 1.0);
    advance(2);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 375);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, y);
}

TEST_F(ScrollViewTest, OffsetsFromCodeAnimatedAndOutsideTheRange) {
    auto sv = vertical({0, 0, 375, 600}, 3000);
    auto rec = std::make_shared<Recorder>();
    sv->setDelegate(rec);
    sv->setContentOffset({0, -240});
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, -240);  // not clamped
    // The bounds origin and the content offset are the same value seen two ways, out of range as
    // well.
    EXPECT_DOUBLE_EQ(sv->bounds().y(), -240);        // the children draw shifted
    // Starts the count afresh, so that the steps counted below belong to the animated move alone.
    rec->scrolls = 0;
    sv->setContentOffset({0, 800}, true);
    advance(1);
    EXPECT_GT(rec->scrolls, 5);  // every step reported
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, 800);
    EXPECT_EQ(rec->events.back(), "didEndAnimation");
}

TEST_F(ScrollViewTest, ATapOnTheStatusBarScrollsTheListOnScreenToItsTop) {
    // A pager of two lists: the one off to the side does not count.
    auto pager = std::make_shared<ScrollView>(Rect{0, 0, 375, 812});
    pager->setContentSize({750, 812});
    pager->setClipsToBounds(true);
    // The pager is a scroll view too. Unless it steps back here it would compete with the list
    // inside it for the status bar tap.
    pager->setScrollsToTop(false);
    window->addSubview(pager);
    auto shown = std::make_shared<ScrollView>(Rect{0, 0, 375, 812});
    auto aside = std::make_shared<ScrollView>(Rect{375, 0, 375, 812});
    for (auto& list : {shown, aside}) {
        list->setContentSize({375, 5000});
        // Both lists start scrolled down, so a list that wrongly reacts would show it by leaving
        // 900.
        list->setContentOffset({0, 900});
        pager->addSubview(list);
    }
    // What lies under the bar does not get the tap.
    auto header = std::make_shared<View>(Rect{0, 0, 375, 100});
    int headerTaps = 0;
    header->onTap([&] { ++headerTaps; });
    shown->addSubview(header);
    // The header lives in the list's content at y 0 to 100. It reaches the top of the screen,
    // under the bar, only while the offset is 0.
    shown->setContentOffset({0, 0});
    // A tap below the bar but still on the header proves that the header does react, which gives
    // the unchanged count after the next tap its meaning.
    Automation::tapAt({187, 60});
    EXPECT_EQ(headerTaps, 1);
    Automation::tapStatusBar();
    EXPECT_EQ(headerTaps, 1);
    // A view reaching under the bar is touched on its part below it.
    auto strip = std::make_shared<View>(Rect{0, 20, 375, 40});
    int stripTaps = 0;
    strip->onTap([&] { ++stripTaps; });
    window->addSubview(strip);
    Automation::tap(strip);
    EXPECT_EQ(stripTaps, 1);
    // The strip covers y 20 to 60 of the window and would otherwise take the later tap at y 20 in
    // place of the header.
    strip->removeFromSuperview();

    shown->setContentOffset({0, 900});
    Automation::tapStatusBar();
    advance(1);
    EXPECT_DOUBLE_EQ(shown->contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(aside->contentOffset().y, 900);

    // A hidden status bar leaves the strip to the screen.
    Application::shared().setStatusBarHidden(true);
    // The list was scrolled back to 0 above, so the header is at the top again and receives this
    // tap.
    Automation::tapAt({187, 20});
    EXPECT_EQ(headerTaps, 2);
    shown->setContentOffset({0, 900});
    Automation::tapStatusBar();
    advance(1);
    EXPECT_DOUBLE_EQ(shown->contentOffset().y, 900);
}

TEST_F(ScrollViewTest, StatusBarTapScrollsTheOneListToTop) {
    auto sv = vertical({0, 0, 375, 600}, 3000);
    sv->setContentOffset({0, 900});
    // The result tells whether a list was found to scroll. The movement itself is animated, which
    // is why the offset is read after advance.
    EXPECT_TRUE(ScrollView::handleStatusBarTap(*window));
    advance(1);
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, 0);
    auto second = vertical({0, 0, 375, 600}, 3000);
    EXPECT_FALSE(ScrollView::handleStatusBarTap(*window));  // two candidates: none scrolls
    // Opting out leaves one candidate. It already rests at 0 and the call still answers true, so
    // the answer does not mean that anything moved.
    second->setScrollsToTop(false);
    EXPECT_TRUE(ScrollView::handleStatusBarTap(*window));
}
