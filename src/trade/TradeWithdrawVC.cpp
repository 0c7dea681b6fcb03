/*
 * Turns gold into a bank payout. viewDidLoad builds the page and starts a chain of requests: an
 * accepted bank card reply asks for the balance, whose reply fills canWithdrawNum, the cap on the
 * amount field. Changes of the amount go on to the fee line. Confirming runs through
 * containWithdraw, an alert, withdraw and withdrawReply, with withdrawing_ keeping a second
 * request from starting while one is out. Callbacks hold the screen weakly, so a reply that comes
 * after it is gone does nothing.
 */
#include "trade/TradeWithdrawVC.h"

#include <algorithm>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "kit/Money.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "net/TradeApi.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "points/BankCardLine.h"
#include "shell/ToolClass.h"
#include "trade/TradeWithdrawSuccessVC.h"

namespace {
constexpr double kCardHeight = 175, kExpenseHeight = 50, kRowHeight = 60, kBarHeight = 80;
const Money kMinimum = Money::fromYuan(20);

bool allDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// A balance the server writes with an exponent ("1e3") is the number it stands for: shown, and put
// into the field by "全部提现", as plain decimals ("1000"). Any other text stays as it came.
std::string plainBalance(const std::string& text) {
    // Only text made of digits, signs, points and exponent letters is a candidate, and of that
    // only text with an e or E is rewritten: "12.50" keeps its trailing zero.
    const bool numeric = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
    if (!numeric || text.find_first_of("eE") == std::string::npos) return text;
    // micros() counts millionths, so whole part and fraction come from integer division: "1.25e1"
    // is 12500000, giving 12 and a rest of 500000. The sign is taken off first so that neither
    // part carries it.
    const std::int64_t micros = Money::fromText(text).micros();
    const std::int64_t size = micros < 0 ? -micros : micros;
    std::string out = (micros < 0 ? "-" : "") + std::to_string(size / 1000000);
    // Adding 1000000 and dropping the first character keeps the fraction's leading zeros: 50000
    // becomes "1050000", then "050000", then "05" once the trailing zeros are cut. A rest of zero
    // skips the block, so no bare point is written.
    if (const std::int64_t part = size % 1000000) {
        std::string decimals = std::to_string(1000000 + part).substr(1);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        out += "." + decimals;
    }
    return out;
}

// A refused read: the message, and on an expired login the prompt with the screen as delegate.
ReplyOptions refusalOptions() {
    ReplyOptions o;
    o.toastNoLogin = true;
    return o;
}
}  // namespace

void TradeWithdrawVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // The subviews come first because the replies write into bankLab, arrImg and numLab without a
    // null check.
    initSubview();
    addDownView();
    getBankCardInfo();
}

void TradeWithdrawVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- building

void TradeWithdrawVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    // addDownView works out the same height; the two must agree so that the scroll view ends where
    // the bar begins.
    const double barH = kBarHeight + ui::Screen::bottomInset();
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - barH - navHeight});
    mainScroll->setIdentifier("TradeWithdrawVC.scroll");
    mainScroll->setAlwaysBounceVertical(true);
    view()->addSubview(mainScroll);

    const double cw = W - 30;
    auto card = std::make_shared<ui::View>(ui::Rect{15, 15, cw, kCardHeight});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    auto caption = Kit::label({15, 15, 200, 20}, 15, 0x666666);
    caption->setText("提现金币");
    card->addSubview(caption);
    auto yuan = Kit::label({15, 60, 20, 50}, 14, 0x666666, true);
    yuan->setText("￥");
    card->addSubview(yuan);
    numText = std::make_shared<ui::TextField>(ui::Rect{35, 60, cw - 50, 50});
    numText->setFont(ui::Font::boldSystem(36));
    numText->setTextColor(ui::Color::fromHex(0x666666));
    numText->setPlaceholder("0.00");
    numText->setKeyboardType(ui::KeyboardType::NumberPad);
    numText->setIdentifier("TradeWithdrawVC.amount");
    // As delegate the screen turns down unwanted characters before they land; the EditingChanged
    // action below caps the amount after they have.
    numText->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self<TradeWithdrawVC>()));
    std::weak_ptr<TradeWithdrawVC> weak = self<TradeWithdrawVC>();
    numText->addAction(ui::EditingChanged, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->textFieldDidChange();
    });
    card->addSubview(numText);
    card->addSubview(Kit::line({15, kCardHeight - 50, cw - 30, 0.5}));
    auto all = std::make_shared<ui::Button>(ui::Rect{15, kCardHeight - 45, cw - 30, 40});
    all->setIdentifier("TradeWithdrawVC.all");
    all->addTarget(self<TradeWithdrawVC>(), &TradeWithdrawVC::withdrawAllGold, ui::TouchUpInside);
    numLab = Kit::label({0, 0, cw - 30, 40}, 14, 0x009BF8);
    numLab->setIdentifier("TradeWithdrawVC.balance");
    numLab->setUserInteractionEnabled(false);
    all->addSubview(numLab);
    card->addSubview(all);
    mainScroll->addSubview(card);

    double y = 15 + kCardHeight;
    expenseLab = Kit::label({30, y, W - 60, kExpenseHeight}, 13, 0xFF0000);
    expenseLab->setIdentifier("TradeWithdrawVC.expense");
    mainScroll->addSubview(expenseLab);
    // Needs numText and expenseLab, both made above, and starts the line with the result for an
    // empty field.
    showExpense();
    y += kExpenseHeight;

    auto block = std::make_shared<ui::View>(ui::Rect{0, y, W, 2 * kRowHeight});
    block->setBackgroundColor(ui::Color::white());
    auto when = Kit::label({15, 0, 100, kRowHeight}, 15, 0x666666, true);
    when->setText("到账时间");
    block->addSubview(when);
    auto days = Kit::label({W - 215, 0, 200, kRowHeight}, 13, 0x009BF8, true);
    days->setTextAlignment(ui::TextAlignment::Right);
    days->setText("7个工作日内到账");
    block->addSubview(days);
    block->addSubview(Kit::line({15, kRowHeight, W - 15, 0.5}));
    auto bankRow = std::make_shared<ui::Button>(ui::Rect{0, kRowHeight, W, kRowHeight});
    bankRow->setIdentifier("TradeWithdrawVC.bank");
    bankRow->addTarget(self<TradeWithdrawVC>(), &TradeWithdrawVC::to_bindBank, ui::TouchUpInside);
    auto payee = Kit::label({15, 0, 100, kRowHeight}, 15, 0x666666, true);
    payee->setText("收款信息");
    payee->setUserInteractionEnabled(false);
    bankRow->addSubview(payee);
    bankLab = Kit::label({W - 30 - 220, 0, 220, kRowHeight}, 13, 0x666666);
    bankLab->setTextAlignment(ui::TextAlignment::Right);
    bankLab->setIdentifier("TradeWithdrawVC.card");
    bankLab->setUserInteractionEnabled(false);
    bankRow->addSubview(bankLab);
    arrImg = Kit::imageView({W - 30, (kRowHeight - 14) / 2, 14, 14}, "bt_right");
    arrImg->setIdentifier("TradeWithdrawVC.arrow");
    arrImg->setUserInteractionEnabled(false);
    bankRow->addSubview(arrImg);
    block->addSubview(bankRow);
    mainScroll->addSubview(block);
    y += 2 * kRowHeight;
    mainScroll->setContentSize({W, y + 20});
}

void TradeWithdrawVC::addDownView() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    const double barH = kBarHeight + ui::Screen::bottomInset();
    // The bar goes on the screen's view, not into mainScroll, so it stays put while the page
    // scrolls. With its interaction off, taps would not reach the confirm button.
    auto bar = Kit::line({0, H - barH, W, barH}, 0xFFFFFF);
    bar->setUserInteractionEnabled(true);
    auto confirm = Kit::button({38, 20, W - 76, 40}, "确认提现", 18, 0xFFFFFF, 0xFF982C, 20);
    confirm->setIdentifier("TradeWithdrawVC.confirm");
    confirm->addTarget(self<TradeWithdrawVC>(), &TradeWithdrawVC::containWithdraw, ui::TouchUpInside);
    bar->addSubview(confirm);
    view()->addSubview(bar);
}

// ---- loading

void TradeWithdrawVC::getBankCardInfo() {
    std::weak_ptr<TradeWithdrawVC> weak = self<TradeWithdrawVC>();
    ServerController::getBankCardInfo(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->bankCardReply(reply);
        },
        {});
}

// Fills the card row, then asks for the balance whether or not a card is bound, so amount and fee
// can be tried before binding. A refused reply ends the chain: the row stays as it was and no
// balance is requested.
void TradeWithdrawVC::bankCardReply(const Json& reply) {
    if (ReplyCheck::check(reply, self<TradeWithdrawVC>(), refusalOptions()) != ReplyCheck::Outcome::Ok) return;
    const double W = ui::Screen::width();
    const Json& card = foundation::member(reply, "data");
    if (BankCardLine::isCard(card)) {
        bankInfo = card;
        bankLab->setText(BankCardLine::text(card));
        bankLab->setTextColor(ui::Color::fromHex(0x666666));
        // With the arrow hidden the label moves 15 to the right and ends at W - 15; the other
        // branch ends it at W - 30, where the arrow starts. Both branches set text, colour, frame
        // and arrow, because this runs again after a card has been bound.
        bankLab->setFrame({W - 15 - 220, 0, 220, kRowHeight});
        arrImg->setHidden(true);
    } else {
        arrImg->setHidden(false);
        bankLab->setText("未绑定信息，点击去绑定");
        bankLab->setTextColor(ui::Color::fromHex(0xFF0000));
        bankLab->setFrame({W - 30 - 220, 0, 220, kRowHeight});
    }
    getCanWithdrawGold();
}

void TradeWithdrawVC::getCanWithdrawGold() {
    std::weak_ptr<TradeWithdrawVC> weak = self<TradeWithdrawVC>();
    TradeApi::getUserCanWithdrawGold(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->balanceReply(reply);
        },
        {});
}

void TradeWithdrawVC::balanceReply(const Json& reply) {
    if (ReplyCheck::check(reply, self<TradeWithdrawVC>(), refusalOptions()) != ReplyCheck::Outcome::Ok) return;
    // A missing balance shows empty and counts as none to withdraw.
    canWithdrawNum = plainBalance(foundation::toText(foundation::member(foundation::member(reply, "data"), "balance")));
    const std::string head = "可提现金币";
    const std::string line = head + *canWithdrawNum + "，全部提现";
    // The ranges count characters as AttributedString measures them, not UTF-8 bytes: head is 5
    // long though it takes 15 bytes, and for a balance of "1000" middle is 5, the four digits and
    // the comma. headLen has to follow any change of head.
    const std::size_t headLen = 5, middle = ui::AttributedString(*canWithdrawNum + "，").length();
    auto text = ToolClass::labelColor(line, ui::Color::fromHex(0x999999), headLen, 0);
    text.setColor(ui::Color::fromHex(0x666666), headLen, middle);
    numLab->setAttributedText(text);
}

// ---- the amount

bool TradeWithdrawVC::shouldChangeCharacters(ui::TextField&, ui::TextRange, const std::string& replacement) {
    // Whole gold only, typed or pasted; the whole balance alone brings decimals.
    return replacement.empty() || allDigits(replacement);
}

// Caps the field at the balance after an edit: with "35.5" available, "35" stays and "36" is
// replaced by "35.5". Until the balance arrives it counts as nothing, so a positive amount is
// wiped.
void TradeWithdrawVC::textFieldDidChange() {
    const std::string balance = canWithdrawNum.value_or("");
    if (Money::fromText(numText->text()) > Money::fromText(balance)) numText->setText(balance);
    showExpense();
}

// Takes the balance text as it stands, decimals included, and refreshes the fee line itself.
// Without a balance the field is emptied.
void TradeWithdrawVC::withdrawAllGold() {
    numText->setText(canWithdrawNum.value_or(""));
    showExpense();
}

void TradeWithdrawVC::showExpense() {
    // At the 18 % the line names, 100 gold leaves 82. The rate is plain text here and again in
    // containWithdraw's alert, while the sum comes from Money::withdrawalArrives, so a new rate
    // has to be changed in all three.
    const Money arrives = Money::withdrawalArrives(Money::fromText(numText ? numText->text() : ""));
    expenseLab->setText("交易手续费18%，实际到账金额" + arrives.text() + "元");
}

// ---- binding and withdrawing

void TradeWithdrawVC::to_bindBank() {
    if (BankCardLine::isCard(bankInfo)) return;
    auto bind = std::make_shared<BindBankCardVC>();
    bind->setDelegate(self<TradeWithdrawVC>());
    if (auto nav = navigationController()) nav->push(bind, true);
}

// The card is read again from the server, which renews the row, bankInfo and then the balance.
void TradeWithdrawVC::bindBandCardSuccess() { getBankCardInfo(); }

void TradeWithdrawVC::containWithdraw() {
    if (withdrawing_) return;
    if (!BankCardLine::isCard(bankInfo)) {
        ToolClass::showMessage("请先绑定银行卡");
        return;
    }
    // The alert captures this text, so the amount that passed the check is the one sent and shown
    // on the summary page, even if the field changes in between.
    const std::string amount = numText->text();
    // Exactly 20 passes; 19.99 and an empty field do not.
    if (Money::fromText(amount) < kMinimum) {
        ToolClass::showMessage("单次提现金币不低于20");
        return;
    }
    auto alert = ui::AlertController::create("", "        金币提现手续费为18％，提现行为不可逆，您确定要提现吗？");
    std::weak_ptr<TradeWithdrawVC> weak = self<TradeWithdrawVC>();
    alert->addAction("确定", ui::AlertAction::Style::Default, [weak, amount](const ui::AlertAction&) {
        if (auto s = weak.lock()) s->withdraw(amount);
    });
    alert->addAction("我在想想", ui::AlertAction::Style::Cancel, {});
    present(alert, true);
}

void TradeWithdrawVC::withdraw(const std::string& amount) {
    // Checked again because the flag is not yet set while the alert is open, so another
    // confirmation may have come through in the meantime.
    if (withdrawing_) return;
    withdrawing_ = true;
    std::weak_ptr<TradeWithdrawVC> weak = self<TradeWithdrawVC>();
    TradeApi::userWithdrawGold(
        amount,
        [weak, amount](const Json& reply) {
            if (auto s = weak.lock()) s->withdrawReply(reply, amount);
        },
        [weak](const NetError&) {
            // Without this reset after a failed request, both guards would turn away further
            // attempts for as long as the screen lives.
            if (auto s = weak.lock()) s->withdrawing_ = false;
        });
}

void TradeWithdrawVC::withdrawReply(const Json& reply, const std::string& amount) {
    // Cleared before the reply is judged, so a refused withdrawal can be tried again.
    withdrawing_ = false;
    if (ReplyCheck::check(reply, self<TradeWithdrawVC>(), refusalOptions()) != ReplyCheck::Outcome::Ok) return;
    auto done = std::make_shared<TradeWithdrawSuccessVC>();
    done->setWithdrawNum(amount);
    if (auto nav = navigationController()) nav->push(done, true);
}
