/*
 * Lays out one chooser row in two stages: the constructor creates the views, and setRecoveryModel
 * places the name, badge and total once their texts can be measured. showTicked is a separate
 * step, so a tap can change the look without a new layout. The row never writes the model's tick;
 * it only shows what it is told.
 */
#include "trade/ChooseSubAccountCell.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "trade/RecoveryModel.h"

namespace {
constexpr double kRowHeight = 60;
}

ChooseSubAccountCell::ChooseSubAccountCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    tickImg = Kit::imageView({15, (kRowHeight - 20) / 2, 20, 20}, "zrv_mob_untick");
    tickImg->setIdentifier("ChooseSubAccountCell.tick");
    content->addSubview(tickImg);
    accLab = Kit::label({50, 0, 0, kRowHeight}, 14, 0x666666);
    content->addSubview(accLab);
    unRecoveryImg = Kit::imageView({0, (kRowHeight - 19) / 2, 80, 19}, "zrv_mob_unrecovery");
    unRecoveryImg->setIdentifier("ChooseSubAccountCell.unrecovery");
    unRecoveryImg->setHidden(true);
    content->addSubview(unRecoveryImg);
    numLab = Kit::label({0, 0, 0, kRowHeight}, 14, 0x999999);
    numLab->setTextAlignment(ui::TextAlignment::Right);
    content->addSubview(numLab);
}

void ChooseSubAccountCell::setRecoveryModel(std::shared_ptr<RecoveryModel> model) {
    recoveryModel = std::move(model);
    if (!recoveryModel) return;
    const double W = ui::Screen::width();
    const ui::Font font = ui::Font::system(14);

    accLab->setText(recoveryModel->xh_showname);
    // Capped at 200 so a long name cannot push the badge along without limit. A name 60 wide puts
    // the badge at 50 + 60 + 3 = 113.
    const double nameW =
        std::min(200.0, ToolClass::getSpaceLabelHeight(recoveryModel->xh_showname, font, 200, 0, 0).width);
    accLab->setFrame({50, 0, nameW, kRowHeight});

    unRecoveryImg->setFrame({50 + nameW + 3, (kRowHeight - 19) / 2, 80, 19});
    // Set on each call, in both directions, because a reused cell still carries the former row's
    // badge.
    unRecoveryImg->setHidden(recoveryModel->paytotal != 0);

    const std::string num = "累充" + recoveryModel->charged().text() + "元";
    numLab->setText(num);
    const double numW = ToolClass::getSpaceLabelHeight(num, font, W, 0, 0).width;
    // Right-aligned by position: on a 375 wide screen a text 80 wide starts at 375 - 15 - 80 =
    // 280.
    numLab->setFrame({W - 15 - numW, 0, numW, kRowHeight});
}

void ChooseSubAccountCell::showTicked(bool ticked) {
    is_selected = ticked;
    tickImg->setImageNamed(ticked ? "zrv_mob_tick2" : "zrv_mob_untick");
    contentView()->setBackgroundColor(ticked ? ui::Color::fromHex(0xF2F2F2) : ui::Color::white());
}
