/*
 * Creates all the subviews of a ranking row once, at fixed places, and refills them for each user
 * shown. Rows are reused, so setCellData sets the visibility of the place, crown, measure and
 * arrow both ways on each call and leaves nothing of that from the previous user. The row index
 * decides between badge and number, and the board's type decides between measure and arrow.
 */
#include "community/UserRankCell.h"

#include <algorithm>
#include <cstdio>

#include "community/RankModel.h"
#include "kit/Kit.h"
#include "kit/LevelBadge.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

UserRankCell::UserRankCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    // The badge and the number share one frame, and setCellData shows exactly one of them.
    rankImg = Kit::imageView({15, 31, 23, 23});
    content->addSubview(rankImg);
    rankLab = Kit::label({15, 31, 23, 23}, 13, 0x999999);
    rankLab->setTextAlignment(ui::TextAlignment::Center);
    rankLab->setCornerRadius(11.5);
    rankLab->setClipsToBounds(true);
    rankLab->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    content->addSubview(rankLab);

    headImg = Kit::imageView({51, 20, 45, 45}, "bt_place_head", 22.5);
    content->addSubview(headImg);
    // Added after the avatar, so the crown lies over its upper right edge.
    crownImg = Kit::imageView({78, 9, 16, 16});
    content->addSubview(crownImg);

    titleLab = Kit::label({111, 20, 0, 20}, 14, 0x333333, true);
    content->addSubview(titleLab);
    LevelBadge::Style badge;
    badge.icon = {6, 3, 12, 12};
    badge.name = {21, 0, 25, 18};
    badge.fontSize = 10;
    badge.colour = 0xDB6D0A;
    badge.otherLevelEmpties = true;  // a reused row never keeps the name of another level
    levelBg = LevelBadge::create({111, 21, 50, 18}, badge);
    // The same label that the badge owns, kept here for direct access.
    levelLab = levelBg->nameLabel();
    content->addSubview(levelBg);

    const double medalX[] = {111, 133, 155, 177};
    for (int i = 0; i < 4; ++i) {
        // A height of 22.6 for a width of 20 keeps the 100:113 proportion that the medal's own
        // page uses.
        auto medal = Kit::imageView({medalX[i], 45, 20, 22.6});
        content->addSubview(medal);
        (i == 0 ? levelImg1 : i == 1 ? levelImg2 : i == 2 ? levelImg3 : levelImg4) = medal;
    }

    tipLab = Kit::label({W - 75, 20, 60, 20}, 10, 0x999999);
    tipLab->setTextAlignment(ui::TextAlignment::Center);
    content->addSubview(tipLab);
    pointLab = Kit::label({W - 75, 45, 60, 20}, 11, 0x999999);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    pointLab->setCornerRadius(10);
    pointLab->setClipsToBounds(true);
    pointLab->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    content->addSubview(pointLab);
    arrImg = Kit::imageView({W - 35, 32.5, 20, 20}, "zrv_mine_arr");
    content->addSubview(arrImg);
}

void UserRankCell::setCellData(const std::shared_ptr<RankModel>& model, ui::IndexPath indexPath,
                               const std::string& type) {
    // Without a model the row keeps whatever it showed before.
    if (!model) return;
    const double W = ui::Screen::width();
    const int i = indexPath.row;

    headImg->setImageURL(model->user_icon, "bt_head");
    const ui::Font nameFont = ui::Font::boldSystem(14);
    // On a 375 wide screen the name gets at most 167, and the level badge starts 5 after the end
    // of the name, so it moves with the name's length.
    double nameW = ToolClass::getSpaceLabelHeight(model->user_nickname, nameFont, W - 208, 0, 0).width;
    // One line: the measure of a long name is capped, the label cuts it.
    nameW = std::min(nameW, W - 208);
    titleLab->setText(model->user_nickname);
    titleLab->setFrame({111, 20, nameW, 20});
    levelBg->setFrame({titleLab->frame().maxX() + 5, 21, 50, 18});
    levelBg->setLevel(model->user_level);

    pointLab->setText(std::to_string(model->total));

    // Rows count from 0, so row 2 is third place and takes "zrv_user_rank3", while row 3 shows the
    // number 4.
    const bool podium = i >= 0 && i <= 2;
    rankImg->setHidden(!podium);
    crownImg->setHidden(!podium);
    rankLab->setHidden(podium);
    if (podium) {
        char badge[32], crown[32];
        std::snprintf(badge, sizeof badge, "zrv_user_rank%d", i + 1);
        std::snprintf(crown, sizeof crown, "zrv_user_crown%d", i + 1);
        rankImg->setImageNamed(badge);
        crownImg->setImageNamed(crown);
    } else {
        rankLab->setText(std::to_string(i + 1));
    }

    // Any type other than these two counts as spending, and the strings must match the board types
    // exactly. The hidden labels may keep old text, since they are written again before they next
    // show.
    const bool spending = type != "intergral" && type != "sign";
    tipLab->setHidden(spending);
    pointLab->setHidden(spending);
    arrImg->setHidden(!spending);
    if (type == "intergral") tipLab->setText("总积分");
    if (type == "sign") tipLab->setText("累签");

    // The medals come in the order pay, sign, comment, answer, and the four image views are filled
    // in that order.
    auto medals = LevelBadge::medalImages(model->pay_level, model->sign_level, model->comment_level, model->answer_level);
    levelImg1->setImageNamed(medals[0]);
    levelImg2->setImageNamed(medals[1]);
    levelImg3->setImageNamed(medals[2]);
    levelImg4->setImageNamed(medals[3]);
}
