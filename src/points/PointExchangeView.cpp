/*
 * Shows one shop item in a sheet that slides up and sends the exchange once it is confirmed.
 * create builds the empty sheet, then setPointModel fills it, sizes it for the item's kind and
 * slides it in. From there the taps close the sheet, open the limits page or send one of two
 * requests. Closing goes through close, which also takes this view off its parent, while
 * exchangeReply handles the answer even if the sheet has gone.
 */
#include "points/PointExchangeView.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"
#include "shell/BaseNavVC.h"
#include "shell/ToolClass.h"
#include "points/PointShopCell.h"
#include "welfare/UnusedVouchersGameVC.h"

namespace {
constexpr double kBarHeight = 75;
constexpr double kTermsTop = 150;
constexpr double kTermHeight = 25;

// The points as a 32-bit integer, read the way the text's leading number reads (none: 0).
std::int32_t pointsValue(const std::optional<std::string>& text) {
    if (!text) return 0;
    const std::string& s = *text;
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    // At most one sign is taken: "-12abc" gives -12, while "+-5" stops at the second sign and
    // gives 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // The limit is one above INT_MAX so that "-2147483648" still comes out exact. Larger
        // numbers stop here, before v can overflow, and the clamp brings them to the nearest
        // 32-bit limit.
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) v = -v;
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

std::shared_ptr<ui::Button> barButton(const std::string& title, std::uint32_t ground, std::uint32_t shadow) {
    // The frame stays empty here because build sets it once it knows the button width.
    auto b = Kit::button({}, title, 14, 0xFFFFFF, ground, 5);
    b->setShadow({ui::Color::fromHex(shadow), {0, 2}, 0.6, 2});
    return b;
}
}  // namespace

std::shared_ptr<PointExchangeView> PointExchangeView::create(ui::Rect frame, std::optional<std::string> point) {
    auto v = std::make_shared<PointExchangeView>(frame, std::move(point));
    // Kept out of the constructor because build calls sharedView, which needs a shared pointer
    // that already owns the object.
    v->build();
    return v;
}

PointExchangeView::PointExchangeView(ui::Rect frame, std::optional<std::string> point)
    : ui::View(frame), point_(std::move(point)) {
    setBackgroundColor(ui::Color::clear());
    setIdentifier("PointExchangeView");
}

void PointExchangeView::build() {
    const double W = frame().width();
    // The buttons belong to this view through sheetView, so their actions hold it weakly; a strong
    // capture would keep it alive for good.
    std::weak_ptr<PointExchangeView> weak = std::static_pointer_cast<PointExchangeView>(sharedView());

    sheetView = std::make_shared<ui::View>(ui::Rect{0, 0, W, packageHeight});
    sheetView->setBackgroundColor(ui::Color::white());
    sheetView->setIdentifier("PointExchangeView.sheet");

    picImg = Kit::imageView({15, 15, 90, 90}, "bt_place_head", 5);
    sheetView->addSubview(picImg);
    titleLab = Kit::label({115, 20, W - 130, 20}, 15, 0x666666);
    sheetView->addSubview(titleLab);
    priceLab = Kit::label({115, 45, W - 130, 20}, 15, 0xFF6600);
    sheetView->addSubview(priceLab);

    const std::string hint = "您的积分不足，快去任务赚取把";
    hintBtn = Kit::button({115, 75, 210, 24}, hint, 12, 0x009BF8, 0xF2F2F2, 12);
    hintBtn->setImageNamed("zrv_task_jf1");
    hintBtn->setIdentifier("PointExchangeView.hint");
    // Hidden until setPointModel has a price to compare with the user's points.
    hintBtn->setHidden(true);
    hintBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_taskCenter();
    });
    sheetView->addSubview(hintBtn);

    sheetView->addSubview(Kit::label({15, 120, 200, 20}, 14, 0x333333, true));
    // Reaches the label just added as the last subview, so nothing may be added to the sheet
    // between these two lines.
    std::static_pointer_cast<ui::Label>(sheetView->subviews().back())->setText("商品说明");
    termsView = std::make_shared<ui::View>(ui::Rect{0, kTermsTop, W, 0});
    sheetView->addSubview(termsView);

    btnBar = std::make_shared<ui::View>(ui::Rect{0, packageHeight - kBarHeight, W, kBarHeight});
    btnBar->setBackgroundColor(ui::Color::white());
    // Three gaps of 15 leave two equal buttons: a width of 375 gives 165 each, at x 15 and 195.
    const double btnW = (W - 45) / 2;
    auto cancel = barButton("我在看看", 0xC1C1C1, 0x939393);
    cancel->setFrame({15, 15, btnW, 45});
    cancel->setIdentifier("PointExchangeView.cancel");
    cancel->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->blackViewClick();
    });
    btnBar->addSubview(cancel);
    auto confirm = barButton("确认兑换", 0xFF982C, 0xD06B00);
    confirm->setFrame({30 + btnW, 15, btnW, 45});
    confirm->setIdentifier("PointExchangeView.confirm");
    confirm->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->concainExchange();
    });
    btnBar->addSubview(confirm);
    sheetView->addSubview(btnBar);

    // The sheet's own closing on a mask tap is off; the tap below takes the cancel button's path
    // instead, so this view is removed along with the sheet.
    sheet_ = SlideUpSheet::show(sharedView(), sheetView, {.maskCloses = false});
    if (auto dim = std::dynamic_pointer_cast<ui::DimmingView>(sheet_->mask())) {
        dim->onTap = [weak] {
            if (auto s = weak.lock()) s->blackViewClick();
        };
    }
}

// ---- filling

PointExchangeView::GamesLine PointExchangeView::gamesLine(const PointModel& m) {
    // A coupon for named games lists them in its own text, so it keeps the item's picture and
    // offers no limits page.
    if (m.goods_type == 3) return {"适用游戏：" + m.range, nullptr, false};
    if (m.goods_type == 1) return {"适用游戏：全场游戏通用（限制游戏除外）", "zrv_user_all", true};
    if (m.goods_type == 2 && m.game_type == 2) return {"适用游戏：折扣游戏通用（限制游戏除外）", "zrv_user_allzk", true};
    if (m.goods_type == 2 && m.game_type == 3) return {"适用游戏：H5游戏通用（限制游戏除外）", "zrv_user_allh5", true};
    // Other combinations get the bare caption and keep the item's picture.
    return {"适用游戏：", nullptr, true};
}

void PointExchangeView::setPointModel(std::shared_ptr<PointModel> model) {
    pointModel = std::move(model);
    // A null model is stored but nothing is filled and the sheet does not slide in;
    // concainExchange then ignores its tap.
    if (!pointModel) return;
    const PointModel& m = *pointModel;
    // Must come before the terms are added, because addCouponTerms may put a general coupon's
    // picture in its place.
    picImg->setImageURL(m.goods_pic, "bt_place_head");
    // Equal points are not enough; the package price decides for every kind.
    hintBtn->setHidden(m.goods_intergral < pointsValue(point_));
    const bool package = m.goods_type == 4;
    priceLab->setAttributedText(PointShopCell::priceText(package ? m.goods_intergral : m.intergral));
    titleLab->setText(package ? m.goods_name : m.coupon_name);
    if (package) {
        addPackageTerms();
    } else {
        addCouponTerms();
    }
    // The terms get what is left between 150 and the button bar: 320 - 75 - 150 = 95 for a
    // package's two lines, 415 - 75 - 150 = 190 for a coupon's six, which take 150 if the games
    // line does not wrap.
    const double h = package ? packageHeight : couponHeight;
    termsView->setFrame({0, kTermsTop, frame().width(), h - kBarHeight - kTermsTop});
    ui::Rect f = sheetView->frame();
    sheetView->setFrame({f.minX(), f.minY(), f.width(), h});
    btnBar->setFrame({0, h - kBarHeight, f.width(), kBarHeight});
    // Last, so that the sheet slides in with its final height and contents.
    sheet_->slideIn();
}

// Puts one line at y and returns the y of the next. The first captionLength characters are set in
// the darker grey; they are counted as characters, not bytes, so "面额：" is 3, and a line without a
// caption passes 0.
double PointExchangeView::addTerm(double y, const std::string& text, std::size_t captionLength) {
    const double W = frame().width();
    auto l = Kit::label({15, y, W - 30, kTermHeight}, 12, 0x999999);
    l->setAttributedText(ToolClass::labelColor(text, ui::Color::fromHex(0x666666), captionLength, 0));
    termsView->addSubview(l);
    return y + kTermHeight;
}

void PointExchangeView::addPackageTerms() {
    double y = addTerm(0, "兑换的金币可充值平台游戏哦~", 0);
    addTerm(y, "※确认兑换不予退还", 0);
}

void PointExchangeView::addCouponTerms() {
    const PointModel& m = *pointModel;
    const double W = frame().width();
    // y is carried from line to line instead of being computed from an index, because the games
    // line can be higher than the others.
    double y = addTerm(0, "面额：" + m.use_cdt, 3);
    y = addTerm(y, "优惠券有效期：" + m.expiry, 7);
    y = addTerm(y, m.user_limit_count == 0 ? "兑换次数：不限制"
                                           : "兑换次数：限兑" + std::to_string(m.user_limit_count) + "次",
                5);

    const GamesLine line = gamesLine(m);
    if (line.picture) picImg->setImageNamed(line.picture);
    ui::AttributedString games = ToolClass::labelColor(line.text, ui::Color::fromHex(0x666666), 5, 0);
    // The underline covers the 6 characters from position 12, "限制游戏除外" in the general texts, and
    // so needs at least 18 UTF-16 units. Those texts have 19; the bare caption has 5 and stays
    // plain.
    if (line.limits && ui::utf16Length(line.text) >= 18) games.setUnderline(12, 6);
    auto gamesLab = Kit::label({15, y, W - 30, kTermHeight}, 12, 0xFF0000);
    gamesLab->setNumberOfLines(0);
    gamesLab->setAttributedText(games);
    const double h = gamesLab->sizeThatFits({W - 30, 1000}).height;
    // A long list of games wraps, so the height is the measured one plus 8, but not below a normal
    // line: 40 gives 48, 15 gives 25.
    gamesLab->setFrame({15, y, W - 30, std::max(kTermHeight, h + 8)});
    gamesLab->setIdentifier("PointExchangeView.games");
    if (line.limits) {
        std::weak_ptr<PointExchangeView> weak = std::static_pointer_cast<PointExchangeView>(sharedView());
        gamesLab->setUserInteractionEnabled(true);
        gamesLab->onTap([weak] {
            if (auto s = weak.lock()) s->to_unusedGames();
        });
    }
    termsView->addSubview(gamesLab);
    // Read from the final frame, so the stock line starts below a wrapped games line.
    y = gamesLab->frame().maxY();

    // With a total_count of 10 and a get_count of 3 the line reads "库存：3/10".
    y = addTerm(y, m.total_count == 0 ? "库存：不限"
                                      : "库存：" + std::to_string(m.get_count) + "/" + std::to_string(m.total_count),
                3);
    addTerm(y, "※确认兑换不予退还", 0);
}

// ---- taps

void PointExchangeView::close(std::function<void()> then) {
    auto self = std::static_pointer_cast<PointExchangeView>(sharedView());
    // The strong self keeps the view alive until the sheet has closed, even if the opener lets go
    // of it. The view leaves its parent before then runs, so a page opened by then is not covered.
    sheet_->close([self, then = std::move(then)] {
        self->removeFromSuperview();
        if (then) then();
    });
}

void PointExchangeView::blackViewClick() { close({}); }

void PointExchangeView::to_taskCenter() {
    std::weak_ptr<PointExchangeView> weak = std::static_pointer_cast<PointExchangeView>(sharedView());
    close([weak] {
        auto s = weak.lock();
        if (s && s->toUserTaskCenterClick) s->toUserTaskCenterClick();
    });
}

void PointExchangeView::to_unusedGames() {
    // The sheet is not closed here, so it is still in place when the presented page goes away.
    auto top = ToolClass::getCurrentVC();
    if (!top) return;
    auto page = std::make_shared<UnusedVouchersGameVC>();
    page->setBackFlag("1");
    top->present(std::make_shared<BaseNavVC>(page), true);
}

void PointExchangeView::concainExchange() {
    // exchanging_ stops a second tap while a request is out. After a success it is false again
    // while the sheet slides away, and isClosing covers that stretch.
    if (!pointModel || exchanging_ || sheet_->isClosing()) return;
    exchanging_ = true;
    // Captured strongly by done, so this screen lives at least until the reply has been handled.
    auto noted = ToolClass::getCurrentVC();
    std::weak_ptr<PointExchangeView> weak = std::static_pointer_cast<PointExchangeView>(sharedView());
    auto done = [weak, noted](const Json& reply) { exchangeReply(weak, noted, reply); };
    // A request that fails shows no message here and only lets the confirm button work again.
    auto failed = [weak](const NetError&) {
        if (auto s = weak.lock()) s->exchanging_ = false;
    };
    // The two requests take different ids: gid for a package, coupon_id for every other kind.
    if (pointModel->goods_type == 4) {
        ServerController::pointExchangeGoods(pointModel->gid, done, failed);
    } else {
        GameApi::getGameVoucher(pointModel->coupon_id, done, failed);
    }
}

void PointExchangeView::exchangeReply(const std::weak_ptr<PointExchangeView>& sheet,
                                      const std::shared_ptr<ui::ViewController>& noted, const Json& reply) {
    auto s = sheet.lock();
    // Cleared whatever the answer, so a refused exchange can be tried again on the same sheet.
    if (s) s->exchanging_ = false;
    if (ReplyCheck::isOk(reply)) {
        // Shown even when the sheet has gone, since the exchange went through all the same.
        ReplyCheck::showToast("兑换成功");
        if (!s) return;
        if (s->pointExchangeSuccess) s->pointExchangeSuccess();
        s->blackViewClick();
        return;
    }
    ReplyCheck::check(reply, noted, {.toastNoLogin = true, .asDelegate = false});
}
