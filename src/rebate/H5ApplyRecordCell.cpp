/*
 * Shows one application record as a table row and passes taps on its button on. The constructor
 * creates the labels and the button once; setCellData then fills them for each record and moves
 * the badge to just after the name, so a reused cell takes on the new record's layout. The model
 * is kept so that to_detail can hand the same record to the weakly held delegate.
 */
#include "rebate/H5ApplyRecordCell.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kNameX = 10, kNameY = 15, kNameH = 20;
}

H5ApplyRecordCell::H5ApplyRecordCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    const double scale = W / 375;
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    nameLab = Kit::label({kNameX, kNameY, W - 150, kNameH}, 15 * scale, 0x666666);
    nameLab->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    content->addSubview(nameLab);
    stateLab = Kit::label({0, 17, 50, 16}, 12, 0xFFFFFF);
    stateLab->setTextAlignment(ui::TextAlignment::Center);
    stateLab->setCornerRadius(3);
    stateLab->setClipsToBounds(true);
    stateLab->setIdentifier("H5ApplyRecordCell.state");
    content->addSubview(stateLab);
    timeLab = Kit::label({W - 90, kNameY, 80, kNameH}, 13, 0x999999);
    content->addSubview(timeLab);
    numLab = Kit::label({kNameX, 45, W - 90 - kNameX - 10, 20}, 15 * scale, 0x333333);
    content->addSubview(numLab);
    detailBtn = Kit::button({W - 90, 42, 80, 26}, "申请详情", 13 * scale, 0x18B4ED, std::nullopt, 3);
    detailBtn->setBorder(1, ui::Color::fromHex(0x18B4ED));
    detailBtn->setIdentifier("H5ApplyRecordCell.detail");
    detailBtn->addAction(ui::TouchUpInside, [this](ui::Control&) { to_detail(); });
    content->addSubview(detailBtn);
    content->addSubview(Kit::line({0, 79.5, W, 0.5}));
}

// The type is compared as text, and stateColour has to test the same value so that wording and
// colour agree.
std::string H5ApplyRecordCell::stateText(const std::string& type) { return type == "3" ? "退回" : "已受理"; }
std::uint32_t H5ApplyRecordCell::stateColour(const std::string& type) { return type == "3" ? 0xFF982C : 0xFF8A8A; }

// A null model is stored but the labels are left as they are; to_detail then hands null to the
// delegate, which has to allow for it.
void H5ApplyRecordCell::setCellData(std::shared_ptr<ApplyModel> model) {
    applyModel = std::move(model);
    if (!applyModel) return;
    const double W = ui::Screen::width();
    nameLab->setText(applyModel->gamename);
    // As wide as the name up to W - 150, and short enough that the badge after it ends 5 before the
    // date; a longer name is cut with "…".
    const double nameW = std::min(nameLab->sizeThatFits({0, 0}).width, std::min(W - 150, W - 90 - 5 - 50 - 5 - kNameX));
    // At a screen width of 375 the name gets at most 215: a name 300 wide is cut there, the badge
    // runs from 230 to 280 and the date starts at 285. A name 100 wide puts the badge at 115.
    nameLab->setFrame({kNameX, kNameY, nameW, kNameH});
    stateLab->setText(stateText(applyModel->type));
    stateLab->setBackgroundColor(ui::Color::fromHex(stateColour(applyModel->type)));
    stateLab->setFrame({kNameX + nameW + 5, 17, 50, 16});
    timeLab->setText(ToolClass::getDateFromTimestamp(
        static_cast<std::int32_t>(foundation::toInt(Json(applyModel->addtime))), "yyyy-MM-dd"));
    numLab->setText("+" + applyModel->chongzhijine + "元");
}

void H5ApplyRecordCell::to_detail() {
    if (auto d = delegate.lock()) d->h5ApplyRecordCell_to_applyDetail(applyModel);
}
