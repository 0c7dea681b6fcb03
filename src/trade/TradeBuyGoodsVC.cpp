/*
 * Lays out the purchase screen and takes an order from request to outcome. pay() picks the road
 * from pay_type; both roads ask for an order, pass the reply through ordered(), hand the order
 * over and end in paid() or failed(). out_trade_no ties the steps together: ordered() stores it
 * and cancelPay() sends it. The setters only store their values, so the listing, the picture and
 * the rules flag have to be set before the view loads. Callbacks hold the screen weakly and do
 * nothing once it has gone.
 */
#include "trade/TradeBuyGoodsVC.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "shell/ToolClass.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "trade/TradeCell.h"
#include "trade/TradeRuleView2.h"
#include "welfare/PayHandOff.h"

namespace {
constexpr double kRowHeight = 50, kBarHeight = 80;

const char* const kTips[] = {
    "1.角色信息已通过APP官方审验；",
    "2.购买后，登录游戏，选择【购买到的小号】进入游戏查验角色；",
    "3.交易过程仅限小号转移，不存在游戏账号交易或换绑行为，无需担心角色找回；",
    "4.购买后不支持退货。",
};

// The request's parameter string carries the order number unescaped: one with "&", "=", blanks or
// control characters would change the cancel's parameters (and could name another order).
bool orderNumberOK(const std::string& no) {
    // Each character is taken as unsigned char because isspace is undefined for negative values.
    // "2024A7" passes; "2024&a=1" and an empty number do not.
    return !no.empty() && std::none_of(no.begin(), no.end(), [](unsigned char c) {
        return c == '&' || c == '=' || std::isspace(c) || c < 0x20 || c == 0x7F;
    });
}

// Also handed as it is to the cancel request, so a cancel that fails on the network is logged and
// not shown.
void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

// A refused order signs the user out and asks for a new login; nothing is re-run after it.
ReplyOptions orderRefusal() {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    return o;
}
// A refused cancel asks with the screen as delegate, which cancels again after the login.
ReplyOptions cancelRefusal() {
    ReplyOptions o;
    o.toastNoLogin = true;
    return o;
}
}  // namespace

void TradeBuyGoodsVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("购买商品");
    // Reset before the rows are built: initSubview marks the Alipay row as chosen, and pay_type
    // has to agree with the tick.
    pay_type = 1;
    out_trade_no.clear();
    initSubview();
    addDownView();
    // Without a host view the rules are left out and the screen carries on.
    if (is_showAlert == 1) {
        if (auto host = OverlayView::hostFor(*this)) host->addSubview(TradeRuleView2::create(host->bounds()));
    }
}

void TradeBuyGoodsVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- building

void TradeBuyGoodsVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    const double barH = kBarHeight + ui::Screen::bottomInset();
    // A blank listing takes the place of a missing model, so the layout below needs no null
    // checks; pay() then refuses to start.
    const GoodsModel blank;
    const GoodsModel& g = goodsModel ? *goodsModel : blank;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - barH - navHeight});
    mainScroll->setIdentifier("TradeBuyGoodsVC.scroll");
    mainScroll->setAlwaysBounceVertical(true);
    view()->addSubview(mainScroll);

    auto head = Kit::label({15, 0, 200, 40}, 13, 0x999999);
    head->setText("商品信息");
    mainScroll->addSubview(head);

    // The listing: picture, title at its top, the game's tag and the price along its bottom.
    gameImg = Kit::imageView({15, 40, 135, 75}, "", 5);
    gameImg->setContentMode(ui::ContentMode::AspectFill);
    gameImg->setImageURL(pic, "bt_place_head");
    mainScroll->addSubview(gameImg);
    const ui::Font titleFont = ui::Font::system(16);
    const double titleW = W - 180;
    // Rounded up, so that a fraction of a point does not cost the title its last line. The label
    // is at least 20 high, even for an empty title.
    const double titleH = std::ceil(ui::TextLayout::measure(g.goods_title, titleFont, {titleW, 1000}).height);
    titleLab = Kit::label({165, 40, titleW, std::max(20.0, titleH)}, titleFont, 0x333333);
    titleLab->setNumberOfLines(0);
    titleLab->setText(g.goods_title);
    titleLab->setIdentifier("TradeBuyGoodsVC.title");
    mainScroll->addSubview(titleLab);

    const auto price = TradeCell::price(g.goods_price, 10, 16);
    // The price is measured before the name, because the name gets only the width that the price
    // leaves.
    const double priceW = std::ceil(ui::TextLayout::measure(price, ui::Font::system(16), {0, 20}).width);
    const double picBottom = gameImg->frame().maxY();
    numLab = Kit::label({W - 15 - priceW, picBottom - 20, priceW, 20}, 16, 0xFF0000);
    numLab->setTextAlignment(ui::TextAlignment::Right);
    numLab->setAdjustsFontSizeToFitWidth(true);
    numLab->setAttributedText(price);
    numLab->setIdentifier("TradeBuyGoodsVC.price");
    mainScroll->addSubview(numLab);
    // On a screen 375 wide with a price 40 wide, room is 135. The pill starts at 165, is at most
    // 145 wide with its padding of 10 and ends at 310, which is 10 short of the price at 320. The
    // floor of 0 keeps a very wide price from giving a negative width.
    const double room = std::max(0.0, W - 200 - priceW);
    const double nameW = std::ceil(ui::TextLayout::measure(g.gamename, ui::Font::system(12), {room, 20}).width);
    nameLab = Kit::label({165, picBottom - 20, nameW + 10, 20}, 12, 0x999999);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setCornerRadius(10);
    nameLab->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    nameLab->setText(g.gamename);
    mainScroll->addSubview(nameLab);

    // The picture ends at 115, but a long title can reach lower: one 100 high ends at 140, and the
    // dividing line then goes to 155 instead of 130.
    double y = std::max(picBottom, titleLab->frame().maxY()) + 15;
    mainScroll->addSubview(Kit::line({0, y, W, 5}));
    y += 5;
    auto limit = Kit::label({15, y, W - 30, kRowHeight}, 16, 0xFF0000, true);
    limit->setText("订单有效支付时间15分钟");
    mainScroll->addSubview(limit);
    y += kRowHeight;

    zfbBtn = createBtn("支付宝支付", "bt_mine_zfb", y);
    zfbBtn->setIdentifier("TradeBuyGoodsVC.zfb");
    zfbBtn->addTarget(self<TradeBuyGoodsVC>(), &TradeBuyGoodsVC::to_zfb, ui::TouchUpInside);
    y += kRowHeight;
    wxBtn = createBtn("微信支付", "bt_mine_wx", y);
    wxBtn->setIdentifier("TradeBuyGoodsVC.wx");
    wxBtn->addTarget(self<TradeBuyGoodsVC>(), &TradeBuyGoodsVC::to_wx, ui::TouchUpInside);
    y += kRowHeight;

    // The tick and the amount live in the chosen row.
    tickImg = Kit::imageView({W - 55, (kRowHeight - 20) / 2, 20, 20}, "zrv_mob_tick2");
    tickImg->setIdentifier("TradeBuyGoodsVC.tick");
    tickImg->setUserInteractionEnabled(false);
    // Ends at W - 65, which leaves 10 points before the tick at W - 55.
    payNumLab = Kit::label({W - 175, 0, 110, kRowHeight}, 16, 0xFF0000);
    payNumLab->setTextAlignment(ui::TextAlignment::Right);
    payNumLab->setText("-" + std::to_string(g.goods_price));
    payNumLab->setIdentifier("TradeBuyGoodsVC.amount");
    payNumLab->setUserInteractionEnabled(false);
    // Has to come after the tick and the amount are made, since markChosen hangs both in the row.
    markChosen(zfbBtn);

    mainScroll->addSubview(Kit::line({0, y, W, 5}));
    y += 5;
    auto warm = Kit::label({15, y, W - 30, kRowHeight}, 16, 0x333333, true);
    warm->setText("温馨提示");
    mainScroll->addSubview(warm);
    y += kRowHeight;
    const ui::Font tipFont = ui::Font::system(13);
    for (std::size_t i = 0; i < std::size(kTips); ++i) {
        const char* tip = kTips[i];
        // Font, width and spacing must be those the tip is drawn with below, as the next tip's
        // position is worked out from this height.
        const double h = ToolClass::getSpaceLabelHeight(tip, tipFont, W - 30, 0, 2).height;
        auto l = Kit::label({15, y, W - 30, h}, tipFont, 0x999999);
        l->setNumberOfLines(0);
        auto text = ToolClass::getAttributedStringWithLineSpace(2, 0, tipFont, tip);
        text.setColor(ui::Color::fromHex(0x999999), 0, text.length());
        // Counted from 0, "4.购买后" fills places 0 to 4, so the red starts at 5 and covers the five
        // characters before the full stop. The index and both numbers depend on the wording and
        // place of the last tip.
        if (i == 3) text.setColor(ui::Color::fromHex(0xFF0000), 5, 5);  // "不支持退货"
        l->setAttributedText(text);
        mainScroll->addSubview(l);
        y += h + 5;
    }
    // The loop leaves a gap of 5 after the last tip; that is taken off again and a bottom margin
    // of 20 put in its place.
    mainScroll->setContentSize({W, y - 5 + 20});
}

// Builds a full-width payment row that is itself the button. Its children take no touches, so a
// tap on the icon, the text or the circle still reaches the row. The row is added to mainScroll,
// which has to exist by then.
std::shared_ptr<ui::Button> TradeBuyGoodsVC::createBtn(const std::string& title, const std::string& image, double y) {
    const double W = ui::Screen::width();
    auto row = std::make_shared<ui::Button>(ui::Rect{0, y, W, kRowHeight});
    row->addSubview(Kit::line({0, 0, W, 0.5}));
    auto icon = Kit::imageView({15, (kRowHeight - 20) / 2, 20, 20}, image);
    icon->setUserInteractionEnabled(false);
    row->addSubview(icon);
    auto text = Kit::label({45, 0, 150, kRowHeight}, 16, 0x666666);
    text->setText(title);
    text->setUserInteractionEnabled(false);
    row->addSubview(text);
    auto circle = Kit::imageView({W - 55, (kRowHeight - 20) / 2, 20, 20}, "zrv_tra_untick");
    circle->setUserInteractionEnabled(false);
    row->addSubview(circle);
    mainScroll->addSubview(row);
    return row;
}

// Moves the one tick and the one amount to the given row, relying on addSubview to take them out
// of the row they were in. The tick has the same frame as the row's empty circle and, being added
// later, covers it.
void TradeBuyGoodsVC::markChosen(const std::shared_ptr<ui::Button>& row) {
    row->addSubview(tickImg);
    row->addSubview(payNumLab);
}

void TradeBuyGoodsVC::addDownView() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    const double barH = kBarHeight + ui::Screen::bottomInset();
    // The bar is made from a line view, so touches are switched on for it; otherwise they might
    // not reach the pay button inside.
    auto bar = Kit::line({0, H - barH, W, barH}, 0xF2F2F2);
    bar->setUserInteractionEnabled(true);
    payBtn = Kit::button({38, 20, W - 76, 40}, "确认支付", 18, 0xFFFFFF, 0xFF982C, 20);
    payBtn->setIdentifier("TradeBuyGoodsVC.pay");
    payBtn->addTarget(self<TradeBuyGoodsVC>(), &TradeBuyGoodsVC::pay, ui::TouchUpInside);
    bar->addSubview(payBtn);
    view()->addSubview(bar);
}

// ---- choosing

void TradeBuyGoodsVC::to_zfb() {
    pay_type = 1;
    markChosen(zfbBtn);
}

void TradeBuyGoodsVC::to_wx() {
    // weixinPay writes the same 4 into its order request, as alipay does with 1, so a changed
    // value has to be changed in both places.
    pay_type = 4;
    markChosen(wxBtn);
}

// ---- paying

void TradeBuyGoodsVC::setOrdering(bool ordering) { payBtn->setEnabled(!ordering); }

void TradeBuyGoodsVC::pay() {
    // The button's state is tested here as well, so that a direct call cannot start another order
    // while one is awaited. Both roads use goodsModel without a check of their own and count on
    // this one.
    if (!goodsModel || !payBtn->isEnabled()) return;
    if (pay_type == 1) alipay();
    else weixinPay();
}

// The result points into `reply`, so it may be used only while the reply's callback runs, as both
// roads do. Null means the attempt ends here and nothing is handed over.
const Json* TradeBuyGoodsVC::ordered(const Json& reply, bool alipayRoad) {
    if (ReplyCheck::check(reply, self<TradeBuyGoodsVC>(), orderRefusal()) != ReplyCheck::Outcome::Ok) return nullptr;
    const Json& data = foundation::member(reply, "data");
    // Only a number fit for the cancel's parameters is kept: a mangled one could name another order.
    const std::string no = foundation::str(data, "out_trade_no");
    const bool numbered = orderNumberOK(no);
    if (numbered) out_trade_no = no;
    // An order that cannot be handed over is not paid: said so, and cancelled when it has a number.
    const bool fit = numbered && (alipayRoad ? PayHandOff::alipayOrderOK(data) : PayHandOff::companionOrderOK(data));
    if (!fit) {
        ToolClass::showMessage("支付失败");
        // cancelPay sends the stored out_trade_no. When this reply's number was not kept, that
        // member still names an earlier order, which must not be cancelled in its place.
        if (numbered) cancelPay();
        return nullptr;
    }
    return &data;
}

void TradeBuyGoodsVC::alipay() {
    std::weak_ptr<TradeBuyGoodsVC> weak = self<TradeBuyGoodsVC>();
    setOrdering(true);
    TradeApi::userBuyGoods(
        goodsModel->gid, 1,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            const Json* data = s->ordered(reply, true);
            if (!data) {
                // No payment was started, so no later callback would switch the button on again.
                s->setOrdering(false);
                return;
            }
            // The button stays off until Alipay answers: one order at a time.
            PayHandOff::alipay(foundation::str(*data, "pay_str"), [weak](const std::string& status) {
                auto s = weak.lock();
                if (!s) return;
                s->setOrdering(false);
                // "9000" is Alipay's status for a payment that went through.
                if (status == "9000") s->paid();
                else s->failed();
            });
        },
        [weak](const NetError& e) {
            logError(e);
            if (auto s = weak.lock()) s->setOrdering(false);
        });
}

void TradeBuyGoodsVC::weixinPay() {
    std::weak_ptr<TradeBuyGoodsVC> weak = self<TradeBuyGoodsVC>();
    setOrdering(true);
    TradeApi::userBuyGoods(
        goodsModel->gid, 4,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Unlike on the Alipay road, the button comes back as soon as the server has replied,
            // so it does not depend on the companion ever answering.
            s->setOrdering(false);
            const Json* data = s->ordered(reply, false);
            if (!data) return;
            // Missing companion: the install offer, and the order stays open on the server.
            PayHandOff::companion(s, foundation::str(*data, "out_trade_no"), foundation::str(*data, "wx_url"), "确认",
                                  PayHandOff::Host::First, [weak](const std::string& url) {
                                      auto s = weak.lock();
                                      if (!s) return;
                                      // A link without a result code gives an empty optional,
                                      // which never equals "0" and so counts as not paid.
                                      if (PayHandOff::resultCode(url) == std::optional<std::string>("0")) s->paid();
                                      else s->failed();
                                  });
        },
        [weak](const NetError& e) {
            logError(e);
            if (auto s = weak.lock()) s->setOrdering(false);
        });
}

void TradeBuyGoodsVC::paid() {
    // The opener is told first, and it is told even when there is no navigation controller to push
    // the success page on.
    if (buySuccess) buySuccess();
    auto done = std::make_shared<TradeBuyGoodsSuccessVC>();
    done->setGoodsModel(goodsModel);
    if (auto nav = navigationController()) nav->push(done, true);
}

void TradeBuyGoodsVC::failed() {
    ToolClass::showMessage("支付失败");
    cancelPay();
}

void TradeBuyGoodsVC::cancelPay() {
    // Without an order number there is nothing to cancel.
    if (!orderNumberOK(out_trade_no)) return;
    // Cleared for each request and set again only by a reply that asks for a login, so one login
    // repeats the cancel once.
    cancelAfterLogin_ = false;
    std::weak_ptr<TradeBuyGoodsVC> weak = self<TradeBuyGoodsVC>();
    TradeApi::userCancelPay(
        out_trade_no,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::check(reply, s, cancelRefusal()) == ReplyCheck::Outcome::NoLogin) s->cancelAfterLogin_ = true;
        },
        logError);
}

void TradeBuyGoodsVC::loginSuccess() {
    // A login that no refused cancel asked for must not cancel the order.
    if (!cancelAfterLogin_) return;
    cancelPay();
}
