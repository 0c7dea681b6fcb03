/*
 * Shows one transfer application under a top bar of its own. The bar is made when the view loads,
 * and the request for the details goes out at once, so index_id has to be set before then. The
 * scrolling page is built only from a reply that passes the check, and a later load replaces it
 * whole. Building moves down the page on one running y, from the reward code or notice through the
 * account rows to the texts and notes, and the content height is taken from that y at the end.
 */
#include "rebate/ApplyMoveSuccessVC.h"

#include <array>
#include <vector>

#include "data/ModelRule.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/OwnTopBar.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// Both sides are tested, so the answer is the same when the screen is turned.
bool tallPhone() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }
// Absent or null values read as empty texts.
std::string text(const Json& data, const char* key) { return ModelRule::toText(foundation::member(data, key)).value_or(""); }
constexpr std::uint32_t kSystemRed = 0xFF3B30;
const char* const kNotice = "满足奖励要求后，48小时内发放奖励，如有延迟，请联系客服。";
}  // namespace

void ApplyMoveSuccessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double barH = ui::Screen::statusBarHeight() + ui::Screen::navigationBarHeight();
    // The controller's view holds the bar and the button, and their closures capture this pointer;
    // a strong one would form a cycle and keep the page alive.
    std::weak_ptr<ApplyMoveSuccessVC> weak = self<ApplyMoveSuccessVC>();
    view()->setBackgroundColor(ui::Color::white());
    auto bar = OwnTopBar::create({0, 0, W, barH}, ui::Screen::statusBarHeight(), [weak] {
        if (auto s = weak.lock()) s->back();
    });
    titleLab = bar->titleLab;
    auto service = std::make_shared<ui::Button>(ui::Rect{W - 41, ui::Screen::statusBarHeight() + 9, 26, 26});
    service->setImageNamed("zrv_h5_service");
    service->setIdentifier("ApplyMoveSuccessVC.service");
    service->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    bar->addSubview(service);
    view()->addSubview(bar);
    // Comes after the bar is made, because buildPage writes the game's name into titleLab.
    getApplyDetail();
}

void ApplyMoveSuccessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The page draws its own bar, so the shared one is hidden while it is visible.
    // viewWillDisappear has to undo this, or the next page would be left without a navigation bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void ApplyMoveSuccessVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- loading

void ApplyMoveSuccessVC::getApplyDetail() {
    std::weak_ptr<ApplyMoveSuccessVC> weak = self<ApplyMoveSuccessVC>();
    auto user = TempData::getuserdata();
    // With no stored user, name and token are passed as absent values, not as empty texts. The
    // callback holds the page weakly, so a reply that arrives after the page is gone is dropped.
    ServerController::applyMoveGameRecordDetail(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt, index_id,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->detailReply(reply);
        },
        {});
}

void ApplyMoveSuccessVC::detailReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    // Only an accepted reply builds the page; otherwise the screen stays as it was.
    if (ReplyCheck::check(reply, self<ApplyMoveSuccessVC>(), o) != ReplyCheck::Outcome::Ok) return;
    buildPage(foundation::member(reply, "data"));
}

// Sends the request again. The stored user is read afresh each time, so the new credentials are
// the ones used.
void ApplyMoveSuccessVC::loginSuccess() { getApplyDetail(); }

void ApplyMoveSuccessVC::buildPage(const Json& data) {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    const double barH = ui::Screen::statusBarHeight() + ui::Screen::navigationBarHeight();
    std::weak_ptr<ApplyMoveSuccessVC> weak = self<ApplyMoveSuccessVC>();
    // Without this a second load would leave the earlier page in the view together with the new
    // one.
    if (mainScroll) mainScroll->removeFromSuperview();
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, barH, W, H - barH});
    mainScroll->setIdentifier("ApplyMoveSuccessVC.scroll");
    mainScroll->setAlwaysBounceVertical(true);
    // Index 0 puts the page beneath the top bar, which was added earlier.
    view()->insertSubview(mainScroll, 0);
    titleLab->setText(text(data, "gamename"));

    const ui::Font f13 = ui::Font::system(13);
    auto measure = [](const std::string& t, const ui::Font& f, double w) {
        return ToolClass::getSpaceLabelHeight(t, f, w, 0, 0).height;
    };
    auto wrapping = [&](ui::Rect r, const ui::Font& f, std::uint32_t colour, const std::string& t) {
        // The height in the frame is worked out beforehand with measure. For a text that may wrap,
        // font and width have to be the same in both calls, or lines are cut off or empty space is
        // left.
        auto lab = Kit::label(r, f, colour);
        lab->setNumberOfLines(0);
        lab->setLineBreakMode(ui::LineBreakMode::CharWrap);
        lab->setText(t);
        mainScroll->addSubview(lab);
        return lab;
    };

    // The reward: a code to copy, or the delivery notice.
    const bool isCode = ModelRule::toInt32(foundation::member(data, "reward_type")).value_or(0) == 2;
    double y = 0;
    // Reward type 2 is a code; a missing type or any other value shows the delivery notice
    // instead.
    if (isCode) {
        // Kept in a member because copyPrizeCode reads it when the button is tapped, long after
        // data is gone.
        code = text(data, "reward_card");
        const std::string usage = "使用方法：" + text(data, "reward_card_usage");
        const double usageH = measure(usage, f13, W - 30);
        // The usage text starts at 48 and 12 are left under it, which makes the 60: a text 32 high
        // gives a box of 92.
        auto box = Kit::line({0, 0, W, 60 + usageH}, 0xF2F2F2);
        box->setIdentifier("ApplyMoveSuccessVC.code");
        mainScroll->addSubview(box);
        wrapping({15, 10, W - 120, 30}, ui::Font::system(14), 0x666666, "奖励码：" + code)
            ->setIdentifier("ApplyMoveSuccessVC.card");
        auto copy = Kit::button({W - 90, 10, 75, 30}, "复制", 15, 0xFFFFFF, 0xFF982C, 15);
        copy->setIdentifier("ApplyMoveSuccessVC.copy");
        copy->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->copyPrizeCode();
        });
        mainScroll->addSubview(copy);
        wrapping({15, 48, W - 30, usageH}, f13, 0x999999, usage);
        y = 60 + usageH;
    } else {
        // Sized by the notice it shows.
        const double noticeH = measure(kNotice, ui::Font::system(12), W - 40);
        auto box = Kit::line({0, 0, W, noticeH + 20}, 0xFFF3E8);
        box->setIdentifier("ApplyMoveSuccessVC.notice");
        mainScroll->addSubview(box);
        wrapping({20, 10, W - 40, noticeH}, ui::Font::system(12), 0xFF982C, kNotice);
        y = noticeH + 20;
    }

    // Where the reward goes.
    auto heading = Kit::label({15, y + 15, W - 30, 20}, 15, 0x333333, true);
    heading->setText("转游信息");
    mainScroll->addSubview(heading);
    y += 45;
    // Captions, gaps and the left margin take 160, and the two values share the rest 3 to 2. At
    // width 375 they are 129 and 86 wide, the second caption starts at 219 and its value at 289,
    // ending at the screen's edge.
    const double lw = (W - 160) * 3 / 5, rw = (W - 160) * 2 / 5;
    std::string account;
    // The account is the signed-in user's name, not a value of the reply, and stays empty when no
    // user is stored.
    if (auto user = TempData::getuserdata()) account = user->username;
    const std::vector<std::array<std::string, 4>> rows{
        {"账号", account, "累充", text(data, "pay_total")},
        {"小号", text(data, "xh_username"), "区服", text(data, "servername")},
        {"角色名", text(data, "rolename"), "角色ID", text(data, "role_id")},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto t1 = createLab(rows[i][0]);
        t1->setFrame({15, y, 60, 20});
        auto v1 = createLab1(rows[i][1]);
        v1->setFrame({85, y, lw, 20});
        auto t2 = createLab(rows[i][2]);
        t2->setFrame({90 + lw, y, 60, 20});
        auto v2 = createLab1(rows[i][3]);
        v2->setFrame({160 + lw, y, rw, 20});
        // Only the first row has an amount on its right, and that amount is shown in red.
        if (i == 0) v2->setTextColor(ui::Color::fromHex(0xFF0000));
        for (auto& l : {t1, v1, t2, v2}) mainScroll->addSubview(l);
        y += 30;
    }
    // The period is shown only with the notice. With a code the row is left out and y does not
    // move, so the page closes up.
    if (!isCode) {
        auto tag = createLab(text(data, "time_tip"));
        tag->setFrame({15, y, 80, 20});
        mainScroll->addSubview(tag);
        const std::string between = text(data, "time_between");
        auto value = createLab1(between);
        value->setFrame({100, y, W - 100, 20});
        value->setIdentifier("ApplyMoveSuccessVC.period");
        // Ended only with a known end.
        if (auto end = ModelRule::toInt32(foundation::member(data, "endtime"));
            end && ToolClass::getCurrentTime() > *end) {
            // The suffix is 5 units long and starts where the period text ends, so it alone turns
            // red.
            value->setAttributedText(ToolClass::labelColor(between + "（已结束）", ui::Color::fromHex(0xFF0000), 5,
                                                           ui::Utf16::length(between)));
        }
        mainScroll->addSubview(value);
        y += 30;
    }
    mainScroll->addSubview(Kit::line({0, y + 5, W, 5}));
    y += 10;

    // The reward's texts and the notes.
    auto section = [&](const std::string& title, const std::vector<std::pair<std::string, std::uint32_t>>& texts) {
        // y is captured by reference, so each call adds its block below the last one and the order
        // of the calls is the order on the page. A single text 32 high moves y on by 40 + 32 + 5 =
        // 77.
        auto head = Kit::label({15, y + 15, W - 30, 20}, 15, 0x333333, true);
        head->setText(title);
        mainScroll->addSubview(head);
        y += 40;
        for (const auto& [t, colour] : texts) {
            const double h = measure(t, f13, W - 30);
            wrapping({15, y, W - 30, h}, f13, colour, t);
            y += h + 5;
        }
    };
    section("转游奖励", {{text(data, "reward_content"), 0x999999}});
    section("奖励发放", {{text(data, "reward_provide"), 0x999999}});
    const std::string need = text(data, "ex_more");
    // A reward without a requirement loses this section with its heading. The other sections keep
    // their headings even when their text is empty.
    if (!need.empty()) section("奖励要求", {{need, 0xFF0000}});
    section("注意事项", {{"1.该奖励与游戏内折扣、返利、活动不冲突，可叠加", kSystemRed},
                         {"2.提交申请后，转游点数将无法退还！", 0x999999},
                         {"3.先创建游戏角色，再来提交转游信息，请确保角色信息完全正确（获得奖励前请勿修改角色名）", 0x999999}});
    // Leaves 20 under the last note, and 34 more on the tall phone so that it can be scrolled
    // clear of the home indicator.
    mainScroll->setContentSize({W, y + 20 + (tallPhone() ? 34 : 0)});
}

// Makes a grey caption pill: the radius of 10 is half its height, and clipping makes the
// background follow the rounded corners. The caller gives it its final frame and adds it to the
// page.
std::shared_ptr<ui::Label> ApplyMoveSuccessVC::createLab(const std::string& t) {
    auto lab = Kit::label({0, 0, 60, 20}, 13, 0x999999);
    lab->setText(t);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    lab->setCornerRadius(10);
    lab->setClipsToBounds(true);
    return lab;
}

// Makes the plain value beside a caption. The width is only a starting value, since buildPage sets
// the frame of each label it gets from here.
std::shared_ptr<ui::Label> ApplyMoveSuccessVC::createLab1(const std::string& t) {
    auto lab = Kit::label({0, 0, (ui::Screen::width() - 160) / 2, 20}, 13, 0x666666);
    lab->setText(t);
    return lab;
}

// ---- taps

void ApplyMoveSuccessVC::copyPrizeCode() {
    // The button that leads here exists only on a page with a code, and buildPage stores the code
    // before it creates that button.
    ui::Pasteboard::general().setString(code);
    ToolClass::showMessage("已复制到剪切板");
}

void ApplyMoveSuccessVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}
