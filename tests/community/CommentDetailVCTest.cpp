// The comment detail against scripted replies: the header, the replies page by page, selecting a
// reply, the input bar and its limit, sending, is_move and a sign-in on the way.
#include "CommentFixture.h"

#include "account/LoginVC.h"
#include "community/CommentDetailVC.h"
#include "community/CommentRuleView.h"
#include "community/ReplyCommentCell.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/Utf16.h"
#include "shell/StandIns.h"

using namespace commenttest;
using ui::Automation;

namespace {

// A complete comment with all the optional parts. HeaderTitleRowAndRequests repeats these values
// in its expected texts, such as 321 views, 12 replies and the game's name as the title, so change
// both together.
Json detail(const std::string& cid = "500") {
    Json c = comment(cid, Json::array(), "12");
    c["gamename"] = "剑影江湖";
    c["view_count"] = 321;
    c["user_level"] = 3;
    c["reward_intergral_amount"] = 200;
    c["pic_list"] = pictures(4);
    return c;
}
// Everything about a reply follows from its number i: the rid is 900 + i and the writer's uid 100
// + i. Odd ones answer 玩家500 and even ones answer nobody by name. So replies(0, 3) gives rids 900,
// 901 and 902, and just the middle one has an addressee to tap.
Json replies(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) {
        Json r = reply("回复者" + std::to_string(i), i % 2 ? "玩家500" : "", "第" + std::to_string(i) + "条", 100 + i,
                       31);
        r["rid"] = std::to_string(900 + i);
        r["like_count"] = "0";
        r["me_like"] = "0";
        r["reply_time"] = "1765000000";
        list.push_back(r);
    }
    return list;
}

}  // namespace

class CommentDetailVCTest : public CommentFixture {
protected:
    // The cid and is_move are set before the push, because the screen sends its first requests
    // with the cid once it is shown. After settle() the first replies have been handled.
    std::shared_ptr<CommentDetailVC> open(const std::string& cid = "500", int move = 0) {
        auto vc = std::make_shared<CommentDetailVC>();
        vc->setCid(cid);
        vc->setIs_move(move);
        nav()->push(vc, false);
        settle();
        return vc;
    }
    // Serves ten replies a page up to the total, then null data, which marks the end. With a total
    // of 15, page 1 starts at 0 and has 10, page 2 starts at 10 and has 5, and page 3 would start
    // at 20 and gets null. A total of 0 gives null on page 1 already.
    void servePages(int total) {
        h.reply("reply_list", [total](const devserver::RecordedRequest& r) {
            const int page = std::stoi(r.value("page").value_or("1"));
            const int from = (page - 1) * 10;
            if (from >= total) return Json{{"state", "ok"}, {"msg", ""}, {"data", nullptr}};
            return ok(replies(from, std::min(10, total - from)));
        });
    }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        // A request sent without a page is listed as "-", so it shows up in the comparison instead
        // of passing for page 1.
        for (const auto& r : h.requests("reply_list")) out.push_back(r.value("page").value_or("-"));
        return out;
    }
    // A hidden footer means the list has ended, so pulling is a failure then. The assertion leaves
    // this helper but not the calling test.
    void pullUp(CommentDetailVC& vc) {
        auto footer = vc.tableView->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        // The table is scrolled to its end first because the footer lies below the rows and has to
        // be on screen to be tapped.
        vc.tableView->setContentOffset({0, vc.tableView->maxContentOffset().y}, false);
        Automation::tap(footer);
        settle();
    }
    void SetUp() override {
        // The base class sets up first. After that every test starts with a valid comment, and one
        // that needs another reply replaces it before the screen asks.
        CommentFixture::SetUp();
        h.reply("comment_info", ok(detail()));
    }
};

TEST_F(CommentDetailVCTest, HeaderTitleRowAndRequests) {
    signIn("bob", "tk9");
    servePages(3);
    auto vc = open();
    auto info = h.requests("comment_info");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].line, 6);  // the second endpoint
    EXPECT_EQ(info[0].value("cid"), "500");
    EXPECT_EQ(info[0].value("page"), "1");
    EXPECT_EQ(info[0].value("pagecount"), "10");
    EXPECT_EQ(info[0].value("username"), "bob");
    auto list = h.requests("reply_list");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].line, 6);
    EXPECT_EQ(vc->title(), "剑影江湖");
    for (const char* t : {"精彩回复", "（阅读 321）", "赞 7", "回复 12", "12", "写评论...", "玩家500", "评论500"})
        EXPECT_TRUE(Automation::isTextShown(t)) << t;
    EXPECT_EQ(vc->replyAry.size(), 4u);  // the title row and three replies
    // Four pictures: two lines of two.
    EXPECT_EQ(vc->photoView->frame().height(), 180);
    // The third picture starts the second line, 90 down. In lines of three it would still be on
    // the first line, so this tells the two layouts apart where the height of 180 cannot.
    EXPECT_EQ(vc->photoView->buttons().at(2)->frame().origin, (ui::Point{0, 90}));
    // The reward badge opens the rules over the navigation container.
    Automation::tap(byId("CommentDetailVC.reward").at(0));
    settle();
    ASSERT_EQ(byId("CommentRuleView").size(), 1u);
    EXPECT_EQ(byId("CommentRuleView")[0]->superview(), nav()->view());
}

// Each started line adds 90. Lines hold three pictures, so 3 need one line, 5 need two and 7 need
// three, or 270. Four come to 180 either way, as two lines of two or as three and one.
TEST_F(CommentDetailVCTest, PicturesHeightPerLine) {
    const std::pair<int, double> cases[] = {{0, 0}, {1, 90}, {3, 90}, {4, 180}, {5, 180}, {6, 180}, {7, 270}, {9, 270}};
    for (auto [n, height] : cases) EXPECT_EQ(CommentDetailVC::picturesHeight(static_cast<std::size_t>(n)), height) << n;
}

TEST_F(CommentDetailVCTest, NoRepliesShowsThePictureAndNoFooter) {
    servePages(0);
    auto vc = open();
    // The title row is there even without replies, so an empty list has the size 1 and not 0.
    EXPECT_EQ(vc->replyAry.size(), 1u);
    EXPECT_TRUE(Automation::isTextShown("精彩回复"));
    ASSERT_NE(vc->tableView->tableFooterView(), nullptr);
    EXPECT_TRUE(vc->tableView->loadMoreFooter()->isHidden());
    // "0" replies hide the badge.
    Json none = detail();
    none["reply_count"] = "0";
    h.reply("comment_info", ok(none));
    // Scripting a new reply changes nothing on the screen by itself, so the comment is fetched
    // again by hand.
    vc->getCommentDetail();
    settle();
    EXPECT_TRUE(vc->commentNumLab->isHidden());
}

// Null data and an empty array mean different things. Null ends the list and hides the footer; an
// empty array adds no rows but counts as a page, so the next pull asks for page 3 and not for page
// 2 again.
TEST_F(CommentDetailVCTest, TenThenNullEndsAndAnEmptyListKeepsTheFooter) {
    servePages(10);
    auto vc = open();
    EXPECT_EQ(vc->replyAry.size(), 11u);
    EXPECT_FALSE(vc->tableView->loadMoreFooter()->isHidden());
    // An empty list adds nothing and keeps loading.
    h.reply("reply_list", ok(Json::array()));
    pullUp(*vc);
    EXPECT_EQ(vc->replyAry.size(), 11u);
    EXPECT_FALSE(vc->tableView->loadMoreFooter()->isHidden());
    // With the pages served again, page 3 would start at 20, past the total of 10, and so gets
    // null.
    servePages(10);
    pullUp(*vc);
    EXPECT_EQ(vc->replyAry.size(), 11u);
    EXPECT_TRUE(vc->tableView->loadMoreFooter()->isHidden());
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    // Bad shapes: a list that is not one, entries that are not dictionaries.
    h.reply("reply_list", ok(Json::array({"x", 3, replies(50, 1)[0]})));
    // Used here as a way to load the list again from page 1. Of the three entries just the
    // dictionary becomes a row, which with the title row makes 2.
    vc->loginSuccess();
    settle();
    EXPECT_EQ(vc->replyAry.size(), 2u);
}

TEST_F(CommentDetailVCTest, AStalePageIsDropped) {
    servePages(20);
    auto vc = open();
    // Page 2 still on its way when the list starts again from page 1 (a sign-in).
    vc->tableView->setContentOffset({0, vc->tableView->maxContentOffset().y}, false);
    Automation::tap(vc->tableView->loadMoreFooter());
    // There is no settle() after the tap, so page 2 is still unanswered when the list restarts.
    // Settling in between would turn this into an ordinary second page and test nothing about late
    // replies.
    vc->loginSuccess();
    settle();
    // The title row and the ten replies of page 1. Had the late page been added as well, there
    // would be 21.
    EXPECT_EQ(vc->replyAry.size(), 11u);
    EXPECT_EQ(vc->replyAry[1]->rid, "900");
}

TEST_F(CommentDetailVCTest, SelectingRepliesAndThePill) {
    signIn();
    servePages(3);
    auto vc = open();
    // Signed out: the login screen with this screen as delegate.
    TempData::setuserdata(nullptr);
    // Row 0 is the title row, so row 1 is reply 0 with rid 900, and row 2 is reply 1 with rid 901.
    Automation::tap(vc->tableView->cellForRow({0, 1}));
    settle();
    auto login = std::dynamic_pointer_cast<LoginVC>(presented());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->delegate.lock(), vc);
    login->back();
    settle();
    signIn();

    Automation::tap(vc->tableView->cellForRow({0, 1}));
    settle();
    EXPECT_TRUE(vc->replyText->isFirstResponder());
    EXPECT_EQ(vc->placeLab->text(), "回复：回复者0");
    EXPECT_EQ(vc->rid, "900");
    Automation::type("你好");
    // Tapping the mask puts the keyboard away but does not drop the draft, which the next step
    // depends on.
    Automation::tap(byId("KeyboardBar.mask").at(0));
    settle();
    EXPECT_FALSE(vc->replyText->isFirstResponder());
    // The same reply keeps the text; another clears it.
    Automation::tap(vc->tableView->cellForRow({0, 1}));
    settle();
    EXPECT_EQ(vc->replyText->text(), "你好");
    Automation::tap(byId("KeyboardBar.mask").at(0));
    settle();
    Automation::tap(vc->tableView->cellForRow({0, 2}));
    settle();
    // Text meant for one person must not go to another, so changing the addressee empties the box.
    // With the box empty, the placeholder naming the new addressee can be seen again.
    EXPECT_EQ(vc->replyText->text(), "");
    EXPECT_EQ(vc->placeLab->text(), "回复：回复者1");
    EXPECT_FALSE(vc->placeLab->isHidden());
    EXPECT_EQ(vc->rid, "901");
    Automation::type("再见");
    Automation::tap(byId("KeyboardBar.mask").at(0));
    settle();
    // The pill answers the comment and keeps the text.
    Automation::tap(byId("CommentDetailVC.pill").at(0));
    settle();
    // An empty rid means the answer goes to the comment itself and not to one of its replies.
    EXPECT_EQ(vc->rid, "");
    EXPECT_EQ(vc->placeLab->text(), "向Ta请教...");
    EXPECT_EQ(vc->replyText->text(), "再见");
    EXPECT_TRUE(vc->replyText->isFirstResponder());
}

// The limit is 150 UTF-16 units, and the text typed in one go has 149 + 2 + 50 = 201.
TEST_F(CommentDetailVCTest, PastingPastTheLimitKeepsWhatFitsWithoutSplittingAPair) {
    signIn();
    servePages(0);
    auto vc = open();
    vc->writeComment();
    settle();
    std::string text;
    for (int i = 0; i < 149; ++i) text += "字";
    text += "😀";  // a pair at units 149 and 150
    for (int i = 0; i < 50; ++i) text += "多";
    Automation::type(text);
    settle();
    // Cutting at exactly 150 would keep the first half of the emoji's pair, so the whole emoji is
    // dropped and 149 units remain, one below the limit.
    EXPECT_EQ(vc->replyText->text(), std::string(ui::Utf16::prefix(text, 149)));
    EXPECT_LE(ui::Utf16::length(vc->replyText->text()), 150u);
    // The text box grows to 60 and then scrolls.
    EXPECT_EQ(vc->replyText->frame().height(), 60);
    // The bar keeps 15 around the text box, so it stops growing at 75 when the box stops at 60.
    EXPECT_EQ(byId("CommentDetailVC.input").at(0)->frame().height(), 75);
    EXPECT_EQ(vc->sendBtn->currentTitleColor(), ui::Color::fromHex(0xFF982C));
}

TEST_F(CommentDetailVCTest, SendingAReply) {
    servePages(3);
    auto vc = open();
    // Signed out: the login screen without delegate.
    vc->writeComment();
    settle();
    Automation::tap(vc->sendBtn);
    settle();
    auto login = std::dynamic_pointer_cast<LoginVC>(presented());
    ASSERT_NE(login, nullptr);
    // Selecting a reply while signed out hands this screen to the login as its delegate; sending
    // does not. The text is not sent either.
    EXPECT_EQ(login->delegate.lock(), nullptr);
    EXPECT_TRUE(h.requests("comment_reply").empty());
    login->back();
    settle();

    signIn("bob", "tk9");
    h.reply("comment_reply", refused("内容不能为空"));
    vc->writeComment();
    settle();
    // The screen does not check for an empty text itself. The server refuses it, and the toast is
    // the server's message.
    Automation::tap(vc->sendBtn);  // an empty text is sent too
    settle();
    ASSERT_EQ(h.requests("comment_reply").size(), 1u);
    EXPECT_TRUE(h.toastShown("内容不能为空"));

    h.reply("comment_reply", ok(""));
    Automation::tap(vc->tableView->cellForRow({0, 2}));
    settle();
    Automation::type("说得好");
    Automation::tap(vc->sendBtn);
    settle();
    auto sent = h.requests("comment_reply");
    ASSERT_EQ(sent.size(), 2u);
    // Index 1 is the second send, as the refused one stays in the record. Row 2 is reply 1, so its
    // rid is 900 + 1.
    EXPECT_EQ(sent[1].value("rid"), "901");
    EXPECT_EQ(sent[1].value("cid"), "500");
    EXPECT_TRUE(h.toastShown("回复成功"));
    EXPECT_EQ(vc->replyText->text(), "");
    // The text and the rid are cleared together after success; a leftover rid would send the next
    // text to the same reply instead of the comment.
    EXPECT_EQ(vc->rid, "");
    // A sent reply starts the list again from page 1 instead of adding a row locally.
    EXPECT_EQ(pagesAsked().back(), "1");
    // What a user writes must stay out of the log.
    EXPECT_FALSE(h.logged("说得好"));

    // "no_login": the user is cleared and the login screen comes.
    h.reply("comment_reply", refused("请先登录", "no_login"));
    vc->writeComment();
    Automation::type("再来");
    Automation::tap(vc->sendBtn);
    settle();
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LoginVC>(presented()), nullptr);
}

TEST_F(CommentDetailVCTest, IsMoveOnEveryAppearanceOnlyWithRows) {
    // No replies yet when the screen first shows: nothing moves.
    h.reply("reply_list", refused("服务器繁忙"));
    auto vc = open("500", 1);
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(vc->tableView->contentOffset().y, 0);
    servePages(10);
    // Rows that arrive while the screen is already showing do not move it. The move belongs to the
    // appearance, so the offset stays 0 even though there are now eleven rows.
    vc->getCommentDetail();
    settle();
    EXPECT_EQ(vc->replyAry.size(), 11u);
    EXPECT_EQ(vc->tableView->contentOffset().y, 0);
    // Back from a home page: the title row goes to the top.
    Automation::tap(vc->headImg);
    settle();
    ASSERT_NE(top<UserHomeVC>(), nullptr);
    // Going back makes the screen appear a second time, now with rows, and this is when is_move
    // takes effect.
    nav()->pop(false);
    settle(2);
    EXPECT_NEAR(vc->tableView->contentOffset().y, vc->tableView->rectForRow({0, 0}).minY(), 1);
    // Shown, the shared avoidance is off; gone, on again.
    EXPECT_FALSE(ui::KeyboardAvoider::shared().isEnabled());
    nav()->pop(false);
    settle();
    EXPECT_TRUE(ui::KeyboardAvoider::shared().isEnabled());
}

TEST_F(CommentDetailVCTest, LoginSuccessReloadsFromPageOne) {
    servePages(15);
    auto vc = open();
    pullUp(*vc);
    // The title row, ten replies from page 1 and five from page 2.
    EXPECT_EQ(vc->replyAry.size(), 16u);
    vc->loginSuccess();
    settle();
    // The old rows are replaced, not added to, and the page count goes back as well: the pages
    // asked end in 1 and not 3.
    EXPECT_EQ(vc->replyAry.size(), 11u);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "1"}));
}

TEST_F(CommentDetailVCTest, RepliersOpenTheirPages) {
    signIn("alice", "tk1", 31);
    servePages(3);
    auto vc = open();
    // Reply 1 answers the comment's writer (uid 31, the signed-in user): the own page.
    ASSERT_TRUE(Automation::tapLink("玩家500"));
    settle();
    auto home = top<UserHomeVC>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->uid, 31);
    // otherUser is 1 for the signed-in user's own page and 2 for somebody else's, as the second
    // half of the test shows.
    EXPECT_EQ(home->otherUser, 1);
    nav()->pop(false);
    settle();
    // Row 2 is reply 1, whose writer has the uid 100 + 1. The avatar leads to the writer, while
    // the link tapped above leads to the person answered.
    auto cell = std::dynamic_pointer_cast<ReplyCommentCell>(vc->tableView->cellForRow({0, 2}));
    Automation::tap(cell->headImg);
    settle();
    home = top<UserHomeVC>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->uid, 101);
    EXPECT_EQ(home->otherUser, 2);
}

// The replies are requested after a valid comment has arrived. With a text in its place there is
// no model, no bar and no reply_list request, although three replies are ready to be served.
TEST_F(CommentDetailVCTest, ACommentThatIsNotADictionaryBuildsNothing) {
    h.reply("comment_info", ok("oops"));
    servePages(3);
    auto vc = open();
    EXPECT_EQ(vc->newCommentmodel, nullptr);
    EXPECT_TRUE(byId("CommentDetailVC.bar").empty());
    EXPECT_TRUE(h.requests("reply_list").empty());
}
