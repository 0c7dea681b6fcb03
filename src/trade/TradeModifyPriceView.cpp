/*
 * Builds the price panel inside its own full-size view, hands it to a KeyboardBar, and turns what
 * is typed into a validated price text. Each edit passes shouldChangeCharacters first, then
 * textFieldDidChange, which trims the text and redraws the proceeds through caculateGold.
 * Confirming goes through contain, which calls the host's callback and then hiddenSelf; cancelling
 * and tapping the mask go straight to hiddenSelf. The view leaves its host only when the bar
 * reports that its dismissal has ended.
 */
#include "trade/TradeModifyPriceView.h"

#include <algorithm>

#include "kit/KeyboardBar.h"
#include "kit/Kit.h"
#include "kit/Money.h"
#include "kit/TextLimit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {
// Counted in UTF-16 units, as the colour range is: the prefix has 16 characters of one unit each.
// It must change together with the wording in proceedsLine, or the red lands on the wrong
// characters.
constexpr std::size_t kAmountAt = 16;  // after "（手续费5%，最低5元）出售可得"
constexpr std::size_t kMaxDigits = 5;

// True for an empty string, so a deletion, which replaces text with nothing, passes. Full-width
// digits fail, since their UTF-8 bytes lie outside '0' to '9'.
bool allDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

std::shared_ptr<ui::Button> shadowed(ui::Rect frame, const std::string& title, std::uint32_t ground,
                                     std::uint32_t shadow) {
    auto b = Kit::button(frame, title, 14, 0xFFFFFF, ground, 17.5);
    ui::Shadow look;
    look.color = ui::Color::fromHex(shadow);
    look.offset = {2, 2};
    look.opacity = 0.7;
    look.radius = 1;
    b->setShadow(look);
    return b;
}
}  // namespace

std::shared_ptr<TradeModifyPriceView> TradeModifyPriceView::create(const std::shared_ptr<ui::View>& host) {
    auto v = std::make_shared<TradeModifyPriceView>(host ? host->bounds() : ui::Rect{});
    v->setIdentifier("TradeModifyPriceView");
    if (host) host->addSubview(v);
    // Runs after construction because build needs sharedView() for its weak callbacks. The view
    // passes itself as the bar's host, so removing it takes the panel along.
    v->build(v);
    return v;
}

void TradeModifyPriceView::build(const std::shared_ptr<ui::View>& host) {
    const double W = ui::Screen::width();
    std::weak_ptr<TradeModifyPriceView> weak = std::static_pointer_cast<TradeModifyPriceView>(sharedView());

    downView = std::make_shared<ui::View>(ui::Rect{0, ui::Screen::height() - 160, W, 160});
    downView->setBackgroundColor(ui::Color::white());
    auto title = Kit::label({15, 15, 70, 34}, 15, 0x666666);
    title->setText("修改价格");
    downView->addSubview(title);
    auto box = std::make_shared<ui::View>(ui::Rect{85, 15, W - 120, 34});
    box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    box->setCornerRadius(5);
    priceText = ui::TextField::create({10, 0, W - 140, 34});
    priceText->setIdentifier("TradeModifyPriceView.price");
    priceText->setFont(ui::Font::system(15));
    priceText->setTextColor(ui::Color::fromHex(0x666666));
    priceText->setKeyboardType(ui::KeyboardType::NumberPad);
    priceText->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(weak.lock()));
    priceText->addAction(ui::EditingChanged, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->textFieldDidChange();
    });
    box->addSubview(priceText);
    downView->addSubview(box);
    auto unit = Kit::label({W - 35, 15, 30, 34}, 15, 0x666666);
    unit->setText("元");
    downView->addSubview(unit);
    priceLab = Kit::label({15, 69, W - 30, 20}, 12, 0x999999);
    priceLab->setIdentifier("TradeModifyPriceView.proceeds");
    downView->addSubview(priceLab);
    // Fills the line at once, so the panel has a text even before setGoodsPrice is called.
    caculateGold("0");

    const double left = (W - 270) / 2;
    auto cancel = shadowed({left, 109, 120, 35}, "取消", 0xC1C1C1, 0x939393);
    cancel->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->hiddenSelf();
    });
    downView->addSubview(cancel);
    auto ok = shadowed({left + 150, 109, 120, 35}, "确定", 0xFF982C, 0xD06B00);
    ok->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->contain();
    });
    downView->addSubview(ok);

    KeyboardBar::Options o;
    // The tap goes through hiddenSelf instead, so the closing_ latch and the removal from the host
    // apply to it too.
    o.maskTap = KeyboardBar::MaskTap::Nothing;
    bar_ = KeyboardBar::show(host, downView, o);
    backView = bar_->mask();
    bar_->onMaskTap = [weak] {
        if (auto s = weak.lock()) s->hiddenSelf();
    };
    priceText->becomeFirstResponder();
}

void TradeModifyPriceView::setGoodsPrice(std::int32_t price) {
    goodsPrice = price;
    priceText->setText(std::to_string(price));
    // Redraws the proceeds directly instead of counting on an edit event for a text set by code.
    caculateGold(priceText->text());
}

std::string TradeModifyPriceView::proceedsLine(const std::string& price) {
    return "（手续费5%，最低5元）出售可得" + Money::listingNet(Money::fromText(price)).text() + "金币";
}

void TradeModifyPriceView::caculateGold(const std::string& price) {
    const std::string amount = Money::listingNet(Money::fromText(price)).text();
    ui::AttributedString line(proceedsLine(price));
    line.setColor(ui::Color::fromHex(0xFF0000), kAmountAt, ui::Utf16::length(amount));
    priceLab->setAttributedText(line);
}

// Whole yuan only: a pasted text with anything but digits stays out.
bool TradeModifyPriceView::shouldChangeCharacters(ui::TextField&, ui::TextRange, const std::string& replacement) {
    return allDigits(replacement);
}

void TradeModifyPriceView::textFieldDidChange() {
    TextLimit::cut(*priceText, kMaxDigits);
    // A lone zero is wiped, so typing 0 and then 8 gives "8", not "08". The proceeds are still
    // worked out for "0".
    if (priceText->text() == "0") {
        priceText->setText("");
        caculateGold("0");
        return;
    }
    caculateGold(priceText->text());
}

void TradeModifyPriceView::contain() {
    const std::string text = priceText->text();
    if (text.empty()) {
        ToolClass::showMessage("请输入价格");
        return;
    }
    // "5" is refused with the panel left open, "6" goes through.
    if (Money::fromText(text) < Money::fromYuan(6)) {
        ToolClass::showMessage("出售价不低于6元");
        return;
    }
    if (containModifyPriceClick) containModifyPriceClick(text);
    hiddenSelf();
}

void TradeModifyPriceView::hiddenSelf() {
    // A second tap while the dismissal is running must not start another one.
    if (closing_) return;
    closing_ = true;
    std::weak_ptr<TradeModifyPriceView> weak = std::static_pointer_cast<TradeModifyPriceView>(sharedView());
    bar_->dismiss([weak] {
        if (auto s = weak.lock()) s->removeFromSuperview();
    });
}
