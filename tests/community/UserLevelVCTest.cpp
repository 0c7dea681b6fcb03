// The medal page: title and medal by kind and level, the page's frames, the link to the achievement
// tasks, closing, and the title's letters painted in the gradient.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/LayoutCheck.h"
#include "account/LoginVC.h"
#include "community/UserLevelVC.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/AchieveTaskVC.h"
#include "render/Shot.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/KBTabbarController.h"
#include "support/AppFixture.h"

using ui::Automation;

// Opens the medal page the way the app presents it, inside its own navigation container over the
// tabs, and closes it through its button.
class UserLevelVCTest : public test::AppFixture {
protected:
    // Kind and level are set before presenting, so the page already has them when it first
    // appears. The returned pointer lets a test read the views directly.
    std::shared_ptr<UserLevelVC> open(int type, int level) {
        auto vc = std::make_shared<UserLevelVC>();
        vc->setBackFlag("1");
        vc->setLevelType(type);
        vc->setLevel(level);
        h.app()->kbVC->present(std::make_shared<BaseNavVC>(vc), false);
        settle();
        return vc;
    }
    // The clock moves past the tap throttle first. The final check matters to loops: the next open
    // needs a tab controller that presents nothing.
    void close() {
        h.advance(2.1);
        ASSERT_TRUE(Automation::tap(Automation::first(Automation::findByIdentifier("UserLevelVC.close"))));
        settle(1);
        EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    }
};

// Level 0 reads "暂未点亮" and still has a medal picture. Kinds 0 and 5 lie just outside the known 1
// to 4 and give an empty title and no picture, while the link and the frames stay as they are.
TEST_F(UserLevelVCTest, TitleAndMedalByKindAndLevel) {
    struct Case {
        int type, level;
        std::string title, medal;
    };
    const Case cases[] = {
        {1, 3, "壕气冲天·3级勋章", "hao_3"}, {1, 0, "壕气冲天·暂未点亮", "hao_0"},
        {2, 5, "签到达人·5级勋章", "qian_5"}, {2, 0, "签到达人·暂未点亮", "qian_0"},
        {3, 1, "点评达人·1级勋章", "ping_1"}, {3, 0, "点评达人·暂未点亮", "ping_0"},
        {4, 2, "乐于助人·2级勋章", "zhu_2"},  {4, 0, "乐于助人·暂未点亮", "zhu_0"},
        {0, 3, "", ""},                      {5, 1, "", ""},
    };
    const double W = ui::Screen::width();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.level));
        auto vc = open(c.type, c.level);
        EXPECT_EQ(vc->titleLab->text(), c.title);
        // A missing image is compared as an empty name, which is how the table writes the unknown
        // kinds.
        EXPECT_EQ(vc->levelImg->image() ? vc->levelImg->image()->name : "", c.medal);
        EXPECT_TRUE(vc->navigationController()->isNavigationBarHidden());
        if (!c.title.empty()) {
            EXPECT_TRUE(h.shows(c.title));
        }
        EXPECT_TRUE(h.shows("升级勋章，可获得海量积分奖励！>>>"));
        // Notched phone: the medal at 103, the title 20 under it, the link 25 under the ornaments.
        EXPECT_EQ(vc->levelImg->frame().y(), 103);
        EXPECT_EQ(vc->levelImg->frame().height(), 78);
        // 150 wide and centred, wider only as far as the whole title needs.
        const ui::Rect t = vc->titleLab->frame();
        // 103 for the medal's top, 78 for its height and 20 for the gap make 201.
        EXPECT_EQ(t.y(), 201);
        EXPECT_EQ(t.height(), 30);
        EXPECT_GE(t.width(), 150);
        EXPECT_DOUBLE_EQ(t.midX(), W / 2);
        EXPECT_TRUE(test::layout::nothingCut(vc->titleLab));
        EXPECT_EQ(vc->taskBtn->frame(), (ui::Rect{(W - 258) / 2, 246, 258, 40}));
        // Evaluated from left to right in double. Grouping 2061 / 2007 first would be an integer
        // division giving 1, and the picture would come out square. A width of 390 gives 350 *
        // 2061 / 2007, about 359.4.
        const double picH = (W - 40) * 2061 / 2007;
        EXPECT_EQ(vc->explainImg->frame(), (ui::Rect{20, 316, W - 40, picH}));
        const bool known = c.type >= 1 && c.type <= 4;
        EXPECT_EQ(vc->explainImg->image() ? vc->explainImg->image()->name : "",
                  known ? "zrv_user_level" + std::to_string(c.type) : "");
        // The picture starts at 316, so 350 leaves 34 points below its lower edge.
        EXPECT_EQ(vc->mainScroll->contentSize().height, picH + 350);
        close();
    }
}

TEST_F(UserLevelVCTest, TheLinkOpensTheAchievementTasks) {
    auto vc = open(2, 0);
    // The container is kept because it is what both the pushed task page and the return to the
    // medal page are checked on.
    auto nav = vc->navigationController();
    h.advance(2.1);
    ASSERT_TRUE(h.tap("升级勋章，可获得海量积分奖励！>>>"));
    settle(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AchieveTaskVC>(nav->topViewController()));
    // Signed out, the task list asks for a login over everything.
    if (auto login = LoginVC::current()) {
        // The login screen has to go before the pop, since it lies over the container.
        login->back();
        settle(1);
    }
    nav->pop(false);
    settle();
    EXPECT_EQ(nav->topViewController(), vc);
    // The medal page hides the bar again when it comes back from the task list.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    close();
}

// Checks the drawn pixels, because the label's text and frame say nothing about its colour.
TEST_F(UserLevelVCTest, TheTitleIsPaintedWithTheGradient) {
    auto vc = open(1, 3);
    const auto f = vc->titleLab->frame();
    const auto shot = pixeltest::Shot::screen(2);
    const ui::Rect left{f.x(), f.y(), f.width() / 2, f.height()};
    const ui::Rect right{f.midX(), f.y(), f.width() / 2, f.height()};
    // Solid letter pixels in the gradient's oranges (0xFBBA12 to 0xFF9019), none dark.
    auto orange = [](const pixeltest::Px& p) { return p.a > 250 && p.r > 240 && p.g > 130 && p.g < 195 && p.b < 60; };
    // A dark pixel would mean letters painted in a plain text colour instead of the gradient.
    auto dark = [](const pixeltest::Px& p) { return p.a > 250 && p.r < 120 && p.g < 120 && p.b < 120; };
    // Enough orange in each half also gives the averages below something to work with.
    EXPECT_GT(shot.count(left, orange), 40);
    EXPECT_GT(shot.count(right, orange), 40);
    EXPECT_EQ(shot.count(f, dark), 0);
    // Lighter at the top-left than at the bottom-right.
    auto meanGreen = [&](const ui::Rect& r) {
        // Averages green over the orange pixels alone, so background and soft letter edges do not
        // shift it. The 0.5 step matches the shot's scale of 2, one sample per pixel.
        double sum = 0;
        int n = 0;
        for (double y = r.minY(); y < r.maxY(); y += 0.5)
            for (double x = r.minX(); x < r.maxX(); x += 0.5)
                if (auto p = shot.at(x, y); orange(p)) {
                    sum += p.g;
                    ++n;
                }
        // Without a matching pixel the result is 0 instead of a division by zero.
        return n ? sum / n : 0.0;
    };
    // Green falls from 0xBA (186) to 0x90 (144) along the gradient, so a lead of more than 5 for
    // the left half shows the direction without depending on the letter shapes.
    EXPECT_GT(meanGreen(left), meanGreen(right) + 5);
}
