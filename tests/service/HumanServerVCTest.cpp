// Human service as a person meets it: the page signed out and in, the channel rows and their pop-ups,
// the exact links handed to the URL opener, copying the e-mail, the VIP strip by level and the
// failures of the two loads.
#include <string>

#include "kit/OverlayView.h"
#include "platform/ui/Pasteboard.h"
#include "ServiceFixture.h"
#include "service/HumanServerVC.h"
#include "service/ScoreButton.h"
#include "service/ServiceCallView.h"
#include "service/ServiceLinkQQView.h"
#include "service/UpdateVIPServiceVC.h"

using service::ok;
using service::refused;

namespace {

// Returns the bare data, so callers wrap it in ok(). The h5_kf block carries different numbers to
// reveal a page that reads the wrong block, and the key has "+" and "/" in it so that the link
// test depends on escaping. An empty group removes the group row, and yinxiao = 1 switches the
// chat link.
Json contacts(const std::string& group = "123456789", int yinxiao = 0) {
    return Json{{"kefu_phone", "400-800-1234"},
                {"ts_email", "tousu@example.com"},
                {"zrv_kf",
                 {{"qq_num", "800012345"},
                  {"is_yinxiao", yinxiao},
                  {"yinxiao_url", "https://kefu.example.com/chat?id=7"},
                  {"qq_qun", group},
                  {"qq_qun_key", "k3y+A/b"}}},
                {"h5_kf", {{"qq_num", "800099999"}, {"qq_qun", "555555"}, {"qq_qun_key", "other"}}}};
}

// Already wrapped in ok(), unlike contacts(). The link is the same at every level, so whether the
// button opens it depends on the level and not on a missing URL.
Json vip(int level) { return ok(Json{{"level", level}, {"vip_qq_url", "https://vip.example.com/qq?u=1"}}); }

}  // namespace

class HumanServerVCTest : public ServiceFixture {
protected:
    // The general pasteboard is shared by the whole process, so it is emptied to keep one test's
    // copy from reaching the next.
    void SetUp() override {
        ServiceFixture::SetUp();
        h.reply("vip_kefu_info", vip(0));
        h.reply("kefu_infov2", ok(contacts()));
        h.reply("kefu_list", ok(Json::array()));
        ui::Pasteboard::general().clear();
    }
    // Does not sign in, so a test that needs a user calls signIn() first. The loads start with the
    // screen, which means changed replies must also be set before this call; each call replaces
    // vc.
    std::shared_ptr<HumanServerVC> open() {
        vc = push(std::make_shared<HumanServerVC>());
        return vc;
    }
    // Gives null when no view of that class is on screen, so the result serves both as a check for
    // presence and as access to the pop-up.
    std::shared_ptr<OverlayView> popup(const std::string& cls) {
        return std::dynamic_pointer_cast<OverlayView>(ui::Automation::first(ui::Automation::findByClass(cls)));
    }

    std::shared_ptr<HumanServerVC> vc;
};

TEST_F(HumanServerVCTest, SignedOutTheHeaderTheChannelsAndTheMailOnly) {
    TempData::setuserdata(nullptr);
    // Level 2 would show the strip to a signed-in user, so its absence below is due to the missing
    // user and not to the level.
    h.reply("vip_kefu_info", vip(2));
    open();
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    EXPECT_TRUE(h.shows("人工客服"));
    // The VIP state is asked all the same, with nobody in it, then the contacts.
    ASSERT_EQ(sent("vip_kefu_info"), 1u);
    EXPECT_EQ(lastValue("vip_kefu_info", "nt_status"), "0");
    EXPECT_EQ(sent("kefu_infov2"), 1u);
    // The scoring list is not even requested without a user, which is why its card, backView1, is
    // never built here.
    EXPECT_EQ(sent("kefu_list"), 0u);
    EXPECT_FALSE(vc->vipView);
    EXPECT_FALSE(vc->backView1);
    EXPECT_FALSE(byId("HumanServerVC.vipLinkBtn"));
    EXPECT_FALSE(h.shows("点击头像，为客服评分"));
    for (const char* t : {"客服QQ：800012345", "玩家Q群：123456789", "客服电话：400-800-1234", "投诉邮箱 tousu@example.com",
                          "联系我", "加入", "拨打", "复制"})
        EXPECT_TRUE(h.shows(t)) << t;
    const double contentTop = 88;  // the notched phone
    EXPECT_EQ(vc->backView->frame().y(), contentTop);
    // Three rows of 60 each; the mail strip then starts at 88 + 180 + 10 = 278.
    EXPECT_EQ(vc->backView->frame().height(), 180);
    EXPECT_EQ(vc->mobView->frame().y(), contentTop + 180 + 10);

    // Back pops; the bar comes back on the screen below.
    tapId("HumanServerVC.back");
    // Compares with this very screen, so it holds whatever screen lies below.
    EXPECT_NE(top<HumanServerVC>(), vc);
}

// An empty group number drops the whole row, button included, and the card closes up instead of
// leaving a gap.
TEST_F(HumanServerVCTest, WithoutAGroupTheCardHasTwoRows) {
    h.reply("kefu_infov2", ok(contacts("")));
    open();
    EXPECT_FALSE(h.shows("加入"));
    EXPECT_FALSE(h.shows("玩家Q群：", true));
    EXPECT_TRUE(h.shows("客服电话：400-800-1234"));
    EXPECT_EQ(vc->backView->frame().height(), 120);
    // The strip's place is derived from the card's bottom edge: 88 + 120 + 10 = 218, 60 higher
    // than with three rows.
    EXPECT_EQ(vc->mobView->frame().y(), vc->backView->frame().maxY() + 10);
}

TEST_F(HumanServerVCTest, PopupsAndTheLinksTheyOpen) {
    open();
    // The links are checked against this starting count, so each step proves that exactly one more
    // was opened.
    const auto before = opened().size();
    // The QQ pop-up: its fixed texts; a tap outside does nothing, "关闭" opens nothing.
    tapText("联系我");
    auto qq = popup("ServiceLinkQQView");
    ASSERT_TRUE(qq);
    // The pop-up hangs on the navigation view rather than on the page, so it covers the page's own
    // header too.
    EXPECT_EQ(qq->superview(), nav()->view());
    for (const char* t : {"客服QQ", "客服QQ在线时间", "工作日 09:00-18:00 20:00-22:30", "节假日 10:00-22:00", "温馨提示",
                          "1、非在线时间，可能无法及时回复您，请先留言客服，在线后立即为您处理！",
                          "2、若无法正常跳转联系客服，请选择QQ/火狐/谷歌浏览器打开！", "联系客服", "关闭"})
        EXPECT_TRUE(h.shows(t)) << t;
    h.tapAt(187, 40);
    settle();
    EXPECT_TRUE(popup("ServiceLinkQQView"));
    tapText("关闭");
    EXPECT_FALSE(popup("ServiceLinkQQView"));
    EXPECT_EQ(opened().size(), before);

    h.advance(2.1);
    tapText("联系我");
    tapText("联系客服");
    EXPECT_FALSE(popup("ServiceLinkQQView"));
    ASSERT_EQ(opened().size(), before + 1);
    // The number is the one in zrv_kf, as the row shows it, and not the 800099999 of the other
    // block.
    EXPECT_EQ(opened().back(), "mqq://im/chat?chat_type=wpa&uin=800012345&version=1&src_type=web");

    // The group the row shows, with its key (escaped for the link).
    h.advance(2.1);
    tapText("加入");
    // Joining has no pop-up in between: the single tap on the row opens the link.
    ASSERT_EQ(opened().size(), before + 2);
    // "+" becomes %2B and "/" becomes %2F. A bare "+" in a query is often read as a space, which
    // would change the key.
    EXPECT_EQ(opened().back(),
              "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=123456789&key=k3y%2BA%2Fb&card_type=group"
              "&source=external");

    // The phone pop-up.
    h.advance(2.1);
    tapText("拨打");
    ASSERT_TRUE(popup("ServiceCallView"));
    for (const char* t : {"客服电话", "客服电话接通时间", "工作日 09:00-18:00",
                          "※非接通时间，电话联系将无法接通，请联系客服QQ为您服务！", "立即拨打"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(popup("ServiceCallView")->card()->frame().height(), 200);
    h.tapAt(187, 40);
    settle();
    ASSERT_TRUE(popup("ServiceCallView"));
    tapText("立即拨打");
    // Choosing the action closes the pop-up as well as opening the link, just as in the QQ pop-up.
    EXPECT_FALSE(popup("ServiceCallView"));
    ASSERT_EQ(opened().size(), before + 3);
    EXPECT_EQ(opened().back(), "tel:400-800-1234");
}

TEST_F(HumanServerVCTest, AMarketingChatOpensItsOwnLink) {
    // With is_yinxiao at 1 the chat button hands over yinxiao_url unchanged in place of the link
    // built from qq_num; the pop-up still comes first.
    h.reply("kefu_infov2", ok(contacts("123", 1)));
    open();
    tapText("联系我");
    tapText("联系客服");
    // back() on an empty list is undefined behaviour, so this check has to stop the test before
    // it.
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), "https://kefu.example.com/chat?id=7");
}

TEST_F(HumanServerVCTest, CopyingTheMail) {
    Json empty = contacts();
    // Removes the key altogether instead of leaving an empty string, so the page has to cope with
    // an absent field.
    empty.erase("ts_email");
    h.reply("kefu_infov2", ok(empty));
    open();
    // A known earlier value tells apart the two ways of going wrong: copying an empty text over
    // it, or clearing it.
    ui::Pasteboard::general().setString("earlier");
    tapId("HumanServerVC.copy");
    EXPECT_FALSE(h.toastShown("已复制到剪切板"));
    EXPECT_EQ(ui::Pasteboard::general().string(), "earlier");
    // The page has loaded its contacts already, so the changed reply takes effect with a new
    // screen, and the old one is removed first.
    nav()->pop(false);
    settle();

    h.reply("kefu_infov2", ok(contacts()));
    open();
    tapId("HumanServerVC.copy");
    EXPECT_TRUE(h.toastShown("已复制到剪切板"));
    EXPECT_EQ(ui::Pasteboard::general().string(), "tousu@example.com");
}

TEST_F(HumanServerVCTest, TheVipStripByLevel) {
    signIn();
    struct Case {
        int level;
        std::string text, image;
        bool opens, upgrades;
    };
    // Levels 2 and 3 look exactly alike; the difference is that only level 2 opens the link. Level
    // 1 has its own text and image, and leads to the upgrade form.
    const Case cases[] = {
        {1, "免排队VIP服务，邀您升级开通", "zrv_ser_vipbtn1", false, true},
        {2, "尊敬的VIP用户，有问题请联系", "zrv_ser_vipbtn", true, false},
        {3, "尊敬的VIP用户，有问题请联系", "zrv_ser_vipbtn", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        h.reply("vip_kefu_info", vip(c.level));
        open();
        ASSERT_TRUE(vc->vipView);
        EXPECT_TRUE(h.shows(c.text));
        ASSERT_TRUE(vc->vipLinkBtn->currentImage());
        EXPECT_EQ(vc->vipLinkBtn->currentImage()->name, c.image);
        // The strip takes 70 between the header and the contacts card, which moves from 88 to 158.
        EXPECT_EQ(vc->backView->frame().y(), 88 + 70);
        // Taken anew for each level, because the links opened by earlier cases stay in the list.
        const auto before = opened().size();
        tapId("HumanServerVC.vipLinkBtn");
        if (c.opens) {
            ASSERT_EQ(opened().size(), before + 1);
            EXPECT_EQ(opened().back(), "https://vip.example.com/qq?u=1");
        } else {
            EXPECT_EQ(opened().size(), before);
        }
        EXPECT_EQ(bool(top<UpdateVIPServiceVC>()), c.upgrades);
        // At level 1 the upgrade form lies on top of the page, so two pops are needed to give the
        // next case the same starting stack.
        if (c.upgrades) nav()->pop(false);
        settle();
        nav()->pop(false);
        settle();
    }
}

TEST_F(HumanServerVCTest, AnUpgradeSwitchesTheStrip) {
    signIn();
    h.reply("vip_kefu_info", vip(1));
    open();
    tapId("HumanServerVC.vipLinkBtn");
    auto form = top<UpdateVIPServiceVC>();
    ASSERT_TRUE(form);
    // Scrolled away from the top so that the return to it after the upgrade can be observed.
    vc->mainScroll->setContentOffset({0, 200});
    // Calling an empty std::function throws, so the callback must be known to be set before it is
    // run.
    ASSERT_TRUE(form->saveClick);
    form->saveClick();  // what a successful upgrade runs (the form's own test submits it)
    nav()->pop(false);
    settle(1);
    // The prepared reply still says level 1, so the 2 comes from the callback itself and not from
    // asking the server again.
    EXPECT_EQ(vc->is_vip, 2);
    EXPECT_TRUE(h.shows("尊敬的VIP用户，有问题请联系"));
    EXPECT_EQ(vc->vipLinkBtn->currentImage()->name, "zrv_ser_vipbtn");
    // Compared with the smallest offset instead of 0, because content insets can place the top
    // elsewhere.
    EXPECT_NEAR(vc->mainScroll->contentOffset().y, vc->mainScroll->minContentOffset().y, 0.5);
    // Now the button opens the VIP link of the first reply.
    h.advance(2.1);
    tapId("HumanServerVC.vipLinkBtn");
    ASSERT_FALSE(opened().empty());
    // The link came with the level 1 reply, before the upgrade; the page has to keep it although
    // the button did not use it then.
    EXPECT_EQ(opened().back(), "https://vip.example.com/qq?u=1");
}

TEST_F(HumanServerVCTest, LoadFailures) {
    signIn();
    // A refused or shapeless VIP reply: no strip, the contacts all the same.
    h.reply("vip_kefu_info", ok("nothing"));
    // The reply is a success whose data is a string where an object is expected: reading a level
    // from it must neither fail nor stop the contacts from loading.
    open();
    EXPECT_FALSE(vc->vipView);
    EXPECT_TRUE(h.shows("客服QQ：800012345"));
    nav()->pop(false);
    settle();

    // Contacts refused: the toast, nothing below the header, no scoring list.
    h.reply("kefu_infov2", refused("系统维护中"));
    open();
    EXPECT_TRUE(h.toastShown("系统维护中"));
    // The card is built from the contacts, so without them the pointer stays null; code that
    // touches backView has to allow for that.
    EXPECT_FALSE(vc->backView);
    EXPECT_FALSE(h.shows("联系我"));
    // The scoring list is requested after the contacts succeed, so this screen adds no request of
    // its own even with a user signed in.
    EXPECT_EQ(sent("kefu_list"), 1u);  // the first screen's only
    nav()->pop(false);
    settle();

    // Lost in transport: the console line only.
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    // All five lines are set to refuse, so the request cannot get through on another one.
    open();
    settle(2);
    // The faults are lifted before the checks, so that a failing check does not leave the server
    // refusing.
    h.server().clearFaults();
    EXPECT_TRUE(h.logged("error"));
    EXPECT_FALSE(vc->backView);
}
