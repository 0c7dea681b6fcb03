/*
 * Checks the order of appearance callbacks, and the resulting hierarchy, as screens are pushed,
 * popped, presented, dismissed and switched by tab. Each Screen appends its name and callback to
 * one shared list, which SetUp empties and the tests clear again before the step they examine.
 * Unanimated changes finish inside the call. Animated ones report the "will" half at once and the
 * "did" half after the main loop has advanced by the transition's length. Containers record
 * nothing themselves, so the lists show only the screens inside them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

using namespace ui;

namespace {
// Shared by every Screen in the process, so entries from different screens keep their true
// relative order.
std::vector<std::string> events;

class Screen : public ViewController {
public:
    explicit Screen(std::string name) : name_(std::move(name)) {}
    void viewDidLoad() override { events.push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { events.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { events.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { events.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { events.push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
};

std::shared_ptr<Screen> screen(const std::string& n) { return std::make_shared<Screen>(n); }
using Events = std::vector<std::string>;
}  // namespace

class ControllerTest : public UiFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first, and clearing comes after it, so each test starts with an
        // empty list.
        UiFixture::SetUp();
        events.clear();
    }
    void advance(double s) { foundation::MainLoop::main().advance(s); }
};

TEST_F(ControllerTest, PushAndPopAppearInOrder) {
    auto a = screen("A"), b = screen("B");
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    EXPECT_EQ(events, (Events{"A.load", "A.willAppear", "A.didAppear"}));
    events.clear();
    nav->push(b, true);
    // The new view is loaded before the old screen is told anything. No "did" callback may come
    // while the transition runs.
    EXPECT_EQ(events, (Events{"B.load", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    advance(ViewController::transitionDuration);
    EXPECT_EQ(events, (Events{"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    // After the push ends, the covered screen stays on the stack but its view is out of the
    // hierarchy.
    EXPECT_FALSE(a->view()->superview());
    events.clear();
    EXPECT_EQ(nav->pop(false), b);
    EXPECT_EQ(events, (Events{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(b->parent(), nullptr);
    // Popping the last screen returns null and leaves the stack as it was.
    EXPECT_EQ(nav->pop(false), nullptr);  // the root stays
}

TEST_F(ControllerTest, PopToRootAndToAGivenScreen) {
    auto a = screen("A"), b = screen("B"), c = screen("C"), d = screen("D");
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    nav->push(b, false);
    nav->push(c, false);
    nav->push(d, true);
    // D's animated push is still running here. It has to be completed before E goes on, or the
    // stack would not hold all five screens.
    nav->push(screen("E"), false);  // completes the running push first
    EXPECT_EQ(nav->viewControllers().size(), 5u);
    events.clear();
    auto removed = nav->popTo(b, false);
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(nav->topViewController(), b);
    // C, D and E are removed, but only E was visible. The screens between the top and the target
    // get no callbacks.
    EXPECT_EQ(events, (Events{"E.willDisappear", "B.willAppear", "E.didDisappear", "B.didAppear"}));
    nav->popToRoot(false);
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{a}));
}

TEST_F(ControllerTest, PresentAndDismissWithCompletions) {
    auto a = screen("A"), p = screen("P");
    window->setRootViewController(a);
    events.clear();
    bool presented = false, dismissed = false;
    a->present(p, true, [&] { presented = true; });
    // Presenting tells the incoming screen first, the reverse of a push, where the outgoing screen
    // hears first.
    EXPECT_EQ(events, (Events{"P.load", "P.willAppear", "A.willDisappear"}));
    EXPECT_FALSE(presented);
    advance(ViewController::transitionDuration);
    EXPECT_TRUE(presented);
    EXPECT_EQ(a->presentedViewController(), p);
    EXPECT_EQ(p->presentingViewController(), a);
    EXPECT_FALSE(a->view()->superview());  // covered screens leave the window
    events.clear();
    p->dismiss(true, [&] { dismissed = true; });
    // Dismissing tells the outgoing screen first again, so the two directions are not mirror
    // images.
    EXPECT_EQ(events, (Events{"P.willDisappear", "A.willAppear"}));
    advance(ViewController::transitionDuration);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(events, (Events{"P.willDisappear", "A.willAppear", "P.didDisappear", "A.didAppear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(a->view()->superview(), window);
}

TEST_F(ControllerTest, PresentDuringDismissalWaitsForIt) {
    auto a = screen("A"), p = screen("P"), q = screen("Q");
    window->setRootViewController(a);
    a->present(p, false);
    p->dismiss(true);
    // Cleared after the dismissal has begun, so its two "will" events are left out of the list
    // below.
    events.clear();
    a->present(q, false);
    // The request is held back entirely: Q is not even loaded until P is gone.
    EXPECT_TRUE(events.empty());
    advance(ViewController::transitionDuration);
    // One advance is enough for both: the dismissal ends, then the waiting unanimated presentation
    // runs straight through.
    EXPECT_EQ(events, (Events{"P.didDisappear", "A.didAppear", "Q.load", "Q.willAppear", "A.willDisappear",
                              "Q.didAppear", "A.didDisappear"}));
    EXPECT_EQ(a->presentedViewController(), q);
}

TEST_F(ControllerTest, ScreenInsideContainersPresentsFromTheTop) {
    auto home = screen("Home");
    auto nav = std::make_shared<NavigationController>(home);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav, std::make_shared<NavigationController>(screen("Trade"))});
    window->setRootViewController(tabs);
    auto login = std::make_shared<NavigationController>(screen("Login"));
    events.clear();
    // Home sits inside a navigation controller inside the tabs, yet it can present directly and is
    // told that it is covered.
    home->present(login, false);
    EXPECT_EQ(events, (Events{"Login.load", "Login.willAppear", "Home.willDisappear", "Login.didAppear",
                              "Home.didDisappear"}));
    EXPECT_EQ(home->presentedViewController(), login);
    // The lookup follows the presentation and then the presented container, down to the Login
    // screen itself.
    EXPECT_EQ(nav->visibleViewController(), login->topViewController());
    // Called on the screen inside the presented container, this dismisses the whole container.
    login->topViewController()->dismiss(false);
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_TRUE(home->isVisible());
}

TEST_F(ControllerTest, TabBarHidesUnderPushedScreensAndSwitchesTabs) {
    auto home = screen("Home"), trade = screen("Trade");
    home->setTitle("首页");
    trade->setTitle("交易");
    auto nav0 = std::make_shared<NavigationController>(home);
    auto nav1 = std::make_shared<NavigationController>(trade);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav0, nav1});
    window->setRootViewController(tabs);
    auto bar = tabs->tabBar();
    // The bar fills the bottom 83 points of an 812-point-high window, so it starts at y 729.
    EXPECT_EQ(bar->frame(), (Rect{0, 812 - 83, 375, 83}));
    EXPECT_FALSE(bar->isHidden());
    auto detail = screen("Detail");
    // Set before the push, which is when the bar is hidden.
    detail->hidesBottomBarWhenPushed = true;
    nav0->push(detail, false);
    EXPECT_TRUE(bar->isHidden());
    // The text belongs to the tab's label, so it goes away with the bar.
    EXPECT_FALSE(Automation::isTextShown("交易"));
    nav0->pop(false);
    EXPECT_FALSE(bar->isHidden());
    // A tap on the second slot switches tabs.
    std::vector<int> selected;
    tabs->onDidSelect = [&](int i) { selected.push_back(i); };
    events.clear();
    ASSERT_TRUE(Automation::tapText("交易"));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(selected, std::vector<int>{1});
    // Trade is loaded here, on its first selection, and not when the tabs were set up.
    EXPECT_EQ(events, (Events{"Home.willDisappear", "Trade.load", "Trade.willAppear", "Home.didDisappear",
                              "Trade.didAppear"}));
}

TEST_F(ControllerTest, EdgeSwipePopsAndBackButtonPops) {
    auto a = screen("A"), b = screen("B");
    a->setTitle("首页");
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    nav->push(b, false);
    // Starts 5 points from the left edge and travels 245 points, far enough to complete the pop.
    Automation::drag({5, 400}, {250, 400}, 0.3);
    advance(1);
    EXPECT_EQ(nav->topViewController(), a);
    nav->push(b, false);
    // The back button carries this fixed text even though the screen below has a title of its own.
    ASSERT_TRUE(Automation::tapText("返回"));
    advance(1);
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(ControllerTest, ATitleGivenLaterShowsOnlyForTheScreenOnTop) {
    auto a = screen("A"), b = screen("B");
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    nav->push(b, false);
    b->setTitle("星河战纪");
    EXPECT_TRUE(Automation::isTextShown("星河战纪"));
    EXPECT_TRUE(Automation::isTextShown("返回"));
    // A covered screen keeps its new title without touching the bar. The title appears only after
    // the pop below.
    a->setTitle("首页");
    EXPECT_FALSE(Automation::isTextShown("首页"));
    EXPECT_TRUE(Automation::isTextShown("星河战纪"));
    nav->pop(false);
    EXPECT_TRUE(Automation::isTextShown("首页"));
}

TEST_F(ControllerTest, ObserversGoWithTheirScreen) {
    auto& nc = foundation::NotificationCenter::defaultCenter();
    {
        auto a = screen("A");
        // The last argument ties the observer to the screen's life. It must not keep the screen
        // alive, or the count could not fall to 0.
        nc.addObserver("login", [](const foundation::Notification&) {}, a);
        EXPECT_EQ(nc.observerCount("login"), 1u);
    }
    // The count is read after a post, so the test does not settle whether the entry goes with the
    // screen or at the next post.
    nc.post("login");
    EXPECT_EQ(nc.observerCount("login"), 0u);
}
