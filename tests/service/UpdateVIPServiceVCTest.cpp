// The VIP upgrade form: the two conditions loaded from the server, the four-part check before
// sending, the real name verified during the visit, the upgrade telling its opener, and the expired
// login on loading and on submitting.
#include <string>

#include "account/VerifyRealNameVC.h"
#include "points/NoviceTaskVC.h"
#include "ServiceFixture.h"
#include "service/UpdateVIPServiceVC.h"

using service::ok;
using service::refused;

namespace {

Json tasks(int finished) { return ok(Json{{"is_nt_finished", finished}}); }
Json user(const std::string& name, const std::string& id) {
    return ok(Json{{"username", "alice"}, {"sfzname", name}, {"sfzid", id}});
}

}  // namespace

class UpdateVIPServiceVCTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        h.reply("vip_kefu_info", tasks(1));
        h.reply("get_user_info", user("张三", "110101199001011234"));
        h.reply("vip_kefu_apply", ok(""));
    }
    std::shared_ptr<UpdateVIPServiceVC> open() {
        signIn();
        nav()->push(std::make_shared<ui::ViewController>(), false);  // the opener stands below
        vc = push(std::make_shared<UpdateVIPServiceVC>());
        vc->setSaveClick([this] { ++saved; });
        return vc;
    }
    void typeInto(const std::string& id, const std::string& text) {
        tapId("UpdateVIPServiceVC." + id, 0.3);
        ASSERT_TRUE(ui::Automation::type(text)) << id;
        if (h.shows("完成")) h.tap("完成");
        settle(0.3);
    }
    void save() {
        h.advance(2.1);
        tapId("UpdateVIPServiceVC.save");
    }

    std::shared_ptr<UpdateVIPServiceVC> vc;
    int saved = 0;
};

TEST_F(UpdateVIPServiceVCTest, TheConditionsDecideWhetherItIsSent) {
    struct Case {
        int finished;
        std::string sfzname, sfzid, weixin, qq;
        bool sends;
    };
    const Case cases[] = {
        {1, "张三", "110101199001011234", "wx_alice", "", false},
        {1, "张三", "110101199001011234", "", "10086", false},
        {0, "张三", "110101199001011234", "wx_alice", "10086", false},
        {1, "张三", "", "wx_alice", "10086", false},
        {1, "", "110101199001011234", "wx_alice", "10086", false},
        {1, "张三", "110101199001011234", "wx_alice", "10086", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weixin + "/" + c.qq + "/" + std::to_string(c.finished) + "/" + c.sfzname + "/" + c.sfzid);
        h.reply("vip_kefu_info", tasks(c.finished));
        h.reply("get_user_info", user(c.sfzname, c.sfzid));
        const auto before = sent("vip_kefu_apply");
        open();
        EXPECT_EQ(vc->title(), "升级VIP服务");
        EXPECT_FALSE(nav()->isNavigationBarHidden());
        EXPECT_EQ(lastValue("vip_kefu_info", "nt_status"), "1");
        EXPECT_TRUE(h.shows("alice"));
        EXPECT_EQ(vc->taskText->text(), c.finished ? "已完成" : "");
        const bool verified = !c.sfzname.empty() && !c.sfzid.empty();
        EXPECT_EQ(vc->birthText->text(), verified ? "已设置" : "");
        if (!c.weixin.empty()) typeInto("weixin", c.weixin);
        if (!c.qq.empty()) typeInto("qq", c.qq);
        save();
        if (c.sends) {
            ASSERT_EQ(sent("vip_kefu_apply"), before + 1);
            EXPECT_EQ(lastValue("vip_kefu_apply", "qq"), c.qq);
            EXPECT_EQ(lastValue("vip_kefu_apply", "weixin"), c.weixin);
            EXPECT_TRUE(h.toastShown("成功升级VIP服务！"));
            EXPECT_EQ(saved, 1);
            EXPECT_NE(top<UpdateVIPServiceVC>(), vc);
        } else {
            EXPECT_EQ(sent("vip_kefu_apply"), before);
            EXPECT_TRUE(h.toastShown("以上信息未完成，请完成后提交哦！"));
            EXPECT_EQ(saved, 0);
            nav()->pop(false);
        }
        nav()->pop(false);
        settle();
        saved = 0;
    }
    // The real-name values never reach the console.
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("110101199001011234"), std::string::npos) << line;
}

TEST_F(UpdateVIPServiceVCTest, TheRealNameVerifiedDuringTheVisitCountsAtOnce) {
    h.reply("get_user_info", user("", ""));
    open();
    EXPECT_EQ(vc->realNameVerify, 0);
    tapId("UpdateVIPServiceVC.realName");
    EXPECT_FALSE(keyboardUp());
    auto verify = top<VerifyRealNameVC>();
    ASSERT_TRUE(verify);
    ASSERT_TRUE(verify->bindSuccessClick);
    verify->bindSuccessClick();  // what an accepted verification runs before it pops
    nav()->pop(false);
    settle();
    EXPECT_EQ(vc->birthText->text(), "已设置");
    EXPECT_EQ(vc->realNameVerify, 1);
    typeInto("weixin", "wx");
    typeInto("qq", "1");
    save();
    EXPECT_EQ(sent("vip_kefu_apply"), 1u);
}

TEST_F(UpdateVIPServiceVCTest, TheTaskRowOpensTheNoviceTasksAndReloadsNothing) {
    h.reply("vip_kefu_info", tasks(0));
    open();
    const auto asked = sent("vip_kefu_info");
    tapId("UpdateVIPServiceVC.task");
    EXPECT_FALSE(keyboardUp());
    ASSERT_TRUE(top<NoviceTaskVC>());
    h.reply("vip_kefu_info", tasks(1));
    nav()->pop(false);
    settle();
    EXPECT_EQ(vc->taskText->text(), "");
    EXPECT_EQ(vc->newTask, 0);
    EXPECT_EQ(sent("vip_kefu_info"), asked);
}

TEST_F(UpdateVIPServiceVCTest, ExpiredLoginOnLoadingReloadsAfterSigningIn) {
    h.reply("vip_kefu_info", refused("请先登录", "no_login"));
    open();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    EXPECT_EQ(sent("get_user_info"), 0u);
    h.reply("vip_kefu_info", tasks(1));
    signIn();
    login->delegate.lock()->loginSuccess();  // what a sign-in through that screen calls
    settle();
    EXPECT_EQ(vc->taskText->text(), "已完成");
    EXPECT_EQ(vc->birthText->text(), "已设置");
}

TEST_F(UpdateVIPServiceVCTest, ExpiredLoginOnSubmittingPromptsWithoutDelegate) {
    h.reply("vip_kefu_apply", refused("请先登录", "no_login"));
    open();
    typeInto("weixin", "wx");
    typeInto("qq", "10086");
    save();
    EXPECT_TRUE(h.toastShown("请先登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(top<UpdateVIPServiceVC>(), vc);
}
