/*
 * Lays out one table row once in the constructor and refills it for each row through setCellData.
 * That call also keeps the row's JSON, which a tap on the button later hands to the delegate.
 */
#include "rebate/ApplyGameCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

ApplyGameCell::ApplyGameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    const double size = 13 * W / 375;
    auto content = contentView();
    gameImg = Kit::imageView({10, 10, 60, 60}, "", 12);
    content->addSubview(gameImg);
    const double x = 10 + 60 + 10;
    // The text starts at 80 and ends 5 short of the button with its margin: at width 375 that is
    // 375 - 80 - 70 = 225.
    const double textW = W - x - 50 - 15 - 5;
    nameLab = Kit::label({x, 10, textW, 20}, size, 0x999999);
    content->addSubview(nameLab);
    timeLab = Kit::label({x, 30, textW, 20}, size, 0x999999);
    content->addSubview(timeLab);
    numLab = Kit::label({x, 50, textW, 20}, size, 0x999999);
    content->addSubview(numLab);
    applyBtn = Kit::button({W - 15 - 50, 15, 50, 50}, "立即\n申请", 13, 0xFF982C, 0xFFFFFF, 25);
    applyBtn->setFont(ui::Font::boldSystem(13));
    applyBtn->titleLabel()->setNumberOfLines(2);
    applyBtn->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    applyBtn->setBorder(1, ui::Color::fromHex(0xFF982C));
    applyBtn->setIdentifier("ApplyGameCell.apply");
    applyBtn->addAction(ui::TouchUpInside, [this](ui::Control&) { applyNow(); });
    content->addSubview(applyBtn);
    content->addSubview(Kit::line({0, 79.5, W, 0.5}));
}

void ApplyGameCell::setCellData(const Json& dic) {
    gameDic = dic;
    gameImg->setImageURL(foundation::str(dic, "gameicon"), "bt_place_head");
    const std::string caption = "游戏名称：";
    const std::string name = caption + foundation::str(dic, "gamename");
    // Offsets count UTF-16 units: the caption is 5 long, so the darker grey starts at 5 and the
    // caption keeps the label's own colour.
    const std::size_t from = ui::utf16Length(caption);
    nameLab->setAttributedText(
        ToolClass::labelColor(name, ui::Color::fromHex(0x666666), ui::utf16Length(name) - from, from));
    timeLab->setText("充值时间：" + foundation::str(dic, "day"));
    numLab->setText("可申请金额：" + foundation::str(dic, "total") + "元 （" + foundation::str(dic, "usershowname") + "）");
}

void ApplyGameCell::applyNow() {
    // The delegate is held weakly; once it is gone a tap does nothing.
    if (auto d = delegate.lock()) d->applyGameCell_applyPrize(gameDic);
}
