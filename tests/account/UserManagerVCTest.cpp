// The user centre in the launched app: the first tab by showType (none outside 0-2), children whose
// views load only when their tab is first chosen, the list offsets per page, a swipe choosing its page.
#include <gtest/gtest.h>

#include "account/UserManagerVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;
using ui::Color;

namespace {

// The title colour of a chosen tab; highlighted() compares with it exactly.
const Color kOn = Color::fromHex(0xFF982C);

// Each test launches the app anew and pushes the user centre as the app would, then judges it by
// the tab colours and by which child views exist.
class UserManagerVCTest : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }
    std::shared_ptr<UserManagerVC> open(int showType) {
        auto vc = std::make_shared<UserManagerVC>();
        // Set before the push, so that the value is in place when the view is built.
        vc->setShowType(showType);
        ToolClass::pushVC(vc);
        h.advance(1);
        return vc;
    }
    // Null when the tab is absent or is no button. highlighted() dereferences the result, so the
    // user centre has to be on screen before it is called.
    static std::shared_ptr<ui::Button> tab(int i) {
        return std::dynamic_pointer_cast<ui::Button>(
            Automation::first(Automation::findByIdentifier("UserManagerVC.tab" + std::to_string(i))));
    }
    // Which tabs are highlighted, and which children have made their views.
    static std::vector<bool> highlighted() {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(tab(i)->currentTitleColor() == kOn);
        return out;
    }
    // Asks only whether a view exists and leaves the view itself alone, since its creation is what
    // is being measured. The order is that of the children, which matches the tabs.
    static std::vector<bool> loaded(const UserManagerVC& vc) {
        std::vector<bool> out;
        for (const auto& c : vc.children()) out.push_back(c->isViewLoaded());
        return out;
    }
    AppHarness h;
};

TEST_F(UserManagerVCTest, FirstTabByShowTypeAndLazyChildren) {
    struct Case {
        int showType;
        std::vector<bool> on;
    };
    // One vector serves both checks, since the highlighted tab and the loaded child must be the
    // same one. With 5 there is neither, yet the three children are still created.
    const std::vector<Case> cases{{0, {true, false, false}},
                                  {1, {false, true, false}},
                                  {2, {false, false, true}},
                                  {5, {false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showType);
        auto vc = open(c.showType);
        EXPECT_TRUE(h.shows("我的游戏"));
        ASSERT_EQ(vc->children().size(), 3u);
        EXPECT_EQ(highlighted(), c.on);
        EXPECT_EQ(loaded(*vc), c.on);
        // Takes the page away so that the next round finds its own tabs by their identifiers.
        vc->navigationController()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(UserManagerVCTest, TapsAndSwipesLoadTheirPages) {
    // Starts on the last tab, so its child is still loaded after the first tab is tapped: {true,
    // false, true}. Leaving a page does not unload it.
    auto vc = open(2);
    Automation::tap(tab(0));
    h.advance(1);
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(loaded(*vc), (std::vector<bool>{true, false, true}));
    const double W = ui::Screen::width();
    // The game list starts 30 below its page's top, the coupon list 65.
    auto game = Automation::first(Automation::findByIdentifier("我的游戏.table"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->frame().y(), 30);
    auto pager = Automation::first(Automation::findByIdentifier("UserManagerVC.pager"));
    const double y = Automation::visibleRect(*pager).y() + 200;
    // The finger moves left over 60% of the width, turning from the first page to the middle one.
    // That loads the last missing child and moves the highlight without a tap on a tab.
    Automation::drag({W * 0.8, y}, {W * 0.2, y}, 0.3, 12);
    h.advance(2);
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(loaded(*vc), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(vc->title(), "我的游戏");
}

}  // namespace
