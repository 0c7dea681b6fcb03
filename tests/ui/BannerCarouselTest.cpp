/*
 * Drives the paging widgets with simulated touches and a main loop that the tests advance
 * themselves, then reads back their state. Because the clock moves by chosen steps, the banner can
 * be checked just before and just after a turn is due. Both tests attach their widgets to the
 * fixture's window before touching them, since touches are aimed at what is on screen.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"

using namespace ui;

class BannerCarouselTest : public UiFixture {
protected:
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
};

TEST_F(BannerCarouselTest, TurnsOnItsIntervalAndLoops) {
    auto banner = BannerCarousel::create({0, 100, 375, 163});
    banner->setPlaceholder("bt_place_horizon");
    banner->setAutoScrollInterval(3);
    banner->setImageURLs({"http://img/1.jpg", "http://img/2.jpg", "http://img/3.jpg"});
    std::vector<int> taps;
    banner->onSelect = [&](int i) { taps.push_back(i); };
    window->addSubview(banner);
    EXPECT_EQ(banner->currentIndex(), 0);
    advance(2.9);
    EXPECT_EQ(banner->currentIndex(), 0);
    // The total is now 3.5 seconds, half a second past the turn due at 3.
    advance(0.6);
    EXPECT_EQ(banner->currentIndex(), 1);
    EXPECT_EQ(banner->pageControl()->currentPage(), 1);
    advance(3);
    EXPECT_EQ(banner->currentIndex(), 2);
    advance(3);
    EXPECT_EQ(banner->currentIndex(), 0);  // on from the last to the first
    // The first picture rests one 375-point page in, not at 0, so there is a page to its left.
    EXPECT_DOUBLE_EQ(banner->scrollView()->contentOffset().x, 375);  // back on the real first page
    Automation::tap(banner);
    EXPECT_EQ(taps, std::vector<int>{0});
    // A drag holds the turning; the finger's page counts.
    Automation::drag({300, 180}, {50, 180}, 0.5);
    // One second is short of the 3-second interval, so index 1 comes from the drag and not from a
    // timed turn.
    advance(1);
    EXPECT_EQ(banner->currentIndex(), 1);
    banner->setImageURLs({"http://img/9.jpg"});
    EXPECT_EQ(banner->currentIndex(), 0);
    advance(10);
    EXPECT_EQ(banner->currentIndex(), 0);  // one picture does not turn
    EXPECT_EQ(Automation::findByClass("ImageView").size(), 1u);
}

TEST_F(BannerCarouselTest, PageAndSegmentedControls) {
    auto pc = PageControl::create({0, 0, 200, 30});
    window->addSubview(pc);
    pc->setNumberOfPages(4);
    pc->setCurrentPage(2);
    pc->setCurrentPageIndicatorTintColor(Color::fromHex(0xFF982C));
    EXPECT_EQ(pc->subviews().size(), 4u);
    EXPECT_EQ(pc->subviews()[2]->backgroundColor(), Color::fromHex(0xFF982C));

    auto seg = SegmentedControl::create({"积分", "金币"}, {20, 100, 200, 30});
    seg->setTintColor(Color::fromHex(0xFF982C));
    seg->setSelectedSegmentIndex(0);
    int changes = 0;
    // Added after the initial selection, so the count covers the taps alone.
    seg->addAction(ValueChanged, [&](Control&) { ++changes; });
    window->addSubview(seg);
    Automation::tapText("金币");
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
    EXPECT_EQ(changes, 1);
    // The segment is already selected, so this tap must not report a change.
    Automation::tapText("金币");
    EXPECT_EQ(changes, 1);
}
