// My coupons inside the user centre: the three lists and their paging (end of list, a failed page, a
// reply for a list no longer chosen), the empty pictures, redeeming behind the claim gate, and the
// usage pop-up with its variants and the explanation page.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "WelfareFixture.h"
#include "account/BindMobVC.h"
#include "account/UserManagerVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "welfare/MobCouponVC.h"
#include "welfare/MobUseActionView.h"
#include "welfare/UnusedVouchersGameVC.h"

using welfare::ok;
using welfare::refused;

namespace {

Json coupon(int id, const std::string& gameid = "1002", int type = 2) {
    return Json{{"coupon_id", id},         {"amount", "5"},        {"use_cdt", "满50可用"},
                {"range", "剑影江湖"},     {"expiry", "2027-01-01"}, {"coupon_name", "券" + std::to_string(id)},
                {"gameid", gameid},        {"game_type", type}};
}
Json page(int from, int count) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) rows.push_back(coupon(from + i));
    return rows;
}

class MobCouponVCTest : public WelfareFixture {
protected:
    // The user centre opened on its coupon page; each list answers by `answer(list_type, page)`.
    std::shared_ptr<MobCouponVC> open(std::function<Json(const std::string&, int)> answer) {
        h.reply("coupon_record", [answer](const devserver::RecordedRequest& r) {
            return answer(r.value("list_type").value_or(""), std::stoi(r.value("page").value_or("0")));
        });
        auto vc = std::make_shared<UserManagerVC>();
        vc->setShowType(2);
        push(vc);
        h.idle();
        h.advance(0.5);
        for (const auto& c : vc->children()) {
            if (auto coupons = std::dynamic_pointer_cast<MobCouponVC>(c)) coupons_ = coupons;
        }
        return coupons_;
    }
    std::shared_ptr<ui::TableView> table() const { return coupons_->couponTable; }
    int rows() const { return table()->numberOfRows(0); }
    std::shared_ptr<MobCouponVC> coupons_;
    void pullUp() {
        auto t = table();
        auto footer = t->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        ui::Automation::tap(footer);
        h.idle();
        h.advance(0.3);
    }
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        for (const auto& r : h.requests("coupon_record"))
            out.push_back(r.value("list_type").value_or("") + ":" + r.value("page").value_or(""));
        return out;
    }
    static std::string nonePicture() {
        auto img = std::dynamic_pointer_cast<ui::ImageView>(byId("MobCouponVC.none"));
        if (!img) return "";
        auto names = img->displayedImageNames();
        return names.empty() ? "" : names.front();
    }
};

TEST_F(MobCouponVCTest, ListsPagesAndEnd) {
    signIn();
    auto vc = open([](const std::string& type, int p) -> Json {
        if (type == "unused") return ok(p == 1 ? page(1, 10) : p == 2 ? page(11, 3) : Json(""));
        if (type == "used") return ok(Json::array());
        return ok("");
    });
    ASSERT_TRUE(vc);
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(h.requests("coupon_record").back().value("pagecount"), "10");
    pullUp();
    EXPECT_EQ(rows(), 13);
    // Past the end: the rows stay, the footer goes, no picture.
    pullUp();
    EXPECT_EQ(rows(), 13);
    EXPECT_TRUE(table()->loadMoreFooter()->isHidden());
    EXPECT_EQ(byId("MobCouponVC.none"), nullptr);
    EXPECT_EQ(asked(), (std::vector<std::string>{"unused:1", "unused:2", "unused:3"}));

    // An empty first page empties the list without a picture; a non-array one shows the list's own.
    tapText("已使用");
    EXPECT_EQ(vc->listType(), "used");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(byId("MobCouponVC.none"), nullptr);
    EXPECT_TRUE(!table()->isHidden());
    tapText("已过期");
    EXPECT_EQ(nonePicture(), "bt_mob_none3");
    EXPECT_FALSE(!table()->isHidden());
    tapText("未使用");
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(byId("MobCouponVC.none"), nullptr);
    table()->setContentOffset({0, 0}, false);
    EXPECT_TRUE(h.shows("券1"));
}

TEST_F(MobCouponVCTest, StaleReplyOfAnotherListIsDropped) {
    signIn();
    auto vc = open([](const std::string& type, int) -> Json {
        if (type == "used") return ok(page(50, 2));
        if (type == "expired") return ok(page(60, 3));
        return ok(page(1, 10));
    });
    // Two quick choices: the used list's reply comes after the expired list was chosen.
    ui::Automation::tap(byId("MobCouponVC.已使用"));
    ui::Automation::tap(byId("MobCouponVC.已过期"));
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(vc->chosen(), 3);
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(h.shows("券60"));
    EXPECT_FALSE(h.shows("券50"));
}

// Holds a server answer until the test lets it go (bounded, so a fault cannot hang the run).
class Hold {
public:
    void wait() {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
    }
    void release() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

TEST_F(MobCouponVCTest, OlderPageOneArrivingLastIsDropped) {
    signIn();
    auto holds = std::make_shared<std::vector<std::shared_ptr<Hold>>>();
    for (int i = 0; i < 2; ++i) holds->push_back(std::make_shared<Hold>());
    auto usedAsks = std::make_shared<std::atomic<int>>(0);
    auto vc = open([holds, usedAsks](const std::string& type, int) -> Json {
        if (type == "expired") return ok(page(60, 3));
        if (type != "used") return ok(page(1, 10));
        // The first two page-1 requests of the used list answer only when let go.
        const int n = ++*usedAsks;
        if (n <= 2) {
            (*holds)[static_cast<std::size_t>(n - 1)]->wait();
            return ok(page(50 + n, 1));
        }
        return ok(page(70, 4));
    });
    // Runs what has arrived, without moving the clock (which would wait for the held reply), until
    // the rows show the given coupon.
    auto showsSoon = [this](const std::string& text) {
        for (int i = 0; i < 2500; ++i) {
            foundation::MainLoop::main().processDue();
            if (h.shows(text)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };

    // "已使用" is held; "已过期" is chosen and answered before it; then the used reply comes.
    ui::Automation::tap(byId("MobCouponVC.已使用"));
    ui::Automation::tap(byId("MobCouponVC.已过期"));
    ASSERT_TRUE(showsSoon("券60"));
    (*holds)[0]->release();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(vc->chosen(), 3);
    EXPECT_EQ(rows(), 3);
    EXPECT_FALSE(h.shows("券51"));

    // The same list asked twice: a pull-down while the first page 1 is held, answered first; the
    // older reply then changes nothing.
    throttle();
    tapText("未使用");
    throttle();
    ui::Automation::tap(byId("MobCouponVC.已使用"));
    // The two page-1 asks travel on their own connections: the pull-down is made only once the
    // server holds the first, or it could arrive first and be the one held.
    for (int i = 0; i < 2500 && usedAsks->load() < 2; ++i) {
        foundation::MainLoop::main().processDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(usedAsks->load(), 2);
    {
        auto t = table();
        t->setContentOffset({0, t->minContentOffset().y}, false);
        auto r = ui::Automation::visibleRect(*t);
        ui::Automation::drag({r.midX(), r.y() + 20}, {r.midX(), r.y() + 270}, 0.6, 20);
    }
    ASSERT_TRUE(showsSoon("券70"));
    (*holds)[1]->release();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(vc->listType(), "used");
    EXPECT_EQ(rows(), 4);
    EXPECT_FALSE(h.shows("券52"));
    auto all = asked();
    EXPECT_EQ(std::count(all.begin(), all.end(), "used:1"), 3);
}

TEST_F(MobCouponVCTest, FailedNextPageIsAskedAgain) {
    signIn();
    bool refuse = true;
    open([&refuse](const std::string&, int p) -> Json {
        if (p == 2 && refuse) return refused("服务繁忙");
        return ok(page(p * 10, 10));
    });
    pullUp();
    EXPECT_TRUE(h.toastShown("服务繁忙"));
    EXPECT_EQ(rows(), 10);
    refuse = false;
    pullUp();
    EXPECT_EQ(rows(), 20);
    EXPECT_EQ(asked(), (std::vector<std::string>{"unused:1", "unused:2", "unused:2"}));
}

TEST_F(MobCouponVCTest, ExpiredLoginPromptsWithTheScreenAsDelegate) {
    signIn();
    bool expired = true;
    auto vc = open([&expired](const std::string&, int) -> Json {
        return expired ? refused("请先登录", "no_login") : ok(page(1, 2));
    });
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto l = login();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
    expired = false;
    vc->loginSuccess();
    h.idle();
    EXPECT_EQ(rows(), 2);
}

TEST_F(MobCouponVCTest, RedeemChecksCodeThenMobile) {
    h.reply("coupon_code_activate", ok(""));
    auto vc = open([](const std::string&, int) -> Json { return ok(page(1, 2)); });
    tapText("兑换礼券");
    EXPECT_FALSE(!table()->isHidden());
    const auto listAsks = sent("coupon_record");
    struct Case {
        std::optional<std::optional<std::string>> user;  // none: signed out; inner none: mob absent
        std::string code;
        std::string expect;  // a toast, or "gate", or "sent"
    };
    const std::vector<Case> cases{
        {std::nullopt, "", "请输入兑换码"},
        {std::optional<std::string>("13800000000"), "", "请输入兑换码"},
        {std::nullopt, "QZ1", "gate"},
        {std::optional<std::string>(std::nullopt), "QZ1", "gate"},
        {std::optional<std::string>(""), "QZ1", "gate"},
        {std::optional<std::string>("13800000000"), "QZ1", "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + "/" + c.expect);
        if (c.user) signIn(*c.user);
        else TempData::setuserdata(nullptr);
        auto field = std::dynamic_pointer_cast<ui::TextField>(byId("MobCouponVC.code"));
        ASSERT_TRUE(field);
        field->setText(c.code);
        const auto before = sent("coupon_code_activate");
        throttle();
        tapText("兑换");
        if (c.expect == "gate") {
            EXPECT_TRUE(h.shows("温馨提示"));
            EXPECT_TRUE(h.shows("请先绑定手机号码哦！"));
            EXPECT_EQ(sent("coupon_code_activate"), before);
            tapText("取消");
            EXPECT_FALSE(h.shows("温馨提示"));
        } else if (c.expect == "sent") {
            ASSERT_EQ(sent("coupon_code_activate"), before + 1);
            EXPECT_EQ(h.requests("coupon_code_activate").back().value("code"), "QZ1");
            EXPECT_TRUE(h.toastShown("兑换成功"));
            EXPECT_EQ(field->text(), "");
        } else {
            EXPECT_TRUE(h.toastShown(c.expect));
            EXPECT_EQ(sent("coupon_code_activate"), before);
        }
    }
    // A redeem reloads no list.
    EXPECT_EQ(sent("coupon_record"), listAsks);

    // The gate's bind action goes to the binding form, the gate gone first.
    signIn("");
    std::dynamic_pointer_cast<ui::TextField>(byId("MobCouponVC.code"))->setText("QZ2");
    throttle();
    tapText("兑换");
    tapText("前往绑定");
    auto bind = top<BindMobVC>();
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->flag, "1");
    EXPECT_TRUE(ui::Automation::findByClass("MobGetGiftTipView").empty());
    (void)vc;
}

TEST_F(MobCouponVCTest, UsagePopupVariants) {
    signIn();
    open([](const std::string&, int) -> Json {
        return ok(Json::array({coupon(1, "0", 0), coupon(2, "1003", 3), coupon(3, "1001", 1)}));
    });
    auto tapRow = [this](int row) {
        auto cell = table()->cellForRow({0, row});
        ASSERT_TRUE(cell);
        auto r = ui::Automation::visibleRect(*cell);
        ui::Automation::tapAt({r.x() + 40, r.y() + 40});
        h.advance(0.5);
    };
    auto cardHeight = [] {
        auto card = byId("MobUseActionView.card");
        return card ? card->frame().height() : 0.0;
    };
    // Not tied to a game: the tall card, the underlined exception, one button.
    tapRow(0);
    EXPECT_EQ(cardHeight(), 325);
    EXPECT_TRUE(h.shows("可用范围：剑影江湖（限制游戏除外）"));
    EXPECT_TRUE(h.shows("有  效  期：2027-01-01过期"));
    EXPECT_TRUE(h.shows("使用条件：满50可用"));
    EXPECT_FALSE(h.shows("游戏详情"));
    tapId("MobUseActionView.range");
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->presentedViewController());
    ASSERT_TRUE(presented);
    ASSERT_TRUE(std::dynamic_pointer_cast<UnusedVouchersGameVC>(presented->topViewController()));
    EXPECT_TRUE(h.shows("代金券限制使用说明"));
    tapId("UnusedVouchersGameVC.close");
    h.advance(0.5);
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    EXPECT_TRUE(h.shows("我知道了"));  // the pop-up stayed
    tapText("我知道了");
    EXPECT_TRUE(ui::Automation::findByClass("MobUseActionView").empty());

    // An H5 game's coupon: the short card, and its game's detail screen.
    tapRow(1);
    EXPECT_EQ(cardHeight(), 290);
    tapText("游戏详情");
    auto h5 = top<H5GameDetailVC>();
    ASSERT_TRUE(h5);
    EXPECT_EQ(h5->gameid, "1003");
    nav()->pop(false);
    h.advance(0.5);

    // A BT game's coupon offers the button, which only closes.
    auto before = nav()->viewControllers().size();
    tapRow(2);
    tapText("游戏详情");
    EXPECT_EQ(nav()->viewControllers().size(), before);
    EXPECT_TRUE(ui::Automation::findByClass("MobUseActionView").empty());
}

}  // namespace
