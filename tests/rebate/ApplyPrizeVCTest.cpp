// The BT rebate form: its rows by the game's role-id caption and by re-application, the typing limits,
// the prop page, the role history, and the submission with its replies.
#include <chrono>
#include <future>

#include "BTFormFixture.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/HistoryView.h"
#include "rebate/WritePropVC.h"

using btform::entry;
using btform::ok;
using btform::refused;

namespace {

Json gameRow() {
    return Json{{"gamename", "剑影江湖"},  {"xh_showname", "小号一"}, {"day_time", "2026-12-15"},
                {"default_total", "648"},   {"usable_total", "600"},  {"sid", "77"},
                {"xh_uid", "50001"},        {"gameid", "1001"},       {"fl_jiaoseid", "角色UID"},
                {"fl_jiaoseidnote", "请填写角色UID"}};
}

class ApplyPrizeVCTest : public BTFormFixture {
protected:
    std::shared_ptr<ApplyPrizeVC> open(const Json& row, int verifyInfo = 0, const std::string& applyId = "") {
        auto vc = std::make_shared<ApplyPrizeVC>();
        vc->setApplyModel(ApplyModel::modelWithDict(row));
        if (verifyInfo) vc->setVerifyInfo(verifyInfo);
        if (!applyId.empty()) vc->setApply_id(applyId);
        return push(vc);
    }
    static std::shared_ptr<ui::TextField> field(const std::string& id) { return byIdAs<ui::TextField>(id); }
    static std::string fieldText(const std::string& id) {
        auto f = field(id);
        return f ? f->text() : "<none>";
    }
    static std::string remark() { return byIdAs<ui::TextView>("ApplyPrizeVC.remark")->text(); }
    // Taps a field and types into it.
    void typeInto(const std::string& id, const std::string& text) {
        tapId(id, 0.3);
        ui::Automation::type(text);
        h.idle();
        // Done with the field: the keyboard goes, so the next field is in reach.
        if (h.shows("完成")) tapText("完成", 0.3);
    }
    // The parameter string as sent, without the device's random advertising id.
    static std::string params(const devserver::RecordedRequest& r) {
        std::string p = r.paramString;
        auto at = p.find("&idfa=");
        if (at != std::string::npos) p.erase(at, p.find('&', at + 1) - at);
        return p;
    }
    void submit() {
        throttle();
        tapId("ApplyPrizeVC.submit");
    }
};

TEST_F(ApplyPrizeVCTest, RowsFollowTheRoleIdCaptionAndReapplicationPrefills) {
    signIn();
    Json earlier = gameRow();
    earlier.update(Json{{"youxiqufu", "双线一区"}, {"jueseming", "剑客"}, {"jueseid", "9527"},
                        {"prop_beizhu", "屠龙刀"}, {"user_beizhu", "谢谢"}});
    struct Case {
        std::string name;
        Json row;
        int verifyInfo;
        bool idRow;
        std::string caption;  // of the role-id row
    };
    Json absent = earlier;
    absent.erase("fl_jiaoseid");
    Json empty = earlier;
    empty["fl_jiaoseid"] = "";
    const std::vector<Case> cases{{"set", earlier, 0, true, "角色UID"},
                                  {"set again", earlier, 1, true, "角色UID"},
                                  {"absent", absent, 0, true, ""},
                                  {"absent again", absent, 1, true, ""},
                                  {"empty", empty, 0, false, ""},
                                  {"empty again", empty, 1, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vc = open(c.row, c.verifyInfo);
        snap("form-" + c.name);
        EXPECT_EQ(vc->title(), "BT返利申请");
        for (const char* t : {"游戏名", "剑影江湖", "充值小号", "小号一", "充值时间", "2026-12-15", "充值金额",
                              "元", "图文教学", "请准确填写以下信息", "※错误信息会导致返利发放失败", "游戏区服",
                              "历史记录", "角色名", "道具奖励", "备注", "确认信息无误，提交申请"})
            EXPECT_TRUE(h.shows(t, std::string(t) == "图文教学")) << t;
        EXPECT_TRUE(h.shows("可申请金额：600元"));
        EXPECT_EQ(fieldText("ApplyPrizeVC.num"), "648");
        EXPECT_EQ(field("ApplyPrizeVC.roleId") != nullptr, c.idRow);
        if (c.idRow) {
            EXPECT_EQ(vc->idText->placeholder(), "请填写角色UID");
            EXPECT_EQ(h.shows("角色UID"), !c.caption.empty());
        }
        const bool again = c.verifyInfo == 1;
        EXPECT_EQ(fieldText("ApplyPrizeVC.server"), again ? "双线一区" : "");
        EXPECT_EQ(fieldText("ApplyPrizeVC.name"), again ? "剑客" : "");
        if (c.idRow) { EXPECT_EQ(fieldText("ApplyPrizeVC.roleId"), again ? "9527" : ""); }
        EXPECT_EQ(fieldText("ApplyPrizeVC.prop"), again ? "屠龙刀" : "");
        EXPECT_EQ(remark(), again ? "谢谢" : "");
        // The remark's hint shows exactly while the remark is empty.
        EXPECT_EQ(h.shows("选填，50字内"), !again);
        EXPECT_EQ(vc->apply_id, "0");
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ApplyPrizeVCTest, SubmissionSendsTheTextsEncodedAndTheAmountAsTyped) {
    signIn();
    h.reply("rebate_apply", ok(Json{{"apply_id", "9001"}}));
    h.reply("rebate_apply_info", refused("稍后再试"));

    // A new application with the texts a person may type.
    open(gameRow());
    typeInto("ApplyPrizeVC.server", "1&2=3%");
    typeInto("ApplyPrizeVC.name", "剑🐉客");
    typeInto("ApplyPrizeVC.roleId", "a b+c");
    typeInto("ApplyPrizeVC.remark", "备注&x=1");
    tapId("ApplyPrizeVC.clear");
    typeInto("ApplyPrizeVC.num", "6.50");
    submit();
    ASSERT_EQ(sent("rebate_apply"), 1u);
    EXPECT_EQ(params(h.requests("rebate_apply").back()),
              "api=rebate_apply&appid=12&apply_amount=6.50&apply_id=0&client_type=ios&is_special=0"
              "&jueseid=a%20b%2Bc&jueseming=%E5%89%91%F0%9F%90%89%E5%AE%A2&mac=02FC00000001&openudid="
              "&prop_beizhu=&sid=77&tgid=999&token=tk1&user_beizhu=%E5%A4%87%E6%B3%A8%26x%3D1&username=alice"
              "&version=1&xh_uid=50001&youxiqufu=1%262%3D3%25");
    // Nothing typed reaches the console.
    for (const auto& line : h.logs()) {
        EXPECT_EQ(line.find("剑🐉客"), std::string::npos) << line;
        EXPECT_EQ(line.find("1%262"), std::string::npos) << line;
    }

    // Applying again sends the earlier application's id; a game without a role id sends it empty;
    // the cleared amount goes out empty.
    nav()->popToRoot(false);
    h.advance(0.5);
    Json earlier = gameRow();
    earlier.update(Json{{"fl_jiaoseid", ""}, {"youxiqufu", "双线一区"}, {"jueseming", "剑客"}, {"jueseid", "9527"},
                        {"prop_beizhu", "屠龙刀"}, {"user_beizhu", "谢谢"}});
    open(earlier, 1, "8004");
    tapId("ApplyPrizeVC.clear");
    submit();
    ASSERT_EQ(sent("rebate_apply"), 2u);
    EXPECT_EQ(params(h.requests("rebate_apply").back()),
              "api=rebate_apply&appid=12&apply_amount=&apply_id=8004&client_type=ios&is_special=0&jueseid="
              "&jueseming=%E5%89%91%E5%AE%A2&mac=02FC00000001&openudid=&prop_beizhu=%E5%B1%A0%E9%BE%99%E5%88%80"
              "&sid=77&tgid=999&token=tk1&user_beizhu=%E8%B0%A2%E8%B0%A2&username=alice&version=1&xh_uid=50001"
              "&youxiqufu=%E5%8F%8C%E7%BA%BF%E4%B8%80%E5%8C%BA");
}

TEST_F(ApplyPrizeVCTest, TypingLimitsCutTypedTextButNotChosenText) {
    signIn();
    const std::string ten = "一二三四五六七八九十";
    const std::string fifty(50, 'r');
    struct Case {
        std::string id;
        std::string typed;
        std::string expect;
    };
    const std::vector<Case> cases{
        {"ApplyPrizeVC.server", ten + "X", ten},
        {"ApplyPrizeVC.name", "abcdefghij🐉", "abcdefghij"},  // never half a surrogate pair
        {"ApplyPrizeVC.roleId", fifty + "9", fifty},
        {"ApplyPrizeVC.remark", std::string(60, 'm'), std::string(50, 'm')},  // pasted at once
        {"ApplyPrizeVC.num", std::string(30, '9'), "648" + std::string(30, '9')},  // no limit
    };
    auto vc = open(gameRow());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        typeInto(c.id, c.typed);
        if (c.id == "ApplyPrizeVC.remark") {
            EXPECT_EQ(remark(), c.expect);
        } else {
            EXPECT_EQ(fieldText(c.id), c.expect);
        }
    }
    // The prop page cuts at 100.
    tapId("ApplyPrizeVC.prop");
    ui::Automation::type(std::string(120, 'p'));
    tapId("WritePropVC.save");
    EXPECT_EQ(fieldText("ApplyPrizeVC.prop"), std::string(100, 'p'));

    // A history entry beyond the limits fills the fields whole.
    const std::string server15 = "服务器服务器服务器服务器服务器";
    const std::string id60(60, '7');
    h.reply("rebate_server_history", ok(Json::array({entry(server15, "名字名字名字名字名字名字", id60)})));
    tapId("ApplyPrizeVC.history");
    tapText(server15 + "，名字名字名字名字名字名字，" + id60);
    tapText("确定");
    EXPECT_EQ(fieldText("ApplyPrizeVC.server"), server15);
    EXPECT_EQ(fieldText("ApplyPrizeVC.name"), "名字名字名字名字名字名字");
    EXPECT_EQ(fieldText("ApplyPrizeVC.roleId"), id60);
}

TEST_F(ApplyPrizeVCTest, PropPageBackKeepsTheFieldAndConfirmReplacesIt) {
    signIn();
    Json earlier = gameRow();
    earlier["prop_beizhu"] = "屠龙刀";
    open(earlier, 1, "8004");
    // No keyboard on the form: the page opens with the field's text.
    tapId("ApplyPrizeVC.prop");
    auto page = top<WritePropVC>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->textView->text(), "屠龙刀");
    ui::Automation::type("和倚天剑");
    tapId("nav-back");
    EXPECT_EQ(fieldText("ApplyPrizeVC.prop"), "屠龙刀");

    throttle();
    tapId("ApplyPrizeVC.prop");
    ui::Automation::type("x");
    tapId("WritePropVC.save");
    EXPECT_EQ(fieldText("ApplyPrizeVC.prop"), "屠龙刀x");

    throttle();
    tapId("ApplyPrizeVC.prop");
    ui::Automation::backspace(4);
    tapId("WritePropVC.save");
    EXPECT_EQ(fieldText("ApplyPrizeVC.prop"), "");
    EXPECT_TRUE(h.shows("有则必填，不填则视为放弃该奖励"));
}

TEST_F(ApplyPrizeVCTest, HistoryOpensOnAListAndAChoiceOrNoneFillsTheFields) {
    signIn();
    auto vc = open(gameRow());
    // Replies without a list: a toast, nothing opened.
    for (const Json& data : {Json(""), Json::object(), Json(nullptr), Json("no_login")}) {
        SCOPED_TRACE(data.dump());
        h.reply("rebate_server_history", ok(data));
        throttle();
        tapId("ApplyPrizeVC.history");
        EXPECT_TRUE(h.toastShown("无历史记录"));
        EXPECT_FALSE(h.shows("请选择"));
    }
    auto req = h.requests("rebate_server_history").back();
    EXPECT_EQ(req.value("xh_uid"), "50001");
    EXPECT_EQ(req.value("gameid"), "1001");

    // A list opens the picker whatever the state says, over the whole container.
    h.reply("rebate_server_history", refused("", Json::array({entry("一区", "张三", ""), entry("二区", "李四", "42")})));
    throttle();
    tapId("ApplyPrizeVC.history");
    ASSERT_TRUE(h.shows("请选择"));
    auto picker = byId("HistoryView.mask");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->superview()->superview(), nav()->view());
    snap("form-history");
    tapText("二区，李四，42");
    tapText("确定");
    EXPECT_EQ(fieldText("ApplyPrizeVC.server"), "二区");
    EXPECT_EQ(fieldText("ApplyPrizeVC.name"), "李四");
    EXPECT_EQ(fieldText("ApplyPrizeVC.roleId"), "42");

    // The dim area leaves the fields alone.
    throttle();
    tapId("ApplyPrizeVC.history");
    tapText("一区，张三");
    tapPoint(ui::Screen::width() / 2, 60);
    EXPECT_FALSE(h.shows("请选择"));
    EXPECT_EQ(fieldText("ApplyPrizeVC.server"), "二区");

    // An empty list: a card with the title and "确定" only; confirming empties the three fields.
    h.reply("rebate_server_history", ok(Json::array()));
    throttle();
    tapId("ApplyPrizeVC.history");
    ASSERT_TRUE(byId("OverlayView.card"));
    EXPECT_DOUBLE_EQ(byId("OverlayView.card")->frame().height(), 96);
    tapText("确定");
    EXPECT_EQ(fieldText("ApplyPrizeVC.server"), "");
    EXPECT_EQ(fieldText("ApplyPrizeVC.name"), "");
    EXPECT_EQ(fieldText("ApplyPrizeVC.roleId"), "");
    (void)vc;
}

TEST_F(ApplyPrizeVCTest, SubmissionOutcomes) {
    signIn();
    auto form = open(gameRow());
    typeInto("ApplyPrizeVC.server", "一区");

    // Refused: a toast, the form as it was.
    h.reply("rebate_apply", refused("请填写角色名"));
    submit();
    EXPECT_TRUE(h.toastShown("请填写角色名"));
    EXPECT_EQ(top<ApplyPrizeVC>(), form);
    EXPECT_EQ(fieldText("ApplyPrizeVC.server"), "一区");
    EXPECT_TRUE(h.posted("applyRebateSuccess").empty());

    // Expired: signed out, the login without a delegate, nothing sent again after signing in.
    h.reply("rebate_apply", refused("请先登录", "no_login"));
    submit();
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    const auto before = sent("rebate_apply");
    login->dismiss(false);
    h.advance(0.5);
    signIn();
    h.advance(1);
    EXPECT_EQ(sent("rebate_apply"), before);
    EXPECT_EQ(fieldText("ApplyPrizeVC.server"), "一区");

    // Accepted: announced, and the status screen of the new application pushed, the form under it.
    h.reply("rebate_apply", ok(Json{{"apply_id", 9001}}));
    h.reply("rebate_apply_info", refused("稍后再试"));
    submit();
    EXPECT_EQ(h.posted("applyRebateSuccess").size(), 1u);
    auto status = top<ApplySuccessVC>();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->aid, "9001");
    EXPECT_EQ(status->comeType, 1);
    auto stack = nav()->viewControllers();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], form);
    EXPECT_EQ(h.requests("rebate_apply_info").back().value("apply_id"), "9001");
}

TEST_F(ApplyPrizeVCTest, ASecondTapWhileTheReplyIsHeldSendsNothing) {
    signIn();
    auto gate = std::make_shared<std::promise<void>>();
    auto released = gate->get_future().share();
    h.reply("rebate_apply", [released](const devserver::RecordedRequest&) {
        released.wait_for(std::chrono::seconds(10));
        return ok(Json{{"apply_id", "9001"}});
    });
    h.reply("rebate_apply_info", refused("稍后再试"));
    open(gameRow());
    throttle();
    auto button = byIdAs<ui::Button>("ApplyPrizeVC.submit");
    ASSERT_TRUE(ui::Automation::tap(button));
    // The reply is held while the tap throttle runs out (the virtual clock cannot move while a request
    // is under way, so the throttle is ended by hand), then the user taps again.
    button->setTimeInterval(-1);
    ui::Automation::tap(button);
    gate->set_value();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("rebate_apply"), 1u);
    EXPECT_EQ(h.posted("applyRebateSuccess").size(), 1u);
    EXPECT_TRUE(top<ApplySuccessVC>());
}

}  // namespace
