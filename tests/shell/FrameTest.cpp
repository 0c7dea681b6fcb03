/*
 * Drives the running app shell through AppHarness, which launches the app and moves a virtual
 * clock, and checks tab bar, pushed and presented screens, fading navigation view and button
 * throttle. Most tests go past the splash first, act by a tap, a push or a direct call, then
 * advance the clock far enough for the transition before reading the result. State is read from
 * the live objects under kbVC, so each test builds its own harness. Expected positions depend on
 * the device profile, which is the notched phone unless a test picks another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/CenterView.h"
#include "shell/KBTabbarController.h"
#include "shell/NavView.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

using test::AppHarness;

namespace {

// Forces the pending layout before reading the frame. The tests that look at centerBtn call this
// first, so the button's position belongs to the same layout pass.
ui::Rect barFrame(const AppHarness& h) {
    h.app()->kbVC->kbTabbar->layoutIfNeeded();
    return h.app()->kbVC->kbTabbar->frame();
}

// Slot 2 is the odd one out: it carries no images, and centerBtn, which the bar draws in the
// middle, takes its place. The other four pair a normal image with one of the same name plus
// "_color".
TEST(TabBarTest, FiveSlotsWithTheirTitlesAndColours) {
    AppHarness h;
    auto app = h.launchPastSplash();
    auto& tabs = app->kbVC->viewControllers();
    ASSERT_EQ(tabs.size(), 5u);
    const char* titles[] = {"首页", "交易", "", "赚金", "我的"};
    const char* images[] = {"home", "trade", "", "msg", "mine"};
    for (int i = 0; i < 5; ++i) {
        auto nav = std::dynamic_pointer_cast<BaseNavVC>(tabs[i]);
        // Stops the test here on a wrong type, which also makes the unchecked static casts to
        // BaseNavVC after the loop valid.
        ASSERT_TRUE(nav) << i;
        const auto& item = nav->tabBarItem();
        EXPECT_EQ(item.title, titles[i]);
        if (i != 2) {
            EXPECT_EQ(item.selectedTitleColor, ui::Color::fromHex(0xFF982C));
            ASSERT_TRUE(item.image && item.selectedImage) << i;
            EXPECT_EQ(item.image->name, images[i]);
            EXPECT_EQ(item.selectedImage->name, std::string(images[i]) + "_color");
        } else {
            EXPECT_FALSE(item.image);
            EXPECT_FALSE(item.selectedImage);
        }
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<TradeVC>(std::static_pointer_cast<BaseNavVC>(tabs[1])->topViewController()));
    EXPECT_TRUE(std::dynamic_pointer_cast<UserTaskCenterVC>(std::static_pointer_cast<BaseNavVC>(tabs[3])->topViewController()));
    EXPECT_TRUE(std::dynamic_pointer_cast<UserHomeVC>(std::static_pointer_cast<BaseNavVC>(tabs[4])->topViewController()));
    // The controller's own tab bar must be the custom bar itself, not a second bar beside it.
    EXPECT_EQ(app->kbVC->tabBar(), app->kbVC->kbTabbar);
    EXPECT_EQ(app->kbVC->kbTabbar->centerBtn->frame().size, (ui::Size{65, 65}));
}

// A tap on a slot of the bar (the screens' own titles show the same texts).
void tapTab(AppHarness& h, int index) {
    ui::Automation::tap(h.app()->kbVC->kbTabbar->buttons().at(index));
    h.idle();
}

// A notification is posted only when the tapped tab is already selected, and only home and trade
// have one. The counts are cumulative over the test, so a size that stays at 1 means the later
// taps posted nothing more.
TEST(TabBarTest, RetapNotifications) {
    AppHarness h;
    h.launchPastSplash();
    tapTab(h, 0);
    // Home is selected after launch, so this very first tap already counts as a second one.
    EXPECT_EQ(h.posted("homeTabbarClick").size(), 1u);
    tapTab(h, 1);
    EXPECT_TRUE(h.posted("tradeTabbarClick").empty());
    tapTab(h, 0);  // from trade to home: nothing
    EXPECT_EQ(h.posted("homeTabbarClick").size(), 1u);
    tapTab(h, 1);
    tapTab(h, 1);
    // The first of the two taps switches from home to trade and the second is the repeat, hence
    // one post and not two.
    EXPECT_EQ(h.posted("tradeTabbarClick").size(), 1u);
    for (int i : {3, 3, 4, 4}) tapTab(h, i);
    EXPECT_EQ(h.posted("homeTabbarClick").size(), 1u);
    EXPECT_EQ(h.posted("tradeTabbarClick").size(), 1u);
    EXPECT_EQ(h.app()->kbVC->selectedIndex(), 4);
}

TEST(TabBarTest, CentreButtonRisesAboveTheBarOnTheNotchedPhone) {
    AppHarness h;
    h.launchPastSplash();
    auto bar = barFrame(h);
    EXPECT_DOUBLE_EQ(bar.height(), 83);
    auto btn = h.app()->kbVC->kbTabbar->centerBtn;
    // The expected centre is a fifth of the bar height: 83 * 0.2 = 16.6. With a 65 point button
    // the top edge lands at 16.6 - 32.5 = -15.9, outside the bar's own bounds.
    EXPECT_NEAR(btn->frame().center().y, 16.6, 1e-9);
    EXPECT_DOUBLE_EQ(btn->frame().center().x, bar.width() / 2);
    EXPECT_LT(btn->frame().y(), 0);  // above the bar's top edge
}

TEST(TabBarTest, CentreButtonOnTheOtherPhone) {
    AppHarness::Options o;
    o.profile = ui::DeviceProfile::standard();
    AppHarness h(o);
    h.launchPastSplash();
    EXPECT_DOUBLE_EQ(barFrame(h).height(), 49);
    // This phone uses a larger share of a lower bar: 49 * 0.3 = 14.7, which puts the button's top
    // at 14.7 - 32.5 = -17.8.
    EXPECT_NEAR(h.app()->kbVC->kbTabbar->centerBtn->frame().center().y, 14.7, 1e-9);
}

// The raised part lies outside the bar's frame, so ordinary hit testing by bounds would miss it.
// The bar has to claim such points while it is visible and give them up once it is hidden.
TEST(TabBarTest, RaisedPartOpensTheHubUnlessTheBarIsHidden) {
    AppHarness h;
    auto app = h.launchPastSplash();
    auto bar = barFrame(h);
    double x = bar.width() / 2;
    // Ten points above the bar is still on the button, which reaches 15.9 points above it on this
    // phone.
    double y = bar.y() - 10;  // above the bar, inside the raised button
    auto hit = h.tapAt(x, y);
    EXPECT_EQ(hit, app->kbVC->kbTabbar->centerBtn);
    ASSERT_TRUE(app->kbVC->cView);
    EXPECT_EQ(app->kbVC->cView->superview(), app->kbVC->view());
    h.advance(0.2);  // the hub fades in
    EXPECT_TRUE(h.shows("省钱攻略"));
    EXPECT_DOUBLE_EQ(app->kbVC->cView->alpha(), 1);
    // Its switch callback selects the home tab.
    app->kbVC->setSelectedIndex(3);
    // Tab 3 was selected just before, so ending on 0 can only come from this callback.
    app->kbVC->cView->switchblock();
    EXPECT_EQ(app->kbVC->selectedIndex(), 0);
    // Takes the hub off the screen so that it cannot catch the second tap at the same point.
    app->kbVC->cView->removeFromSuperview();

    // A pushed screen hides the bar; the same point goes to that screen.
    auto detail = std::make_shared<GameDetailVC>();
    ToolClass::pushVC(detail);
    h.advance(0.5);
    EXPECT_TRUE(app->kbVC->kbTabbar->isHidden());
    auto before = app->kbVC->cView;
    hit = h.tapAt(x, y);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->isDescendantOf(detail->view().get()));
    // An unchanged pointer shows that the second tap created no new hub.
    EXPECT_EQ(app->kbVC->cView, before);
}

TEST(BaseScreensTest, PushedScreenGetsBackButtonAndHidesTheBar) {
    AppHarness h;
    auto app = h.launchPastSplash();
    auto home = h.currentVC();
    EXPECT_TRUE(home->navigationItem().leftItems.empty());  // the root gets no back button
    // A screen that keeps the container's bar (the game detail screens hide it for their own).
    auto detail = std::make_shared<ActDetailVC>();
    detail->setNewsid("7");
    ToolClass::pushVC(detail);
    h.advance(0.5);
    EXPECT_EQ(h.currentVC(), detail);
    // The test never sets this flag, so the value comes from the shell's own code.
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
    EXPECT_TRUE(app->kbVC->kbTabbar->isHidden());
    auto back = std::dynamic_pointer_cast<ui::Button>(ui::Automation::first(ui::Automation::findByIdentifier("nav-back")));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->currentImage());
    EXPECT_EQ(back->currentImage()->name, "bt_back");
    ui::Automation::tap(back);
    h.advance(0.5);
    EXPECT_EQ(h.currentVC(), home);
    EXPECT_FALSE(app->kbVC->kbTabbar->isHidden());
    // The heights the base screen read.
    EXPECT_DOUBLE_EQ(detail->statusHeight, 44);
    EXPECT_DOUBLE_EQ(detail->navigationHeight, 44);
    // The sum of the two heights above: 44 + 44 = 88.
    EXPECT_DOUBLE_EQ(detail->navHeight, 88);
    auto homeVC = std::static_pointer_cast<BaseVC>(home);
    // The same 83 that the bar itself measures on the notched phone.
    EXPECT_DOUBLE_EQ(homeVC->tabHeight, 83);
}

TEST(BaseScreensTest, BackDismissesWithBackFlagAndPopsOtherwise) {
    AppHarness h;
    h.launchPastSplash();
    auto home = h.currentVC();
    // Presented in a new container with backFlag "1": no automatic back button, but the screen's
    // own, which dismisses it.
    auto modal = std::make_shared<ChooseApplyGameTypeVC>();
    modal->setBackFlag("1");
    auto nav = std::make_shared<BaseNavVC>(modal);
    home->present(nav, true);
    h.advance(0.5);
    EXPECT_TRUE(ui::Automation::findByIdentifier("nav-back").empty());
    EXPECT_EQ(modal->navigationItem().leftItems.size(), 1u);
    // What is presented is the container, not the screen inside it, so the screen's own back
    // button has to dismiss the whole container.
    EXPECT_EQ(home->presentedViewController(), nav);
    auto own = ui::Automation::first(ui::Automation::findByIdentifier("own-back"));
    ASSERT_TRUE(own);
    ui::Automation::tap(own);
    h.advance(0.5);
    EXPECT_FALSE(home->presentedViewController());
    // The same screen presented without the flag has no back button at all.
    auto plain = std::make_shared<ChooseApplyGameTypeVC>();
    home->present(std::make_shared<BaseNavVC>(plain), true);
    h.advance(0.5);
    EXPECT_TRUE(plain->navigationItem().leftItems.empty());
    plain->dismiss(true);
    h.advance(0.5);

    // Pushed with any other flag: back pops.
    for (std::string flag : {"", "0", "yes"}) {
        auto pushed = std::make_shared<MoveGameVC>();
        pushed->setBackFlag(flag);
        ToolClass::pushVC(pushed);
        h.advance(0.5);
        ASSERT_EQ(h.currentVC(), pushed) << flag;
        // Called directly, without a button, so that only the choice between dismissing and
        // popping is tested.
        pushed->back();
        h.advance(0.5);
        EXPECT_EQ(h.currentVC(), home) << flag;
    }
}

TEST(NavViewTest, FadeThresholds) {
    AppHarness h;
    h.launchPastSplash();
    auto nav = NavView::create({0, 0, 375, 88});
    // The fade is measured against this height, so it must be set before setNavAlpha is called. At
    // 230 the dark icons start just past 69 (0.3 of it) and the title just past 184 (0.8 of it).
    nav->limitHeight = 230;
    struct Case {
        double offset;
        bool dark;
        bool title;
    } cases[] = {{0, false, false}, {69, false, false}, {70, true, false}, {184, true, false},
                 {185, true, true}, {460, true, true},  {-20, false, false}};
    // One view serves all cases in turn, and the last goes from 460 back to -20, so icons and
    // title must also switch back.
    for (const auto& c : cases) {
        nav->setNavAlpha(c.offset);
        EXPECT_EQ(nav->backImg->image()->name == "bt_back", c.dark) << c.offset;
        EXPECT_EQ(nav->shareBtn->currentImage()->name == "bt_home_share", c.dark) << c.offset;
        EXPECT_EQ(nav->downBtn->currentImage()->name == "zrv_mine_down", c.dark) << c.offset;
        EXPECT_EQ(!nav->titleLab->isHidden(), c.title) << c.offset;
        // The alpha is the plain quotient and is not clamped: 460 gives 2 and -20 gives about
        // -0.087.
        EXPECT_DOUBLE_EQ(nav->backgroundColor().a, c.offset / 230) << c.offset;
    }
    // The buttons call what the screen set; an unset one does nothing.
    int backs = 0;
    nav->backClick = [&] { ++backs; };
    nav->backBtn->sendActions(ui::TouchUpInside);
    nav->shareBtn->sendActions(ui::TouchUpInside);
    EXPECT_EQ(backs, 1);
}

// The throttle drops the action, not the tap: h.tap still succeeds while the counter stands still.
TEST(ThrottleTest, PlainButtonsIgnoreRepeatsForTheirQuietTime) {
    AppHarness h;
    h.launchPastSplash();
    auto root = h.currentVC()->view();
    auto plain = std::make_shared<ui::Button>(ui::Rect{20, 200, 100, 40});
    plain->setTitle("plain");
    int plainTaps = 0;
    plain->addAction(ui::TouchUpInside, [&](ui::Control&) { ++plainTaps; });
    root->addSubview(plain);
    ASSERT_TRUE(h.tap("plain"));
    h.advance(1.5);
    ASSERT_TRUE(h.tap("plain"));
    EXPECT_EQ(plainTaps, 1);
    // Only 0.5 s after the ignored tap, so this also shows that an ignored tap does not restart
    // the quiet time.
    h.advance(0.5);  // 2 s after the first tap
    ASSERT_TRUE(h.tap("plain"));
    EXPECT_EQ(plainTaps, 2);

    auto quick = std::make_shared<ui::Button>(ui::Rect{20, 260, 100, 40});
    quick->setTitle("quick");
    // Replaces the default quiet time for this button alone, so a tap 0.6 s later already counts.
    quick->setTimeInterval(0.5);
    int quickTaps = 0;
    quick->addAction(ui::TouchUpInside, [&](ui::Control&) { ++quickTaps; });
    root->addSubview(quick);
    ASSERT_TRUE(h.tap("quick"));
    h.advance(0.6);
    ASSERT_TRUE(h.tap("quick"));
    EXPECT_EQ(quickTaps, 2);

    // Every action of a tap passes the throttle: a plain button with two actions runs only the first.
    auto twice = std::make_shared<ui::Button>(ui::Rect{20, 380, 100, 40});
    twice->setTitle("twice");
    std::vector<int> ran;
    twice->addAction(ui::TouchUpInside, [&](ui::Control&) { ran.push_back(1); });
    twice->addAction(ui::TouchUpInside, [&](ui::Control&) { ran.push_back(2); });
    root->addSubview(twice);
    ASSERT_TRUE(h.tap("twice"));
    EXPECT_EQ(ran, std::vector<int>{1});

    // A button of a subclass is never throttled.
    struct OwnButton : ui::Button {
        using ui::Button::Button;
    };
    // OwnButton adds nothing but the inherited constructors, so its type alone exempts it, and two
    // taps with no time between them both count.
    auto own = std::make_shared<OwnButton>(ui::Rect{20, 320, 100, 40});
    own->setTitle("own");
    int ownTaps = 0;
    own->addAction(ui::TouchUpInside, [&](ui::Control&) { ++ownTaps; });
    root->addSubview(own);
    ASSERT_TRUE(h.tap("own"));
    ASSERT_TRUE(h.tap("own"));
    EXPECT_EQ(ownTaps, 2);
}

}  // namespace
