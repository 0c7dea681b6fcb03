/*
 * Shows one ranking row, built once in the constructor and refilled by setDict for each board. The
 * rank label lies exactly over the badge picture, so switching its background between clear and
 * grey decides whether the picture shows through.
 */
#include "community/UserHomeCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"

UserHomeCell::UserHomeCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double W = ui::Screen::width();
    auto content = contentView();
    headImg = Kit::imageView({17, 12.5, 35, 35}, "zrv_user_lv1");
    content->addSubview(headImg);
    // The font size scales with the screen: 15 at a width of 375, 12.8 at 320.
    nameLab = Kit::label({headImg->frame().maxX() + 20, 15, 90, 30}, W * 15 / 375, 0x333333);
    nameLab->setText("积分榜");
    content->addSubview(nameLab);
    rankImg = Kit::imageView({W - 114, 20, 54, 20}, "zrv_user_levelBg");
    content->addSubview(rankImg);
    rankLab = Kit::label({W - 114, 20, 54, 20}, 12, 0xFFFFFF);
    rankLab->setTextAlignment(ui::TextAlignment::Center);
    rankLab->setCornerRadius(10);
    rankLab->setClipsToBounds(true);
    rankLab->setText("未上榜");
    rankLab->setBackgroundColor(ui::Color::fromHex(0x999999));
    content->addSubview(rankLab);
    crownImg = Kit::imageView({W - 73, 13, 18, 18}, "zrv_user_crown");
    content->addSubview(crownImg);
    arrImg = Kit::imageView({W - 30, 21, 18, 18}, "zrv_mine_arr");
    content->addSubview(arrImg);
}

void UserHomeCell::setDict(const Json& d) {
    dict = d;
    headImg->setImageNamed(foundation::str(d, "img"));
    nameLab->setText(foundation::str(d, "title"));
    const auto rank = foundation::integer(d, "rank");
    // Both ends count: 30 shows "NO.30", while 0 and 31 get the unlisted look.
    const bool listed = rank >= 1 && rank <= 30;
    // Each call sets the visibility, text and background in both cases, because a reused cell
    // still carries the state of its previous row.
    crownImg->setHidden(!listed);
    rankImg->setHidden(!listed);
    if (listed) {
        rankLab->setText("NO." + std::to_string(rank));
        rankLab->setBackgroundColor(ui::Color::clear());
    } else {
        rankLab->setText("未上榜");
        rankLab->setBackgroundColor(ui::Color::fromHex(0xCCCCCC));
    }
}
