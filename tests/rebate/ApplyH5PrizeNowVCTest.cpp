// The prize application form: its rows by the game's role-id caption, the remark's hint, the role
// history, and the submission with its replies.
#include "PrizeFixture.h"
#include "platform/ui/Utf16.h"
#include "rebate/ApplyH5PrizeNowVC.h"
#include "rebate/H5ApplySuccessVC.h"
#include "support/LayoutCheck.h"

using btform::entry;
using prize::ok;
using prize::refused;

namespace {

// Opens the prize form on a game row, fills it through the keyboard and checks both what is shown
// and what is sent. The row decides the form's shape: a non-empty fl_jiaoseid adds the role-id
// field, and jiangli_jilu feeds the history picker. Replies are stubbed before the submit, whose
// outcome is either a toast on the unchanged form, a login screen, or a result screen pushed over
// the form. The second history entry has an empty last value.
Json gameRow() {
    return Json{{"gamename", "仙境传说"},
                {"usershowname", "玩家甲"},
                {"day", "2027-01-01"},
                {"total", "328"},
                {"fl_jiaoseid", "角色UID"},
                {"fl_jiaoseidnote", "请填写角色UID"},
                {"gameid", "3001"},
                {"username", "xh_alice"},
                {"jiangli_jilu", Json::array({entry("一区", "剑客", "9527"), entry("二区", "法师", "")})}};
}

class ApplyH5PrizeNowVCTest : public PrizeFixture {
protected:
    // The row and the game type are set before the push, so the form has both when it comes on
    // screen.
    std::shared_ptr<ApplyH5PrizeNowVC> open(const Json& row, std::int32_t gameType = 3) {
        auto vc = std::make_shared<ApplyH5PrizeNowVC>();
        vc->setGameDic(row);
        vc->setGame_type(gameType);
        return push(vc);
    }
    static std::string fieldText(const std::string& id) {
        auto f = byIdAs<ui::TextField>("ApplyH5PrizeNowVC." + id);
        return f ? f->text() : "<none>";
    }
    void fill(const std::string& id, const std::string& text) {
        typeInto("ApplyH5PrizeNowVC." + id, text);
        // Done with the field (past the bar button's tap throttle): the keyboard goes.
        throttle();
        // The bar button is tapped only if it is showing, so a field that brings none up does not
        // fail the helper.
        if (h.shows("完成")) tapText("完成", 0.3);
    }
    bool hintShown() { return h.shows("若有道具奖励在此申请，错误填写可能造成无法发放"); }
    void submit() {
        // Lets the button's throttle run out, or the second submit of a test could be swallowed.
        throttle();
        tapId("ApplyH5PrizeNowVC.submit");
    }
};

TEST_F(ApplyH5PrizeNowVCTest, RowsFollowTheGamesRoleIdCaption) {
    Json none = gameRow();
    // An empty caption and an absent key must both leave out the role-id row.
    none["fl_jiaoseid"] = "";
    Json absent = gameRow();
    absent.erase("fl_jiaoseid");
    struct Case {
        std::string name;
        Json row;
        bool idRow;
    };
    for (const auto& c : std::vector<Case>{{"set", gameRow(), true}, {"empty", none, false}, {"absent", absent, false}}) {
        SCOPED_TRACE(c.name);
        auto vc = open(c.row);
        snap("prize-form-" + c.name);
        EXPECT_EQ(vc->title(), "奖励申请");
        EXPECT_TRUE(byId("own-back"));
        for (const char* t : {"申请游戏", "申请账号", "充值时间", "充值金额", "元", "游戏区服", "历史记录", "角色名",
                              "备注", "提交申请"})
            EXPECT_TRUE(h.shows(t)) << t;
        EXPECT_EQ(fieldText("game"), "仙境传说");
        // The game and account fields are locked in different ways, one by being disabled and the
        // other by taking no touches, so each has its own check.
        EXPECT_FALSE(vc->gameText->isEnabled());
        EXPECT_EQ(fieldText("account"), "玩家甲");
        EXPECT_FALSE(vc->accText->isUserInteractionEnabled());
        EXPECT_EQ(fieldText("day"), "2027-01-01");
        EXPECT_EQ(fieldText("num"), "328");
        EXPECT_EQ(vc->numText->keyboardType(), ui::KeyboardType::NumberPad);
        EXPECT_TRUE(h.shows("金额不可超过：328元"));
        // The amount in red from its first digit.
        const auto& runs = vc->numLab->attributedText()->runs();
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const auto& r) {
            // Seven characters stand before the amount in 金额不可超过：328元, so the red run starts at 7
            // and covers the three digits without the 元.
            return r.location == 7 && r.length == 3 && r.attributes.color == ui::Color::fromHex(0xFF0000);
        }));
        EXPECT_EQ(vc->serverText->placeholder(), "例如：26服-云岭长歌");
        EXPECT_EQ(vc->nameText->placeholder(), "申请期间不要改名");
        EXPECT_TRUE(hintShown());
        // The null pointer and the missing caption are both checked, so neither a field without
        // its caption nor a caption without its field gets through.
        EXPECT_EQ(vc->idText != nullptr, c.idRow);
        EXPECT_EQ(h.shows("角色UID"), c.idRow);
        if (c.idRow) { EXPECT_EQ(vc->idText->placeholder(), "请填写角色UID"); }
        // The remark box 10 under the last row.
        const double lastRowBottom = (c.idRow ? vc->idText : vc->nameText)->superview()->frame().maxY();
        EXPECT_DOUBLE_EQ(byId("ApplyH5PrizeNowVC.remarkBox")->frame().y(), lastRowBottom + 10);
        // The bar above the home indicator.
        EXPECT_DOUBLE_EQ(byId("ApplyH5PrizeNowVC.bar")->frame().maxY(), ui::Screen::height() - 34);
        // The form goes before the next one opens, so the caption of an earlier case cannot answer
        // for a later one.
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ApplyH5PrizeNowVCTest, TheRemarkHintShowsExactlyWhileTheRemarkIsEmpty) {
    open(gameRow());
    typeInto("ApplyH5PrizeNowVC.remark", "abc");
    EXPECT_FALSE(hintShown());
    // Deleting the first of several characters keeps it hidden.
    auto remark = textView("ApplyH5PrizeNowVC.remark");
    // A caret after the first character, with nothing selected, makes backspace remove the "a" and
    // leave "bc".
    remark->setSelectedRange({1, 0});
    ui::Automation::backspace();
    h.idle();
    EXPECT_EQ(remark->text(), "bc");
    EXPECT_FALSE(hintShown());
    // Deleting all, one by one.
    remark->setSelectedRange({2, 0});
    // From the end of "bc", two single deletions reach the empty text, where the hint must come
    // back.
    ui::Automation::backspace(2);
    h.idle();
    EXPECT_TRUE(hintShown());
    // Selecting all and deleting.
    ui::Automation::type("道具：木剑");
    h.idle();
    EXPECT_FALSE(hintShown());
    // The range is counted in UTF-16 units: 道具：木剑 is 5 units but 15 bytes, so the string's own
    // size would overshoot. One backspace then removes the whole selection.
    remark->setSelectedRange({0, ui::Utf16::length(remark->text())});
    ui::Automation::backspace();
    h.idle();
    EXPECT_EQ(remark->text(), "");
    EXPECT_TRUE(hintShown());
}

// On every phone the remark's hint wraps onto its second line whole, without "…".
class ApplyH5PrizeNowVCPhones : public test::layout::OnPhones<ApplyH5PrizeNowVCTest> {};

TEST_P(ApplyH5PrizeNowVCPhones, TheRemarkHintWrapsWhole) {
    auto vc = open(gameRow());
    ASSERT_TRUE(hintShown());
    // Two conditions are needed: text cut with "…" could still have two lines, and uncut text
    // could fit on one.
    EXPECT_TRUE(test::layout::nothingCut(vc->placeLab));
    EXPECT_GE(vc->placeLab->makeLayout()->lineCount(), 2);
    // Inside the remark box, below its top.
    EXPECT_TRUE(test::layout::insideCard(byId("ApplyH5PrizeNowVC.remarkBox")));
}

// Supplies the phones; without it the parameterised test above has nothing to run on.
INSTANTIATE_TEST_SUITE_P(Phones, ApplyH5PrizeNowVCPhones, test::layout::phones());

TEST_F(ApplyH5PrizeNowVCTest, HistoryOffersTheRowsEntriesAndAChoiceFillsTheFields) {
    // Without entries: the toast, nothing opened.
    for (const Json& entries : {Json(nullptr), Json::array(), Json("x"), Json::object()}) {
        SCOPED_TRACE(entries.dump());
        Json row = gameRow();
        if (entries.is_null()) {
            row.erase("jiangli_jilu");
        } else {
            row["jiangli_jilu"] = entries;
        }
        open(row);
        tapId("ApplyH5PrizeNowVC.history");
        EXPECT_TRUE(h.toastShown("无历史记录"));
        EXPECT_FALSE(h.shows("请选择"));
        nav()->popToRoot(false);
        h.advance(0.5);
    }

    open(gameRow());
    tapId("ApplyH5PrizeNowVC.history");
    ASSERT_TRUE(h.shows("请选择"));
    // The mask's grandparent is the navigation controller's view, so the picker hangs there and
    // not inside the form's own view.
    EXPECT_EQ(byId("HistoryView.mask")->superview()->superview(), nav()->view());
    snap("prize-form-history");
    // The picker joins an entry's server, name and role id with "，"; 确定 then writes the three
    // parts to their fields.
    tapText("一区，剑客，9527");
    tapText("确定");
    EXPECT_EQ(fieldText("server"), "一区");
    EXPECT_EQ(fieldText("name"), "剑客");
    EXPECT_EQ(fieldText("roleId"), "9527");
    // Confirming nothing empties the three.
    throttle();
    // Opened a second time, the picker has no choice left over from the first, so 确定 overwrites
    // the filled fields with empty text.
    tapId("ApplyH5PrizeNowVC.history");
    tapText("确定");
    EXPECT_EQ(fieldText("server"), "");
    EXPECT_EQ(fieldText("name"), "");
    EXPECT_EQ(fieldText("roleId"), "");
    nav()->popToRoot(false);
    h.advance(0.5);

    // A game without a role-id row takes the server and the name only.
    Json noId = gameRow();
    noId["fl_jiaoseid"] = "";
    open(noId);
    tapId("ApplyH5PrizeNowVC.history");
    tapText("一区，剑客，9527");
    tapText("确定");
    EXPECT_EQ(fieldText("server"), "一区");
    // The entry still lists 9527, but there is no role-id field to receive it, and filling the
    // other two must work all the same.
    EXPECT_EQ(fieldText("roleId"), "<none>");
}

TEST_F(ApplyH5PrizeNowVCTest, TheApplicationGoesOutAsTheServerReadsIt) {
    // A refusal leaves the form open, so the same form can be submitted twice, first empty and
    // then filled.
    h.reply("jianglishenqing_tijiao", refused("区服不能为空"));
    auto vc = open(gameRow(), 2);
    // Nothing checked first: an empty form goes out as it is, the cleared amount empty.
    tapId("ApplyH5PrizeNowVC.clear");
    EXPECT_EQ(fieldText("num"), "");
    submit();
    ASSERT_EQ(sent("jianglishenqing_tijiao"), 1u);
    // The parameters are compared in order of their names. username is the signed-in account,
    // while xh_username is the username of the game row; game_type is the 2 given to open.
    EXPECT_EQ(params(h.requests("jianglishenqing_tijiao").back()),
              "api=jianglishenqing_tijiao&day=2027-01-01&game_type=2&gameid=3001&jueseid=&jueseming=&tgid=999"
              "&token=tk1&total=&user_beizhu=&username=alice&xh_username=xh_alice&youxiqufu=");
    EXPECT_TRUE(h.toastShown("区服不能为空"));

    // The values carry a space, "&", "+" and "=", which would split or change the parameters if
    // they were sent unescaped.
    fill("server", "双线 1&2区");
    fill("name", "剑 客");
    fill("roleId", "a+b=c");
    fill("remark", "道具：木剑 & 盾");
    fill("num", "99.5");
    submit();
    // A space becomes %20, "&" %26, "+" %2B and "=" %3D, and the Chinese text goes out as its
    // UTF-8 bytes. The amount travels as the typed text, 99.5.
    EXPECT_EQ(params(h.requests("jianglishenqing_tijiao").back()),
              "api=jianglishenqing_tijiao&day=2027-01-01&game_type=2&gameid=3001&jueseid=a%2Bb%3Dc"
              "&jueseming=%E5%89%91%20%E5%AE%A2&tgid=999&token=tk1&total=99.5"
              "&user_beizhu=%E9%81%93%E5%85%B7%EF%BC%9A%E6%9C%A8%E5%89%91%20%26%20%E7%9B%BE&username=alice"
              "&xh_username=xh_alice&youxiqufu=%E5%8F%8C%E7%BA%BF%201%262%E5%8C%BA");
    // The fields keep what was typed; nothing typed reaches the console.
    EXPECT_EQ(fieldText("server"), "双线 1&2区");
    EXPECT_EQ(top<ApplyH5PrizeNowVC>(), vc);
    // One typed value and the session token stand as samples; neither may turn up in a logged
    // line.
    for (const auto& line : h.logs()) {
        EXPECT_EQ(line.find("双线"), std::string::npos) << line;
        EXPECT_EQ(line.find("tk1"), std::string::npos) << line;
    }
}

TEST_F(ApplyH5PrizeNowVCTest, SubmissionOutcomes) {
    auto form = open(gameRow(), 3);
    fill("server", "一区");

    // Expired: signed out, the login without a delegate, nothing sent again after signing in.
    h.reply("jianglishenqing_tijiao", refused("请先登录", "no_login"));
    submit();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // With no delegate the login screen has nobody to call back, which is why signing in later
    // does not repeat the submission.
    EXPECT_FALSE(login->delegate.lock());
    login->dismiss(false);
    h.advance(0.5);
    signIn();
    h.advance(1);
    // The count is still that of the refused attempt, and the typed server has outlived the
    // sign-out and the new sign-in.
    EXPECT_EQ(sent("jianglishenqing_tijiao"), 1u);
    EXPECT_EQ(fieldText("server"), "一区");

    // A transport failure: the console line, the form as it was.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    submit();
    h.advance(1);
    EXPECT_TRUE(h.logged("error "));
    EXPECT_EQ(top<ApplyH5PrizeNowVC>(), form);
    EXPECT_EQ(fieldText("server"), "一区");
    EXPECT_TRUE(h.posted("applyH5PrizeSuccess").empty());
    // The faults stay until they are cleared, so the accepted submission below needs this first.
    h.server().clearFaults();

    // Accepted: announced (no object), then the result of the new application over the form.
    h.reply("jianglishenqing_tijiao", ok(Json{{"id", 7002}}));
    h.reply("jianglishenqing_list", ok(nullptr));
    submit();
    // Exactly one, although this is the third submission: the refused and the failed one announced
    // nothing.
    ASSERT_EQ(h.posted("applyH5PrizeSuccess").size(), 1u);
    auto result = top<H5ApplySuccessVC>();
    ASSERT_TRUE(result);
    // The server sends the id as a number, and the result screen holds it as text.
    EXPECT_EQ(result->aid, "7002");
    EXPECT_EQ(result->game_type, 3);
    auto stack = nav()->viewControllers();
    // The form stays directly under the result, so going back returns to it.
    EXPECT_EQ(stack[stack.size() - 2], form);
    EXPECT_EQ(h.requests("jianglishenqing_list").back().value("id"), "7002");
}

TEST_F(ApplyH5PrizeNowVCTest, ASecondTapWhileTheReplyIsHeldSendsNothing) {
    // The promise holds the server's answer back until the test releases it. The handler captures
    // a shared future because a handler may be copied, and a plain future cannot be.
    auto gate = std::make_shared<std::promise<void>>();
    auto released = gate->get_future().share();
    h.reply("jianglishenqing_tijiao", [released](const devserver::RecordedRequest&) {
        // The wait is limited to 10 seconds, so a test that stops early does not leave the server
        // waiting forever.
        released.wait_for(std::chrono::seconds(10));
        return ok(Json{{"id", "7003"}});
    });
    h.reply("jianglishenqing_list", ok(nullptr));
    open(gameRow());
    throttle();
    auto button = byIdAs<ui::Button>("ApplyH5PrizeNowVC.submit");
    ASSERT_TRUE(ui::Automation::tap(button));
    // Takes away the button's own throttle interval, so the second tap is not dropped for coming
    // too soon and meets the request still in flight.
    button->setTimeInterval(-1);
    ui::Automation::tap(button);
    // Releases the reply after both taps; before this line the first request cannot finish.
    gate->set_value();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("jianglishenqing_tijiao"), 1u);
    EXPECT_EQ(h.posted("applyH5PrizeSuccess").size(), 1u);
    // Root, form and one result screen: a second accepted submission would have pushed a fourth.
    EXPECT_EQ(nav()->viewControllers().size(), 3u);
}

}  // namespace
