// The hand-over of the vertical drag between the page and its tab pages, and choosing tabs.
#include "DetailFixture.h"

#include "platform/foundation/NotificationCenter.h"

namespace {
// A slow drag (no fling) by `dy` points at x 187 starting from y.
void dragUp(double fromY, double dy) { ui::Automation::drag({187, fromY}, {187, fromY - dy}, 1.0, 20); }
}  // namespace

TEST_F(DetailFixture, PagePinsAtTheStripAndHandsTheDragToTheTabPage) {
    struct Case {
        bool bt;
        double pin;
    } cases[] = {{false, 270}, {true, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin);
        h.reply("gameinfo", ok(gameRecord(c.bt ? "1001" : "1002", c.bt ? 1 : 2)));
        std::shared_ptr<MobGameDetailVC> vc = c.bt ? std::static_pointer_cast<MobGameDetailVC>(open<GameDetailVC>("1001"))
                                                   : open();
        EXPECT_EQ(vc->pinOffset(), c.pin);
        dragUp(650, 500);
        settle(2);
        EXPECT_EQ(vc->mainScroll->contentOffset().y, c.pin);
        EXPECT_FALSE(vc->canScroll);
        EXPECT_TRUE(vc->contentScroll->vcCanScroll);
        EXPECT_TRUE(vc->commentTableView->vcCanScroll);
        EXPECT_TRUE(vc->tradeTable->vcCanScroll);
        // Pinned: a further drag up moves the welfare page, not the outer page.
        dragUp(650, 100);
        settle(2);
        EXPECT_EQ(vc->mainScroll->contentOffset().y, c.pin);
        // Dragged back to its top the inner page posts leaveTop; the outer page may move again.
        h.clearPosted();
        ui::Automation::drag({187, 300}, {187, 700}, 1.0, 20);
        settle(2);
        EXPECT_FALSE(h.posted("leaveTop").empty());
        EXPECT_TRUE(vc->canScroll);
        EXPECT_FALSE(vc->contentScroll->vcCanScroll);
        EXPECT_FALSE(vc->commentTableView->vcCanScroll);
        ui::Automation::drag({187, 300}, {187, 600}, 1.0, 20);
        settle(2);
        EXPECT_LT(vc->mainScroll->contentOffset().y, c.pin);
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(DetailFixture, LockedTabPageStaysAtItsTopAndPostsLeaveTop) {
    h.reply("gameinfo", ok(gameRecord()));
    auto vc = open();
    h.clearPosted();
    vc->contentScroll->mainScroll->setContentOffset({0, 40}, false);
    EXPECT_EQ(vc->contentScroll->mainScroll->contentOffset().y, 0);
    EXPECT_FALSE(h.posted("leaveTop").empty());
}

TEST_F(DetailFixture, TabsLoadTheirPagesOnceAndMoveThePager) {
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("game_comment_list", ok(Json::array({Json{{"cid", "1"}, {"content", "好玩"}, {"reply_list", Json::array()}}})));
    auto vc = open();
    ASSERT_TRUE(h.tap("点评"));
    settle(1);
    EXPECT_EQ(vc->subMainScroll->contentOffset().x, 375);
    EXPECT_EQ(vc->orangeLine->frame().origin.x, vc->commentBtn->frame().origin.x);
    ASSERT_EQ(h.requests("game_comment_list").size(), 1u);
    EXPECT_EQ(h.requests("game_comment_list")[0].value("gameid"), "1002");
    EXPECT_EQ(vc->commentTableView->commentAry.size(), 1u);
    ASSERT_TRUE(h.tap("交易"));
    settle(1);
    EXPECT_EQ(vc->subMainScroll->contentOffset().x, 750);
    EXPECT_EQ(vc->tradeTable->gameid, "1002");
    ASSERT_EQ(h.requests("trade_goods_list").size(), 1u);
    EXPECT_EQ(h.requests("trade_goods_list")[0].value("gameid"), "1002");
    // Back to the comments after the tap throttle: no second load.
    h.advance(2.5);
    ASSERT_TRUE(h.tap("点评"));
    settle(1);
    EXPECT_EQ(h.requests("game_comment_list").size(), 1u);
}

TEST_F(DetailFixture, TabChoiceWithTheHeaderInViewResetsTheWelfarePage) {
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("game_comment_list", ok(""));
    auto vc = open();
    vc->contentScroll->vcCanScroll = true;  // as if the page had been pinned before
    vc->contentScroll->mainScroll->setContentOffset({0, 30}, false);
    ASSERT_EQ(vc->contentScroll->mainScroll->contentOffset().y, 30);
    ASSERT_TRUE(h.tap("交易"));
    settle(1);
    EXPECT_EQ(vc->contentScroll->mainScroll->contentOffset().y, 0);
}

TEST_F(DetailFixture, SwipingThePagerChoosesTheTab) {
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("game_comment_list", ok(""));
    auto vc = open();
    ui::Automation::drag({300, 600}, {40, 600}, 0.2, 10);
    settle(2);
    EXPECT_EQ(vc->subMainScroll->contentOffset().x, 375);
    EXPECT_EQ(vc->orangeLine->frame().origin.x, vc->commentBtn->frame().origin.x);
    EXPECT_EQ(h.requests("game_comment_list").size(), 1u);
}
