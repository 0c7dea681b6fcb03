/*
 * Lays out a fixed help card once on load: a heading, then one numbered row for each string in
 * kSteps.
 */
#include "trade/TradeUseDescriptionVC.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"

namespace {
constexpr const char* kSteps[] = {
    "使用自己的APP账号登录游戏",
    "选择“购买到”的小号",
    "按指定的区服进入游戏",
    "登录角色",
};
}  // namespace

TradeUseDescriptionVC::TradeUseDescriptionVC() { setTitle("使用说明"); }

void TradeUseDescriptionVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    const double top = navHeight + 15;
    // Leaves 15 points below the card as above it, plus the bottom inset. With a height of 667,
    // navHeight 64 and no inset, the card starts at 79, is 573 high and ends at 652.
    auto card = std::make_shared<ui::View>(ui::Rect{15, top, W - 30, H - top - 15 - ui::Screen::bottomInset()});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    card->setIdentifier("TradeUseDescriptionVC.card");
    auto heading = Kit::label({20, 20, W - 70, 20}, 14, 0x333333);
    heading->setText("你已成功获得角色，请按步骤登录使用");
    card->addSubview(heading);
    double y = heading->frame().maxY() + 15;
    int number = 1;
    for (const char* step : kSteps) {
        // The 2.5 offset centres the 15-point dot on the 20-point text row, and the radius of 7.5,
        // half its side, makes it round.
        auto dot = Kit::label({20, y + 2.5, 15, 15}, 12, 0xFFFFFF);
        dot->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        dot->setCornerRadius(7.5);
        dot->setTextAlignment(ui::TextAlignment::Center);
        dot->setText(std::to_string(number++));
        card->addSubview(dot);
        auto text = Kit::label({40, y, W - 90, 20}, 13, 0x666666);
        text->setText(step);
        card->addSubview(text);
        // A 20-point row plus a 20-point gap: the rows start at 55, 95, 135 and 175.
        y += 20 + 20;
    }
    view()->addSubview(card);
}
