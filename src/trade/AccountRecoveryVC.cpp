/*
 * Leads the user from choosing sub-accounts through the payout choice and a confirmation popup to
 * the result page. chose keeps the picked names with their charge and proceeds, and choosePayout
 * keeps the payout type. containRecovery checks these before it opens the popup, and recycle
 * checks the payout again before it sends. Withdrawal also needs a bank card, looked up when it is
 * chosen and once more after one was bound; cardShown_ records the outcome.
 */
#include "trade/AccountRecoveryVC.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "points/BankCardLine.h"
#include "shell/ToolClass.h"
#include "trade/AccountRecoveryRecordVC.h"
#include "trade/AccountRecoverySuccessVC.h"
#include "trade/ChooseSubAccountVC.h"
#include "trade/ContainAccountReoveryView.h"
#include "trade/RecoveryModel.h"

namespace {
constexpr double kBandHeight = 80, kBarHeight = 80, kRowHeight = 46;
// showCharge styles exactly this many characters, so a longer or shorter note needs its count of
// 10 changed there too.
const char* const kChargeNote = "（统计自4月8日起）";  // ten characters
// Compared with the proceeds in canGetNum, not with the amount charged.
const Money kWithdrawMinimum = Money::fromYuan(20);

// This holds for ASCII alone, where one byte is one UTF-16 unit. It serves for the digits of an
// amount and would count too much for Chinese text.
std::size_t utf16Length(const std::string& ascii) { return ascii.size(); }
}  // namespace

void AccountRecoveryVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // The form starts with no accounts and gold as the payout. These values must be set before the
    // rows are built, because showCharge reads chargeNum.
    xh_username.clear();
    type = 2;
    chargeNum = Money{};
    canGetNum = Money{};
    chosedAry.clear();
    // This creates mainScroll, which addScrollView fills, so the order of the two calls matters.
    initSubview();
    addScrollView();
}

void AccountRecoveryVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Game ids up to and including 6000 get the note about the counting period after the charge; from
// 6001 on the amount stands alone.
bool AccountRecoveryVC::chargeNoted() const { return foundation::toInt(Json(gameid)) <= 6000; }

// ---- building

void AccountRecoveryVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto records = Kit::button({0, 0, 60, 30}, "回收记录", 13, 0x999999);
    records->setIdentifier("AccountRecoveryVC.records");
    records->addTarget(self<AccountRecoveryVC>(), &AccountRecoveryVC::to_recoveryRecord, ui::TouchUpInside);
    navigationItem().setRightItem(ui::BarButtonItem::withView(records));
    if (auto nav = navigationController()) nav->updateNavigationBar();

    auto band = Kit::line({0, navHeight, W, kBandHeight}, 0xFFF3E8);
    auto notice = Kit::label({20, 0, W - 40, kBandHeight}, 12, 0xFF982C);
    notice->setNumberOfLines(0);
    notice->setText("        账号回收，仅限带有“可回收”标识的游戏，当你不想玩时，APP会回收账号，并根据你的充值金额，"
                    "按照约定的比例返还金币。（仅回收小号，不影响APP账号的使用）");
    band->addSubview(notice);
    view()->addSubview(band);

    // The bottom inset is added to the bar's height and the button keeps its place. With an inset
    // of 34 the bar is 114 high and the button still ends at 60, clear of the screen's edge.
    const double barH = kBarHeight + ui::Screen::bottomInset();
    auto bar = Kit::line({0, H - barH, W, barH}, 0xF2F2F2);
    bar->setUserInteractionEnabled(true);
    auto confirm = Kit::button({35, 20, W - 70, 40}, "确认回收", 18, 0xFFFFFF, 0xFF982C, 22);
    confirm->setIdentifier("AccountRecoveryVC.confirm");
    confirm->addTarget(self<AccountRecoveryVC>(), &AccountRecoveryVC::containRecovery, ui::TouchUpInside);
    bar->addSubview(confirm);
    view()->addSubview(bar);

    const double top = navHeight + kBandHeight;
    // The scroll area takes exactly what is left between the notice band and the bar.
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, top, W, H - barH - top});
    mainScroll->setIdentifier("AccountRecoveryVC.scroll");
    mainScroll->setAlwaysBounceVertical(true);
    view()->addSubview(mainScroll);
}

// Returns the value label, not the row, so the caller can change the text later. The row is added
// to mainScroll, which must exist by then.
std::shared_ptr<ui::Label> AccountRecoveryVC::createView(double y, const std::string& caption,
                                                         const std::string& content) {
    const double W = ui::Screen::width();
    auto row = std::make_shared<ui::View>(ui::Rect{0, y, W, kRowHeight});
    auto cap = Kit::label({15, 0, 60, kRowHeight}, 14, 0x999999);
    cap->setTextAlignment(ui::TextAlignment::Right);
    cap->setText(caption);
    row->addSubview(cap);
    // The 35 left free on the right keep the text clear of the arrow, which the sub-account row
    // puts 29 from the edge.
    auto value = Kit::label({85, 0, W - 85 - 35, kRowHeight}, 14, 0x666666);
    value->setText(content);
    row->addSubview(value);
    row->addSubview(Kit::line({15, kRowHeight - 0.5, W - 30, 0.5}));
    mainScroll->addSubview(row);
    return value;
}

void AccountRecoveryVC::addScrollView() {
    const double W = ui::Screen::width();
    double y = 0;
    createView(y, "游戏名", gamename);
    y += kRowHeight;

    subAccountLab = createView(y, "回收小号", "请选择要回收的小号");
    subAccountLab->setTextColor(ui::Color::fromHex(0x999999));
    subAccountLab->setIdentifier("AccountRecoveryVC.subAccount");
    // The label's parent is the row that createView made. The button is added last and covers the
    // whole row, so a tap on the caption or the arrow also opens the chooser.
    if (auto row = subAccountLab->superview()) {
        row->addSubview(Kit::imageView({W - 15 - 14, (kRowHeight - 14) / 2, 14, 14}, "bt_right"));
        auto choose = std::make_shared<ui::Button>(ui::Rect{0, 0, W, kRowHeight});
        choose->setIdentifier("AccountRecoveryVC.choose");
        choose->addTarget(self<AccountRecoveryVC>(), &AccountRecoveryVC::to_chooseSubAccount, ui::TouchUpInside);
        row->addSubview(choose);
    }
    y += kRowHeight;

    chargeLab = createView(y, "充值", "");
    chargeLab->setIdentifier("AccountRecoveryVC.charge");
    showCharge();
    y += kRowHeight;
    createView(y, "回收比例", std::to_string(recycle_discount) + "%");
    y += kRowHeight;
    getGoldLab = createView(y, "回收可得", "0.00金币");
    getGoldLab->setIdentifier("AccountRecoveryVC.proceeds");
    y += kRowHeight;

    mainScroll->addSubview(Kit::line({0, y, W, 5}));
    y += 5;
    auto heading = Kit::label({15, y, 200, 45}, 16, 0x666666, true);
    heading->setText("回收到");
    mainScroll->addSubview(heading);
    y += 45;

    // 55 is the two margins of 15 and the gap of 25. At a width of 375 each button is 160 wide:
    // gold from 15 to 175, withdrawal from 200 to 360.
    const double bw = (W - 55) / 2;
    goldBtn = Kit::button({15, y, bw, 60}, "金币", 19, 0xFF982C, 0xFFF7F0, 5);
    goldBtn->setIdentifier("AccountRecoveryVC.gold");
    goldBtn->addTarget(self<AccountRecoveryVC>(), &AccountRecoveryVC::to_gold, ui::TouchUpInside);
    mainScroll->addSubview(goldBtn);
    withdrawBtn = Kit::button({15 + bw + 25, y, bw, 60}, "提现", 19, 0x999999, 0xFFFFFF, 5);
    withdrawBtn->setIdentifier("AccountRecoveryVC.withdraw");
    withdrawBtn->addTarget(self<AccountRecoveryVC>(), &AccountRecoveryVC::to_withdraw, ui::TouchUpInside);
    mainScroll->addSubview(withdrawBtn);
    // The tick is placed for the lower right corner of a payout button but is not added here.
    // choosePayout puts it on the chosen one.
    tickImg = Kit::imageView({bw - 20, 40, 20, 20}, "zrv_mob_tick2");
    tickImg->setIdentifier("AccountRecoveryVC.tick");
    y += 60 + 10;

    auto arrival = Kit::label({15, y, 75, 35}, 14, 0x666666);
    arrival->setText("到账时间：");
    mainScroll->addSubview(arrival);
    lab3 = Kit::label({90, y, W - 105, 35}, 13, 0x009BF8);
    lab3->setIdentifier("AccountRecoveryVC.arrival");
    mainScroll->addSubview(lab3);
    y += 35;

    lab4 = Kit::label({15, y, 75, 35}, 14, 0x666666);
    lab4->setText("收款信息：");
    mainScroll->addSubview(lab4);
    bankLab = Kit::label({90, y, W - 105, 35}, 14, 0x666666);
    bankLab->setIdentifier("AccountRecoveryVC.payee");
    mainScroll->addSubview(bankLab);
    // This button shares its place with the payee line above. bankCardReply shows one of the two
    // and hides the other.
    bindBankBtn = Kit::button({35, y + 5, W - 70, 40}, "未绑定银行卡，点我去绑定", 18, 0x999999, std::nullopt, 22);
    bindBankBtn->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    bindBankBtn->setIdentifier("AccountRecoveryVC.bind");
    bindBankBtn->addTarget(self<AccountRecoveryVC>(), &AccountRecoveryVC::to_bindBank, ui::TouchUpInside);
    mainScroll->addSubview(bindBankBtn);
    y += 5 + 40 + 20;
    mainScroll->setContentSize({W, y});

    // Nothing about a bank card is shown until withdrawal is chosen and its lookup has been
    // answered.
    lab4->setHidden(true);
    bankLab->setHidden(true);
    bindBankBtn->setHidden(true);
    // Needs both payout buttons, the tick and the arrival label, so it comes after all of them are
    // made.
    choosePayout(true);
}

// ---- the choice

void AccountRecoveryVC::showCharge() {
    const std::string amount = chargeNum.text() + "元";
    if (!chargeNoted()) {
        chargeLab->setText(amount);
        return;
    }
    // For "12.50" the digits take 5 and "元" takes 1, so the note starts at index 6 and covers 6 to
    // 15.
    const std::size_t from = utf16Length(chargeNum.text()) + 1;  // the digits and "元"
    // labelColor takes the length before the start, while setFont on the next line takes the start
    // before the length.
    auto text = ToolClass::labelColor(amount + kChargeNote, ui::Color::fromHex(0x999999), 10, from);
    text.setFont(ui::Font::system(12), from, 10);
    chargeLab->setAttributedText(text);
}

void AccountRecoveryVC::to_chooseSubAccount() {
    // Without a signed-in user the tap opens the login, and the chooser is not pushed.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(self<AccountRecoveryVC>(), false);
        return;
    }
    auto chooser = std::make_shared<ChooseSubAccountVC>();
    // The chooser gets the earlier choice along with the game. Its answer comes back through
    // chose, which replaces that choice as a whole.
    chooser->setGetAccAry(chosedAry);
    chooser->setGameid(gameid);
    std::weak_ptr<AccountRecoveryVC> weak = self<AccountRecoveryVC>();
    chooser->setContainClick([weak](const ChooseSubAccountVC::Choice& choice) {
        if (auto s = weak.lock()) s->chose(choice);
    });
    if (auto nav = navigationController()) nav->push(chooser, true);
}

// Builds two comma lists in the same order, the shown names for the label and the user names for
// the request, and adds up the charges. An empty choice leaves xh_username empty, which
// containRecovery then refuses.
void AccountRecoveryVC::chose(const std::vector<std::shared_ptr<RecoveryModel>>& choice) {
    chosedAry = choice;
    std::string names, users;
    Money total;
    for (std::size_t i = 0; i < chosedAry.size(); ++i) {
        const auto& m = chosedAry[i];
        // The last entry gets no comma, so two accounts give "a,b" and a single one gives "a".
        const char* sep = i + 1 < chosedAry.size() ? "," : "";
        names += m->xh_showname + sep;
        users += m->username + sep;
        total = total + m->charged();
    }
    xh_username = users;
    chargeNum = total;
    // The ratio is applied once, to the total of all chosen accounts.
    canGetNum = Money::recycling(total, recycle_discount);
    subAccountLab->setTextColor(ui::Color::fromHex(0x666666));
    subAccountLab->setText(names);
    showCharge();
    getGoldLab->setText(canGetNum.text() + "金币");
}

// ---- payout

void AccountRecoveryVC::choosePayout(bool gold) {
    auto style = [](ui::Button& b, bool chosen) {
        b.setTitleColor(ui::Color::fromHex(chosen ? 0xFF982C : 0x999999));
        b.setBorder(1, ui::Color::fromHex(chosen ? 0xFF982C : 0xEEEEEE));
        b.setBackgroundColor(chosen ? ui::Color::fromHex(0xFFF7F0) : ui::Color::white());
    };
    // Both buttons are styled on each call, so the one chosen before loses its colours.
    style(*goldBtn, gold);
    style(*withdrawBtn, !gold);
    // There is a single tick, taken off its old button before it goes onto the chosen one.
    tickImg->removeFromSuperview();
    (gold ? goldBtn : withdrawBtn)->addSubview(tickImg);
    lab3->setText(gold ? "实时到账" : "五个工作日内到账");
    type = gold ? 2 : 1;
}

void AccountRecoveryVC::to_gold() {
    choosePayout(true);
    lab4->setHidden(true);
    bankLab->setHidden(true);
    bindBankBtn->setHidden(true);
    // Forgetting the card means that a later return to withdrawal must wait for a new card reply
    // before anything can be sent.
    cardShown_ = false;
}

void AccountRecoveryVC::to_withdraw() {
    // Proceeds of 19.99 are refused and 20.00 pass. The return comes before choosePayout, so a
    // refused tap leaves gold selected. Before any account is chosen the proceeds are zero, so
    // withdrawal is refused then too.
    if (canGetNum < kWithdrawMinimum) {
        ToolClass::showMessage("满20元，才可提现哦！");
        return;
    }
    // type becomes 1 before the request goes out, since bankCardReply drops its answer while type
    // is 2.
    choosePayout(false);
    getBankCardInfo();
}

void AccountRecoveryVC::getBankCardInfo() {
    std::weak_ptr<AccountRecoveryVC> weak = self<AccountRecoveryVC>();
    // A failed request has no handler here, so cardShown_ and the payee line keep their state.
    ServerController::getBankCardInfo(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->bankCardReply(reply);
        },
        {});
}

void AccountRecoveryVC::bankCardReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    if (ReplyCheck::check(reply, self<AccountRecoveryVC>(), o) != ReplyCheck::Outcome::Ok) return;
    // The user may have gone back to gold while this was on its way.
    if (type == 2) return;
    const Json& card = foundation::member(reply, "data");
    // One flag drives the three views below and also the check before sending, so what the user
    // sees and what is allowed agree.
    cardShown_ = BankCardLine::isCard(card);
    lab4->setHidden(!cardShown_);
    bankLab->setHidden(!cardShown_);
    bankLab->setText(cardShown_ ? BankCardLine::text(card) : "");
    bindBankBtn->setHidden(cardShown_);
}

void AccountRecoveryVC::to_bindBank() {
    auto bind = std::make_shared<BindBankCardVC>();
    // As the delegate this screen hears of a successful binding through bindBandCardSuccess.
    bind->setDelegate(self<AccountRecoveryVC>());
    if (auto nav = navigationController()) nav->push(bind, true);
}

// The card is fetched again, so the payee line shows what the server holds after the binding.
void AccountRecoveryVC::bindBandCardSuccess() { getBankCardInfo(); }

// ---- confirming

bool AccountRecoveryVC::withdrawalAllowed() const {
    // Gold needs neither a minimum nor a card. For a withdrawal this method shows the reason
    // itself when it returns false, so callers just stop.
    if (type != 1) return true;
    // Checked again on sending, not only when the withdrawal was chosen: the choice may have shrunk
    // since, and a recycle cannot be undone.
    if (canGetNum < kWithdrawMinimum) {
        ToolClass::showMessage("满20元，才可提现哦！");
        return false;
    }
    // Also false while the card reply is still on its way, so a quick confirmation is held back
    // until the card is known.
    if (!cardShown_) {
        ToolClass::showMessage("请先绑定银行卡");
        return false;
    }
    return true;
}

void AccountRecoveryVC::containRecovery() {
    if (xh_username.empty()) {
        ToolClass::showMessage("请选择小号");
        return;
    }
    if (!withdrawalAllowed()) return;
    auto host = OverlayView::hostFor(*this);
    // With no view to cover there can be no popup, and nothing is sent without one.
    if (!host) return;
    cView = ContainAccountReoveryView::create(host->bounds());
    std::weak_ptr<AccountRecoveryVC> weak = self<AccountRecoveryVC>();
    // This screen holds the popup and the popup holds the closure, so a strong reference would
    // keep both alive.
    cView->setContanRecovery([weak] {
        if (auto s = weak.lock()) s->recycle();
    });
    host->addSubview(cView);
}

void AccountRecoveryVC::recycle() {
    // recycling_ stays set until an answer or a failure arrives, so a second tap on the popup does
    // not send the same accounts twice.
    if (recycling_ || !withdrawalAllowed()) return;
    recycling_ = true;
    std::weak_ptr<AccountRecoveryVC> weak = self<AccountRecoveryVC>();
    ServerController::recoveryUserSubAccount(
        gameid, type, xh_username,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->recycleReply(reply);
        },
        [weak](const NetError&) {
            // A network failure clears the flag and leaves the popup, from which the user can try
            // again.
            if (auto s = weak.lock()) s->recycling_ = false;
        });
}

void AccountRecoveryVC::recycleReply(const Json& reply) {
    // Cleared before the reply is judged, so a refused recycle can be sent again too.
    recycling_ = false;
    if (!ReplyCheck::isOk(reply)) {
        // The popup stays; an expired login gets the message only.
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    // The values must be set before the push, because the result page writes them into its rows
    // when its view loads.
    auto result = std::make_shared<AccountRecoverySuccessVC>();
    result->setChargeNum(chargeNum);
    result->setCanGetNum(canGetNum);
    result->setRecycle_discount(recycle_discount);
    result->setType(type);
    // The popup lies on a host view outside this screen's own content, so it is closed before the
    // result page comes in.
    if (cView) {
        cView->close();
        cView.reset();
    }
    if (auto nav = navigationController()) nav->push(result, true);
}

// ---- records

void AccountRecoveryVC::to_recoveryRecord() {
    // The records belong to a user, so this has the same login gate as the sub-account chooser.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(self<AccountRecoveryVC>(), false);
        return;
    }
    if (auto nav = navigationController()) nav->push(std::make_shared<AccountRecoveryRecordVC>(), true);
}
