// Loading a detail screen: the request, a refusal, the retry picture; the badges; the bottom bar.
#include "DetailFixture.h"

#include <cmath>

#include "platform/foundation/UserDefaults.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"

using foundation::toText;

TEST_F(DetailFixture, LoadAsksForTheGameWithEveryListAndThePort) {
    TempData::setLocalPortNum(10003);
    h.reply("gameinfo", ok(gameRecord()));
    auto vc = open("1002", false);
    EXPECT_TRUE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(ui::ProgressHUD::status(), "加载中...");
    settle();
    auto reqs = h.requests("gameinfo");
    ASSERT_EQ(reqs.size(), 1u);
    for (const char* key : {"serverlist", "newslist", "cardlist", "like_games", "gonglv_list"}) {
        EXPECT_EQ(reqs[0].value(key), "1") << key;
    }
    EXPECT_EQ(reqs[0].value("gameid"), "1002");
    EXPECT_EQ(reqs[0].value("localport"), "10003");
    EXPECT_TRUE(reqs[0].value("tgid").has_value());
    // Signed out: no user in the request.
    EXPECT_EQ(reqs[0].value("username").value_or(""), "");
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(vc->title(), "剑影江湖");
    EXPECT_TRUE(h.shows("福利"));
    EXPECT_TRUE(h.shows("点评"));
    EXPECT_TRUE(h.shows("交易"));
    EXPECT_TRUE(h.shows("立即下载"));
    EXPECT_EQ(vc->collectLab->text(), "收藏");
}

TEST_F(DetailFixture, RefusalToastsAndLeavesThePageEmpty) {
    h.reply("gameinfo", refused("游戏已下架"));
    auto vc = open();
    EXPECT_TRUE(h.toastShown("游戏已下架"));
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(vc->headView, nullptr);
    EXPECT_FALSE(h.shows("福利"));
    // The back button still works.
    vc->navView->backClick();
    settle();
    EXPECT_NE(top<ui::ViewController>(), vc);
}

TEST_F(DetailFixture, TransportFailureShowsTheRetryPictureWhoseTapLoadsAgain) {
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    auto vc = open();
    settle(2);
    auto retry = byId("MobGameDetailVC.retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->tag(), 1000);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(retry)->frame().origin.y, 150);
    h.server().clearFaults();
    h.reply("gameinfo", ok(gameRecord()));
    ui::Automation::tap(retry);
    EXPECT_EQ(ui::ProgressHUD::status(), "加载中...");
    settle();
    EXPECT_EQ(byId("MobGameDetailVC.retry"), nullptr);
    EXPECT_TRUE(h.shows("福利"));
}

TEST_F(DetailFixture, CountBadges) {
    struct Case {
        Json comments;
        int goods;
        std::string commentBadge;  // "<none>": no badge
        std::string goodsBadge;
    } cases[] = {
        {"0", 0, "<none>", "<none>"},
        {"999", 7, "999", "7"},
        {"1000", 0, "999+", "<none>"},
        {"23456", 0, "999+", "<none>"},
        {"", 0, "", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comments.dump());
        Json g = gameRecord();
        g["comment_count"] = c.comments;
        g["goods_count"] = c.goods;
        h.reply("gameinfo", ok(g));
        auto vc = open();
        EXPECT_EQ(labelText("MobGameDetailVC.commentNum"), c.commentBadge);
        EXPECT_EQ(labelText("MobGameDetailVC.tradeNum"), c.goodsBadge);
        nav()->pop(false);
        settle();
    }
}

TEST_F(DetailFixture, FramesFollowTheNotchedPhone) {
    h.reply("gameinfo", ok(gameRecord()));
    auto vc = open();
    // 812 high: navigation 88, bottom inset 34.
    EXPECT_EQ(vc->headView->frame().height(), 88 + 270);
    EXPECT_EQ(vc->btnView->frame().origin.y, 358);
    EXPECT_EQ(vc->mainScroll->frame().height(), 812 - 64 - 34);
    EXPECT_EQ(vc->mainScroll->contentSize().height, 812 - 64 - 34 + 358);
    EXPECT_EQ(vc->subMainScroll->frame().height(), 812 - 88 - 64 - 40 - 34);
    EXPECT_EQ(vc->bottomBar->frame(), (ui::Rect{0, 812 - 98, 375, 98}));
    EXPECT_EQ(vc->pinOffset(), 270);
}

TEST_F(DetailFixture, WriteTipGoesForGood) {
    h.reply("gameinfo", ok(gameRecord()));
    open();
    ASSERT_TRUE(tapId("MobGameDetailVC.writeTip"));
    EXPECT_EQ(byId("MobGameDetailVC.writeTip"), nullptr);
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("showWriteTip").value_or(""), "yes");
    nav()->pop(false);
    settle();
    open<GameDetailVC>("1001");
    EXPECT_EQ(byId("MobGameDetailVC.writeTip"), nullptr);
}

// The tip reads as a tip over the box it takes: its picture is as large as the box, a bubble with
// clear corners whose point, at the box's bottom, stands over the write button.
TEST_F(DetailFixture, WriteTipIsABubblePointingAtTheWriteButton) {
    render::PackageImages::install();  // the package's own pictures, as the app draws them
    h.reply("gameinfo", ok(gameRecord()));
    auto vc = open();
    auto tip = std::dynamic_pointer_cast<ui::Button>(byId("MobGameDetailVC.writeTip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->frame().size, (ui::Size{169, 40}));
    auto img = tip->currentImage();
    ASSERT_TRUE(img);
    EXPECT_NEAR(img->pointWidth(), 169, 0.5);
    EXPECT_NEAR(img->pointHeight(), 40, 0.5);
    auto alpha = [&](int x, int y) { return int(img->pixels[std::size_t(y) * img->width + x] >> 24); };
    // Clear corners at the bottom; opaque in the middle of the bubble.
    EXPECT_EQ(alpha(0, img->height - 1), 0);
    EXPECT_EQ(alpha(img->width - 1, img->height - 1), 0);
    EXPECT_GT(alpha(img->width / 2, img->height / 4), 200);
    // The point: the opaque pixels of the last rows lie over the write button's icon.
    const int row = img->height - int(std::lround(3 * img->scale));
    int first = -1, last = -1;
    for (int x = 0; x < img->width; ++x) {
        if (alpha(x, row) < 128) continue;
        if (first < 0) first = x;
        last = x;
    }
    ASSERT_GE(first, 0);
    const ui::Rect tipOnScreen = tip->convertRectTo(tip->bounds(), nullptr);
    const double pointX = tipOnScreen.x() + (first + last + 1) / 2.0 / img->scale;
    const ui::Rect write = vc->writebtn->convertRectTo(vc->writebtn->bounds(), nullptr);
    EXPECT_NEAR(pointX, write.midX(), 3);
    EXPECT_LT((last - first + 1) / img->scale, 8);
    ui::ImageSource::setLoader(nullptr);
}

TEST_F(DetailFixture, AppearingHidesTheBarAndDisappearingRestoresIt) {
    h.reply("gameinfo", ok(gameRecord()));
    open();
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    nav()->push(std::make_shared<CommentDetailVC>(), false);
    settle();
    EXPECT_FALSE(nav()->isNavigationBarHidden());
}

TEST_F(DetailFixture, TopBarButtonsFollowTheSettings) {
    struct Case {
        int downType;
        int showInvitation;
        bool downShown;
        bool shareShown;
    } cases[] = {{1, 1, true, true}, {2, 0, false, false}};
    for (const auto& c : cases) {
        TempData::setDownTypeNum(c.downType);
        TempData::setShowInvitationData(c.showInvitation);
        h.reply("gameinfo", ok(gameRecord()));
        auto vc = open();
        EXPECT_EQ(!vc->navView->downBtn->isHidden(), c.downShown);
        EXPECT_EQ(!vc->navView->shareBtn->isHidden(), c.shareShown);
        auto h5 = open<H5GameDetailVC>("1003");
        EXPECT_TRUE(h5->navView->downBtn->isHidden());
        nav()->popToRoot(false);
        settle();
    }
}

// Until the page is built the bar has its opaque look, so the back arrow (the only way out of a
// refused or failed load) is the dark one on white; a reply that is not an object is a refusal
// without a message: no empty toast. Once built, the bar is clear over the header's picture again.
TEST_F(DetailFixture, TheBarIsDarkUntilThePageIsBuiltAndABadShapeShowsNoToast) {
    struct Case {
        const char* what;
        Json reply;  // null: the transport fails
        bool built;
    };
    const Case cases[] = {
        {"refused", refused("游戏已下架"), false},
        {"a list", Json::array({gameRecord()}), false},
        {"a text", Json("ok"), false},
        {"transport failure", nullptr, false},
        {"built", ok(gameRecord()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply.is_null()) {
            for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
        } else {
            h.server().clearFaults();
            h.reply("gameinfo", c.reply);
        }
        auto vc = open();
        settle(2);
        EXPECT_EQ(vc->headView != nullptr, c.built);
        const auto arrow = vc->navView->backImg->displayedImageNames();
        ASSERT_FALSE(arrow.empty());
        EXPECT_EQ(arrow.front(), c.built ? "bt_back_white" : "bt_back");
        for (const auto& box : ui::Automation::findByIdentifier("toast")) EXPECT_FALSE(test::textsIn(box).empty());
        ASSERT_FALSE(vc->navView->backBtn->isHidden());
        vc->navView->backClick();
        settle(3.5);
        EXPECT_NE(top<ui::ViewController>(), vc);
    }
    h.server().clearFaults();
}
