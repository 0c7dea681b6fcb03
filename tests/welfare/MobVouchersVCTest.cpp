// A game's vouchers: the button by status, every row claiming behind the login and mobile tests (in
// that order), the reload after a claim, refusals, and "我的礼券".
#include <algorithm>

#include "WelfareFixture.h"
#include "account/BindMobVC.h"
#include "account/UserManagerVC.h"
#include "platform/ui/TableView.h"
#include "welfare/MobCouponVC.h"
#include "welfare/MobVouchersVC.h"

using welfare::ok;
using welfare::refused;

namespace {

// Builds one row of a coupon_list reply. The name is made from the id, so voucher(3, -1) is shown
// as 券3 and counts as status -1. The gameid stays "1002", the same game the tests set on the
// screen.
Json voucher(int id, int status, const std::string& amount = "5") {
    return Json{{"coupon_id", id},
                {"amount", amount},
                {"use_cdt", "满50可用"},
                {"range", "仅限剑影江湖使用"},
                {"expiry", "领取后7天内有效"},
                {"coupon_name", "券" + std::to_string(id)},
                {"gameid", "1002"},
                {"game_type", 2},
                {"status", status}};
}

// The tests read the buttons right after push() returns, so they depend on it having settled the
// first list request. Rows are addressed by their place on screen, through buttons(), and not by
// coupon id.
class MobVouchersVCTest : public WelfareFixture {
protected:
    std::shared_ptr<MobVouchersVC> open(Json listReply) {
        // The reply and the gameid are both set before the push, because opening the screen sends
        // the list request and that request carries the gameid.
        h.reply("coupon_list", std::move(listReply));
        auto vc = std::make_shared<MobVouchersVC>();
        vc->setGameid("1002");
        return push(vc);
    }
    // The claim buttons shown, top to bottom.
    static std::vector<ui::ViewPtr> buttons() {
        // The search result is not taken to be in screen order. Hidden matches are dropped and the
        // rest sorted by their top edge, so index 0 is the topmost button on screen, whatever its
        // coupon id.
        auto all = ui::Automation::findByIdentifier("MobVouchersCell.get");
        std::erase_if(all, [](const ui::ViewPtr& v) { return !ui::Automation::isVisible(*v); });
        std::sort(all.begin(), all.end(), [](const ui::ViewPtr& a, const ui::ViewPtr& b) {
            return ui::Automation::visibleRect(*a).y() < ui::Automation::visibleRect(*b).y();
        });
        return all;
    }
    static std::shared_ptr<ui::Button> button(std::size_t i) {
        auto all = buttons();
        // An index past the end gives null instead of reading outside the vector, which lets
        // claim() fail with the row number.
        return i < all.size() ? std::dynamic_pointer_cast<ui::Button>(all[i]) : nullptr;
    }
    void claim(std::size_t row) {
        auto b = button(row);
        // A fatal assertion leaves claim() but not the test that called it, so the caller goes on
        // to its own checks after a missing row.
        ASSERT_TRUE(b) << row;
        throttle();
        ui::Automation::tap(b);
        h.idle();
        h.advance(0.5);
    }
    static bool gateShown() { return !ui::Automation::findByClass("MobGetGiftTipView").empty(); }
};

TEST_F(MobVouchersVCTest, ButtonFollowsStatus) {
    auto vc = open(ok(Json::array({voucher(1, 1, "5"), voucher(2, 10, "20"), voucher(3, -1, "50"), voucher(4, 7)})));
    EXPECT_EQ(h.requests("coupon_list").back().value("gameid"), "1002");
    EXPECT_TRUE(h.shows("代金券"));
    EXPECT_TRUE(h.shows("我的礼券"));
    EXPECT_TRUE(h.shows("￥20"));
    EXPECT_TRUE(h.shows("满50可用"));
    EXPECT_TRUE(h.shows("仅限剑影江湖使用"));
    EXPECT_TRUE(h.shows("领取后7天内有效"));
    struct Row {
        const char* title;
        // Statuses 1 and 7 both read 领取. Only the colour tells the styled button (0xED7772) from
        // the untouched one (0xF04319), so title and colour are both compared.
        std::uint32_t colour;
    };
    // A status outside the table keeps what a fresh row shows.
    const std::vector<Row> rows{{"领取", 0xED7772}, {"已领取", 0xB1B2B3}, {"已领完", 0xB1B2B3}, {"领取", 0xF04319}};
    // Fatal, because the loop below dereferences button(i), which is null when there are fewer
    // buttons than expected.
    ASSERT_EQ(buttons().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(button(i)->currentTitle(), rows[i].title);
        EXPECT_EQ(button(i)->backgroundColor(), ui::Color::fromHex(rows[i].colour));
    }
    // The amount label is as wide as its text, the condition right after it.
    auto amount = h.find("￥20");
    auto cond = ui::Automation::findByText("满50可用");
    // All four rows carry 满50可用, so only the label sharing a parent with ￥20 is kept. With no
    // amount label the list empties, and the assertions below fail before anything is
    // dereferenced.
    std::erase_if(cond, [&amount](const ui::ViewPtr& v) { return !amount || v->superview() != amount->superview(); });
    ASSERT_TRUE(amount);
    ASSERT_FALSE(cond.empty());
    EXPECT_GT(amount->frame().width(), 0);
    // The gap is 5: an amount at x 10 that is 40 wide puts the condition at x 55. The width checks
    // around this line rule out collapsed labels, which could satisfy the sum as well.
    EXPECT_DOUBLE_EQ(cond.front()->frame().x(), amount->frame().x() + amount->frame().width() + 5);
    EXPECT_GT(cond.front()->frame().width(), 20);
    (void)vc;
}

TEST_F(MobVouchersVCTest, EveryRowClaimsAndTheListReloads) {
    signIn();
    int lists = 0;
    h.reply("coupon_list", [&lists](const devserver::RecordedRequest&) {
        ++lists;
        // After a claim the server reports the claimed one as taken, and its own order.
        return lists == 1 ? ok(Json::array({voucher(1, 1), voucher(2, 10), voucher(3, -1)}))
                          : ok(Json::array({voucher(3, -1), voucher(1, 10)}));
    });
    // The answer depends on the coupon id: the claim on row 1 (id 2) is refused and the one on row
    // 0 (id 1) succeeds.
    h.reply("get_coupon", [](const devserver::RecordedRequest& r) {
        return r.value("coupon_id") == "1" ? ok("") : refused("您已经领取过该代金券");
    });
    // The screen is built by hand because open() would install a fixed coupon_list reply in place
    // of the counting one above.
    auto vc = std::make_shared<MobVouchersVC>();
    vc->setGameid("1002");
    push(vc);

    // A grey row still asks; the server's refusal is the toast, and the list stays.
    claim(1);
    ASSERT_EQ(sent("get_coupon"), 1u);
    EXPECT_EQ(h.requests("get_coupon").back().value("coupon_id"), "2");
    EXPECT_TRUE(h.toastShown("您已经领取过该代金券"));
    EXPECT_EQ(sent("coupon_list"), 1u);
    EXPECT_EQ(buttons().size(), 3u);

    claim(0);
    ASSERT_EQ(sent("get_coupon"), 2u);
    EXPECT_EQ(h.requests("get_coupon").back().value("coupon_id"), "1");
    EXPECT_EQ(sent("coupon_list"), 2u);
    ASSERT_EQ(buttons().size(), 2u);
    // The second reply lists voucher 3 (-1) before voucher 1 (10). Finding the titles in that
    // order shows the rows were replaced by the reply, not the claimed row restyled in place.
    EXPECT_EQ(button(0)->currentTitle(), "已领完");
    EXPECT_EQ(button(1)->currentTitle(), "已领取");
}

TEST_F(MobVouchersVCTest, ClaimChecksLoginThenMobile) {
    h.reply("get_coupon", ok(""));
    // One screen serves all the cases. The user changes between claims, so the login and mobile
    // number have to be read at the tap, not when the screen opens.
    open(ok(Json::array({voucher(1, 1)})));
    struct Case {
        std::optional<std::optional<std::string>> user;  // none: signed out; inner none: mob absent
        const char* expect;                              // "login", "gate" or "sent"
    };
    // The inner std::optional is spelled out because a bare std::nullopt would mean signed out,
    // not signed in without a mobile number.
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
        const auto before = sent("get_coupon");
        claim(0);
        const std::string expect = c.expect;
        if (expect == "login") {
            auto l = login();
            ASSERT_TRUE(l);
            // Without a delegate this screen is not told of the sign-in, so the claim is not
            // resumed by it and the player taps again.
            EXPECT_EQ(l->delegate.lock(), nullptr);
            EXPECT_FALSE(gateShown());
            // The login screen has to go before the next case, which taps the list again and
            // expects no login screen.
            l->dismiss(false);
            h.advance(0.5);
        } else if (expect == "gate") {
            EXPECT_FALSE(login());
            ASSERT_TRUE(gateShown());
            // Over the whole container, its bar included.
            auto gate = ui::Automation::findByClass("MobGetGiftTipView").front();
            EXPECT_EQ(gate->superview(), nav()->view());
            EXPECT_TRUE(h.shows("温馨提示"));
            EXPECT_TRUE(h.shows("请先绑定手机号码哦！"));
            tapText("取消");
            EXPECT_FALSE(gateShown());
            EXPECT_TRUE(top<MobVouchersVC>());
        } else {
            EXPECT_FALSE(gateShown());
            EXPECT_FALSE(login());
        }
        EXPECT_EQ(sent("get_coupon"), before + (expect == "sent" ? 1 : 0));
    }

    // "前往绑定": the gate goes, then the binding form is pushed.
    signIn("");
    // The last case left a bound number behind, so the empty one set above is what brings the gate
    // back.
    claim(0);
    tapText("前往绑定");
    auto bind = top<BindMobVC>();
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->flag, "1");
    EXPECT_FALSE(gateShown());
}

TEST_F(MobVouchersVCTest, RefusalsAndExpiredLogin) {
    signIn();
    bool refuseList = false;
    h.reply("coupon_list", [&refuseList](const devserver::RecordedRequest&) {
        return refuseList ? refused("活动太火爆了", "no_login") : ok(Json::array({voucher(1, 1), voucher(2, 1)}));
    });
    h.reply("get_coupon", refused("登录已过期", "no_login"));
    auto vc = std::make_shared<MobVouchersVC>();
    vc->setGameid("1002");
    push(vc);
    ASSERT_EQ(buttons().size(), 2u);

    // A refused list keeps its rows; even "no_login" there is only a toast.
    refuseList = true;
    vc->getVouchers();
    h.idle();
    h.advance(0.5);
    EXPECT_TRUE(h.toastShown("活动太火爆了"));
    EXPECT_EQ(buttons().size(), 2u);
    // The same "no_login" code is handled by request: on coupon_list it ends with the toast, on
    // get_coupon it leads to the login screen below.
    EXPECT_FALSE(login());

    // A claim met by an expired login: the message, then the login screen without a delegate.
    claim(0);
    EXPECT_TRUE(h.toastShown("登录已过期"));
    auto l = login();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->delegate.lock(), nullptr);
}

TEST_F(MobVouchersVCTest, NonListIsEmptyAndMineOpensCoupons) {
    signIn();
    // The user centre opened at the end asks for its coupon list, so that request needs a reply
    // too.
    h.reply("coupon_record", ok(Json::array()));
    open(ok(""));
    EXPECT_TRUE(buttons().empty());
    EXPECT_TRUE(ui::Automation::findByIdentifier("MobCouponVC.none").empty());
    tapId("MobVouchersVC.mine");
    auto centre = top<UserManagerVC>();
    ASSERT_TRUE(centre);
    // Type 2 is the centre's coupon page, the one MobCouponVCTest opens in the same way.
    EXPECT_EQ(centre->showType, 2);
}

}  // namespace
