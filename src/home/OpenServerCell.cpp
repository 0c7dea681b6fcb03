/*
 * Draws one 90-point row of the open-server list and refills it each time the table reuses it. The
 * constructor makes the views once with sample texts; after that the two setters only change
 * texts, frames and visibility. Both setters go through bindCommon first, and the discount one
 * then calls bindDiscount, which places its badge against the name frame that bindCommon has just
 * measured.
 */
#include "home/OpenServerCell.h"

#include "data/DiscountMark.h"
#include "data/GameModel.h"
#include "data/ModelRule.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {

// An unreadable time counts as 0, so the row still shows a date (that of the epoch) instead of
// failing.
std::int32_t seconds(const std::string& text) { return ModelRule::toInt32(Json(text)).value_or(0); }

}  // namespace

OpenServerCell::OpenServerCell(const std::string& reuseIdentifier) : OpenServerCell(reuseIdentifier, true, "下载") {}

OpenServerCell::OpenServerCell(const std::string& reuseIdentifier, bool withFirstLab, const std::string& button)
    : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    // The small font follows the screen width: 12 points at 375 wide, 10.24 at 320.
    const double small = W * 12 / 375;
    auto content = contentView();

    headImg = Kit::imageView({10, 15, 60, 60}, "", 12);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);

    nameLab = Kit::label({80, 15, W - 140, 20}, 15, 0x333333);
    nameLab->setText("游戏名称");
    content->addSubview(nameLab);

    disImg = std::make_shared<ui::View>(ui::Rect{80, 18, 40, 14});
    disImg->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
    disImg->setCornerRadius(8);
    // Clipping gives the gradient inside the badge the same rounded corners and cuts its 16 points
    // of height to the badge's 14.
    disImg->setClipsToBounds(true);
    disLayer = std::make_shared<ui::View>(ui::Rect{0, 0, 40, 16});
    disLayer->addGradient({{0, 0, 40, 16},
                           {ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7)},
                           {},
                           {0, 0.5},
                           {1, 0.5}});
    disImg->addSubview(disLayer);
    disLab = Kit::label({0, 0, 40, 14}, 12, 0xFFFFFF);
    disLab->setTextAlignment(ui::TextAlignment::Center);
    disLab->setText("4.5折");
    disImg->addSubview(disLab);
    content->addSubview(disImg);

    typeLab = Kit::label({80, 41, W - 140, 17}, small, 0x999999);
    typeLab->setText("角色扮演");
    content->addSubview(typeLab);

    // When this is skipped firstLab stays null, so the setters test it before use.
    if (withFirstLab) {
        firstLab = Kit::label({200, 43, 55, 13}, 11, 0xFF8F19);
        firstLab->setTextAlignment(ui::TextAlignment::Center);
        firstLab->setBorder(1, ToolClass::colorWithHex(0xFF8F19));
        firstLab->setCornerRadius(3, ui::CornerTopRight | ui::CornerBottomLeft);
        firstLab->setClipsToBounds(true);
        firstLab->setText("30日首发");
        content->addSubview(firstLab);
    }

    platLab = Kit::label({80, 58, W - 140, 17}, small, 0x999999);
    platLab->setText("今日-00:00  服务器");
    content->addSubview(platLab);

    detailLab = Kit::label({W - 60, 20, 50, 50}, 13, 0xFF982C);
    detailLab->setText(button);
    detailLab->setTextAlignment(ui::TextAlignment::Center);
    detailLab->setCornerRadius(25);
    detailLab->setClipsToBounds(true);
    detailLab->setBorder(1, ToolClass::colorWithHex(0xFF982C));
    content->addSubview(detailLab);

    // The line ends at 89.5 + 0.5 = 90, the row height set by OpenServerVC.
    content->addSubview(Kit::line({0, 89.5, W, 0.5}));
}

std::string OpenServerCell::dayText(const std::string& begintime, const std::string& timeType) {
    const std::string when = ToolClass::getDateFromTimestamp(seconds(begintime), "MM月dd日 HH:mm");
    // The time is formatted once and split at the space: "05月20日 14:30" gives the date "05月20日"
    // and the time "14:30". Without a space the whole text is the date and the time stays empty.
    const auto space = when.find(' ');
    const std::string date = space == std::string::npos ? when : when.substr(0, space);
    const std::string time = space == std::string::npos ? "" : when.substr(space + 1);
    if (timeType == "today") return "今日-" + time;
    if (timeType == "tomorrow") return "明日-" + time;
    return date + "-" + time;
}

void OpenServerCell::bindCommon(const GameModel& model, const std::string& timeType) {
    const double W = ui::Screen::width();
    headImg->setImageURL(model.gameicon, "bt_place_head");
    nameLab->setText(model.gamename);
    // The limit W - 180 leaves room for the 40-point badge. At 375 wide a name of 195 ends at 275
    // and the badge at 315, where the round label starts.
    nameLab->setFrame({80, 15, HomeLook::textWidth(model.gamename, ui::Font::system(15), 0.5, W - 180), 20});

    const std::string day = dayText(model.begintime, timeType);
    // Only the day part turns red. The range is counted in UTF-16 units, not bytes: "今日-14:30" is
    // 8 units but 12 bytes in UTF-8, so a byte count would run into the server name.
    platLab->setAttributedText(ToolClass::labelColor(day + "  " + model.servername, ToolClass::colorWithHex(0xFF0000),
                                                     ui::Utf16::length(day), 0));
    HomeLook::paintRound(*detailLab, model);
}

void OpenServerCell::bindDiscount(const GameModel& model) {
    const auto mark = DiscountMark::make(model.hide_discount_label != "0", model.dis_discount, model.discount);
    disImg->setHidden(!mark);
    disLab->setHidden(!mark);
    // A reused row keeps its old badge text and frame here, which does no harm while both views
    // are hidden.
    if (!mark) return;
    disImg->setFrame({nameLab->frame().maxX(), 18, 40, 14});
    disLayer->setHidden(mark->background != "zrv_mob_bg1");
    // The smaller font covers one unit, the last: in "4.5折" that is the "折" at position 3.
    disLab->setAttributedText(
        ToolClass::labelFont(mark->text, ui::Font::system(9), 1, ui::Utf16::length(mark->text) - 1));
}

void OpenServerCell::setCellData(const std::shared_ptr<GameModel>& model, const std::string& timeType) {
    if (!model) return;
    bindCommon(*model, timeType);
    typeLab->setText(model->genre_name + " | 充值比例1:" + model->payrate);
    // OpenServerVC shares one reuse pool between BT and discount rows, so a badge or tag left by a
    // discount game has to be hidden here.
    disImg->setHidden(true);
    disLab->setHidden(true);
    if (firstLab) firstLab->setHidden(true);
}

void OpenServerCell::setDiscountGameCellData(const std::shared_ptr<GameModel>& model, const std::string& timeType) {
    if (!model) return;
    bindCommon(*model, timeType);
    typeLab->setText(model->apksize + "M | " + model->genre_name);
    bindDiscount(*model);
    if (!firstLab) return;
    // The tag is shown or hidden on every bind because of reuse; its text is renewed only when it
    // shows, for example "05日开服" for a game that went online on the 5th.
    firstLab->setHidden(model->is_index != "1");
    if (model->is_index == "1") {
        firstLab->setText(ToolClass::getDateFromTimestamp(seconds(model->game_online_time), "dd") + "日开服");
    }
}
