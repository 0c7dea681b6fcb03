// A gift's detail: the requirement lines by recharge kind and end time (in a fixed zone), the stock as
// it comes, the claim behind the login and mobile tests (in that order), the replies (the code
// pop-up and its "我的礼包", a refusal, an expired login), and the fixed button on both phones.
#include "WelfareFixture.h"
#include "account/BindMobVC.h"
#include "data/GiftModel.h"
#include "platform/ui/ScrollView.h"
#include "support/LocalZone.h"
#include "welfare/GiftDetailVC.h"
#include "welfare/MyGiftVC.h"

using welfare::ok;
using welfare::refused;

namespace {

// Opens a gift's page from a made-up gift and follows a claim from the button to its outcome. Each
// test passes only the fields it changes; open() turns the gift into a model and pushes the page,
// claim() taps the button, and the checks read the screen, the recorded requests and the stored
// user. That user decides how far a claim gets, so tests change it between taps. The last suite
// reuses all this on two screen sizes to measure the button's place.
Json gift(Json extra = Json::object()) {
    Json g{{"cardid", "7002"},          {"gameid", "1002"},           {"cardname", "剑影江湖至尊礼包"},
           {"cardcountall", "100"},     {"cardcountget", "40"},       {"cardcontent", "元宝x500，强化石x10"},
           {"cardusage", "在游戏内兑换"}, {"youxiaoqi", "2027-01-31"}, {"need_pay_type", 1},
           {"need_pay_total", "98"},    {"need_pay_begin", "1767225600"}, {"need_pay_end", "0"},
           {"game_type", 2}};
    // A field given in extra replaces the default of the same name, and a new name is added.
    for (auto& [k, v] : extra.items()) g[k] = v;
    return g;
}

class GiftDetailVCTest : public WelfareFixture {
protected:
    // The notched phone is the default; the suite run on both phones passes its own profile
    // through here.
    explicit GiftDetailVCTest(ui::DeviceProfile profile = ui::DeviceProfile::notched()) : WelfareFixture(profile) {}
    std::shared_ptr<GiftDetailVC> open(Json g = gift()) {
        auto vc = std::make_shared<GiftDetailVC>();
        // The model is set before the push, so the page has its gift by the time it is shown.
        vc->setGiftModel(GiftModel::modelWithDict(g));
        return push(vc);
    }
    // Leaves without animation and waits half a second, so that the next case can't find its texts
    // on the page just closed.
    void close() {
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    void claim() {
        throttle();
        tapId("GiftDetailVC.claim");
    }
    static bool gateShown() { return !ui::Automation::findByClass("MobGetGiftTipView").empty(); }
};

TEST_F(GiftDetailVCTest, RequirementLinesAndStock) {
    // The times are shown in local time, so the zone is fixed first; on a machine in another zone
    // the expected hours would differ.
    test::LocalZone zone("Asia/Shanghai");
    struct Case {
        Json extra;
        std::string line1, line2, stock;
    };
    // 1767225600 is midnight UTC on 2026-01-01, which is 08:00 in Shanghai. An end of "00" counts
    // as the number 0 and so gives 1970-01-01 08:00.
    const std::string period = "2.活动时间为：2026-01-01 08:00~1970-01-01 08:00";
    // Type 1 reads 累计, while 0 and 2 both read 单笔. The stock is cardcountall minus cardcountget,
    // 100 - 40 = 60, and is not held at zero: 103 taken gives -3. In the last case 1767254400 is
    // 28800 seconds, or 8 hours, after the default begin, hence 16:00.
    const std::vector<Case> cases{
        {{{"need_pay_type", 0}}, "1.活动期间单笔充值达到98元，可领取该礼包", "2.活动时间为：长期有效", "库存：60"},
        {{{"need_pay_type", 1}}, "1.活动期间累计充值达到98元，可领取该礼包", "2.活动时间为：长期有效", "库存：60"},
        {{{"need_pay_type", 2}, {"cardcountget", "100"}}, "1.活动期间单笔充值达到98元，可领取该礼包",
         "2.活动时间为：长期有效", "库存：0"},
        // Only exactly "0" means no end.
        {{{"need_pay_end", "00"}, {"cardcountget", "103"}}, "1.活动期间累计充值达到98元，可领取该礼包", period,
         "库存：-3"},
        {{{"need_pay_begin", "0"}, {"need_pay_end", "1767254400"}}, "1.活动期间累计充值达到98元，可领取该礼包",
         "2.活动时间为：1970-01-01 08:00~2026-01-01 16:00", "库存：60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.dump());
        open(gift(c.extra));
        EXPECT_TRUE(h.shows(c.line1));
        EXPECT_TRUE(h.shows(c.line2));
        EXPECT_TRUE(h.shows("3.该礼包领完即止，达到要求的亲亲请尽快领取哦"));
        EXPECT_TRUE(h.shows(c.stock));
        close();
    }
    open();
    for (const char* text : {"剑影江湖至尊礼包", "领取要求（必看）", "礼包内容", "元宝x500，强化石x10", "使用方法",
                             "在游戏内兑换", "有效期", "2027-01-31", "领取礼包"})
        EXPECT_TRUE(h.shows(text)) << text;
}

TEST_F(GiftDetailVCTest, ClaimChecksLoginThenMobile) {
    h.reply("getcard", ok(Json{{"card", "XH8K"}}));
    // One page serves all the cases, so the user must be looked up at each tap, not remembered
    // from when the page opened.
    auto vc = open();
    struct Case {
        std::optional<std::optional<std::string>> user;  // none: signed out; inner none: mob absent
        const char* expect;                              // "login", "gate" or "sent"
    };
    // The outer optional says whether anyone is signed in, the inner one whether the user has a
    // mobile. The second row wraps its nullopt in an optional string to mean "signed in, no
    // mobile"; a bare nullopt would mean signed out. An empty mobile counts as none.
    const std::vector<Case> cases{
        {std::nullopt, "login"},
        {std::optional<std::string>(std::nullopt), "gate"},
        {std::optional<std::string>(""), "gate"},
        {std::optional<std::string>("13800000000"), "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expect);
        if (c.user) signIn(*c.user);
        else TempData::setuserdata(nullptr);
        // Requests add up over the cases, so each case compares with the count taken just before
        // its own tap.
        const auto before = sent("getcard");
        claim();
        const std::string expect = c.expect;
        if (expect == "login") {
            auto l = login();
            ASSERT_TRUE(l);
            // The login page gets no delegate, so it has nobody to tell when the sign-in ends; the
            // user taps the claim button again.
            EXPECT_EQ(l->delegate.lock(), nullptr);
            EXPECT_FALSE(gateShown());
            // The login page has to go before the next case, which taps the button beneath it.
            l->dismiss(false);
            h.advance(0.5);
        } else if (expect == "gate") {
            ASSERT_TRUE(gateShown());
            // The defaults, over the screen's own view.
            auto gate = ui::Automation::findByClass("MobGetGiftTipView").front();
            EXPECT_EQ(gate->superview(), vc->view());
            EXPECT_TRUE(h.shows("领取提示"));
            EXPECT_TRUE(h.shows("绑定手机后\n即可领取海量礼包福利！"));
            tapText("取消");
            EXPECT_FALSE(gateShown());
        } else {
            ASSERT_EQ(sent("getcard"), before + 1);
            auto r = h.requests("getcard").back();
            EXPECT_EQ(r.value("cardid"), "7002");
            EXPECT_EQ(r.value("gameid"), "1002");
            EXPECT_EQ(r.value("username"), "alice");
            EXPECT_EQ(r.value("token"), "tk1");
            // Closes the code pop-up that the successful claim brought up.
            tapText("关闭");
        }
        // Being stopped at the login or at the gate must send nothing at all; only the last case
        // adds one request.
        EXPECT_EQ(sent("getcard"), before + (expect == "sent" ? 1 : 0));
    }

    // Signs in with an empty mobile again to take the gate's other button, which leads to the
    // binding page and must leave no gate behind.
    signIn("");
    claim();
    tapText("前往绑定");
    auto bind = top<BindMobVC>();
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->flag, "1");
    EXPECT_FALSE(gateShown());
}

TEST_F(GiftDetailVCTest, ClaimRepliesWithNoStockLeft) {
    signIn();
    int calls = 0;
    // The replies go by the order of the claims: first a code, then a plain refusal, then a
    // refusal whose state is no_login. An extra claim added to this test would shift the later
    // ones.
    h.reply("getcard", [&calls](const devserver::RecordedRequest&) {
        ++calls;
        if (calls == 1) return ok(Json{{"card", "XH8K-2Q7M"}});
        if (calls == 2) return refused("您已经领取过该礼包");
        return refused("请先登录", "no_login");
    });
    // No stock left: the button still claims, and never taos.
    auto vc = open(gift({{"cardcountget", "100"}, {"game_type", 3}}));
    EXPECT_TRUE(h.shows("库存：0"));
    claim();
    EXPECT_EQ(sent("getcard"), 1u);
    EXPECT_EQ(sent("tao_card"), 0u);
    EXPECT_TRUE(h.shows("兑换码：XH8K-2Q7M"));
    tapText("复制");
    EXPECT_EQ(ui::Pasteboard::general().string(), "XH8K-2Q7M");
    EXPECT_TRUE(h.shows("恭喜您领号成功！"));  // copying leaves the pop-up
    EXPECT_TRUE(h.shows("库存：0"));            // the stock is not refreshed
    tapId("GetSuccessView.myGift");
    auto mine = top<MyGiftVC>();
    ASSERT_TRUE(mine);
    // The gift's own kind is handed on to the gift list. It is 3 here, not the default 2, so a
    // fixed value would be noticed.
    EXPECT_EQ(mine->game_type, 3);
    nav()->pop(false);
    h.advance(0.5);
    EXPECT_TRUE(ui::Automation::findByClass("GetSuccessView").empty());

    claim();
    EXPECT_TRUE(h.toastShown("您已经领取过该礼包"));
    EXPECT_TRUE(ui::Automation::findByClass("GetSuccessView").empty());
    // A plain refusal shows its message and leaves the user signed in; the no_login state below
    // clears the stored user and opens the login page.
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_FALSE(login());

    claim();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto l = login();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->delegate.lock(), nullptr);
    (void)vc;
}

// The claim button stays put on the screen, 84 above the notched phone's bottom edge, else 50.
class GiftDetailOnPhonesTest : public GiftDetailVCTest, public ::testing::WithParamInterface<const char*> {
protected:
    // GoogleTest sets the parameter before it constructs the test, so GetParam() may be used this
    // early, where the base class needs the profile.
    GiftDetailOnPhonesTest() : GiftDetailVCTest(ui::DeviceProfile::byName(GetParam())) {}
};

TEST_P(GiftDetailOnPhonesTest, ClaimButtonAboveTheBottom) {
    // 600 letters make the page longer than the screen, so that scrolling to its end really moves
    // something.
    auto vc = open(gift({{"cardcontent", std::string(600, 'x')}}));
    const double H = ui::Screen::height();
    // At a height of 812 the button's top is at 728, at 667 it is at 617. With 38 free on each
    // side it is 299 wide on both.
    const double gap = H == 812 ? 84 : 50;
    auto btn = byId("GiftDetailVC.claim");
    ASSERT_TRUE(btn);
    auto r = ui::Automation::visibleRect(*btn);
    EXPECT_DOUBLE_EQ(r.y(), H - gap);
    EXPECT_DOUBLE_EQ(r.x(), 38);
    EXPECT_DOUBLE_EQ(r.width(), ui::Screen::width() - 76);
    // Scrolled to the end, the button has not moved, and the last band ends above it.
    auto scroll = vc->mainScroll;
    scroll->setContentOffset(scroll->maxContentOffset(), false);
    h.advance(0.3);
    EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*btn).y(), H - gap);
    auto last = byId("GiftDetailVC.band.有效期");
    ASSERT_TRUE(last);
    EXPECT_LE(ui::Automation::visibleRect(*last).maxY(), H - gap);
}

INSTANTIATE_TEST_SUITE_P(Phones, GiftDetailOnPhonesTest, ::testing::Values("375x667", "375x812"));

}  // namespace
