// The banner pager: items narrower than the view and centred, endless turns every 3 s, taps by index.
#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/LBPagerView.h"

namespace {

class Recorder : public LBPageViewDelegate {
public:
    void didSelectedLBPageView(LBPagerView&, int index) override { taps.push_back(index); }
    std::vector<int> taps;
};

class LBPagerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        ui::Application::shared().reset();
        window = ui::Window::create();
        window->makeKeyAndVisible();
        pager = LBPagerView::create({0, 100, 375, 150}, "BannerPagerCell");
        pager->addPageControl();
        pager->setDatas(Json::array({{{"pic", ""}}, {{"pic", ""}}, {{"pic", ""}}}));
        recorder = std::make_shared<Recorder>();
        pager->setDelegate(recorder);
        window->addSubview(pager);
    }
    void TearDown() override {
        pager.reset();
        window.reset();
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
    }
    // The item whose middle lies at the pager's middle.
    int centred() {
        for (const auto& v : ui::Automation::findAll([](const ui::View& v) { return v.identifier().rfind("banner.", 0) == 0; })) {
            auto r = v->convertRectTo(v->bounds(), nullptr);
            if (std::abs(r.midX() - 187.5) < 1) return std::stoi(v->identifier().substr(7));
        }
        return -1;
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<LBPagerView> pager;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(LBPagerViewTest, ItemsAreNarrowerCentredAndLoopEndlessly) {
    auto first = ui::Automation::findByIdentifier("banner.0").at(0);
    EXPECT_DOUBLE_EQ(first->frame().width(), 375 - 50);
    EXPECT_DOUBLE_EQ(first->frame().height(), 150);
    EXPECT_EQ(centred(), 0);
    // Turns every 3 s: 1, 2, then 0 again, and on.
    std::vector<int> seen;
    foundation::MainLoop::main().advance(0.5);  // between turns
    for (int i = 0; i < 7; ++i) {
        foundation::MainLoop::main().advance(3.0);
        seen.push_back(centred());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(pager->pageControl->currentPage(), 1);
    // Neighbours show at the sides, 10 apart.
    auto right = ui::Automation::findByIdentifier("banner.2");
    ASSERT_FALSE(right.empty());
}

TEST_F(LBPagerViewTest, TapsAndSwipesByIndex) {
    ui::Automation::tapAt({187, 175});
    EXPECT_EQ(recorder->taps, std::vector<int>{0});
    // A swipe to the left shows the next item, one to the right the one before; the ends wrap.
    ui::Automation::drag({300, 175}, {150, 175}, 0.2);
    foundation::MainLoop::main().advance(1.0);
    EXPECT_EQ(centred(), 1) << pager->pagerView->scrollView()->contentOffset().x;
    for (int i = 0; i < 2; ++i) {
        ui::Automation::drag({100, 175}, {250, 175}, 0.2);
        foundation::MainLoop::main().advance(1.0);
    }
    EXPECT_EQ(centred(), 2);
    ui::Automation::tapAt({187, 175});
    EXPECT_EQ(recorder->taps, (std::vector<int>{0, 2}));
}

}  // namespace
