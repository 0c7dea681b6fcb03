/*
 * Runs the screen that turns points into money. Loading is a chain: an accepted points reply
 * stores the balance and asks for the withdrawal data, whose first accepted reply builds the
 * sections below the points bar. The first load, the refresh button and a successful withdrawal
 * all enter that chain at getMyPoint, so the confirm button is judged again against the new
 * balance each time. The balance, the chosen option and the bound card are the shared state that
 * decides how the button looks and whether a tap sends anything.
 */
#include "points/PointWihtDrawVC.h"

#include <algorithm>
#include <limits>

#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "points/BankCardLine.h"
#include "shell/ToolClass.h"

namespace {

// The sections are stacked by these heights: bar from 0, requirement from 50, amount from 150. The
// amount height is a minimum that buildAmount may exceed.
constexpr double kBarHeight = 50, kRequireHeight = 100, kAmountHeight = 270;

// Points and prices are compared as 32-bit integers, texts and numbers alike.
std::int32_t int32Of(const Json& v) {
    const std::int64_t n = foundation::toInt(v);
    // Clamping keeps an oversized number from wrapping round: 3000000000 becomes 2147483647, not a
    // negative price that would pass as affordable.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A refused read: the message, and on an expired login the prompt without a delegate.
ReplyOptions promptWithoutDelegate() {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    return o;
}

// buildTips measures each text and moves on by its height, so a tip can be added or lengthened
// without touching the layout. The leading numbers are part of the texts and have to be kept in
// order by hand.
const char* const kTips[] = {
    "1.完成银行卡绑定后，方可进行提现操作；",
    "2.操作提现后，将于7个工作日内到账，时间内无需催促；",
    "3.银行卡与APP账户绑定成功后不可修改和解除，请慎重操作；",
    "4.财务付款前，会检查积分来源，如有非法刷取行为，则终止付款并封禁账号处理。",
};

}  // namespace

// ---- building

void PointWihtDrawVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("积分提现");
    if (auto nav = navigationController()) nav->updateNavigationBar();
    initSubview();
    // Asked for after initSubview, because the reply writes into the pill created there.
    getMyPoint();
}

void PointWihtDrawVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Repeated on every appearance, since another screen on the same navigation controller may
    // have hidden the bar in the meantime.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void PointWihtDrawVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    scrollView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    scrollView->setAlwaysBounceVertical(true);
    scrollView->setIdentifier("PointWihtDrawVC.scroll");
    view()->addSubview(scrollView);

    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, W, kBarHeight});
    bar->setBackgroundColor(ui::Color::white());
    // The pill keeps this callback and the screen keeps the pill, so a strong capture would form a
    // cycle and neither would be released.
    std::weak_ptr<PointWihtDrawVC> weak = self<PointWihtDrawVC>();
    pointPill = PointsPill::create({15, 10, W - 170, 30}, "PointWihtDrawVC.refresh", [weak] {
        if (auto s = weak.lock()) s->getMyPoint();
    });
    bar->addSubview(pointPill);
    scrollView->addSubview(bar);
    // Just the bar for now; buildTips sets the full height once the sections exist.
    scrollView->setContentSize({W, kBarHeight});
}

void PointWihtDrawVC::buildRequirement() {
    const double W = ui::Screen::width();
    requireView = std::make_shared<ui::View>(ui::Rect{0, kBarHeight, W, kRequireHeight});
    requireView->setBackgroundColor(ui::Color::white());
    requireView->addSubview(Kit::line({0, 0, W, 5}));
    auto title = Kit::label({15, 5, 100, 40}, 15, 0x333333, true);
    title->setText("提现要求");
    requireView->addSubview(title);
    auto need = Kit::label({W - 215, 5, 200, 40}, 14, 0x999999);
    need->setTextAlignment(ui::TextAlignment::Right);
    need->setText("完成银行卡绑定才可提现操作");
    requireView->addSubview(need);
    requireView->addSubview(Kit::line({15, 45, W - 30, 0.5}));

    requireView->addSubview(Kit::imageView({15, 60, 20, 20}, "zrv_task_wallet"));
    auto bank = Kit::label({42, 50, 60, 40}, 14, 0x333333);
    bank->setText("银行卡");
    requireView->addSubview(bank);
    // The button and the card label below share the right end of one row, both centred at y 70, so
    // showCard has to keep exactly one of them visible.
    bindBtn = Kit::button({W - 75, 57, 60, 26}, "绑定", 14, 0x009BF8, 0xF2F2F2, 13);
    bindBtn->setIdentifier("PointWihtDrawVC.bind");
    bindBtn->addTarget(self<PointWihtDrawVC>(), &PointWihtDrawVC::toBind, ui::TouchUpInside);
    requireView->addSubview(bindBtn);
    cardLab = Kit::label({105, 50, W - 120, 40}, 13, 0x999999);
    cardLab->setTextAlignment(ui::TextAlignment::Right);
    cardLab->setIdentifier("PointWihtDrawVC.card");
    requireView->addSubview(cardLab);
    requireView->addSubview(Kit::line({0, kRequireHeight - 5, W, 5}));
    scrollView->addSubview(requireView);

    const Json& card = foundation::member(data, "bank_info");
    if (BankCardLine::isCard(card)) cardLab->setText(BankCardLine::text(card));
    showCard(BankCardLine::isCard(card));
}

void PointWihtDrawVC::buildAmount() {
    const double W = ui::Screen::width();
    const double top = kBarHeight + kRequireHeight;
    // The options as first received; anything that is not an option is left out.
    const Json& list = foundation::member(data, "cash_list");
    if (list.is_array())
        for (const Json& item : list)
            if (item.is_object()) options.push_back(item);
    // The first option starts chosen, matching the setChosen(i == 0) below. With no options it
    // stays unset, which chosenAffordable treats as not affordable.
    if (!options.empty()) chosen = 0;
    // 270 high for up to two rows of options; more rows make it taller, so the confirm button and the
    // tips move down instead of lying over the last options.
    const double rows = static_cast<double>((options.size() + 2) / 3);
    // Each row takes 74, and 110 covers the 50 above the rows and the 60 from the button's top to
    // the section's end. Two rows need 258, so 270 stands; three need 332, which puts the button
    // at 272, 10 below the last option's bottom edge at 262.
    const double amountHeight = std::max(kAmountHeight, rows * 74 + 110);
    amountView = std::make_shared<ui::View>(ui::Rect{0, top, W, amountHeight});
    amountView->setBackgroundColor(ui::Color::white());
    auto heading = Kit::label({15, 10, 200, 30}, 15, 0x333333, true);
    heading->setText("选择提现金额");
    amountView->addSubview(heading);

    std::weak_ptr<PointWihtDrawVC> weak = self<PointWihtDrawVC>();
    // The 50 is two side margins of 15 plus two gaps of 10. On a width of 375 a button is about
    // 108.3 wide, and the third column ends at 360.
    const double bw = (W - 50) / 3;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const double x = 15 + static_cast<double>(i % 3) * (bw + 10);
        // Index 4 falls in column 1 of row 1, so its y is 124.
        const double y = 50 + static_cast<double>(i / 3) * 74;
        auto b = MoneyButton::create({x, y, bw, 64});
        b->numLab->setText(foundation::str(options[i], "rmb"));
        b->pointLab->setText(foundation::str(options[i], "intergral") + "积分");
        // The tag carries the option's index offset by 100, which moneyBtnClick takes off again;
        // both places have to change together.
        const int tag = 100 + static_cast<int>(i);
        b->setTag(tag);
        b->addAction(ui::TouchUpInside, [weak, tag](ui::Control&) {
            if (auto s = weak.lock()) s->moneyBtnClick(tag);
        });
        b->setChosen(i == 0);
        amountView->addSubview(b);
        // One button is added per option in the same order, so an index into options is also valid
        // for moneyBtns.
        moneyBtns.push_back(b);
    }

    confirmBtn = Kit::button({(W - 220) / 2, amountHeight - 60, 220, 40}, "", 14, 0xFFFFFF, 0xFF982C, 20);
    confirmBtn->setIdentifier("PointWihtDrawVC.confirm");
    confirmBtn->addTarget(self<PointWihtDrawVC>(), &PointWihtDrawVC::concainWithDraw, ui::TouchUpInside);
    amountView->addSubview(confirmBtn);
    // Holds only until withdrawDataReply, which called this method, sets the look that fits the
    // card and the balance.
    setLook(Look::CanWithdraw);
    scrollView->addSubview(amountView);
    buildTips(top + amountHeight);
}

void PointWihtDrawVC::buildTips(double top) {
    const double W = ui::Screen::width();
    auto pill = Kit::label({(W - 90) / 2, top + 15, 90, 24}, 13, 0x333333);
    pill->setTextAlignment(ui::TextAlignment::Center);
    pill->setText("重要提示");
    pill->setCornerRadius(12);
    pill->setBorder(1, ui::Color::fromHex(0x999999));
    scrollView->addSubview(pill);
    double y = top + 15 + 24 + 12;
    for (const char* tip : kTips) {
        auto label = Kit::label({15, y, W - 30, 0}, 12, 0x333333);
        label->setNumberOfLines(0);
        label->setText(tip);
        // The height can be measured only after the text and the unlimited line count are set; the
        // label starts with height 0 and gets its real frame next.
        const double h = label->sizeThatFits({W - 30, 0}).height;
        label->setFrame({15, y, W - 30, h});
        scrollView->addSubview(label);
        y += h + 3;
    }
    // Takes back the gap of 3 added after the last tip and leaves 20 below it.
    scrollView->setContentSize({W, y - 3 + 20});
}

// ---- looks

void PointWihtDrawVC::setLook(Look look) {
    // The button doesn't exist before buildAmount has run. A look changes only colours and title
    // and never disables the button, so the checks in concainWithDraw are what stop a tap in the
    // grey states.
    if (!confirmBtn) return;
    const bool can = look == Look::CanWithdraw;
    const std::uint32_t ground = can ? 0xFF982C : 0xCBCBCB;
    confirmBtn->setBackgroundColor(ui::Color::fromHex(ground));
    confirmBtn->setShadow({ui::Color::fromHex(can ? 0xD06B00 : 0xCBCBCB), {0, 2}, 0.8, 3});
    confirmBtn->setTitle(can                      ? "7个工作日内到账，确认提现"
                         : look == Look::NoCard ? "请先绑定银行卡信息"
                                                : "积分不足");
}

bool PointWihtDrawVC::chosenAffordable() const {
    if (!chosen || *chosen >= options.size()) return false;
    // A price equal to the balance fails: with 100 points an option costing 100 is refused and one
    // costing 99 passes. A price clamped to the 32-bit maximum can't pass at all.
    return int32Of(foundation::member(options[*chosen], "intergral")) < points;
}

void PointWihtDrawVC::setLookByRule() { setLook(chosenAffordable() ? Look::CanWithdraw : Look::NotEnough); }

void PointWihtDrawVC::showCard(bool shown) {
    bindBtn->setHidden(shown);
    cardLab->setHidden(!shown);
}

// ---- loading

void PointWihtDrawVC::getMyPoint() {
    std::weak_ptr<PointWihtDrawVC> weak = self<PointWihtDrawVC>();
    ServerController::refreshRestOfPoint(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->pointReply(reply);
        },
        {});
}

void PointWihtDrawVC::pointReply(const Json& reply) {
    // A refused reply ends the chain here: the old balance stays, and on a first load the sections
    // aren't built.
    if (ReplyCheck::check(reply, self<PointWihtDrawVC>(), promptWithoutDelegate()) != ReplyCheck::Outcome::Ok) return;
    const Json& value = foundation::member(foundation::member(reply, "data"), "intergral");
    pointPill->setPoints(foundation::toText(value));
    // Has to be stored before the next request, because its reply compares the option prices with
    // this value.
    points = int32Of(value);
    getWithdrawData();
}

void PointWihtDrawVC::getWithdrawData() {
    std::weak_ptr<PointWihtDrawVC> weak = self<PointWihtDrawVC>();
    ServerController::getPointWithdrawData(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->withdrawDataReply(reply);
        },
        {});
}

void PointWihtDrawVC::withdrawDataReply(const Json& reply) {
    if (ReplyCheck::check(reply, self<PointWihtDrawVC>(), promptWithoutDelegate()) != ReplyCheck::Outcome::Ok) return;
    // Stored before the builders run, since both read the card or the options from this member and
    // not from a parameter.
    data = foundation::member(reply, "data");
    // The sections are built once; later replies neither rebuild the options nor move the choice.
    if (!requireView) buildRequirement();
    if (!amountView) buildAmount();
    const Json& card = foundation::member(data, "bank_info");
    if (BankCardLine::isCard(card)) {
        bankData = card;
        // Runs on later replies too, so a changed balance updates the button although the options
        // stay as they were built.
        setLookByRule();
    } else {
        setLook(Look::NoCard);
    }
}

void PointWihtDrawVC::getBankCardInfo() {
    std::weak_ptr<PointWihtDrawVC> weak = self<PointWihtDrawVC>();
    ServerController::getBankCardInfo(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->bankCardReply(reply);
        },
        {});
}

void PointWihtDrawVC::bankCardReply(const Json& reply) {
    if (ReplyCheck::check(reply, self<PointWihtDrawVC>(), promptWithoutDelegate()) != ReplyCheck::Outcome::Ok) return;
    if (!requireView) return;  // nothing on screen to show it in yet
    const Json& card = foundation::member(reply, "data");
    if (!BankCardLine::isCard(card)) return showCard(false);
    // Stored before setLookByRule and the next tap: moneyBtnClick and concainWithDraw both look at
    // this member, not at the label.
    bankData = card;
    cardLab->setText(BankCardLine::text(card));
    showCard(true);
    setLookByRule();
}

// ---- taps

void PointWihtDrawVC::moneyBtnClick(int tag) {
    // Tag 103 gives index 3, the first button of the second row. A tag outside the options is
    // ignored and the choice stays.
    const int index = tag - 100;
    if (index < 0 || static_cast<std::size_t>(index) >= options.size()) return;
    chosen = static_cast<std::size_t>(index);
    for (const auto& b : moneyBtns) b->setChosen(false);
    moneyBtns[*chosen]->setChosen(true);
    // Without a known card the missing card takes precedence, whatever the balance.
    if (bankData.is_object() && bankData.contains("bank_name")) setLookByRule();
    else setLook(Look::NoCard);
}

void PointWihtDrawVC::toBind() {
    auto bind = std::make_shared<BindBankCardVC>();
    bind->setDelegate(self<PointWihtDrawVC>());
    if (auto nav = navigationController()) nav->push(bind, true);
}

// The callback brings no card details, so they are fetched from the server.
void PointWihtDrawVC::bindBandCardSuccess() { getBankCardInfo(); }

void PointWihtDrawVC::concainWithDraw() {
    // One withdrawal at a time: a slow reply must not let a second tap pay out twice.
    if (withdrawing_ || bankData.is_null() || !chosenAffordable()) return;
    withdrawing_ = true;
    // The choice can be dereferenced because chosenAffordable has just confirmed it. What is sent
    // is the option's price in points, not the money shown on the button.
    const std::int32_t amount = int32Of(foundation::member(options[*chosen], "intergral"));
    std::weak_ptr<PointWihtDrawVC> weak = self<PointWihtDrawVC>();
    ServerController::withdrawPoint(
        std::to_string(amount),
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->withdrawReply(reply);
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->withdrawing_ = false;
        });
}

void PointWihtDrawVC::withdrawReply(const Json& reply) {
    // Cleared before the outcome is looked at, so a refused withdrawal can be tried again. The
    // failure callback clears it when no reply comes.
    withdrawing_ = false;
    if (!ReplyCheck::isOk(reply)) {
        // No login prompt here, not even for an expired login.
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    ToolClass::showMessage("提现成功，预计7个工作日内到账");
    // Fetches the reduced balance, and through the chain the button turns grey if the chosen
    // option is no longer affordable.
    getMyPoint();
}
