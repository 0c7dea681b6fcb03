// The message detail: the plain notice, the review result by its state, what its button does by
// the game's kind and the modification state, and the review request signed out.
#include <memory>
#include <string>
#include <vector>

#include "community/MsgDetailVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "points/PointsFixture.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

using points::ok;
using points::refused;
using ui::Automation;

namespace {

// Builds the server's answer about one reviewed comment. The modification state and the game kind
// are Json rather than int so that tests can send them as strings too.
Json review(int status, Json isModify = 1, Json gameType = 1, std::string reason = "含有广告") {
    return ok({{"gamename", "星海争锋"}, {"release_time", 1700000000}, {"verify_status", status}, {"reason", reason},
               {"gameid", "1001"}, {"game_type", gameType}, {"is_modify", isModify}});
}

// Fixture for the detail of one notice, opened as a signed-in user. Tests script the review reply
// first, because open() already sends the request.
class MsgDetailVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        signIn();
    }
    // Fills in the fields before the push, since the screen reads them as it loads. The comment id
    // "77" and status "-1" are the same for each test; the review request is expected to send both
    // back.
    std::shared_ptr<MsgDetailVC> open(int msgType, const std::string& content = "通知全文") {
        auto vc = std::make_shared<MsgDetailVC>();
        vc->setMsgType(msgType);
        vc->setContent(content);
        vc->setComment_id("77");
        vc->setVerify_status("-1");
        detail = push(vc);
        settle(1);
        return detail;
    }
    // Searches depth first, starting with the view itself, and returns the first match. A null
    // view gives null, so a screen without a view is no special case.
    static ui::ViewPtr findIn(const ui::ViewPtr& v, const std::string& id) {
        if (!v) return nullptr;
        if (v->identifier() == id) return v;
        for (const auto& c : v->subviews())
            if (auto f = findIn(c, id)) return f;
        return nullptr;
    }
    // Returns "-" when there is no such label, which keeps a missing label apart from one whose
    // text is empty.
    std::string textOf(const std::string& id) {
        auto l = std::dynamic_pointer_cast<ui::Label>(findIn(detail->view(), id));
        return l ? l->text() : "-";
    }
    std::shared_ptr<MsgDetailVC> detail;
};

TEST_F(MsgDetailVCTest, PlainNoticeGrowsWithItsText) {
    open(1, "短");
    EXPECT_EQ(detail->title(), "系统消息");
    EXPECT_EQ(textOf("MsgDetailVC.content"), "短");
    const double shortHeight = detail->scrollView->contentSize().height;
    popTop();
    std::string longText;
    // Twelve characters repeated 80 times make 960, enough to run past the height of the screen.
    for (int i = 0; i < 80; ++i) longText += "这是一段很长的通知内容。";
    open(1, longText);
    EXPECT_GT(detail->scrollView->contentSize().height, shortHeight + 200);
    EXPECT_GT(detail->scrollView->contentSize().height, detail->scrollView->frame().height());
    // Type 1 shows the text it was given and has no review to ask for.
    EXPECT_TRUE(h.requests("get_comment_verify").empty());
}

TEST_F(MsgDetailVCTest, ReviewResultByState) {
    struct Case {
        int status;
        const char* result;
        const char* button;  // "" none
        bool rule;
    };
    // A passed review offers the game, a failed one offers the modification together with the link
    // to the rules, and a pending one has no button at all.
    const std::vector<Case> cases{{1, "审核结果    已通过", "查看游戏", false},
                                  {-1, "审核结果    未通过", "马上修改", true},
                                  {0, "审核结果    审核中", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        h.reply("get_comment_verify", review(c.status));
        open(2);
        auto r = h.requests("get_comment_verify").back();
        EXPECT_EQ(r.value("cid"), "77");
        // This is the status stored with the notice, not the one in the reply, so it stays "-1" in
        // all three cases.
        EXPECT_EQ(r.value("verify_status"), "-1");
        EXPECT_EQ(r.value("token"), "tk1");
        EXPECT_EQ(textOf("MsgDetailVC.game"), "点评游戏    星海争锋");
        EXPECT_EQ(textOf("MsgDetailVC.time"), "点评时间    " + ToolClass::getDateFromTimestamp(1700000000, "yyyy-MM-dd HH:mm"));
        EXPECT_EQ(textOf("MsgDetailVC.result"), c.result);
        EXPECT_TRUE(h.shows("具体原因"));
        EXPECT_EQ(textOf("MsgDetailVC.reason"), "含有广告");
        // The button must exist exactly when the case names a title; for the pending state the
        // pointer has to be null.
        EXPECT_EQ(detail->actionBtn != nullptr, *c.button != 0);
        if (detail->actionBtn) {
            EXPECT_EQ(detail->actionBtn->currentTitle(), c.button);
        }
        EXPECT_EQ(detail->ruleBtn != nullptr, c.rule);
        if (detail->ruleBtn) {
            // The link opens the comment rules over the container; "关闭" takes them away.
            Automation::tap(detail->ruleBtn);
            settle(0.5);
            EXPECT_TRUE(h.shows("优质点评规范"));
            ASSERT_TRUE(Automation::tapText("关闭"));
            settle(0.5);
            EXPECT_FALSE(h.shows("优质点评规范"));
        }
        popTop();
    }
}

TEST_F(MsgDetailVCTest, AnEmptyReasonKeepsTheCaption) {
    h.reply("get_comment_verify", review(-1, 1, 1, ""));
    open(2);
    EXPECT_TRUE(h.shows("具体原因"));
    // An empty text here, not the "-" of textOf(), proves that the label is still created.
    EXPECT_EQ(textOf("MsgDetailVC.reason"), "");
}

// Kind 2 opens the mobile game and kind 1 the ordinary one. Everything else, including an unknown
// number and a string that is no number, falls to the H5 screen.
TEST_F(MsgDetailVCTest, SeeTheGameByItsKind) {
    struct Case {
        Json type;
        const char* opens;
    };
    for (const auto& c : std::vector<Case>{{2, "MobGameDetailVC"}, {1, "GameDetailVC"}, {3, "H5GameDetailVC"},
                                           {"x", "H5GameDetailVC"}, {7, "H5GameDetailVC"}}) {
        SCOPED_TRACE(c.opens);
        // Status 1 is what makes the action button lead to the game; with -1 the same button would
        // start a modification.
        h.reply("get_comment_verify", review(1, 1, c.type));
        open(2);
        tapId("MsgDetailVC.action", 1);
        auto top = nav()->topViewController();
        EXPECT_EQ(top->className(), c.opens);
        if (auto game = std::dynamic_pointer_cast<MobGameDetailVC>(top)) {
            EXPECT_EQ(game->gameid, "1001");
        }
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(MsgDetailVCTest, ModifyByTheModificationState) {
    struct Case {
        Json isModify;
        const char* toast;  // "" opens the writer
    };
    // State 1 opens the writer whether it comes as a number or as a string. The states 0 and 2
    // present nothing and each show their own message.
    for (const auto& c : std::vector<Case>{{1, ""}, {"1", ""}, {0, "该点评修改次数过多！"}, {2, "已提交修改，不可重复提交"}}) {
        SCOPED_TRACE(c.isModify.dump());
        h.reply("get_comment_verify", review(-1, c.isModify));
        open(2);
        tapId("MsgDetailVC.action", 1);
        auto presented = detail->presentedViewController();
        if (*c.toast) {
            EXPECT_FALSE(presented);
            EXPECT_TRUE(h.toastShown(c.toast));
        } else {
            auto container = std::dynamic_pointer_cast<ui::NavigationController>(presented);
            ASSERT_TRUE(container);
            // The writer is presented inside a navigation controller of its own, so it has to be
            // taken from that controller's stack.
            auto writer = std::dynamic_pointer_cast<WriteCommentVC>(container->viewControllers().front());
            ASSERT_TRUE(writer);
            EXPECT_EQ(writer->cid, "77");
            EXPECT_EQ(writer->delegate.lock(), detail);
            // The writer is dismissed before the stack is popped, so the next case starts with
            // nothing presented.
            container->dismiss(false, {});
            settle(1);
        }
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(MsgDetailVCTest, PublishingTheModificationReturnsToTheRoot) {
    h.reply("get_comment_verify", review(-1));
    open(2);
    // Without a deeper stack to begin with, the final count of one would prove nothing.
    ASSERT_GT(nav()->viewControllers().size(), 1u);
    // Calls the delegate method directly, in place of writing and sending a comment.
    detail->publishSuccess();
    settle(1);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

TEST_F(MsgDetailVCTest, RefusalsAndBadReplies) {
    h.reply("get_comment_verify", refused("没有这条点评"));
    open(2);
    EXPECT_TRUE(h.toastShown("没有这条点评"));
    // The scroll view is built from a usable reply, so null means that no part of the review was
    // shown.
    EXPECT_FALSE(detail->scrollView);
    popTop();
    // The request succeeds but its data is a string, which must leave the page empty just as a
    // refusal does.
    h.reply("get_comment_verify", ok("not a dictionary"));
    open(2);
    EXPECT_FALSE(detail->scrollView);
    popTop();
    // Signed out on the server: the login with this screen as delegate; a sign-in asks again.
    h.reply("get_comment_verify", refused("请先登录", "no_login"));
    open(2);
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), detail);
    // The good reply and the signed-in user have to be in place before loginSuccess(), because
    // that call sends the review request again.
    h.reply("get_comment_verify", review(1));
    signIn();
    detail->loginSuccess();
    settle(1);
    EXPECT_EQ(textOf("MsgDetailVC.result"), "审核结果    已通过");
}

}  // namespace
