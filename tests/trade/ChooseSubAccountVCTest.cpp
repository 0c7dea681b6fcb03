// The sub-account chooser: the rows with their badges and sums, the previous choice ticked by user
// name, rows charged nothing inert, the choice in joining order, namesakes, back, and an expired
// login that loads again.
#include <memory>
#include <string>
#include <vector>

#include "RecycleFixture.h"
#include "trade/ChooseSubAccountCell.h"
#include "trade/ChooseSubAccountVC.h"
#include "trade/RecoveryModel.h"

using recycle::ok;
using recycle::refused;
using recycle::sub;

namespace {

class ChooseSubAccountVCTest : public RecycleFixture {
protected:
    std::shared_ptr<ChooseSubAccountVC> open(ChooseSubAccountVC::Choice previous = {}) {
        // A root under the chooser, so that "确定" has something to pop to.
        auto vc = std::make_shared<ChooseSubAccountVC>();
        vc->setGameid("1002");
        vc->setGetAccAry(std::move(previous));
        returned.reset();
        vc->setContainClick([this](const ChooseSubAccountVC::Choice& c) {
            std::vector<std::string> users;
            for (const auto& m : c) users.push_back(m->username);
            returned = users;
        });
        return push(vc);
    }
    std::shared_ptr<ChooseSubAccountCell> cell(const std::shared_ptr<ChooseSubAccountVC>& vc, int row) {
        return std::dynamic_pointer_cast<ChooseSubAccountCell>(vc->accTable->cellForRow({0, row}));
    }
    void tapRow(const std::shared_ptr<ChooseSubAccountVC>& vc, int row) { tapView(cell(vc, row)); }
    void sure() {
        throttle();
        tapId("ChooseSubAccountVC.sure");
    }
    static std::shared_ptr<RecoveryModel> model(const std::string& user, const std::string& shown) {
        return RecoveryModel::modelWithDict(sub(user, shown, 10));
    }

    std::optional<std::vector<std::string>> returned;
};

TEST_F(ChooseSubAccountVCTest, RowsShowNameChargeAndBadge) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("a", "剑客A", 100), sub("z", "Z号", 0), sub("b", "B", "50.5")})));
    auto vc = open();
    for (const char* t : {"选择小号", "申请回收后，该小号所有区服的角色都将会被移除，无法登陆哦", "我的小号", "（可多选）",
                          "剑客A", "累充100.00元", "Z号", "累充0.00元", "累充50.50元", "确定"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(lastValue("boutique_xh_list", "gameid"), "1002");
    ASSERT_EQ(vc->accAry.size(), 3u);
    EXPECT_TRUE(cell(vc, 0)->unRecoveryImg->isHidden());
    EXPECT_FALSE(cell(vc, 1)->unRecoveryImg->isHidden());
    EXPECT_EQ(cell(vc, 1)->unRecoveryImg->frame().x(), cell(vc, 1)->accLab->frame().maxX() + 3);
    EXPECT_FALSE(cell(vc, 0)->is_selected);
    // The charge ends 15 before the right edge.
    EXPECT_NEAR(cell(vc, 0)->numLab->frame().maxX(), ui::Screen::width() - 15, 0.5);
    snap("recycle-chooser");

    // A zero charge is inert.
    tapRow(vc, 1);
    EXPECT_FALSE(cell(vc, 1)->is_selected);
    EXPECT_TRUE(vc->chosedAry.empty());
    // B, then A, then un-B: [A].
    tapRow(vc, 2);
    tapRow(vc, 0);
    EXPECT_TRUE(cell(vc, 0)->is_selected);
    EXPECT_EQ(cell(vc, 0)->contentView()->backgroundColor(), ui::Color::fromHex(0xF2F2F2));
    tapRow(vc, 2);
    EXPECT_FALSE(cell(vc, 2)->is_selected);
    EXPECT_EQ(cell(vc, 2)->contentView()->backgroundColor(), ui::Color::white());
    // A reload keeps what is ticked.
    vc->accTable->reloadData();
    settle();
    EXPECT_TRUE(cell(vc, 0)->is_selected);
    EXPECT_FALSE(cell(vc, 2)->is_selected);
    sure();
    ASSERT_TRUE(returned);
    EXPECT_EQ(*returned, std::vector<std::string>{"a"});
    EXPECT_FALSE(top<ChooseSubAccountVC>());
}

TEST_F(ChooseSubAccountVCTest, PreviousChoiceComesBackTickedByUserName) {
    signIn();
    h.reply("boutique_xh_list",
            ok(Json::array({sub("a", "A", 1), sub("b", "B", 2), sub("c", "C", 3), "not a row", sub("d", "D", 4)})));
    // Previous choice in another order, and one whose shown name changed since.
    auto vc = open({model("c", "C"), model("a", "旧名")});
    EXPECT_TRUE(cell(vc, 0)->is_selected);
    EXPECT_FALSE(cell(vc, 1)->is_selected);
    EXPECT_TRUE(cell(vc, 2)->is_selected);
    sure();
    ASSERT_TRUE(returned);
    EXPECT_EQ(*returned, (std::vector<std::string>{"a", "c"}));  // list order

    // Back without "确定" returns nothing; nothing ticked returns an empty choice.
    vc = open();
    tapRow(vc, 1);
    nav()->pop(false);
    settle();
    EXPECT_FALSE(returned);
    vc = open();
    sure();
    ASSERT_TRUE(returned);
    EXPECT_TRUE(returned->empty());
}

TEST_F(ChooseSubAccountVCTest, UntickingANamesakeRemovesThatOne) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("x1", "同名", 10), sub("x2", "同名", 20)})));
    auto vc = open();
    tapRow(vc, 0);
    tapRow(vc, 1);
    tapRow(vc, 1);
    sure();
    ASSERT_TRUE(returned);
    EXPECT_EQ(*returned, std::vector<std::string>{"x1"});
}

// Rows of one user name are one sub-account: they are ticked and unticked together, and the choice
// holds it once while they show ticked.
TEST_F(ChooseSubAccountVCTest, RowsOfOneUserNameStayInStepWithTheChoice) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("u", "一号", 10), sub("v", "V", 5), sub("u", "二号", 20)})));
    struct Case {
        const char* what;
        bool previous;                  // "u" in the previous choice
        std::vector<int> taps;          // rows tapped in turn
        std::vector<bool> ticked;       // rows 0..2 after the taps
        std::vector<std::string> chosen;
    };
    const std::vector<Case> cases{
        {"previous choice", true, {}, {true, false, true}, {"u"}},
        {"unticking the second", true, {2}, {false, false, false}, {}},
        {"unticking the first", true, {0}, {false, false, false}, {}},
        {"ticking one", false, {2}, {true, false, true}, {"u"}},
        {"ticking, unticking the other, ticking again", false, {2, 0, 0, 1}, {true, true, true}, {"u", "v"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto vc = open(c.previous ? ChooseSubAccountVC::Choice{model("u", "一号")} : ChooseSubAccountVC::Choice{});
        for (int row : c.taps) tapRow(vc, row);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(vc, row)->is_selected, c.ticked[row]) << row;
        sure();
        ASSERT_TRUE(returned);
        EXPECT_EQ(*returned, c.chosen);
    }
}

TEST_F(ChooseSubAccountVCTest, RefusalsAndAnExpiredLoginThatLoadsAgain) {
    signIn();
    struct Case {
        const char* name;
        Json reply;
        const char* toast;
    };
    const Case cases[] = {
        {"refused", refused("服务繁忙"), "服务繁忙"},
        {"data not a list", ok(Json{{"a", 1}}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("boutique_xh_list", c.reply);
        auto vc = open();
        EXPECT_TRUE(vc->accAry.empty());
        if (c.toast) { EXPECT_TRUE(h.toastShown(c.toast)); }
        EXPECT_FALSE(LoginVC::current());
        nav()->pop(false);
        settle();
    }
    h.reply("boutique_xh_list", refused("请先登录", "no_login"));
    auto vc = open();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->flag, "1");
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("a", "A", 1)})));
    vc->loginSuccess();
    settle();
    EXPECT_EQ(vc->accAry.size(), 1u);
    EXPECT_EQ(sent("boutique_xh_list"), 4u);
}

}  // namespace
