// The comment tab: first page, pulls, the end of the list, refusals, row heights and row actions.
#include "DetailFixture.h"

#include <algorithm>

#include "platform/ui/TableView.h"
#include "support/Flick.h"

namespace {

Json comment(int i, Json replies = Json::array(), const std::string& replyCount = "0") {
    return Json{{"cid", std::to_string(100 + i)}, {"uid", 30 + i},          {"touid", 60 + i},
                {"user_nickname", "玩家" + std::to_string(i)},               {"content", "评论" + std::to_string(i)},
                {"reply_list", std::move(replies)}, {"reply_count", replyCount}};
}
Json page(int from, int count) {
    Json a = Json::array();
    for (int i = from; i < from + count; ++i) a.push_back(comment(i));
    return a;
}
Json reply(const std::string& who, const std::string& to, const std::string& text) {
    return Json{{"user_nickname", who}, {"tonickname", to}, {"content", text}};
}

}  // namespace

class CommentTabTest : public DetailFixture {
protected:
    // Opens the discount screen on its comment tab with the page pinned, so the list owns the drag.
    std::shared_ptr<MobGameDetailVC> openComments() {
        h.reply("gameinfo", ok(gameRecord()));
        auto vc = open();
        vc->mainScroll->setContentOffset({0, vc->pinOffset()}, false);
        EXPECT_TRUE(h.tap("点评"));
        settle(1);
        return vc;
    }
    void pullUp(MobGameDetailVC& vc) {
        auto table = vc.commentTableView->tableView;
        auto footer = table->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        vc.commentTableView->setVcCanScroll(true);
        table->setContentOffset({0, table->maxContentOffset().y}, false);
        ui::Automation::tap(footer);
        settle(1);
    }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        for (const auto& r : h.requests("game_comment_list")) out.push_back(r.value("page").value_or("-"));
        return out;
    }
};

TEST_F(CommentTabTest, RequestGoesToTheSecondEndpointWithTheSignedInUser) {
    signIn("bob", "tk9");
    h.reply("game_comment_list", ok(page(0, 3)));
    openComments();
    auto reqs = h.requests("game_comment_list");
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].line, 6);
    EXPECT_EQ(reqs[0].value("page"), "1");
    EXPECT_EQ(reqs[0].value("pagecount"), "10");
    EXPECT_EQ(reqs[0].value("reply_list"), "1");
    EXPECT_EQ(reqs[0].value("username"), "bob");
    EXPECT_EQ(reqs[0].value("token"), "tk9");
}

TEST_F(CommentTabTest, GameWithoutCommentsShowsThePicture) {
    h.reply("game_comment_list", ok(""));
    auto vc = openComments();
    auto table = vc->commentTableView->tableView;
    EXPECT_EQ(table->numberOfRows(0), 0);
    ASSERT_NE(table->tableFooterView(), nullptr);
    EXPECT_FALSE(ui::Automation::findByClass("ImageView").empty());
    EXPECT_EQ(table->backgroundColor(), ui::Color::white());
    EXPECT_FALSE(h.shows("我是有底线的"));
    // A later pull asks page 2; its empty answer leaves the picture and hides the load-more footer.
    auto footerView = table->tableFooterView();
    pullUp(*vc);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(table->tableFooterView(), footerView);
    EXPECT_EQ(table->backgroundColor(), ui::Color::white());
    EXPECT_TRUE(table->loadMoreFooter()->isHidden());
}

TEST_F(CommentTabTest, PullsOfTenAndNineRows) {
    h.reply("game_comment_list", [](const devserver::RecordedRequest& r) {
        const std::string p = r.value("page").value_or("1");
        if (p == "1") return ok(page(0, 10));
        if (p == "2") return ok(page(10, 10));
        return ok(page(20, 9));
    });
    auto vc = openComments();
    auto table = vc->commentTableView->tableView;
    EXPECT_EQ(table->numberOfRows(0), 10);
    EXPECT_EQ(table->tableFooterView(), nullptr);  // the first page never shows the end
    pullUp(*vc);
    EXPECT_EQ(table->numberOfRows(0), 20);
    EXPECT_EQ(table->tableFooterView(), nullptr);
    pullUp(*vc);
    EXPECT_EQ(table->numberOfRows(0), 29);
    ASSERT_NE(table->tableFooterView(), nullptr);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    // The end marker still answers a further pull.
    h.reply("game_comment_list", ok(""));
    pullUp(*vc);
    EXPECT_EQ(pagesAsked().size(), 4u);
    EXPECT_EQ(table->numberOfRows(0), 29);
    // The end of the list: the grey ground under the end marker, the load-more footer gone.
    EXPECT_EQ(table->backgroundColor(), ui::Color::fromHex(0xF2F2F2));
    EXPECT_TRUE(h.shows("我是有底线的"));
    EXPECT_TRUE(table->loadMoreFooter()->isHidden());
}

// A refused page is not asked again: the next pull asks the page after it.
TEST_F(CommentTabTest, RefusedPageKeepsTheRowsAndTheNextPullAsksTheFollowingPage) {
    h.reply("game_comment_list", ok(page(0, 10)));
    auto vc = openComments();
    h.reply("game_comment_list", refused("服务器繁忙"));
    pullUp(*vc);
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(vc->commentTableView->tableView->numberOfRows(0), 10);
    h.reply("game_comment_list", ok(page(10, 10)));
    pullUp(*vc);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(vc->commentTableView->tableView->numberOfRows(0), 20);
}

// Pages past the first come back as empty arrays, which never end the list: each flick past its end
// asks one page, and the app settles.
TEST_F(CommentTabTest, FlicksPastTheEndAskOnePageEach) {
    h.reply("game_comment_list", [](const devserver::RecordedRequest& r) {
        return r.value("page").value_or("") == "1" ? ok(page(0, 10)) : ok(Json::array());
    });
    auto vc = openComments();
    auto table = vc->commentTableView->tableView;
    ASSERT_EQ(pagesAsked(), std::vector<std::string>{"1"});
    for (int i = 0; i < 5; ++i) test::flickPastTheEnd(*table);
    h.idle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(table->numberOfRows(0), 10);
}

TEST_F(CommentTabTest, ReplyLinesAndRowHeights) {
    const Json three = Json::array({reply("阿狸", "", "同感"), reply("小鱼", "阿狸", "一起"), reply("阿狸", "小鱼", "好")});
    struct Case {
        std::string count;
        Json replies;
        std::vector<std::string> lines;
    } cases[] = {
        {"5", three, {"阿狸：同感", "小鱼回复阿狸：一起", "阿狸回复小鱼：好", "查看全部5条回复 >"}},
        {"3", three, {"阿狸：同感", "小鱼回复阿狸：一起", "阿狸回复小鱼：好"}},
        {"1", Json::array({reply("阿狸", "", "同感")}), {"阿狸：同感"}},
        {"4", Json::array(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto model = CommentModel::modelWithDict(comment(1, c.replies, c.count));
        auto preview = CommentCell::replyPreview(*model);
        std::vector<std::string> lines;
        for (const auto& l : preview.lines) lines.push_back(ReplyCell::line(*l).text);
        EXPECT_EQ(lines, c.lines);
        double expected = CommentCell::contentHeight(*model) + 145;
        for (double h : preview.heights) expected += h;
        EXPECT_DOUBLE_EQ(GameDetailCommentTable::getCellHeight(*model), expected);
    }
}

TEST_F(CommentTabTest, RowActionsOpenTheirScreens) {
    signIn("alice", "tk1", 31);
    h.reply("game_comment_list",
            ok(Json::array({comment(1, Json::array({reply("阿狸", "", "同感")}), "1"), comment(2)})));
    auto vc = openComments();
    // The row: its detail at the top.
    ASSERT_TRUE(h.tap("评论2"));
    settle(1);
    auto detail = top<CommentDetailVC>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->cid, "102");
    EXPECT_EQ(detail->is_move, 0);
    nav()->pop(false);
    settle(1);
    // A reply line: the detail at the replies.
    ASSERT_TRUE(h.tap("阿狸：同感"));
    settle(1);
    detail = top<CommentDetailVC>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->is_move, 1);
    nav()->pop(false);
    settle(1);
    // The author: the user's own page when it is the signed-in user.
    auto heads = ui::Automation::findByIdentifier("CommentCell.head");
    ASSERT_EQ(heads.size(), 2u);
    auto topOf = [](const ui::ViewPtr& v) { return ui::Automation::visibleRect(*v).origin.y; };
    ui::Automation::tap(topOf(heads[0]) < topOf(heads[1]) ? heads[0] : heads[1]);
    settle(1);
    auto home = top<UserHomeVC>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->otherUser, 1);
    EXPECT_EQ(home->uid, 31);
    nav()->pop(false);
    settle(1);
    // Reply: the reply bar takes the keyboard; another comment clears the text.
    auto replies = ui::Automation::findByIdentifier("CommentCell.reply");
    ASSERT_EQ(replies.size(), 2u);
    auto y = [](const ui::ViewPtr& v) { return ui::Automation::visibleRect(*v).origin.y; };
    auto first = y(replies[0]) < y(replies[1]) ? replies[0] : replies[1];
    ui::Automation::tap(first);
    settle(1);
    ASSERT_NE(vc->sendReplyView, nullptr);
    EXPECT_TRUE(vc->sendReplyView->replyText->isFirstResponder());
    EXPECT_EQ(vc->sendReplyView->commentModel->cid, "101");
}

TEST_F(CommentTabTest, ReplySignedOutAsksForLogin) {
    h.reply("game_comment_list", ok(Json::array({comment(1)})));
    openComments();
    auto replies = ui::Automation::findByIdentifier("CommentCell.reply");
    ASSERT_EQ(replies.size(), 1u);
    ui::Automation::tap(replies[0]);
    settle(1);
    EXPECT_NE(presented<LoginVC>(), nullptr);
}

TEST_F(CommentTabTest, RestartDropsTheReplyToAnOlderPull) {
    h.reply("game_comment_list", ok(page(0, 10)));
    auto vc = openComments();
    h.reply("game_comment_list", [](const devserver::RecordedRequest& r) {
        return r.value("page") == "1" ? ok(Json::array({comment(7)})) : ok(page(10, 3));
    });
    // A pull still on its way when the list starts again (a sign-in, a published comment).
    auto table = vc->commentTableView->tableView;
    vc->commentTableView->setVcCanScroll(true);
    table->setContentOffset({0, table->maxContentOffset().y}, false);
    ui::Automation::tap(table->loadMoreFooter());
    vc->commentTableView->tableRefresh();
    settle(1);
    auto asked = pagesAsked();
    std::sort(asked.begin(), asked.end());  // the two requests may reach the server in either order
    EXPECT_EQ(asked, (std::vector<std::string>{"1", "1", "2"}));
    ASSERT_EQ(vc->commentTableView->commentAry.size(), 1u);
    EXPECT_EQ(vc->commentTableView->commentAry[0]->cid, "107");
}
