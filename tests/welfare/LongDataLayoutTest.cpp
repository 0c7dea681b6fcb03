// The welfare screens with long texts, on each phone: a long voucher condition stays on its card,
// cut with "…", the coupon exchange page shows its second note whole, the gold charge's refusal
// toast lies above the number pad, and a long gift name is cut before the back arrow.
#include <memory>
#include <string>

#include "WelfareFixture.h"
#include "account/UserManagerVC.h"
#include "data/GiftModel.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "support/LayoutCheck.h"
#include "welfare/GiftDetailVC.h"
#include "welfare/MobCouponVC.h"
#include "welfare/MobVouchersCell.h"
#include "welfare/MobVouchersVC.h"
#include "welfare/PlatGoldChargeVC.h"

using welfare::ok;
namespace layout = test::layout;

namespace {

// Feeds the welfare pages texts longer than their space and measures the result on each phone that
// layout::phones() gives. A test sets the reply or model, opens the page, finds a view by class or
// identifier, and hands it to the layout checks, which tell a text cut on purpose from one that
// overlaps or runs out of its card. All of them start signed in. Two tests include short texts as
// well, so that cutting everything would not pass.
class LongDataWelfareTest : public layout::OnPhones<WelfareFixture> {
protected:
    void SetUp() override {
        // The base SetUp runs first because signing in needs the environment it prepares.
        layout::OnPhones<WelfareFixture>::SetUp();
        signIn();
    }
};

}  // namespace

TEST_P(LongDataWelfareTest, ALongVoucherConditionStaysOnItsCard) {
    Json list = Json::array();
    int id = 1;
    for (const std::string cdt : {"满50可用", "单笔充值满648元且角色等级达到80级以上并在活动期间内可用", "无门槛"})
        list.push_back({{"coupon_id", id++}, {"amount", "100"}, {"use_cdt", cdt}, {"range", "仅限剑影江湖使用，其他游戏不可使用本代金券"},
                        {"expiry", "领取后7天内有效"}, {"coupon_name", "券"}, {"gameid", "1002"}, {"game_type", 2}, {"status", 1}});
    // The reply is set before the page is pushed, since the page asks for its list when it opens.
    h.reply("coupon_list", ok(list));
    auto vc = std::make_shared<MobVouchersVC>();
    vc->setGameid("1002");
    push(vc);
    // Must equal the second condition above to the letter. A label's text() stays whole even when
    // its drawing ends in "…", so the label is found by the full text and the cut is measured
    // separately.
    const std::string longCondition = "单笔充值满648元且角色等级达到80级以上并在活动期间内可用";
    int cards = 0, cut = 0;
    for (const auto& v : ui::Automation::findByClass("MobVouchersCell")) {
        auto cell = std::static_pointer_cast<MobVouchersCell>(v);
        ++cards;
        auto card = cell->contentView()->subviews().at(0);  // the white card, the row's first view
        EXPECT_TRUE(layout::insideCard(card));
        EXPECT_TRUE(layout::noTextsOverlap(card));
        for (const auto& sub : card->subviews()) {
            auto l = std::dynamic_pointer_cast<ui::Label>(sub);
            if (l && l->text() == longCondition) {
                ++cut;
                EXPECT_TRUE(layout::cutInside(l));
            }
        }
    }
    // Without these counts the test would pass on an empty list, or if the long text were missing
    // from its card, because the checks in the loop would never run.
    EXPECT_EQ(cut, 1);
    EXPECT_EQ(cards, 3);
}

TEST_P(LongDataWelfareTest, TheCouponExchangePageShowsItsSecondNoteWhole) {
    h.reply("coupon_record", ok(Json::array()));
    auto vc = std::make_shared<UserManagerVC>();
    vc->setShowType(2);
    push(vc);
    h.idle();
    settle(1);
    // The exchange page is reached through its button on the user page, as a user would get there,
    // and its notes can be looked up only after that.
    tapText("兑换礼券");
    auto notes = byId("MobCouponVC.notes");
    ASSERT_TRUE(notes);
    EXPECT_TRUE(layout::nothingCut(notes));
    EXPECT_TRUE(layout::insideCard(notes));
    EXPECT_TRUE(layout::noTextsOverlap(notes));
    EXPECT_TRUE(h.shows("②礼券兑换码使用：在上方输入框内填写兑换码进行兑换即可！"));
}

TEST_P(LongDataWelfareTest, TheGoldChargeRefusalLiesAboveTheNumberPad) {
    h.reply("get_user_info", ok(Json{{"mob", "13900000000"}, {"pingtaibi", "105"}}));
    push(std::make_shared<PlatGoldChargeVC>());
    tapId("PlatGoldChargeVC.amount");
    // The pad has to be up before the toast is measured, or lying above it would prove nothing.
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    // A zero as the first digit is refused while typing, so the toast appears with the number pad
    // still open.
    ui::Automation::type("0");
    h.idle();
    EXPECT_TRUE(h.toastShown("第一个数字不能为0"));
    auto toast = byId("toast");
    ASSERT_TRUE(toast);
    EXPECT_TRUE(layout::aboveKeyboard(toast));
    EXPECT_TRUE(layout::insideScreen(toast, true));
}

TEST_P(LongDataWelfareTest, ALongGiftNameIsCutBeforeTheBackArrow) {
    for (const std::string name : {"至尊礼包", "剑影江湖三周年庆典限定至尊豪华大礼包（全服通用版）第二期"}) {
        SCOPED_TRACE(name);
        auto vc = std::make_shared<GiftDetailVC>();
        vc->setGiftModel(GiftModel::modelWithDict(
            {{"cardid", "7002"}, {"gameid", "1002"}, {"cardname", name}, {"cardcountall", "100"},
             {"cardcountget", "40"}, {"cardcontent", "元宝x500"}, {"cardusage", "在游戏内兑换"},
             {"youxiaoqi", "2027-01-31"}, {"need_pay_type", 1}, {"need_pay_total", "98"},
             {"need_pay_begin", "1767225600"}, {"need_pay_end", "0"}, {"game_type", 2}}));
        push(vc);
        auto title = byIdAs<ui::Label>("GiftDetailVC.name");
        auto back = byId("nav-back");
        ASSERT_TRUE(title && back);
        // Compares the areas on the screen, since the title and the arrow need not share a parent
        // view. It must hold for the short name too.
        EXPECT_FALSE(layout::onScreen(*title).intersects(layout::onScreen(*back)));
        // size() counts bytes, and each of these characters takes three in UTF-8: the short name
        // has 4 characters and 12 bytes, the long one 28 and 84. The limit of 30 only separates
        // the two, and is not the length at which the page cuts.
        if (name.size() > 30) {
            EXPECT_TRUE(layout::cutInside(title));
        } else {
            EXPECT_TRUE(layout::nothingCut(title));
        }
        EXPECT_TRUE(layout::noTextsOverlap(vc->view()));
        // The first page has to go before the second name, or the lookups by identifier could find
        // its title and arrow.
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LongDataWelfareTest, layout::phones());
