// The sign-in screen: the calendar's right end and its arrows (also with too few days for a page),
// the day cells by their state, signing and the latched signed-today flag, the summary and badge,
// the ad card, and when the page loads and what its refusals do.
#include <algorithm>

#include "PointsFixture.h"
#include "platform/ui/CollectionView.h"
#include "points/SignCollectionCell.h"
#include "points/SignTaskVC.h"
#include "shell/StandIns.h"

using points::ok;
using points::refused;
using ui::Automation;

namespace {

// n days; `today` counts from 1 (0: none of them is today).
Json days(int n, int today, bool signedToday = false) {
    Json out = Json::array();
    for (int i = 1; i <= n; ++i) {
        const int isToday = today == 0 ? 0 : (i < today ? 0 : (i == today ? 1 : 2));
        const int isSign = i < today ? 1 : (i == today && signedToday ? 1 : 0);
        out.push_back(Json{{"day_time", "12-" + std::to_string(i)}, {"is_today", isToday}, {"is_sign", isSign},
                           {"intergral", 10}});
    }
    return out;
}
Json ad(const std::string& title, const std::string& pageType) {
    return Json{{"ad_pic", "http://127.0.0.1:9/ad.png"}, {"title", title}, {"title2", "副标题"},
                {"page_type", pageType}, {"param", Json::object()}};
}
Json page(Json list, Json ads = Json::array(), int continued = 12, int total = 30, int next = 40) {
    Json data{{"continued_days", continued}, {"signed_days", total}, {"sign_intergral", next}, {"intergral", "2590"}};
    if (!list.is_null()) data["sign_list"] = std::move(list);
    if (!ads.is_null()) data["sign_ad_list"] = std::move(ads);
    return ok(data);
}

class SignTaskVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
        signIn();
        openTab();
    }
    std::shared_ptr<SignTaskVC> open(Json reply) {
        h.reply("intergral_sign_page", std::move(reply));
        auto vc = push(std::make_shared<SignTaskVC>());
        settle(0.5);
        return vc;
    }
    // The days wholly in the strip's view, as "first-last" (1-based), from what the cells show.
    std::string shownDays(SignTaskVC& vc) {
        auto& cv = *vc.collection;
        const double from = cv.contentOffset().x, to = from + cv.frame().width();
        std::vector<int> shown;
        for (int i = 0; i < cv.numberOfItems(0); ++i) {
            auto f = cv.frameForItem(ui::IndexPath::forItem(i, 0));
            if (f.x() >= from - 0.5 && f.maxX() <= to + 0.5) shown.push_back(i + 1);
        }
        if (shown.empty()) return "";
        return std::to_string(shown.front()) + "-" + std::to_string(shown.back());
    }
    void arrow(const std::string& which) {
        tapId("SignTaskVC." + which, 1);
        throttle();
    }
};

TEST_F(SignTaskVCTest, TwentyDaysOpenAtTheRightEndAndTheArrowsWalkFourPages) {
    auto vc = open(page(days(20, 18)));
    EXPECT_EQ(shownDays(*vc), "16-20");
    EXPECT_EQ(vc->page, 1);
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"left", "11-15"}, {"left", "6-10"}, {"left", "1-5"}, {"left", "1-5"},
        {"right", "6-10"}, {"right", "11-15"}, {"right", "16-20"}, {"right", "16-20"},
    };
    const int pages[] = {2, 3, 4, 4, 3, 2, 1, 1};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        arrow(steps[i].first);
        EXPECT_EQ(shownDays(*vc), steps[i].second);
        EXPECT_EQ(vc->page, pages[i]);
    }
    // A hand swipe leaves the page as the arrows left it; the page's own bar does not move.
    arrow("left");
    Automation::drag({100, vc->collection->frame().y() + 40}, {300, vc->collection->frame().y() + 40}, 0.3);
    settle(2);
    EXPECT_EQ(vc->page, 2);
    EXPECT_EQ(vc->navView->titleLab->textColor(), ui::Color::white());
    // A reload shows the right end again, page 1.
    h.reply("intergral_sign", ok(""));
    tapId("SignTaskVC.sign", 1);
    EXPECT_EQ(vc->page, 1);
    EXPECT_EQ(shownDays(*vc), "16-20");
}

TEST_F(SignTaskVCTest, FewDaysNeverShowABlankStrip) {
    for (int n : {3, 7}) {
        SCOPED_TRACE(n);
        auto vc = open(page(days(n, n)));
        auto& cv = *vc->collection;
        const double end = std::max(0.0, cv.contentSize().width - cv.frame().width());
        for (const char* which : {"left", "left", "left", "left", "right", "right", "right", "right"}) {
            EXPECT_GE(cv.contentOffset().x, 0);
            EXPECT_LE(cv.contentOffset().x, end + 0.001);
            arrow(which);
        }
        EXPECT_EQ(shownDays(*vc), n == 3 ? "1-3" : "3-7");
        popTop();
    }
}

TEST_F(SignTaskVCTest, DayCellByState) {
    const ui::Color white = ui::Color::white(), yellow = ui::Color::fromHex(0xFFE400);
    const ui::Color pale = ui::Color::fromHex(0xB0CAFF);
    struct Case {
        int isToday, isSign;
        ui::Color date;
        std::string state;  // "" the stamp instead
        ui::Color ground, ink;
        std::string points;  // "" the gold picture instead
        ui::Color pointsColour;
        std::string gold;
    };
    const Case cases[] = {
        {0, 1, white, "", {}, {}, "+25", yellow, ""},
        {0, 0, white, "未签", pale, white, "+0", white, ""},
        {1, 1, yellow, "", {}, {}, "+25", yellow, ""},
        {1, 0, yellow, "待签", yellow, ui::Color::fromHex(0x7B9EE6), "", {}, "zrv_task_gold1"},
        {2, 1, white, "待签", pale, white, "", {}, "zrv_task_gold2"},
        {5, 0, white, "待签", pale, white, "", {}, "zrv_task_gold2"},
    };
    auto cell = SignCollectionCell::create();
    // Each case after every other, so a reused cell keeps nothing of the day before.
    for (const auto& before : cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(before.isToday) + std::to_string(before.isSign) + "->" +
                         std::to_string(c.isToday) + std::to_string(c.isSign));
            for (const Case* day : {&before, &c}) {
                cell->setTaskModel(TaskModel::modelWithDict(
                    {{"day_time", "12-16"}, {"is_today", day->isToday}, {"is_sign", day->isSign}, {"intergral", 25}}));
            }
            EXPECT_EQ(cell->timeLab->text(), "12-16");
            EXPECT_EQ(cell->timeLab->textColor(), c.date);
            EXPECT_EQ(cell->stampImg->isHidden(), !c.state.empty());
            EXPECT_EQ(cell->stateLab->isHidden(), c.state.empty());
            if (!c.state.empty()) {
                EXPECT_EQ(cell->stateLab->text(), c.state);
                EXPECT_EQ(cell->stateLab->backgroundColor(), c.ground);
                EXPECT_EQ(cell->stateLab->textColor(), c.ink);
            }
            EXPECT_EQ(cell->pointLab->isHidden(), c.points.empty());
            EXPECT_EQ(cell->goldImg->isHidden(), c.gold.empty());
            if (!c.points.empty()) {
                EXPECT_EQ(cell->pointLab->text(), c.points);
                EXPECT_EQ(cell->pointLab->textColor(), c.pointsColour);
            }
            if (!c.gold.empty()) {
                EXPECT_EQ(cell->goldImg->displayedImageNames(), std::vector<std::string>{c.gold});
            }
        }
    }
}

TEST_F(SignTaskVCTest, SignLatchesTheFlagAndReloads) {
    h.server().clearRequests();
    auto vc = open(page(days(20, 18), Json::array(), 12, 30, 40));
    EXPECT_EQ(sent("intergral_sign_page"), 1u);  // once, at creation
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    EXPECT_EQ(vc->badgeLab->text(), "今日+40");
    EXPECT_EQ(vc->signBtn->displayedImageNames(), std::vector<std::string>{"zrv_task_sign"});
    // The summary: both numbers in blue, the rest in the text colour.
    const auto& summary = vc->signDayLab->attributedText();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->text(), "已连续签到12天，累计签到30天");
    const ui::Color blue = ui::Color::fromHex(0x007AFF), ink = ui::Color::fromHex(0x333333);
    for (std::size_t i : {5u, 6u, 13u, 14u}) EXPECT_EQ(summary->attributesAt(i).color, blue) << i;
    for (std::size_t i : {0u, 4u, 7u, 12u, 15u}) EXPECT_EQ(summary->attributesAt(i).color, ink) << i;

    // A sign: the signed picture, one page load, today stamped, tomorrow's points in the badge.
    h.server().clearRequests();
    h.reply("intergral_sign", ok(""));
    h.reply("intergral_sign_page", page(days(20, 18, true), Json::array(), 13, 31, 50));
    tapId("SignTaskVC.sign", 1);
    EXPECT_EQ(sent("intergral_sign"), 1u);
    EXPECT_EQ(sent("intergral_sign_page"), 1u);
    EXPECT_EQ(vc->badgeLab->text(), "明日+50");
    EXPECT_EQ(vc->signBtn->displayedImageNames(), std::vector<std::string>{"zrv_task_sign1"});
    auto today = std::dynamic_pointer_cast<SignCollectionCell>(vc->collection->cellForItem(ui::IndexPath::forItem(17, 0)));
    ASSERT_TRUE(today);
    EXPECT_FALSE(today->stampImg->isHidden());
    EXPECT_EQ(today->pointLab->text(), "+10");
    EXPECT_EQ(vc->collection->visibleCells().size(), 5u);  // each day once

    // Signed stays signed for the screen, whatever a later page says; another sign goes out anyway.
    h.reply("intergral_sign", refused("今天已经签到过了"));
    h.reply("intergral_sign_page", page(days(20, 18, false), Json::array(), 13, 31, 50));
    throttle();
    tapId("SignTaskVC.sign", 1);
    EXPECT_TRUE(h.toastShown("今天已经签到过了"));
    vc->loginSuccess();
    settle(1);
    EXPECT_EQ(vc->badgeLab->text(), "明日+50");
    EXPECT_EQ(vc->signBtn->displayedImageNames(), std::vector<std::string>{"zrv_task_sign1"});

    // Coming back from the points shop asks nothing.
    h.server().clearRequests();
    tapId("TaskPointView.shop", 1);
    EXPECT_EQ(topClass(), "PointShopVC");
    popTop();
    EXPECT_EQ(sent("intergral_sign_page"), 0u);
    EXPECT_TRUE(nav()->isNavigationBarHidden());
}

TEST_F(SignTaskVCTest, AdCard) {
    struct Case {
        const char* name;
        Json ads;
        bool shown;
    };
    const Case cases[] = {
        {"missing", Json(), false},
        {"not a list", Json("none"), false},
        {"empty", Json::array(), false},
        {"two", Json::array({ad("积分商城上新", "money"), ad("第二个", "nothing")}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vc = open(page(days(5, 3), c.ads));
        EXPECT_EQ(!vc->adView->isHidden(), c.shown);
        // The content's height does not follow the card.
        EXPECT_EQ(vc->mainScroll->contentSize().height,
                  vc->headView->frame().height() + vc->adView->frame().height() + 60);
        if (c.shown) {
            EXPECT_EQ(vc->adTitleLab->text(), "积分商城上新");
            EXPECT_EQ(vc->adTitle2Lab->text(), "副标题");
            EXPECT_EQ(vc->adImg->imageURL(), "http://127.0.0.1:9/ad.png");
            vc->mainScroll->scrollRectToVisible(vc->adView->frame(), false);
            settle(0.5);
            tapId("SignTaskVC.ad", 1);
            EXPECT_EQ(topClass(), "PointShopVC");
            popTop();
        }
        popTop();
    }
}

TEST_F(SignTaskVCTest, RefusalsAndExpiredLogins) {
    // The page: "no_login" opens the login screen for this screen, no flag, no toast.
    h.reply("intergral_sign_page", refused("登录已过期", "no_login"));
    auto vc = push(std::make_shared<SignTaskVC>());
    settle(1);
    EXPECT_FALSE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), vc);
    EXPECT_EQ(login->flag, "");
    login->back();
    settle(1);

    // A sign that meets an expired login: the login screen without a delegate.
    signIn();
    h.reply("intergral_sign", refused("请先登录", "no_login"));
    tapId("SignTaskVC.sign", 1);
    login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_FALSE(h.toastShown("请先登录"));
    login->back();
    settle(1);

    // The refresh: its toast, then for "no_login" the login screen for this screen.
    signIn();
    h.reply("intergral_flush", ok({{"intergral", "777"}}));
    tapId("TaskPointView.refresh");
    EXPECT_EQ(vc->headView->pointLab->text(), "777");
    h.reply("intergral_flush", refused("登录失效", "no_login"));
    throttle();
    tapId("TaskPointView.refresh");
    EXPECT_TRUE(h.toastShown("登录失效"));
    login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), vc);
    login->back();
    settle(1);
    // Other page refusals toast and keep the days; a non-list keeps them and updates the rest.
    h.reply("intergral_sign_page", page(days(20, 18)));
    vc->loginSuccess();
    settle(1);
    h.reply("intergral_sign_page", refused("服务器繁忙"));
    vc->loginSuccess();
    settle(1);
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(vc->collection->numberOfItems(0), 20);
    h.reply("intergral_sign_page", page(Json("none"), Json::array(), 1, 2, 60));
    vc->loginSuccess();
    settle(1);
    EXPECT_EQ(vc->collection->numberOfItems(0), 20);
    EXPECT_EQ(vc->badgeLab->text(), "今日+60");
    // Elements that are not days are skipped.
    h.reply("intergral_sign_page", page(Json::array({"x", 3, Json::array(), days(1, 1)[0]})));
    vc->loginSuccess();
    settle(1);
    EXPECT_EQ(vc->collection->numberOfItems(0), 1);
}

}  // namespace
