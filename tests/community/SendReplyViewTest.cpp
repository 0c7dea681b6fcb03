// The reply bar as the game detail screens use it: over their view, given a comment, focused.
#include "CommentFixture.h"

#include "account/LoginVC.h"
#include "community/SendReplyView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

using namespace commenttest;
using ui::Automation;

class SendReplyViewTest : public CommentFixture {
protected:
    // Opens the bar as the detail screens do: made once, then shown, given the comment, focused.
    std::shared_ptr<SendReplyView> openFor(const std::string& cid) {
        if (!screen) screen = showRows(Json::array());
        if (!bar) {
            bar = SendReplyView::create(screen->view()->bounds());
            screen->view()->addSubview(bar);
        }
        bar->setHidden(false);
        screen->view()->bringSubviewToFront(bar);
        bar->setCommentModel(CommentModel::modelWithDict(comment(cid)));
        bar->replyText->becomeFirstResponder();
        settle();
        return bar;
    }
    std::shared_ptr<ui::View> panel() { return byId("SendReplyView.bar").at(0); }
    // "发布" as a finger taps it: over the keyboard, on a host that leaves the shared avoidance on.
    void tapSend() {
        ASSERT_TRUE(Automation::isVisible(*panel()));
        ASSERT_TRUE(Automation::tapText("发布"));
    }
    std::shared_ptr<RowsScreen> screen;
    std::shared_ptr<SendReplyView> bar;
};

TEST_F(SendReplyViewTest, RidesOnTheKeyboardAndKeepsTextPerComment) {
    auto v = openFor("500");
    const double top = ui::Keyboard::shared().shownFrame().minY();
    auto p = panel();
    EXPECT_FALSE(p->isHidden());
    EXPECT_NEAR(p->convertRectTo(p->bounds(), nullptr).maxY(), top, 0.01);
    EXPECT_TRUE(Automation::isTextShown("向Ta请教..."));
    // While it is edited the shared avoidance is off: no toolbar over the bar, the host not moved.
    EXPECT_FALSE(ui::KeyboardAvoider::shared().isEnabled());
    EXPECT_EQ(screen->view()->convertRectTo(screen->view()->bounds(), nullptr).minY(), 0);
    Automation::type("写了一半");
    // The dim closes it; the keyboard down hides the bar; the text stays for the same comment.
    Automation::tap(byId("KeyboardBar.mask").at(0));
    settle();
    EXPECT_TRUE(v->isHidden());
    EXPECT_TRUE(ui::KeyboardAvoider::shared().isEnabled());
    EXPECT_FALSE(v->replyText->isFirstResponder());
    openFor("500");
    EXPECT_EQ(v->replyText->text(), "写了一半");
    openFor("501");
    EXPECT_EQ(v->replyText->text(), "");
    EXPECT_TRUE(Automation::isTextShown("向Ta请教..."));
    // The keyboard going (but not the view): the bar hides, the dim stays.
    v->replyText->resignFirstResponder();
    settle();
    EXPECT_TRUE(p->isHidden());
    EXPECT_FALSE(v->isHidden());
}

TEST_F(SendReplyViewTest, LimitAndGrowth) {
    auto v = openFor("500");
    std::string text;
    for (int i = 0; i < 200; ++i) text += "长";
    Automation::type(text);
    settle();
    EXPECT_EQ(ui::Utf16::length(v->replyText->text()), 150u);
    EXPECT_EQ(v->replyText->frame().height(), 60);
    EXPECT_EQ(panel()->frame().height(), 75);
    EXPECT_NEAR(panel()->convertRectTo(panel()->bounds(), nullptr).maxY(),
                ui::Keyboard::shared().shownFrame().minY(), 0.01);
    // A full text takes nothing more.
    Automation::type("再");
    EXPECT_EQ(ui::Utf16::length(v->replyText->text()), 150u);
}

TEST_F(SendReplyViewTest, Sending) {
    // Signed out: the login screen over the current screen, without delegate; nothing is sent.
    auto v = openFor("500");
    Automation::type("留着");
    tapSend();
    settle();
    auto login = std::dynamic_pointer_cast<LoginVC>(presented());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->delegate.lock(), nullptr);
    EXPECT_TRUE(h.requests("comment_reply").empty());
    EXPECT_EQ(v->replyText->text(), "留着");
    login->back();
    settle();

    signIn("bob", "tk9");
    // Every refusal, "no_login" too, only toasts; the text stays.
    for (const Json& r : {refused("内容不能为空"), refused("请先登录", "no_login")}) {
        h.reply("comment_reply", r);
        openFor("500");
        tapSend();
        settle();
        EXPECT_TRUE(h.toastShown(r["msg"].get<std::string>()));
        EXPECT_EQ(v->replyText->text(), "留着");
        EXPECT_NE(TempData::getuserdata(), nullptr);
        EXPECT_FALSE(v->isHidden());
    }
    // An empty text is sent too.
    openFor("501");
    h.reply("comment_reply", ok(""));
    tapSend();
    settle();
    auto sent = h.requests("comment_reply");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].value("cid"), "501");
    EXPECT_EQ(sent[2].value("rid"), "");
    EXPECT_TRUE(h.toastShown("回复成功"));
    EXPECT_TRUE(v->isHidden());
    // Success clears the text.
    openFor("501");
    Automation::type("好游戏");
    tapSend();
    settle();
    EXPECT_EQ(v->replyText->text(), "");
    EXPECT_FALSE(h.logged("好游戏"));
}
