/*
 * Lets the user pick an amount and a payment kind, orders the charge from the server and passes
 * the order to Alipay or the companion app. Taps and edits only change `chooseType`, `money` and
 * `payType`; `chargeNow` validates them and `order` sends the result. The pay button is disabled
 * while an order is being requested, and on the Alipay road until its answer comes. A successful
 * answer leads to `paid`, which starts a balance refresh and shows the pop-up without waiting for
 * it. Callbacks hold the screen weakly, so late replies do not touch a closed one.
 */
#include "welfare/PlatGoldChargeVC.h"

#include <algorithm>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "welfare/PayHandOff.h"

namespace {

// The position in this list is also the tag offset: "100" is index 3 and its button has tag 103.
// `btnClick` relies on this, and the loops and range checks expect six entries.
constexpr const char* kPresets[] = {"10", "30", "50", "100", "500", "1000"};
// Tags are how the handlers find views again under `chargeView`, so these values and the range 100
// to 105 must not overlap.
constexpr int kPresetTag = 100;
constexpr int kBoxTag = 500;
constexpr int kWeChatTag = 10;
constexpr int kAlipayTag = 20;
// The lower limit is inclusive and the WeChat cap exclusive: 10 passes, 49999 passes for WeChat
// and 50000 does not.
constexpr std::int64_t kLowest = 10;
constexpr std::int64_t kWeChatCap = 50000;

void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

bool allDigits(const std::string& s) {
    // True for an empty string too, which is why `yuanOf` tests for that separately.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The chosen and the plain look of a preset, a payment kind and the custom box.
void lookPreset(ui::Button& b, bool chosen) {
    b.setBackgroundColor(ui::Color::fromHex(chosen ? 0xFF982C : 0xFFFFFF));
    b.setTitleColor(ui::Color::fromHex(chosen ? 0xFFFFFF : 0x666666));
}
void lookKind(ui::Button& b, bool chosen) {
    b.setTitleColor(ui::Color::fromHex(chosen ? 0xFF982C : 0x666666));
    b.setBorder(1, ui::Color::fromHex(chosen ? 0xFF982C : 0xEEEEEE));
}
void lookBox(ui::View& v, bool chosen) { v.setBorder(1, ui::Color::fromHex(chosen ? 0xFF982C : 0xEEEEEE)); }

// Turns a missing user into nullopt, so requests can be built without a null check at each field.
std::optional<std::string> opt(const std::shared_ptr<UserModel>& u, std::string UserModel::*field) {
    return u ? std::optional<std::string>((*u).*field) : std::nullopt;
}

}  // namespace

// Leading zeros are accepted and vanish: "0050" gives 50. Empty text or any non-digit gives 0,
// which `chargeNow` refuses as below the minimum.
std::int64_t PlatGoldChargeVC::yuanOf(const std::string& text) {
    if (text.empty() || !allDigits(text)) return 0;
    std::int64_t v = 0;
    for (char c : text) {
        v = v * 10 + (c - '0');
        // Past this point the result is only a number above the bound, not the full value of the
        // text.
        if (v > 1'000'000'000) return v;  // far past any limit; no overflow
    }
    return v;
}

// ---- building

void PlatGoldChargeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("金币充值");
    // These must be set before `initSubview`, which ends by running the tap handlers; those then
    // select WeChat over the 0 given here.
    chooseType = 1;
    payType = 0;
    money = "100";
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    initSubview();
    if (auto nav = navigationController()) nav->updateNavigationBar();
}

void PlatGoldChargeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Repeated on each appearance, since another screen may have hidden the shared bar in between.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void PlatGoldChargeVC::initSubview() {
    if (backFlag == "1") addOwnBackButton();
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    mainScroll->setAlwaysBounceVertical(true);
    view()->addSubview(mainScroll);
    addChargeView();
}

std::shared_ptr<ui::Button> PlatGoldChargeVC::createBtn(const std::string& title, int index, double width) {
    // Three columns, rows 60 apart. With a width of 110, index 4 is column 1 of row 1, at x 130
    // and y 140.
    double x = 10 + (index % 3) * (width + 10);
    double y = 80 + (index / 3) * 60;
    auto b = Kit::button({x, y, width, 50}, title, 14, 0x666666, 0xFFFFFF, 3);
    b->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    b->setTag(index + kPresetTag);
    // The button is held by a view this screen owns, so strong captures of the screen or of the
    // button itself would form cycles and keep both alive.
    std::weak_ptr<PlatGoldChargeVC> weak = self<PlatGoldChargeVC>();
    std::weak_ptr<ui::Button> weakBtn = b;
    b->addAction(ui::TouchUpInside, [weak, weakBtn](ui::Control&) {
        auto s = weak.lock();
        auto btn = weakBtn.lock();
        if (s && btn) s->btnClick(btn);
    });
    return b;
}

std::shared_ptr<ui::Button> PlatGoldChargeVC::createBtn1(const std::string& title, const std::string& image, int tag,
                                                         double width) {
    // The caller passes half of W - 40, so the right button ends at W - 10 and mirrors the left
    // margin.
    double x = tag == kWeChatTag ? 10 : 10 + width + 20;
    auto b = Kit::button({x, 300, width, 30}, title, 14, 0x666666, 0xFFFFFF, 3);
    b->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    // Keeps the title clear of the icon, which covers 20 to 40 from the left edge.
    b->titleEdgeInsets = {0, 40, 0, 0};
    b->addSubview(Kit::imageView({20, 5, 20, 20}, image));
    b->setTag(tag);
    std::weak_ptr<PlatGoldChargeVC> weak = self<PlatGoldChargeVC>();
    std::weak_ptr<ui::Button> weakBtn = b;
    b->addAction(ui::TouchUpInside, [weak, weakBtn](ui::Control&) {
        auto s = weak.lock();
        auto btn = weakBtn.lock();
        if (s && btn) s->btnClick1(btn);
    });
    return b;
}

// Needs `mainScroll` to exist already. Positions are fixed offsets inside a 510 high panel, so
// moving one block means moving those below it and perhaps the content size.
void PlatGoldChargeVC::addChargeView() {
    const double W = view()->frame().width();
    auto self = this->self<PlatGoldChargeVC>();
    auto user = TempData::getuserdata();
    chargeView = std::make_shared<ui::View>(ui::Rect{0, 0, W, 510});
    chargeView->setBackgroundColor(ui::Color::white());
    mainScroll->addSubview(chargeView);

    chargeView->addSubview(Kit::imageView({10, 10, 20, 20}, "bt_mine_user"));
    // The name gets two thirds of W - 60 and the gold label at most the remaining third, which
    // leaves the 60 for margins and icons.
    auto name = Kit::label({40, 10, (W - 60) * 2 / 3, 20}, 13, 0x666666);
    name->setText("用户名 " + (user ? user->username : std::string()));
    chargeView->addSubview(name);
    img2 = Kit::imageView({0, 10, 20, 20}, "bt_mine_gold");
    chargeView->addSubview(img2);
    goldLab = Kit::label({0, 10, 0, 20}, 13, 0x666666);
    goldLab->setIdentifier("PlatGoldChargeVC.gold");
    chargeView->addSubview(goldLab);
    // Called only once both `goldLab` and `img2` exist, because it sets the frames of both; their
    // zero positions above are placeholders.
    setGoldLabel();
    chargeView->addSubview(Kit::line({0, 40, W, 0.5}));

    auto head = Kit::label({10, 50, 100, 20}, 14, 0x666666, true);
    head->setText("请选择充值面额");
    chargeView->addSubview(head);
    auto rate = Kit::label({110, 50, 140, 20}, 14, 0x666666);
    rate->setText("（1金币=1人民币）");
    rate->setTextAlignment(ui::TextAlignment::Right);
    chargeView->addSubview(rate);

    // W less four gaps of 10, split over three columns: a 370 wide view gives 110 each.
    const double bw = (W - 40) / 3;
    for (int i = 0; i < 6; ++i) chargeView->addSubview(createBtn(kPresets[i], i, bw));

    auto box = std::make_shared<ui::View>(ui::Rect{10, 200, W - 20, 50});
    box->setBackgroundColor(ui::Color::white());
    box->setCornerRadius(3);
    box->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    box->setTag(kBoxTag);
    chargeView->addSubview(box);
    zdyText = std::make_shared<ui::TextField>(ui::Rect{10, 10, W - 40, 30});
    zdyText->setKeyboardType(ui::KeyboardType::NumberPad);
    zdyText->setFont(ui::Font::system(14));
    zdyText->setTextAlignment(ui::TextAlignment::Center);
    zdyText->setPlaceholder("自定义金额（10-99999）");
    zdyText->setIdentifier("PlatGoldChargeVC.amount");
    // As delegate the screen filters typed text and tracks when the custom amount becomes the
    // chosen one.
    zdyText->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    // Never more than five digits, whatever got in.
    std::weak_ptr<ui::TextField> weakField = zdyText;
    zdyText->addAction(ui::EditingChanged, [weakField](ui::Control&) {
        if (auto f = weakField.lock()) TextLimit::cut(*f, 5);
    });
    box->addSubview(zdyText);
    chargeView->addSubview(Kit::line({0, 260, W, 0.5}));

    auto kinds = Kit::label({10, 270, 200, 20}, 13, 0x666666);
    kinds->setText("选择支付方式");
    chargeView->addSubview(kinds);
    const double kw = (W - 40) / 2;
    auto wx = createBtn1("微信支付", "bt_mine_wx", kWeChatTag, kw);
    chargeView->addSubview(wx);
    chargeView->addSubview(createBtn1("支付宝支付", "bt_mine_zfb", kAlipayTag, kw));

    payBtn_ = Kit::button({10, 350, W - 20, 44}, "确认支付", 15, 0xFFFFFF, 0xFF982C, 3);
    payBtn_->addTarget(self, &PlatGoldChargeVC::chargeNow, ui::TouchUpInside);
    chargeView->addSubview(payBtn_);

    // Scales the notes with the screen so each keeps to its line: 12 points at 375 wide, about
    // 10.2 at 320.
    const double noteSize = 12 * W / 375;
    auto note1 = Kit::label({10, 404, W - 20, 20}, noteSize, 0x666666);
    note1->setText("*金币说明：不会过期，可充值本App里的任意游戏；");
    chargeView->addSubview(note1);
    auto note2 = Kit::label({10, 424, W - 20, 20}, noteSize, 0x666666);
    note2->setText("*充值游戏方法：游戏内充值，选择“金币支付”。");
    chargeView->addSubview(note2);
    mainScroll->setContentSize({W, 510});

    // The defaults go through the tap handlers so that state and looks agree. This has to come
    // last, because the handlers look up the box and buttons by tag. Tag 103 is the "100" preset.
    btnClick(std::static_pointer_cast<ui::Button>(chargeView->viewWithTag(kPresetTag + 3)));
    btnClick1(wx);
}

// Run at build time and again after a balance refresh, as a longer or shorter figure changes the
// width and therefore where label and icon sit.
void PlatGoldChargeVC::setGoldLabel() {
    const double W = view()->frame().width();
    auto user = TempData::getuserdata();
    std::string figure = user ? user->pingtaibi : std::string();
    std::string text = "金币 " + figure;
    // The coloured part is counted in UTF-16 units: the two characters and the space before the
    // figure make 3, and the figure's own length follows.
    auto attributed = ToolClass::labelColor(text, ui::Color::fromHex(0xFF0000), ui::Utf16::length(figure), 3);
    goldLab->setAttributedText(attributed);
    const double most = (W - 60) / 3;
    auto size = ToolClass::getSpaceLabelHeight(text, ui::Font::system(13), most, 0.5, 0);
    // The label hugs the right margin and the icon moves with it. At W 360 the limit is 100; a
    // text 80 wide puts the label at 270 and the icon at 240, 10 clear of it.
    const double width = std::min(most, size.width);
    goldLab->setFrame({W - 10 - width, 10, width, 20});
    img2->setFrame({W - 10 - width - 30, 10, 20, 20});
}

// ---- choosing

void PlatGoldChargeVC::btnClick(const std::shared_ptr<ui::Button>& btn) {
    if (!btn) return;
    // Turns the tag back into a preset index; a button with another tag is ignored before any
    // state changes.
    int index = btn->tag() - kPresetTag;
    if (index < 0 || index > 5) return;
    // Setting this to 1 also protects the preset: if the amount field is still being edited, its
    // end-of-editing call then leaves `money` alone. Text already typed stays visible but is not
    // used.
    chooseType = 1;
    money = kPresets[index];
    if (auto box = chargeView->viewWithTag(kBoxTag)) lookBox(*box, false);
    for (int i = 0; i < 6; ++i)
        if (auto b = std::dynamic_pointer_cast<ui::Button>(chargeView->viewWithTag(kPresetTag + i)))
            lookPreset(*b, i == index);
}

void PlatGoldChargeVC::btnClick1(const std::shared_ptr<ui::Button>& btn) {
    if (!btn || (btn->tag() != kWeChatTag && btn->tag() != kAlipayTag)) return;
    // Stores the screen's own numbering, 1 or 2; `chargeNow` translates it to the server's value.
    payType = btn->tag() == kWeChatTag ? 1 : 2;
    for (int tag : {kWeChatTag, kAlipayTag})
        if (auto b = std::dynamic_pointer_cast<ui::Button>(chargeView->viewWithTag(tag))) lookKind(*b, tag == btn->tag());
}

bool PlatGoldChargeVC::textFieldShouldBeginEditing(ui::TextField&) {
    // Entering the field is enough to choose the custom amount, even before a digit is typed.
    // `money` keeps its old value until editing ends or `chargeNow` reads the field.
    chooseType = 2;
    if (auto box = chargeView->viewWithTag(kBoxTag)) lookBox(*box, true);
    for (int i = 0; i < 6; ++i)
        if (auto b = std::dynamic_pointer_cast<ui::Button>(chargeView->viewWithTag(kPresetTag + i))) lookPreset(*b, false);
    return true;
}

bool PlatGoldChargeVC::shouldChangeCharacters(ui::TextField& tf, ui::TextRange range, const std::string& replacement) {
    // Deletions arrive as an empty replacement and must pass, or the field could not be cleared.
    if (replacement.empty()) return true;
    // Whole yuan only: a pasted text with anything but digits stays out.
    if (!allDigits(replacement)) return false;
    const std::size_t now = ui::Utf16::length(tf.text());
    // Works out the length after the edit and refuses six or more. With five digits, typing over
    // one selected digit gives 5 - 1 + 1 = 5 and passes; adding one gives 6 and does not. The min
    // keeps the unsigned subtraction from wrapping round.
    if (now - std::min(now, range.length) + ui::Utf16::length(replacement) >= 6) return false;
    // Tests only the first entry into an empty field. A zero that later lands in front of other
    // digits is dropped when `chargeNow` converts the text.
    if (now == 0 && replacement[0] == '0') {
        ToolClass::showMessage("第一个数字不能为0");
        return false;
    }
    return true;
}

void PlatGoldChargeVC::textFieldDidEndEditing(ui::TextField& tf) {
    // A preset chosen while the field was being edited keeps its amount.
    if (chooseType == 2) money = tf.text();
}

// ---- charging

void PlatGoldChargeVC::chargeNow() {
    // The button can be tapped while the field is still being edited, before
    // `textFieldDidEndEditing` has stored the text, so it is read directly here.
    if (chooseType == 2) money = zdyText->text();
    if (chooseType == 0) {
        ToolClass::showMessage("请选择支付金额");
        return;
    }
    if (payType == 0) {
        ToolClass::showMessage("请选择支付方式");
        return;
    }
    const std::int64_t yuan = yuanOf(money);
    if (yuan < kLowest) {
        ToolClass::showMessage("金币数量10元起充");
        return;
    }
    // Applies to WeChat alone; for Alipay the five-digit limit of the field is the bound, so 99999
    // can be ordered.
    if (payType == 1 && yuan >= kWeChatCap) {
        ToolClass::showMessage("微信支付金额不可大于49999");
        return;
    }
    // Nobody signed in (a refused refresh signs the user out): sign in first.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // The amount is rebuilt from the number, so "0050" goes out as "50".
    order(payType == 2 ? 2 : 10, std::to_string(yuan));
}

void PlatGoldChargeVC::setPaying(bool paying) {
    payBtn_->setEnabled(!paying);
}

void PlatGoldChargeVC::order(int paytype, const std::string& amount) {
    auto user = TempData::getuserdata();
    std::weak_ptr<PlatGoldChargeVC> weak = self<PlatGoldChargeVC>();
    // Disabled before the request leaves, so a second tap cannot create a second order. Each path
    // that ends the attempt has to enable it again.
    setPaying(true);
    ServerController::buyPlatGold(
        opt(user, &UserModel::username), opt(user, &UserModel::token), std::string(), paytype, amount,
        [weak, paytype, amount](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            ReplyOptions options;
            options.toastNoLogin = true;
            options.asDelegate = false;
            options.clearUser = false;
            // Whatever the reason for a refusal, the attempt ends here and the button is freed for
            // another try.
            if (ReplyCheck::check(reply, weak, options) != ReplyCheck::Outcome::Ok) {
                s->setPaying(false);
                return;
            }
            const Json& data = foundation::member(reply, "data");
            // The two roads treat the button differently: Alipay keeps it disabled until the
            // status callback, while the companion road frees it before handing over.
            if (paytype == 2) {
                if (!PayHandOff::alipayOrderOK(data)) {
                    s->setPaying(false);
                    ToolClass::showMessage("支付失败");
                    return;
                }
                PayHandOff::alipay(foundation::str(data, "pay_str"), [weak, amount](const std::string& status) {
                    auto s = weak.lock();
                    if (!s) return;
                    s->setPaying(false);
                    // The only status that counts as paid; cancelled or still pending results all
                    // take the failure message.
                    if (status == "9000") s->paid(amount);
                    else ToolClass::showMessage("支付失败");
                });
                return;
            }
            // Freed now because the companion callback may never run: the app may be missing, or
            // the user may not come back.
            s->setPaying(false);
            if (!PayHandOff::companionOrderOK(data)) {
                ToolClass::showMessage("支付失败");
                return;
            }
            PayHandOff::companion(s, foundation::str(data, "out_trade_no"), foundation::str(data, "wx_url"), "确认",
                                  PayHandOff::Host::First, [weak, amount](const std::string& url) {
                                      auto s = weak.lock();
                                      if (!s) return;
                                      // Compared as an optional, so a returning URL without any
                                      // "=" is a failure rather than a match.
                                      if (PayHandOff::resultCode(url) == std::optional<std::string>("0")) s->paid(amount);
                                      else ToolClass::showMessage("支付失败");
                                  });
        },
        [weak](const NetError& e) {
            logError(e);
            // A failed request is logged and frees the button; no message is shown on this path.
            if (auto s = weak.lock()) s->setPaying(false);
        });
}

void PlatGoldChargeVC::paid(const std::string& amount) {
    // Only starts the refresh. The pop-up shows the ordered amount, so it does not depend on the
    // new balance.
    setGold();
    auto nav = navigationController();
    // The navigation controller's view is preferred so that the pop-up also covers the navigation
    // bar; without one the screen's own view has to do.
    std::shared_ptr<ui::View> host = nav ? nav->view() : view();
    auto pop = ChargeSuccView::create(host->bounds(), amount, 1);
    pop->setDelegate(std::static_pointer_cast<ChargeSuccViewDelegate>(self<PlatGoldChargeVC>()));
    host->addSubview(pop);
}

void PlatGoldChargeVC::setGold() {
    // The user asked for is the one updated, even if someone else signs in meanwhile.
    auto user = TempData::getuserdata();
    // The screen is captured weakly but the user strongly, so the user record is still updated
    // when the screen has closed before the reply.
    std::weak_ptr<PlatGoldChargeVC> weak = self<PlatGoldChargeVC>();
    ServerController::getUserInfo(
        opt(user, &UserModel::username), opt(user, &UserModel::token),
        [weak, user](const Json& reply) {
            // A refused reply signs the user out, after which the next `chargeNow` leads to the
            // sign-in screen. A transport error is only logged and leaves the shown balance as it
            // was.
            if (!ReplyCheck::isOk(reply)) {
                TempData::setuserdata(nullptr);
                return;
            }
            if (!user) return;
            const Json& data = foundation::member(reply, "data");
            user->mob = foundation::str(data, "mob");
            user->pingtaibi = foundation::str(data, "pingtaibi");
            TempData::setuserdata(user);
            // Comes after the new figure is stored, because the label reads its text from
            // `TempData`.
            if (auto s = weak.lock()) s->setGoldLabel();
        },
        logError);
}

// The pending choice is not resumed afterwards; `chargeNow` has already returned and the user taps
// the pay button again.
void PlatGoldChargeVC::to_login() { LoginVC::presentFrom(self<PlatGoldChargeVC>(), false); }

void PlatGoldChargeVC::chargeSuccView_to_detail(int type) {
    auto nav = navigationController();
    if (!nav) return;
    // Other types are ignored; `paid` creates its pop-up with 1, the value that leads to the gold
    // ledger.
    if (type == 1) {
        auto ledger = std::make_shared<OrderVC>();
        ledger->setGoldOrPoint(0);
        nav->push(ledger, true);
    }
}
