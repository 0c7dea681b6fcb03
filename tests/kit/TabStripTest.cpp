// The tab strip over a pager on a small host screen, driven by taps and drags: restyle and the
// gliding underline, swipes read at drag end or at the end of deceleration, indexes outside the
// tabs, drags of the pages' own lists, and the first selection of each tab.
#include <gtest/gtest.h>

#include "kit/TabStrip.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/BaseVC.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;
using ui::Color;

namespace {

// These have to equal the default colours of TabStrip::Options, since the tests expect them
// without setting any.
const Color kOn = Color::fromHex(0xFF982C);
const Color kOff = Color::fromHex(0x666666);

// Tabs "今日开服" ... over a paging area of `pages` pages, each a list of 30 rows (none: the strip
// stands over a list and does not know the paging area).
class StripHostVC : public BaseVC, public ui::TableViewDataSource, public ui::ScrollViewDelegate {
public:
    StripHostVC(TabStrip::Options options, std::vector<std::string> titles, int pages)
        : options_(std::move(options)), titles_(std::move(titles)), pages_(pages) {}
    // Builds the tabs, the underline and the pager first and attaches the strip last, because
    // attach needs them all. The controller must already be owned by a shared_ptr here, as
    // shared_from_this is used for the delegate and the data sources.
    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        const double w = ui::Screen::width();
        const double tabW = w / static_cast<double>(titles_.size());
        std::vector<std::shared_ptr<ui::Button>> tabs;
        for (size_t i = 0; i < titles_.size(); ++i) {
            auto b = std::make_shared<ui::Button>();
            b->setFrame({tabW * static_cast<double>(i), navHeight, tabW, 40});
            b->setTitle(titles_[i]);
            view()->addSubview(b);
            tabs.push_back(b);
        }
        underline = std::make_shared<ui::View>();
        // Starts at x 0 on purpose: the strip has to move it under the middle of the first tab.
        // With three tabs on a width of 375 that is (125 - 20) / 2 = 52.5.
        underline->setFrame({0, navHeight + 40, 20, 4});
        underline->setBackgroundColor(kOn);
        view()->addSubview(underline);
        pager = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight + 50, w, ui::Screen::height() - navHeight - 50});
        pager->setPagingEnabled(true);
        pager->setContentSize({w * pages_, pager->frame().size.height});
        // The host is the pager's delegate before the strip is attached, so a test can check that
        // the strip does not cut it off.
        pager->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
        view()->addSubview(pager);
        for (int p = 0; p < pages_; ++p) {
            // List p fills page p and has its own vertical scrolling inside the horizontal pager.
            auto t = ui::TableView::create({w * p, 0, w, pager->frame().size.height});
            t->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
            pager->addSubview(t);
            lists.push_back(t);
        }
        // The host owns the strip and the strip calls this closure later. A strong pointer in it
        // would let the two keep each other alive.
        std::weak_ptr<StripHostVC> weak = self<StripHostVC>();
        // Without pages the strip gets a null pager, though the view itself still exists; that
        // lets a test check that it never moves.
        strip = TabStrip::attach(tabs, underline, pages_ > 0 ? pager : nullptr, options_, [weak](int index, bool first) {
            if (auto s = weak.lock()) s->selections.push_back({index, first});
        });
    }
    // Enough rows to make a list scroll, which the test of vertical drags relies on.
    int numberOfRows(ui::TableView&, int) override { return 30; }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell("row");
        if (!cell) cell = ui::TableViewCell::create("row");
        cell->textLabel()->setText("第" + std::to_string(p.row) + "行");
        return cell;
    }
    // Counts calls from the pager alone, since the lists are given a data source but no delegate.
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { ++forwarded; }

    std::shared_ptr<TabStrip> strip;
    std::shared_ptr<ui::View> underline;
    std::shared_ptr<ui::ScrollView> pager;
    std::vector<std::shared_ptr<ui::TableView>> lists;
    // The log of the strip's callbacks: tab index, and whether this was the tab's first selection.
    std::vector<std::pair<int, bool>> selections;
    int forwarded = 0;

private:
    TabStrip::Options options_;
    std::vector<std::string> titles_;
    int pages_;
};

class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }
    // Pushes a host with the first `tabs` titles and waits for the push to finish. More than four
    // tabs would add empty titles, which the lookups by text could not tell apart.
    std::shared_ptr<StripHostVC> open(TabStrip::Options options, int tabs = 3, int pages = 3) {
        std::vector<std::string> titles = {"今日开服", "明日开服", "历史开服", "更多"};
        titles.resize(tabs);
        auto vc = std::make_shared<StripHostVC>(std::move(options), titles, pages);
        ToolClass::pushVC(vc);
        h.advance(0.5);
        return vc;
    }
    // Removes the current host so that the next one's tabs are not looked up among two sets of
    // equal titles.
    void close() {
        ToolClass::getCurViewController()->navigationController()->pop(false);
        h.advance(0.5);
    }
    // A horizontal drag across the pager: `pages` > 0 to the right-hand pages.
    static void swipe(const StripHostVC& vc, double distance, double duration) {
        const double y = vc.pager->frame().origin.y + 200, mid = ui::Screen::width() / 2;
        Automation::drag({mid + distance / 2, y}, {mid - distance / 2, y}, duration, 12);
    }
    // The text may be found on the button itself or on a label directly inside it, so the parent
    // is tried second. Null if the title is not shown.
    static std::shared_ptr<ui::Button> tab(const std::string& title) {
        auto v = Automation::first(Automation::findByText(title));
        auto b = std::dynamic_pointer_cast<ui::Button>(v);
        return b || !v ? b : std::dynamic_pointer_cast<ui::Button>(v->superview());
    }
    // A missing tab gives the clear colour, so a comparison with a real title colour fails instead
    // of crashing.
    static Color titleColor(const std::string& title) {
        auto b = tab(title);
        return b ? b->currentTitleColor() : Color::clear();
    }
    AppHarness h;
};

TEST_F(TabStripTest, TapRestylesGlidesAndScrollsThePager) {
    TabStrip::Options o;
    o.selectedFont = ui::Font::boldSystem(18);
    o.normalFont = ui::Font::system(16);
    auto vc = open(o);
    const double w = ui::Screen::width();
    EXPECT_EQ(titleColor("今日开服"), kOn);
    EXPECT_EQ(titleColor("明日开服"), kOff);
    EXPECT_DOUBLE_EQ(vc->underline->frame().origin.x, (w / 3 - 20) / 2);

    ASSERT_TRUE(h.tap("历史开服"));
    EXPECT_EQ(titleColor("历史开服"), kOn);
    EXPECT_EQ(titleColor("今日开服"), kOff);
    ASSERT_TRUE(tab("历史开服"));
    EXPECT_EQ(tab("历史开服")->titleLabel()->font(), ui::Font::boldSystem(18));
    EXPECT_EQ(tab("今日开服")->titleLabel()->font(), ui::Font::system(16));
    const double target = 2 * w / 3 + (w / 3 - 20) / 2;
    // The frame takes its final value at once, while the presentation frame travels there. On a
    // width of 375 the target is 250 + 52.5 = 302.5, and 0.1 seconds in, the line must be strictly
    // between 52.5 and that.
    EXPECT_DOUBLE_EQ(vc->underline->frame().origin.x, target);
    h.advance(0.1);
    double moving = vc->underline->presentationFrame().origin.x;
    EXPECT_GT(moving, (w / 3 - 20) / 2);
    EXPECT_LT(moving, target);
    h.advance(0.2);
    EXPECT_DOUBLE_EQ(vc->underline->presentationFrame().origin.x, target);
    h.advance(0.5);
    EXPECT_DOUBLE_EQ(vc->pager->contentOffset().x, 2 * w);
    EXPECT_EQ(vc->strip->selectedIndex(), 2);
    // The initial tab counts as selected once; each other tab is "first" once.
    ASSERT_TRUE(h.tap("今日开服"));
    h.advance(2.1);  // past the plain button's tap throttle
    ASSERT_TRUE(h.tap("历史开服"));
    // The initial selection is not in the log, yet it uses up tab 0's first time, so going back to
    // tab 0 gives false.
    EXPECT_EQ(vc->selections, (std::vector<std::pair<int, bool>>{{2, true}, {0, false}, {2, false}}));
}

// New colours restyle the titles at once; the selection, the underline and the pager stay.
TEST_F(TabStripTest, ColoursChangedLater) {
    TabStrip::Options o;
    o.selectedFont = ui::Font::boldSystem(18);
    auto vc = open(o);
    ASSERT_TRUE(h.tap("明日开服"));
    h.advance(0.5);
    // Taken after the glide and the scroll have settled, so that any later difference comes from
    // setColors.
    const auto line = vc->underline->frame();
    const auto offset = vc->pager->contentOffset();
    const auto before = vc->selections.size();
    vc->strip->setColors(Color::fromHex(0x0000FF), Color::fromHex(0x00FF00));
    EXPECT_EQ(titleColor("明日开服"), Color::fromHex(0x0000FF));
    EXPECT_EQ(titleColor("今日开服"), Color::fromHex(0x00FF00));
    EXPECT_EQ(tab("明日开服")->titleLabel()->font(), ui::Font::boldSystem(18));
    EXPECT_EQ(vc->underline->frame(), line);
    EXPECT_EQ(vc->pager->contentOffset(), offset);
    EXPECT_EQ(vc->strip->selectedIndex(), 1);
    // Recolouring must not reach the host's callback as a selection.
    EXPECT_EQ(vc->selections.size(), before);
    // The next selection keeps them.
    h.advance(2.1);
    ASSERT_TRUE(h.tap("历史开服"));
    EXPECT_EQ(titleColor("历史开服"), Color::fromHex(0x0000FF));
    EXPECT_EQ(titleColor("明日开服"), Color::fromHex(0x00FF00));
}

TEST_F(TabStripTest, SwipesPerRule) {
    struct Case {
        const char* what;
        TabStrip::SwipeAt at;
        TabStrip::Outside outside;
        int tabs, pages;
        int startPage;
        double distance, duration;  // a fast flick goes one page on
        int atRelease;              // selected index right after the finger lifts
        int atRest;                 // once the pager has come to rest
    };
    // On a width of 375, a slow drag of 250 is past half a page and goes on, while 60 is not and
    // falls back. The flick of 120 is also under half a page; its speed of 1200 points a second
    // carries it.
    const double w = ui::Screen::width();
    const std::vector<Case> cases = {
        {"drag end, one page on", TabStrip::SwipeAt::DragEnd, TabStrip::Outside::Ignore, 3, 3, 0, 120, 0.1, 1, 1},
        {"deceleration end, one page on", TabStrip::SwipeAt::DecelerationEnd, TabStrip::Outside::Ignore, 3, 3, 0, 120,
         0.1, 0, 1},
        {"a slow short drag stays", TabStrip::SwipeAt::DragEnd, TabStrip::Outside::Ignore, 3, 3, 0, 60, 1.0, 0, 0},
        {"a slow long drag, read at drag end", TabStrip::SwipeAt::DragEnd, TabStrip::Outside::Ignore, 3, 3, 0, 250, 1.5, 1, 1},
        {"a slow long drag, read at rest", TabStrip::SwipeAt::DecelerationEnd, TabStrip::Outside::Ignore, 3, 3, 0, 250, 1.5, 0, 1},
        {"back one page", TabStrip::SwipeAt::DecelerationEnd, TabStrip::Outside::Ignore, 3, 3, 2, -120, 0.1, 2, 1},
        {"past the tabs, ignored", TabStrip::SwipeAt::DecelerationEnd, TabStrip::Outside::Ignore, 3, 4, 2, 120, 0.1, 2,
         2},
        {"past the tabs, the last", TabStrip::SwipeAt::DragEnd, TabStrip::Outside::LastTab, 2, 4, 2, 120, 0.1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TabStrip::Options o;
        o.swipeAt = c.at;
        o.outside = c.outside;
        auto vc = open(o, c.tabs, c.pages);
        vc->pager->setContentOffset({c.startPage * w, 0}, false);
        // Page 2 has no tab when there are two tabs, so select is skipped there and the pager
        // alone stands beyond the tabs.
        if (c.startPage < c.tabs) vc->strip->select(c.startPage);
        h.advance(1);
        // Drops the entry that select may have made, so that what follows comes from the swipe.
        vc->selections.clear();
        int before = vc->strip->selectedIndex();
        swipe(*vc, c.distance, c.duration);
        // Read before the clock is advanced again, which is what separates the two rules: DragEnd
        // has already switched, DecelerationEnd still shows the old tab.
        EXPECT_EQ(vc->strip->selectedIndex(), c.atRelease);
        h.advance(3);
        EXPECT_EQ(vc->strip->selectedIndex(), c.atRest);
        EXPECT_EQ(titleColor(std::vector<std::string>{"今日开服", "明日开服", "历史开服", "更多"}[c.atRest]), kOn);
        // When the selection ends where it began, the log is left unchecked.
        if (c.atRest != before) {
            ASSERT_FALSE(vc->selections.empty());
            EXPECT_EQ(vc->selections.back().first, c.atRest);
        }
        close();
    }
}

TEST_F(TabStripTest, DragsOfThePagesListsDoNotCount) {
    TabStrip::Options o;
    o.swipeAt = TabStrip::SwipeAt::DragEnd;
    auto vc = open(o);
    const double x = ui::Screen::width() / 2, y = vc->pager->frame().origin.y + 400;
    // A fast upward drag within the first page. The list's offset proves that the drag took
    // effect, so an empty log means that the strip ignored it and not that nothing moved.
    Automation::drag({x, y}, {x, y - 300}, 0.1, 12);
    h.advance(3);
    EXPECT_GT(vc->lists[0]->contentOffset().y, 0);
    EXPECT_TRUE(vc->selections.empty());
    EXPECT_EQ(vc->strip->selectedIndex(), 0);
    // The host's own pager delegate still hears the pager.
    swipe(*vc, 120, 0.1);
    h.advance(3);
    // The horizontal swipe is the sole entry, so the earlier drag has not been reported late
    // either.
    EXPECT_EQ(vc->selections, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_GE(vc->forwarded, 1);
}

TEST_F(TabStripTest, OverAListOnlyTellsTheHost) {
    TabStrip::Options o;
    o.glide = 0.15;
    auto vc = open(o, 3, 0);
    ASSERT_TRUE(h.tap("明日开服"));
    EXPECT_EQ(vc->selections, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(titleColor("明日开服"), kOn);
    // Exactly the glide time set above, so the underline must have arrived: 125 + 52.5 = 177.5 on
    // a width of 375.
    h.advance(0.15);
    const double w = ui::Screen::width();
    EXPECT_DOUBLE_EQ(vc->underline->presentationFrame().origin.x, w / 3 + (w / 3 - 20) / 2);
    EXPECT_DOUBLE_EQ(vc->pager->contentOffset().x, 0);
}

}  // namespace
