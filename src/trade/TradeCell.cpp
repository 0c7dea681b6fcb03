/*
 * Turns a goods model into a market row. The constructor makes the views once, and setGoodsModel
 * rewrites their contents for each model and fits the name and the price to their text. The
 * wording and the colour of the time both rest on isDeal, so they cannot disagree.
 */
#include "trade/TradeCell.h"

#include <algorithm>
#include <cmath>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "shell/ToolClass.h"

namespace {
bool isDeal(const GoodsModel& g) { return g.goods_status == 5 || g.goods_status == 10; }

}  // namespace

ui::AttributedString TradeCell::price(std::int32_t yuan, double signSize, double digitSize) {
    ui::AttributedString text("￥" + std::to_string(yuan));
    // The digits' size goes over the whole text first and the sign's size then replaces it at
    // place 0; in the other order the sign would lose its own size. price(30, 10, 16) gives "￥30"
    // with the sign at 10 and "30" at 16.
    text.setFont(ui::Font::system(digitSize), 0, text.length());
    text.setFont(ui::Font::system(signSize), 0, 1);
    return text;
}

TradeCell::TradeCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    contentView()->setBackgroundColor(ui::Color::white());
    timeLab = Kit::label({15, 15, 200, 20}, 13, 0x999999);
    timeLab->setIdentifier("TradeCell.time");
    headImg = Kit::imageView({15, 40, 135, 75}, "", 5);
    headImg->setContentMode(ui::ContentMode::AspectFill);
    titleLab = Kit::label({165, 40, W - 180, 40}, 16, 0x333333);
    titleLab->setNumberOfLines(0);
    titleLab->setIdentifier("TradeCell.title");
    // The price and the name start with no width; setGoodsModel gives them their frames.
    numLab = Kit::label({W - 15, 95, 0, 20}, 16, 0xFF0000);
    numLab->setTextAlignment(ui::TextAlignment::Right);
    numLab->setAdjustsFontSizeToFitWidth(true);
    numLab->setIdentifier("TradeCell.price");
    nameLab = Kit::label({165, 95, 0, 20}, 12, 0x999999);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setCornerRadius(10);
    nameLab->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    nameLab->setIdentifier("TradeCell.game");
    for (const ui::ViewPtr& v : std::initializer_list<ui::ViewPtr>{timeLab, headImg, titleLab, numLab, nameLab})
        contentView()->addSubview(v);
}

std::string TradeCell::timeText(const GoodsModel& goods) {
    if (isDeal(goods)) return "成交时间：" + ToolClass::getDateFromTimestamp(goods.show_time, "MM-dd HH:mm");
    return ToolClass::getDateFromTimestamp(goods.show_time, "yyyy-MM-dd HH:mm:ss");
}

void TradeCell::setGoodsModel(std::shared_ptr<GoodsModel> model) {
    goodsModel = std::move(model);
    // A null model leaves the former contents on show.
    if (!goodsModel) return;
    const GoodsModel& g = *goodsModel;
    const double W = ui::Screen::width();
    timeLab->setText(timeText(g));
    timeLab->setTextColor(ui::Color::fromHex(isDeal(g) ? 0x009BF8 : 0x999999));
    headImg->setImageURL(g.goods_pic, "bt_place_horizon");
    titleLab->setText(g.goods_title);

    const auto priceText = price(g.goods_price, 10, 16);
    const double priceW = std::ceil(ui::TextLayout::measure(priceText, ui::Font::system(16), {0, 20}).width);
    numLab->setAttributedText(priceText);
    // The picture runs from 40 to 115, so the name and the price take 95 to 115.
    const double picBottom = headImg->frame().maxY();
    numLab->setFrame({W - 15 - priceW, picBottom - 20, priceW, 20});

    // On a screen 320 wide with a price 50 wide, room is 70: the pill reaches from 165 to 245 at
    // most and the price starts at 255.
    const double room = std::max(0.0, W - 200 - priceW);
    const double nameW = std::ceil(ui::TextLayout::measure(g.gamename, ui::Font::system(12), {room, 20}).width);
    nameLab->setText(g.gamename);
    nameLab->setFrame({165, picBottom - 20, nameW + 10, 20});
}
