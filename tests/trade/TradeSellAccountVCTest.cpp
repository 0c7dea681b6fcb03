// The sell form: the rules before a new listing, the rows, the checks in their order, the net
// amount, the price and server cuts, both listing requests with their parts, the stored pictures of
// a listing being changed, one request at a time, refusals and an expired login.
#include <future>

#include "SellFixture.h"
#include "account/BindMobVC.h"
#include "account/LoginVC.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/StandIns.h"
#include "trade/TradeContainSellView.h"
#include "trade/TradeRuleView1.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"

namespace {

using trade::ok;
using trade::refused;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class TradeSellAccountVCTest : public SellFixture {};

TEST_F(TradeSellAccountVCTest, NewListingOpensUnderTheRules) {
    // false leaves the rules on screen. The other tests of a new listing use the default and go
    // straight on to the form.
    openPublish(false);
    EXPECT_EQ(form->title(), "我要卖号");
    auto rules = std::dynamic_pointer_cast<TradeRuleView1>(byId("TradeRuleView1"));
    ASSERT_TRUE(rules);
    // Over the whole container, bar included.
    EXPECT_EQ(rules->superview(), nav()->view());
    // "我已知晓" is inert until the rules are ticked; unticking makes it inert again.
    tapId("TradeRuleView1.know");
    EXPECT_TRUE(byId("TradeRuleView1"));
    EXPECT_EQ(rules->knowBtn->backgroundColor(), ui::Color::fromHex(0xC1C1C1));
    tapId("TradeRuleView1.tick");
    EXPECT_EQ(rules->tickImg->image()->name, "zrv_tra_tick");
    ASSERT_TRUE(rules->knowBtn->currentBackgroundImage());
    EXPECT_EQ(rules->knowBtn->currentBackgroundImage()->name, "zrv_tra_btnbg");
    // The tick was tapped just above, and buttons hold back quick repeats; without this the second
    // tap might not count.
    throttle();
    tapId("TradeRuleView1.tick");
    EXPECT_EQ(rules->tickImg->image()->name, "zrv_tra_untick1");
    EXPECT_FALSE(rules->knowBtn->currentBackgroundImage());
    tapId("TradeRuleView1.know");
    EXPECT_TRUE(byId("TradeRuleView1"));
    throttle();
    tapId("TradeRuleView1.tick");
    tapId("TradeRuleView1.know");
    EXPECT_FALSE(byId("TradeRuleView1"));

    for (const char* t : {"添加游戏", "选择小号", "游戏区服", "出售价", "出售可得（手续费5%，最低5元）", "标题",
                          "商品描述：（选填）", "二级密码：（有则必填）", "游戏截图", "3-9张游戏内截图", "确认出售"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(field("gameText")->placeholder(), "请选择游戏");
    EXPECT_EQ(field("subAccountText")->placeholder(), "请选择小号");
    EXPECT_EQ(field("serverText")->placeholder(), "请填写区服信息");
    EXPECT_EQ(field("priceText")->placeholder(), "不低于6元");
    EXPECT_EQ(field("moneyText")->placeholder(), "0.00金币");
    EXPECT_EQ(field("priceText")->keyboardType(), ui::KeyboardType::NumberPad);
    // The empty grid: one row with the add cell.
    EXPECT_NEAR(form->pickerView->frame().height(), form->pickerItemH + 20, 0.01);
    EXPECT_TRUE(byId("LPDQuote.add"));
    // The game and sub-account rows never take the keyboard.
    tapView(field("subAccountText"));
    EXPECT_EQ(lastToast(), "请先选择游戏");
    EXPECT_FALSE(field("subAccountText")->isFirstResponder());
}

TEST_F(TradeSellAccountVCTest, ChecksRunInOrderAndTheFirstFailingOneSpeaks) {
    // Cleared before the form opens, so the first step meets the mobile check ahead of every check
    // on the form's fields.
    user->mob = "";
    openPublish();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* expect;  // the toast; "bind" the binding screen, "sheet" the confirmation sheet
    };
    // The steps build on each other: what one fills in stays for the next, so each toast shows
    // which check comes next. Only the exact text "0" is refused as a server; "00" and " 0" get
    // past it and fail on the price. Price 5 is refused, 6 passes and the missing title speaks.
    const std::vector<Step> steps = {
        {"no mobile, empty form", [] {}, "bind"},
        {"mobile bound, nothing chosen", [this] { user->mob = "13800138000"; }, "请先选择游戏"},
        {"game and sub-account chosen", [this] { chooseGame(); }, "请输入区服信息"},
        {"server 0", [this] { typeInto("serverText", "0"); }, "请输入正确的区服信息"},
        {"server 00", [this] { typeInto("serverText", "00"); }, "出售价不低于6元"},
        {"server with a blank before 0", [this] { typeInto("serverText", " 0"); }, "出售价不低于6元"},
        {"price 5", [this] { typeInto("priceText", "5"); }, "出售价不低于6元"},
        {"price 6", [this] { typeInto("priceText", "6"); }, "请输入标题"},
        {"title", [this] { edit("titleText", "满级战神号出售"); }, "游戏截图不少于3张"},
        {"2 pictures", [this] { pick(2); }, "游戏截图不少于3张"},
        {"3 pictures", [this] { pick(3); }, "sheet"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        doneTyping();
        // Old toasts must be gone before the tap. Neighbouring steps expect the same words, such
        // as the title step and the one with 2 pictures, and a leftover toast would let the second
        // pass without a check having run.
        fadeToasts();
        sell();
        const std::string expect = s.expect;
        if (expect == "bind") {
            auto bind = std::dynamic_pointer_cast<BindMobVC>(nav()->topViewController());
            ASSERT_TRUE(bind);
            EXPECT_EQ(bind->flag, "1");
            EXPECT_EQ(lastToast(), "");
            // The next steps act on the form, so the binding screen has to go first.
            nav()->pop(false);
            settle();
        } else if (expect == "sheet") {
            EXPECT_TRUE(sheetShown());
            EXPECT_EQ(lastToast(), "");
        } else {
            EXPECT_EQ(lastToast(), expect);
            EXPECT_FALSE(sheetShown());
        }
    }
    // Even the step that reaches the sheet sends nothing: opening it neither asks for a code nor
    // submits the listing.
    EXPECT_EQ(sent("trade_goods_add"), 0u);
    EXPECT_EQ(sent("trade_get_code"), 0u);
}

TEST_F(TradeSellAccountVCTest, NetAmountAndTheCutsOfPriceAndServer) {
    openPublish();
    // The fee is 5% but at least 5. For 99 it would be 4.95, so 5 is taken and 94.00 is left; 100
    // is the point where both rules give 5; for 101 the fee is 5.05, leaving 95.95. A price of 5
    // leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"6", "1.00金币"}, {"99", "94.00金币"}, {"100", "95.00金币"}, {"101", "95.95金币"}, {"5", "0.00金币"},
    };
    for (const auto& [price, net] : cases) {
        typeInto("priceText", price);
        EXPECT_EQ(text("moneyText"), net) << price;
    }
    // A sixth digit is dropped at once; only digits stay, typed or pasted.
    typeInto("priceText", "123456");
    EXPECT_EQ(text("priceText"), "12345");
    // The letter and the point are removed and the digits close up to 123. The net amount follows
    // the cleaned text: 5% of 123 is 6.15, leaving 116.85.
    typeInto("priceText", "1a2.3");
    EXPECT_EQ(text("priceText"), "123");
    EXPECT_EQ(text("moneyText"), "116.85金币");
    // A thirteenth character in the server row likewise.
    typeInto("serverText", "一二三四五六七八九十区服X");
    EXPECT_EQ(text("serverText"), "一二三四五六七八九十区服");
    // The money row never takes the keyboard.
    tapView(field("moneyText"));
    EXPECT_FALSE(field("moneyText")->isFirstResponder());
}

TEST_F(TradeSellAccountVCTest, PublishSendsTheListingWithTheSheetsCode) {
    // Only one code is accepted, so the same handler serves the refused attempt and the successful
    // one.
    h.reply("trade_goods_add", [](const devserver::RecordedRequest& r) {
        return r.value("code") == std::optional<std::string>("123456") ? ok("") : refused("验证码错误");
    });
    openPublish();
    // Both indexes count from 0: the second game, 1002, and its second sub-account.
    chooseGame(1, 1);
    EXPECT_EQ(text("gameText"), "剑影江湖");
    EXPECT_EQ(text("subAccountText"), "小号乙");
    typeInto("serverText", "双线1服");
    typeInto("priceText", "100");
    edit("titleText", "满级战神号出售");
    edit("passwordText", "pw8866");
    pick(3);
    // Three pictures and the add cell.
    EXPECT_EQ(form->pickerView->collectionView->numberOfItems(0), 4);
    sell();
    auto sheet = std::dynamic_pointer_cast<TradeContainSellView>(byId("TradeContainSellView"));
    ASSERT_TRUE(sheet);
    // 100 less the fee of 5, the same amount as in the money row.
    EXPECT_EQ(sheet->numLab->text(), "本次出售可得95.00金币");
    throttle();
    tapId("TradeContainSellView.getCode");
    EXPECT_EQ(sent("trade_get_code"), 1u);
    // The code is requested for the chosen game, so the sheet has to be given its id.
    EXPECT_EQ(asked("trade_get_code", "gameid", 0), "1002");

    // A wrong code: the server's word, and the form keeps everything.
    confirmSheet("111111");
    EXPECT_FALSE(sheetShown());
    EXPECT_EQ(lastToast(), "验证码错误");
    EXPECT_EQ(topClass(), "TradeSellAccountVC");
    EXPECT_EQ(text("serverText"), "双线1服");
    EXPECT_EQ(text("titleText"), "满级战神号出售");
    EXPECT_EQ(form->pickerView->selectedPhotos.size(), 3u);
    // A refusal must also take down the progress display, or the form could not be used for
    // another try.
    EXPECT_FALSE(ui::ProgressHUD::isVisible());

    // The refusal closed the sheet, so the second try opens a new one and gives the code again. No
    // field is filled in anew.
    sell();
    confirmSheet("123456");
    // The refused request counts too; back() below takes the accepted one.
    ASSERT_EQ(sent("trade_goods_add"), 2u);
    const auto r = h.requests("trade_goods_add").back();
    EXPECT_EQ(r.transport, "multipart");
    // The empty description is still sent as a field, with an empty value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"gameid", "1002"},      {"xh_username", "xb"},         {"server_info", "双线1服"},
        {"xh_client", "2"},      {"goods_price", "100"},        {"goods_title", "满级战神号出售"},
        {"goods_description", ""}, {"code", "123456"},          {"xh_passwd", "pw8866"},
    };
    for (const auto& [k, v] : expected) EXPECT_EQ(r.value(k), std::optional<std::string>(v)) << k;
    // gid and d_pids belong to a change of an existing listing and must be missing here, not
    // merely empty.
    EXPECT_FALSE(r.value("gid"));
    EXPECT_FALSE(r.value("d_pids"));
    ASSERT_EQ(r.parts.size(), 3u);
    // Part names count from 1 while the index counts from 0: the first picture is upload_pic1 with
    // the file name upload_pic1.jpg.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.parts[i].name, "upload_pic" + std::to_string(i + 1));
        EXPECT_EQ(r.parts[i].filename, "upload_pic" + std::to_string(i + 1) + ".jpg");
    }
    EXPECT_TRUE(h.toastShown("提交成功，将于1~2个工作日内完成审核"));
    EXPECT_EQ(topClass(), "TradeRecordVC");
    EXPECT_TRUE(h.shows("交易记录"));
    // The form stays below the records.
    const auto& stack = nav()->viewControllers();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], form);
    // Neither the code nor the second password reaches the console.
    for (const auto& line : h.logs()) {
        EXPECT_EQ(line.find("123456"), std::string::npos) << line;
        EXPECT_EQ(line.find("pw8866"), std::string::npos) << line;
    }
}

TEST_F(TradeSellAccountVCTest, AnExpiredLoginKeepsTheUserAndTheForm) {
    // The second argument is the reply's state. It is what brings up the login screen; a plain
    // refusal, such as a wrong code, only shows its message.
    h.reply("trade_goods_add", refused("请先登录", "no_login"));
    openPublish();
    chooseGame();
    typeInto("serverText", "1服");
    typeInto("priceText", "66");
    edit("titleText", "满级战神号出售");
    pick(3);
    sell();
    confirmSheet("123456");
    EXPECT_EQ(lastToast(), "请先登录");
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // No live delegate is set, so this login screen has nobody to report back to. When loading a
    // listing fails the same way, the form is the delegate.
    EXPECT_TRUE(login->delegate.expired());
    // The user data stays in place here, whereas an expired login while loading a listing clears
    // it.
    EXPECT_EQ(TempData::getuserdata(), user);
    EXPECT_EQ(form->serverText->text(), "1服");
    EXPECT_EQ(form->pickerView->selectedPhotos.size(), 3u);
}

TEST_F(TradeSellAccountVCTest, OneListingRequestWhileItRuns) {
    // The handler waits on this promise, so the request stays open until the test lets it go and
    // the checks in between do not depend on timing.
    auto release = std::make_shared<std::promise<void>>();
    // Shared because the handler captures it by value, and a plain std::future cannot be copied.
    auto released = release->get_future().share();
    h.reply("trade_goods_edit", [released](const devserver::RecordedRequest&) {
        released.wait();
        return ok("");
    });
    h.reply("trade_goods_info", sell::listing(77, 3));
    // Changing a listing needs no confirmation sheet, so each tap on the button would lead
    // straight to a request.
    openModify(77);
    auto btn = std::dynamic_pointer_cast<ui::Button>(byId("TradeSellAccountVC.sell"));
    ASSERT_TRUE(btn);
    // Without the button's own throttle the screen alone must hold back the taps.
    btn->setTimeInterval(-1);
    for (int i = 0; i < 3; ++i) ui::Automation::tap(btn);
    // Checked while the reply is still held back, so the flag and the status text belong to the
    // running request.
    EXPECT_TRUE(form->isSending());
    EXPECT_EQ(ui::ProgressHUD::status(), "发布中...");
    // The reply has to be released before settling; otherwise the handler would go on waiting and
    // the request could not finish.
    release->set_value();
    settle(1);
    // Three taps, one request: the later two were dropped, not queued until the first had ended.
    EXPECT_EQ(sent("trade_goods_edit"), 1u);
    EXPECT_FALSE(form->isSending());
    EXPECT_EQ(topClass(), "TradeRecordVC");
}

TEST_F(TradeSellAccountVCTest, ModifyLoadsTheListingAndSendsOnlyWhatChanged) {
    h.reply("trade_goods_info", sell::listing(77, 3));
    openModify(77);
    EXPECT_FALSE(byId("TradeRuleView1"));
    EXPECT_EQ(asked("trade_goods_info", "gid", 0), "77");
    EXPECT_EQ(asked("trade_goods_info", "type", 0), "");
    EXPECT_EQ(text("gameText"), "剑影江湖");
    EXPECT_EQ(text("subAccountText"), "剑影一号");
    EXPECT_EQ(text("serverText"), "双线1服");
    EXPECT_EQ(text("priceText"), "168");
    // 5% of 168 is 8.40, above the minimum fee, so 159.60 is left. The amount is worked out on
    // loading too, not only on typing.
    EXPECT_EQ(text("moneyText"), "159.60金币");
    EXPECT_EQ(text("titleText"), "月卡号每天领钻");
    EXPECT_EQ(text("passwordText"), "pw8866");
    EXPECT_EQ(form->photoAry->size(), 3u);
    // Two rows: three kept pictures and the add cell.
    EXPECT_NEAR(form->pickerView->frame().height(), form->pickerItemH + 20, 0.01);
    // The scroll height is the grid's height plus a fixed 430, so it must be set again whenever
    // the grid grows.
    EXPECT_NEAR(form->mainScroll->contentSize().height, form->pickerView->frame().height() + 430, 0.01);

    // Game and sub-account cannot change.
    tapView(field("gameText"));
    EXPECT_EQ(lastToast(), "游戏名无法修改");
    throttle();
    tapView(field("subAccountText"));
    EXPECT_EQ(lastToast(), "小号无法修改");
    EXPECT_EQ(topClass(), "TradeSellAccountVC");
    // The second-password editor opens with the password in the form; back hands nothing.
    throttle();
    tapView(field("passwordText"), 1);
    auto editor = std::dynamic_pointer_cast<TradeSetGoodsTitleOrDesVC>(nav()->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->contentText->text(), "pw8866");
    ui::Automation::type("99");
    nav()->pop(false);
    settle();
    EXPECT_EQ(text("passwordText"), "pw8866");

    // 3 kept − 1 fails the picture check; 2 kept + 1 new passes.
    tapId("LPDQuote.delete.1", 1);
    // Each removed stored picture adds an underscore and its pid. The second cell holds pid 901,
    // as the pids of these listings count up from 900.
    EXPECT_EQ(form->delImgPid, "_901");
    sell();
    EXPECT_EQ(lastToast(), "游戏截图不少于3张");
    EXPECT_EQ(sent("trade_goods_edit"), 0u);
    // Kept and new pictures count together for the minimum: 2 + 1 = 3.
    pick(1);
    EXPECT_NEAR(form->pickerView->frame().height(), form->pickerItemH + 20, 0.01);
    sell();
    ASSERT_EQ(sent("trade_goods_edit"), 1u);
    // A change goes out without the sheet, which is why the request below carries no code.
    EXPECT_FALSE(sheetShown());
    const auto r = h.requests("trade_goods_edit").back();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"gameid", "1002"},        {"xh_username", "xh1002a"}, {"server_info", "双线1服"}, {"xh_client", "2"},
        {"goods_price", "168"},    {"goods_title", "月卡号每天领钻"}, {"goods_description", ""},
        {"gid", "77"},             {"d_pids", "_901"},          {"xh_passwd", "pw8866"},
    };
    for (const auto& [k, v] : expected) EXPECT_EQ(r.value(k), std::optional<std::string>(v)) << k;
    EXPECT_FALSE(r.value("code"));
    // Only the new picture is sent.
    ASSERT_EQ(r.parts.size(), 1u);
    // Numbering covers only the uploaded pictures: the new one is the third in the grid but still
    // upload_pic1.
    EXPECT_EQ(r.parts[0].filename, "upload_pic1.jpg");
    EXPECT_EQ(topClass(), "TradeRecordVC");
}

TEST_F(TradeSellAccountVCTest, RemovingAStoredPictureFromAFullGrid) {
    h.reply("trade_goods_info", sell::listing(78, 9));
    openModify(78);
    ASSERT_EQ(form->photoAry->size(), 9u);
    // Nine is the maximum, so the add cell gives way to the last picture and returns once one is
    // removed.
    EXPECT_FALSE(byId("LPDQuote.add"));
    // 9 pictures make three rows.
    const double full = form->pickerItemH * 3 + 20 + 20;
    EXPECT_NEAR(form->pickerView->frame().height(), full, 0.01);
    tapId("LPDQuote.delete.4", 1);
    ASSERT_EQ(form->photoAry->size(), 8u);
    for (const auto& p : *form->photoAry) EXPECT_NE(p->pid, 904);
    // The later pictures close up: 905 takes index 4, where 904 was. A cell's index is therefore
    // no lasting key for a picture; the pid is.
    EXPECT_EQ((*form->photoAry)[4]->pid, 905);
    EXPECT_EQ(form->delImgPid, "_904");
    EXPECT_TRUE(byId("LPDQuote.add"));
    // Removing leaves the height as it was.
    EXPECT_NEAR(form->pickerView->frame().height(), full, 0.01);
    // The grid and the form share one list.
    EXPECT_EQ(form->pickerView->selectedNetPhotos, form->photoAry);
    tapId("LPDQuote.delete.0", 1);
    // Pids are appended in the order of removal, not sorted, so 904 stays ahead of 900.
    EXPECT_EQ(form->delImgPid, "_904_900");
}

TEST_F(TradeSellAccountVCTest, ListingLoadRefusalsAndAnExpiredLogin) {
    h.reply("trade_goods_info", refused("商品不存在"));
    openModify(79);
    EXPECT_EQ(lastToast(), "商品不存在");
    EXPECT_EQ(text("gameText"), "");
    // The grid is created only once a listing has arrived, so code that runs before that must
    // expect a null pickerView.
    EXPECT_FALSE(form->pickerView);
    // Each case starts from a newly opened form, so nothing from the previous reply can carry
    // over.
    nav()->pop(false);
    settle();
    // A listing reply of the wrong shape changes nothing.
    h.reply("trade_goods_info", ok(Json::array({1, 2})));
    openModify(79);
    EXPECT_EQ(text("gameText"), "");
    nav()->pop(false);
    settle();

    h.reply("trade_goods_info", refused("请先登录", "no_login"));
    openModify(79);
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The form itself is the delegate. The cast makes both sides pointers to the same base before
    // the addresses are compared.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(form.get()));
    // The good reply must be in place before loginSuccess, because that call requests the listing
    // again.
    h.reply("trade_goods_info", sell::listing(79, 3));
    signIn();
    // Called directly in place of going through the login screen. The same form then fills itself;
    // it is not opened again.
    form->loginSuccess();
    settle();
    EXPECT_EQ(form->gameText->text(), "剑影江湖");
    EXPECT_EQ(form->photoAry->size(), 3u);
}

}  // namespace
