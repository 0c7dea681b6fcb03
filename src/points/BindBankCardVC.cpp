/*
 * Builds the card form, loads the banks and submits what was entered. viewDidLoad lays out the
 * fields and asks for the bank list; bankDataReply fills bankAry, which the chooser shows, and
 * chooseBank writes the picked name into the field that is later submitted. getCode requests the
 * SMS code, containBindBankCard sends the form, and bindReply tells the delegate and pops. Server
 * replies reach the screen through weak pointers, so one that arrives after it is gone is dropped.
 */
#include "points/BindBankCardVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/CaptionedRow.h"
#include "kit/CodeCountdown.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kRowHeight = 40;

// What a refused bank list does: the message, and on an expired login the prompt without a delegate.
ReplyOptions promptWithoutDelegate() {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    return o;
}

}  // namespace

// ---- building

void BindBankCardVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("我的银行卡");
    if (auto nav = navigationController()) nav->updateNavigationBar();
    initSubview();
    getBankData();
}

void BindBankCardVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Makes one captioned row and returns only its text field; the row itself stays in mainScroll, so
// initSubview must create the scroll view first. Rows are 40 high and placed by hand: the branch
// row at 60 ends at 100, the tip label fills 100 to 120, and the card number row starts at 120.
std::shared_ptr<ui::TextField> BindBankCardVC::addRow(double y, const std::string& caption,
                                                      const std::string& placeholder, const std::string& identifier,
                                                      bool numbers) {
    const double W = ui::Screen::width();
    CaptionedRow::Options o;
    o.placeholder = placeholder;
    auto row = CaptionedRow::create({20, y, W - 40, kRowHeight}, caption, o);
    auto field = row->field();
    field->setIdentifier(identifier);
    if (numbers) field->setKeyboardType(ui::KeyboardType::NumberPad);
    mainScroll->addSubview(row);
    return field;
}

void BindBankCardVC::initSubview() {
    // The local variable hides the inherited self function inside its own initializer, so this->
    // is needed to reach it.
    auto self = this->self<BindBankCardVC>();
    std::weak_ptr<BindBankCardVC> weak = self;
    const double W = ui::Screen::width(), H = ui::Screen::height();

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    mainScroll->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    mainScroll->setAlwaysBounceVertical(true);
    mainScroll->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    view()->addSubview(mainScroll);

    {
        CaptionedRow::Options o;
        o.fieldFrame = ui::Rect{80, 0, W - 120, kRowHeight};
        // The screen owns the scroll view and, through it, this row; a strong pointer in the tap
        // closure would form a cycle and keep the screen alive.
        o.tap = [weak] {
            if (auto s = weak.lock()) s->chooseBankClick();
        };
        auto row = CaptionedRow::create({20, 10, W - 40, kRowHeight}, "选择银行", o);
        bankTypeText = row->field();
        bankTypeText->setIdentifier("BindBankCardVC.bank");
        row->addSubview(Kit::imageView({W - 65, 12, 16, 16}, "bt_down"));
        mainScroll->addSubview(row);
    }
    bankNameText = addRow(60, "开户行名称", "**省**市**区**支行", "BindBankCardVC.branch", false);

    tipLab = Kit::label({20, 100, W - 40, 20}, 11, 0x009BF8);
    tipLab->setTextAlignment(ui::TextAlignment::Right);
    tipLab->setText("可联系银行热线查询：（招商银行：95555）");
    tipLab->setIdentifier("BindBankCardVC.tip");
    mainScroll->addSubview(tipLab);

    cardNumText = addRow(120, "银行卡号", "请输入银行卡号", "BindBankCardVC.card", true);
    cardNumText1 = addRow(170, "银行卡号", "请再次输入银行卡号", "BindBankCardVC.card1", true);
    nameText = addRow(220, "真实姓名", "请输入您的真实姓名", "BindBankCardVC.name", false);

    auto mark = Kit::line({20, 285, 4, 15}, 0xFF982C);
    mark->setCornerRadius(2);
    mainScroll->addSubview(mark);
    auto heading = Kit::label({30, 285, 100, 15}, 14, 0x333333, true);
    heading->setText("验证手机");
    mainScroll->addSubview(heading);

    mobileText = addRow(315, "手机号", "请输入您的常用手机号", "BindBankCardVC.mobile", true);
    // A bound mobile is where the code goes; the field only shows it, masked.
    if (const std::string mob = boundMobile(); !mob.empty()) mobileText->setText(ToolClass::getjiamiphonenum(mob));

    {
        CaptionedRow::Options o;
        o.placeholder = "请输入验证码";
        // The field stops 5 points short of the code button: on a 375-point screen it spans 80 to
        // 235 and the button 240 to 325, inside a row 335 wide.
        o.fieldFrame = ui::Rect{80, 0, W - 220, kRowHeight};
        auto row = CaptionedRow::create({20, 365, W - 40, kRowHeight}, "验证码", o);
        codeText = row->field();
        codeText->setIdentifier("BindBankCardVC.code");
        codeText->setKeyboardType(ui::KeyboardType::NumberPad);
        codeBtn = Kit::button({W - 135, 7, 85, 26}, "获取验证码", 13, 0xFFFFFF, 0xFF982C, 13);
        codeBtn->setIdentifier("BindBankCardVC.codeBtn");
        codeBtn->addTarget(self, &BindBankCardVC::getCode, ui::TouchUpInside);
        row->addSubview(codeBtn);
        mainScroll->addSubview(row);
        // Kept as a member because getCode passes its onReply to the request; the button's
        // countdown must exist before the first tap.
        countdown_ = CodeCountdown::attach(
            codeBtn, CodeCountdown::Options::restyled("BindBankCardVC", ui::Color::fromHex(0xEAEAEA),
                                                      ui::Color::fromHex(0xFF982C), ui::Color::fromHex(0xFF982C),
                                                      ui::Color::white()));
    }

    auto confirm = Kit::button({20, 420, W - 40, 40}, "确认绑定", 18, 0xFFFFFF, 0xFF982C, 5);
    confirm->addTarget(self, &BindBankCardVC::containBindBankCard, ui::TouchUpInside);
    mainScroll->addSubview(confirm);

    auto notice = Kit::label({20, 475, W - 40, 40}, 14, 0x666666, true);
    notice->setTextAlignment(ui::TextAlignment::Center);
    notice->setNumberOfLines(0);
    notice->setLineBreakMode(ui::LineBreakMode::CharWrap);
    // Set before the loop below measures it. A pass at size 14 that is still too tall sets 13.5,
    // and the last possible pass, at 7.5, sets 7, so the font never gets smaller than that.
    notice->setText("请仔细核对所填写内容，我方将不承担任何因填写错误而引起汇款错误或者延误的责任。");
    // Every line shown: the font shrinks until the text fits its 40 points.
    for (double size = 14; size > 7 && notice->sizeThatFits({W - 40, 0}).height > 40; size -= 0.5)
        notice->setFont(ui::Font::boldSystem(size - 0.5));
    mainScroll->addSubview(notice);
    // The notice ends at 515 and 20 points of margin follow, so the content is 535 high; a row
    // added below needs this raised as well.
    mainScroll->setContentSize({W, 475 + 40 + 20});
}

// No session user and a user without a mobile both give an empty string, and callers then fall
// back to the typed number. It is read again at each use, not stored.
std::string BindBankCardVC::boundMobile() {
    auto user = TempData::getuserdata();
    return user ? user->mob : std::string();
}

// ---- loading

void BindBankCardVC::getBankData() {
    std::weak_ptr<BindBankCardVC> weak = self<BindBankCardVC>();
    ServerController::getUserMobAndBankData(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->bankDataReply(reply);
        },
        {});
}

void BindBankCardVC::bankDataReply(const Json& reply) {
    // A refusal returns before the clear, so banks loaded earlier stay available.
    if (ReplyCheck::check(reply, self<BindBankCardVC>(), promptWithoutDelegate()) != ReplyCheck::Outcome::Ok) return;
    bankAry.clear();
    const Json& list = foundation::member(foundation::member(reply, "data"), "bank_list");
    // An accepted reply without a list leaves bankAry empty, which makes the next tap on the bank
    // field ask again.
    if (!list.is_array()) return;
    for (const Json& bank : list)
        if (bank.is_object()) bankAry.push_back(bank);
}

// ---- taps

void BindBankCardVC::chooseBankClick() {
    view()->endEditing();
    // This tap only fetches the list; bankDataReply does not open the chooser, so it takes another
    // tap once the banks are there.
    if (bankAry.empty()) return getBankData();
    // The chooser must be held here: its tap callback keeps only a weak pointer to it, and a
    // choice would be lost if it were released.
    chooser_ = ChooseBankView::show(OverlayView::hostFor(*this), bankAry, self<BindBankCardVC>());
}

void BindBankCardVC::chooseBank(const Json& bank) {
    const std::string name = foundation::str(bank, "bank_name");
    // containBindBankCard submits this text, so the name goes to the server exactly as the list
    // gave it. The phone number is used only for the tip.
    bankTypeText->setText(name);
    tipLab->setText("可联系银行热线查询：（" + name + "：" + foundation::str(bank, "tel") + "）");
}

void BindBankCardVC::getCode() {
    view()->endEditing();
    const std::string mob = boundMobile();
    // The flag tells the two cases apart: "1" goes with a typed mobile, "2" with the bound one.
    ServerController::getMobCode(mob.empty() ? mobileText->text() : mob, std::string(mob.empty() ? "1" : "2"),
                                 countdown_->onReply(),
                                 [](const NetError& e) { foundation::logf("error %s", e.message.c_str()); });
}

void BindBankCardVC::containBindBankCard() {
    view()->endEditing();
    // Compared exactly: a trailing blank is a different number.
    if (cardNumText->text() != cardNumText1->text()) {
        ToolClass::showMessage("两次输入的银行卡号不同");
        return;
    }
    // With a bound mobile the field holds the masked form, so the real number is taken from the
    // session user; the field's text is sent only when none is bound.
    const std::string mob = boundMobile();
    std::weak_ptr<BindBankCardVC> weak = self<BindBankCardVC>();
    ServerController::userAddBankCard(
        codeText->text(), bankTypeText->text(), cardNumText->text(), bankNameText->text(), nameText->text(),
        mob.empty() ? mobileText->text() : mob,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->bindReply(reply);
        },
        {});
}

void BindBankCardVC::bindReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        // After a refusal the form stays open with its entries, ready to be corrected and sent
        // again.
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        return;
    }
    // The opener is told first, while this screen is still on the stack; if it no longer exists,
    // the screen just pops.
    if (auto d = delegate.lock()) d->bindBandCardSuccess();
    if (auto nav = navigationController()) nav->pop(true);
}
