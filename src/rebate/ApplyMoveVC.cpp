/*
 * Builds the form in two stages. Loading the view puts up just the top bar and asks the server for
 * the tier; the scroll view, the role fields and the fixed submit button come into being when an
 * accepted reply arrives, so code that touches them has to run after that. The sub-account picker
 * hands its choice back to the page, which keeps the uid beside the shown name, and submitting
 * reads the fields together with that uid. Server replies hold the page weakly and do nothing once
 * it is gone.
 */
#include "rebate/ApplyMoveVC.h"

#include <vector>

#include "data/ModelRule.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/CaptionedRow.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "kit/OwnTopBar.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/MoveGameSubAccountView.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// Tests both dimensions, so the answer is the same upright and sideways. Where it holds,
// initSubview lifts the submit button by 34 points and lengthens the scroll content by the same
// amount.
bool tallPhone() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }
// A value that toText can't turn into text reads as the empty text, which is what lets initSubview
// drop the requirement block with a plain empty() test.
std::string text(const Json& v) { return ModelRule::toText(v).value_or(""); }
// The order counts: initSubview picks the notes by index and shows the first in red, the other two
// in grey.
const char* const kNotes[] = {"1.该奖励与游戏内折扣、返利、活动不冲突，可叠加", "2.提交申请后，转游点数将无法退还！",
                              "3.先创建游戏角色，再来提交转游信息，请确保角色信息完全正确（获得奖励前请勿修改角色名）"};
}  // namespace

void ApplyMoveVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double barH = ui::Screen::statusBarHeight() + ui::Screen::navigationBarHeight();
    // The page owns its view and so the bar in it; a strong pointer in the bar's callback would
    // close a circle and keep the page alive.
    std::weak_ptr<ApplyMoveVC> weak = self<ApplyMoveVC>();
    view()->setBackgroundColor(ui::Color::white());
    auto bar = OwnTopBar::create({0, 0, W, barH}, ui::Screen::statusBarHeight(), [weak] {
        if (auto s = weak.lock()) s->back();
    });
    // The bar's own label, kept so that initSubview can write the game's name into it once the
    // reply is in.
    titleLab = bar->titleLab;
    view()->addSubview(bar);
    getApplyInfo();
}

void ApplyMoveVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The page draws its own bar, so the system bar is hidden on each appearance and put back in
    // viewWillDisappear for the screen that follows.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void ApplyMoveVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- loading

void ApplyMoveVC::getApplyInfo() {
    std::weak_ptr<ApplyMoveVC> weak = self<ApplyMoveVC>();
    // With nobody signed in, both the name and the token go out as nullopt and the request is
    // still made.
    auto user = TempData::getuserdata();
    ServerController::moveGameSubmitInfo(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt, index_id,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->infoReply(reply);
        },
        {});
}

// No sign-in is offered for the form's data: a refusal only says why.
void ApplyMoveVC::infoReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    if (mainScroll) return;  // built once
    // The parts are cut from the reply here and handed on, so initSubview never sees the reply's
    // outer shape. A null xh_list leaves subAccountAry as it was, and moreNum then answers with a
    // message instead of a picker.
    const Json& data = foundation::member(reply, "data");
    const Json& list = foundation::member(data, "xh_list");
    if (!list.is_null()) subAccountAry = list;
    initSubview(foundation::member(data, "reward_provide"), foundation::member(data, "info"));
}

void ApplyMoveVC::initSubview(const Json& reward_provide, const Json& info) {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    const double barH = ui::Screen::statusBarHeight() + ui::Screen::navigationBarHeight();
    std::weak_ptr<ApplyMoveVC> weak = self<ApplyMoveVC>();
    titleLab->setText(text(foundation::member(info, "gamename")));

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, barH, W, H - barH});
    mainScroll->setIdentifier("ApplyMoveVC.scroll");
    mainScroll->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    mainScroll->setAlwaysBounceVertical(true);
    // Index 0 puts the scroll view beneath the top bar that viewDidLoad has already added.
    view()->insertSubview(mainScroll, 0);

    // What the tier gives and the rules.
    auto white = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    // The ground starts with no height, since the texts decide it; its frame is set after the last
    // block has moved y on.
    white->setBackgroundColor(ui::Color::white());
    mainScroll->addSubview(white);
    const ui::Font font = ui::Font::system(13);
    double y = 15;
    // Lays out one title with its texts and moves the shared y below them, so the order of the
    // calls is the order on screen. With y at 15 and a single text 16 high, the title sits at 15,
    // the text at 40, and the next block starts at 40 + 16 + 15 = 71. The extra 5 points go
    // between texts, not after the last.
    auto block = [&](const std::string& title, const std::vector<std::pair<std::string, std::uint32_t>>& texts) {
        auto head = Kit::label({15, y, W - 30, 20}, 15, 0x333333, true);
        head->setText(title);
        white->addSubview(head);
        y += 25;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Measured with the same font and width the label below gets; if one changes without
            // the other, the text is cut off or leaves a gap.
            const double h = ToolClass::getSpaceLabelHeight(texts[i].first, font, W - 30, 0, 0).height;
            auto lab = Kit::label({15, y, W - 30, h}, font, texts[i].second);
            lab->setNumberOfLines(0);
            lab->setLineBreakMode(ui::LineBreakMode::CharWrap);
            lab->setText(texts[i].first);
            white->addSubview(lab);
            y += h + (i + 1 < texts.size() ? 5 : 0);
        }
        y += 15;
    };
    block("转游奖励", {{text(foundation::member(info, "reward_content")), 0x999999}});
    block("奖励发放", {{text(reward_provide), 0x999999}});
    const std::string need = text(foundation::member(info, "ex_more"));
    if (!need.empty()) block("奖励要求", {{need, 0xFF0000}});
    block("注意事项", {{kNotes[0], 0xFF0000}, {kNotes[1], 0x999999}, {kNotes[2], 0x999999}});
    white->setFrame({0, 0, W, y});

    // The role that receives the reward.
    const double greyTop = y;
    // The 300 points hold five rows: the last starts at 45 + 4 * 50 = 245 and ends at 285, leaving
    // 15 below it. Another row needs a greater height here and in serviceTop.
    auto grey = std::make_shared<ui::View>(ui::Rect{0, greyTop, W, 300});
    grey->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    mainScroll->addSubview(grey);
    auto roleHead = Kit::label({15, 10, W - 30, 25}, 15, 0x333333, true);
    roleHead->setText("角色信息");
    grey->addSubview(roleHead);
    // Row i starts at 45 + 50 * i. Index 1 is not used below because the sub-account row, built
    // separately, takes that place at 95.
    auto row = [&](int i, const std::string& caption) {
        auto v = createView({15, 45 + i * 50.0, W - 30, 40}, caption);
        grey->addSubview(v);
        // The cast is unchecked and holds because createView returns a CaptionedRow as a plain
        // view.
        return std::static_pointer_cast<CaptionedRow>(v)->field();
    };
    accountTF = row(0, "当前账号");
    // For display only: submitInfo takes the name from the user data, not from this field.
    accountTF->setEnabled(false);
    if (auto user = TempData::getuserdata()) accountTF->setText(user->username);

    CaptionedRow::Options pick;
    pick.ground = 0xFFFFFF;
    pick.cornerRadius = 3;
    pick.borderWidth = 1;
    pick.captionX = 10;
    pick.fieldSize = 13;
    pick.placeholder = "小号1";
    // On a width of 375 the field runs from 85 to 305, exactly where the 40-point arrow begins. A
    // tap on either opens the same picker.
    pick.fieldFrame = ui::Rect{85, 0, W - 30 - 85 - 40, 40};
    pick.tap = [weak] {
        if (auto s = weak.lock()) s->moreNum();
    };
    auto subRow = CaptionedRow::create({15, 95, W - 30, 40}, "选择小号", pick);
    subAccountTF = subRow->field();
    subAccountTF->setIdentifier("ApplyMoveVC.subAccount");
    auto arrow = std::make_shared<ui::Button>(ui::Rect{W - 30 - 40, 0, 40, 40});
    arrow->setImageNamed("bt_down");
    arrow->setIdentifier("ApplyMoveVC.arrow");
    arrow->setTimeInterval(-1);
    arrow->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->moreNum();
    });
    subRow->addSubview(arrow);
    grey->addSubview(subRow);

    serverTF = row(2, "角色区服");
    serverTF->setPlaceholder("请输入游戏区服");
    roleNameTF = row(3, "角 色 名");
    roleNameTF->setPlaceholder("请输入您的角色名");
    roleIdTF = row(4, "角 色 ID");
    roleIdTF->setPlaceholder("点击人物头像查询ID");
    serverTF->setIdentifier("ApplyMoveVC.server");
    roleNameTF->setIdentifier("ApplyMoveVC.roleName");
    roleIdTF->setIdentifier("ApplyMoveVC.roleId");

    // Customer service under the grey section.
    const double serviceTop = greyTop + 300 + 20;
    auto service = std::make_shared<ui::Button>(ui::Rect{(W - 60) / 2, serviceTop, 60, 80});
    service->setIdentifier("ApplyMoveVC.service");
    service->addSubview(Kit::imageView({0, 0, 60, 60}, "zrv_home_service"));
    auto caption = Kit::label({-10, 62, 80, 16}, 11, 0x999999);
    caption->setText("联系客服");
    caption->setTextAlignment(ui::TextAlignment::Center);
    service->addSubview(caption);
    service->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    mainScroll->addSubview(service);
    // The submit button covers the foot of the scroll view. Its top is 54 points above the
    // screen's end, so 54 + 40 lets the service button scroll to 40 points clear of it.
    const double under = 54 + 40 + (tallPhone() ? 34 : 0);
    mainScroll->setContentSize({W, serviceTop + 80 + under});

    const double bottom = H - 54 - (tallPhone() ? 34 : 0);
    submitBtn = Kit::button({35, bottom, W - 70, 40}, "已确认信息无误，立即申请", 15, 0xFFFFFF, 0xFF982C, 20);
    submitBtn->setIdentifier("ApplyMoveVC.submit");
    submitBtn->setTimeInterval(-1);
    submitBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->submitInfo();
    });
    // Added to the page's view and not to the scroll view, so it stays in place while the form
    // moves.
    view()->addSubview(submitBtn);
}

// A boxed form row: white, radius 3, 0xEEEEEE border, the title at its left.
std::shared_ptr<ui::View> ApplyMoveVC::createView(ui::Rect frame, const std::string& title) {
    CaptionedRow::Options o;
    o.ground = 0xFFFFFF;
    o.cornerRadius = 3;
    o.borderWidth = 1;
    o.captionX = 10;
    o.fieldSize = 13;
    return CaptionedRow::create(frame, title, o);
}

// ---- the sub-account

void ApplyMoveVC::moreNum() {
    view()->endEditing();
    // Null, not an array and empty all end here, so the picker is never made without entries.
    if (!subAccountAry.is_array() || subAccountAry.empty()) {
        ToolClass::showMessage("您还未创建游戏角色");
        return;
    }
    auto nav = navigationController();
    auto host = nav ? nav->view() : view();
    subAccountView = MoveGameSubAccountView::create(host, subAccountAry, self<ApplyMoveVC>());
}

void ApplyMoveVC::chooseSubAccount(const Json& subAccount) {
    // Name and uid are set together because submitInfo sends both; setting one alone would pair a
    // name with another account's uid.
    subAccountTF->setText(text(foundation::member(subAccount, "xh_showname")));
    xh_uid = text(foundation::member(subAccount, "uid"));
}

// ---- submitting

void ApplyMoveVC::submitInfo() {
    // One application at a time: a second one would spend the points twice.
    if (submitting_ || !mainScroll) return;
    view()->endEditing();
    // Set before the request goes out and cleared on both ways back, in submitReply and in the
    // failure handler; a path that missed it would block the button for good. The mainScroll test
    // above also guards the fields read below, which are null until the form is built.
    submitting_ = true;
    std::weak_ptr<ApplyMoveVC> weak = self<ApplyMoveVC>();
    auto user = TempData::getuserdata();
    ServerController::submitMoveGameApply(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt, index_id,
        serverTF->text(), roleNameTF->text(), roleIdTF->text(), xh_uid, subAccountTF->text(),
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->submitReply(reply);
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->submitting_ = false;
        });
}

void ApplyMoveVC::submitReply(const Json& reply) {
    // Cleared before the reply is judged, so a refused application can be corrected and sent
    // again.
    submitting_ = false;
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    if (ReplyCheck::check(reply, self<ApplyMoveVC>(), o) != ReplyCheck::Outcome::Ok) return;
    // Posted before the navigation controller is looked up, so listeners hear of the success even
    // when there is nothing to pop.
    foundation::NotificationCenter::defaultCenter().post("applyMoveGameSuccess");
    auto nav = navigationController();
    if (!nav) return;
    // Past the game's detail to the screen that opened it.
    const auto stack = nav->viewControllers();
    // With home, detail and form on the stack, size 3 gives index 0 and the page returns to home.
    // With fewer than three it goes back one step.
    if (stack.size() >= 3) nav->popTo(stack[stack.size() - 3], true);
    else nav->pop(true);
}

void ApplyMoveVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}
