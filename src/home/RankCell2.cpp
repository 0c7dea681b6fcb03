/*
 * Lays out one row of a ranking list and refills it when the row gets another game. The
 * constructor makes the views once, with the changing ones empty or hidden. setCellData then works
 * from left to right: the measured name places the badge, the info line places the first tag, and
 * a tag places the next one. Both steps read their positions from m_, so the same code serves two
 * layouts. Because a cell is reused for other games, setCellData has to hide what the new game
 * lacks as well as show what it has.
 */
#include "home/RankCell2.h"

#include "data/DiscountMark.h"
#include "data/GameModel.h"
#include "home/HomeLook.h"
#include "home/RankCell1.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kTags = 3;
}

// The values follow the field order of Measures, so a field added or moved there must be added or
// moved here too. The object is static because the cell keeps a reference to it, not a copy.
const RankCell2::Measures& RankCell2::discountMeasures() {
    static const Measures m{10, 98, 192, 8, 0, 15, 11, true, 98, 180, 49, 15, 4, 0, 3, 100, 71, 121, 73, false};
    return m;
}

RankCell2::RankCell2(const std::string& reuseIdentifier) : RankCell2(reuseIdentifier, discountMeasures()) {}

RankCell2::RankCell2(const std::string& reuseIdentifier, const Measures& measures)
    : ui::TableViewCell(reuseIdentifier), m_(measures) {
    const double W = ui::Screen::width();
    auto content = contentView();

    headImg = Kit::imageView({15, 15, 75, 75}, "", m_.iconRadius);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);

    nameLab = Kit::label({m_.nameX, 23, 0, 15}, 16, 0x333333);
    content->addSubview(nameLab);

    // The red ground shows when the gradient view above it is hidden, so one badge serves both
    // looks.
    disImg = std::make_shared<ui::View>(ui::Rect{m_.nameX, 22, 40, 17});
    disImg->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
    disImg->setCornerRadius(m_.disRadius);
    disImg->setClipsToBounds(true);
    disLayer = std::make_shared<ui::View>(ui::Rect{0, 0, 40, 17});
    disLayer->addGradient({{0, 0, 40, 17},
                           {ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7)},
                           {},
                           {0, 0.5},
                           {1, 0.5}});
    disImg->addSubview(disLayer);
    disLab = Kit::label({0, m_.disLabY, 40, m_.disLabH}, 12, 0xFFFFFF);
    disLab->setTextAlignment(ui::TextAlignment::Center);
    disImg->addSubview(disLab);
    content->addSubview(disImg);

    recoveryLab = Kit::label({m_.nameX, 22, 50, 17}, m_.recFont, 0xFFFFFF);
    recoveryLab->setText("可回收");
    recoveryLab->setTextAlignment(ui::TextAlignment::Center);
    recoveryLab->setBackgroundColor(ToolClass::colorWithHex(0x009BF8));
    recoveryLab->setCornerRadius(8);
    recoveryLab->setClipsToBounds(true);
    recoveryLab->setHidden(true);
    content->addSubview(recoveryLab);

    typeLab = Kit::label({m_.typeX, 51, 0, 10}, 12, 0x999999);
    content->addSubview(typeLab);

    // The numbers 1 to 3 are how setCellData finds these labels again.
    for (int i = 1; i <= kTags; ++i) {
        auto tag = Kit::label({}, RankCell1::tagFont(), 0x999999);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setBackgroundColor(ui::Color::white());
        tag->setCornerRadius(3);
        tag->setClipsToBounds(true);
        tag->setTag(i);
        tag->setHidden(true);
        content->addSubview(tag);
    }

    // The intro shares its line with the comment picture and count; setCellData shows one or the
    // other.
    desLab = Kit::label({100, 74, W - 140, 12}, 12, 0x999999);
    content->addSubview(desLab);
    commentImg = Kit::imageView({m_.commentImgX, m_.commentImgY, 16, 16}, "zrv_mob_msgColor");
    content->addSubview(commentImg);
    commentLab = Kit::label({m_.commentX, m_.commentY, 150, 12}, 12, 0x999999);
    content->addSubview(commentLab);

    numLab = RankCell1::addPlaceBadge(*content);
}

// Row 0 is place 4 and row 26 is place 30. A null model stops the update after the number and the
// stored pointer.
void RankCell2::setCellData(const std::shared_ptr<GameModel>& model, ui::IndexPath index) {
    numLab->setText(std::to_string(index.row + 4));
    gameModel = model;
    if (!model) return;
    const double W = ui::Screen::width();
    headImg->setImageURL(model->gameicon, "bt_place_head");

    nameLab->setText(model->gamename);
    // The width is capped to leave room for the badge: on a 375 wide screen the discount row
    // allows 375 - 192 = 183, so the name ends at 281 at most.
    const double m = HomeLook::textWidth(model->gamename, ui::Font::system(16), 0.5, W - m_.nameMax);
    nameLab->setFrame({m_.nameX, 23, m, 15});
    const double nameRight = nameLab->frame().maxX();

    // Recycling wins over any discount; a missing discount text counts as none.
    const bool recycles = model->recycle_discount != 0;
    recoveryLab->setHidden(!recycles);
    recoveryLab->setFrame({nameRight, 22, 50, 17});
    const auto mark = recycles ? std::nullopt : DiscountMark::forGame(*model);
    disImg->setHidden(!mark);
    // With badgeMovesOnlyWhenShown set, a hidden badge keeps its last frame; otherwise it follows
    // the name even while hidden.
    if (mark || !m_.badgeMovesOnlyWhenShown) disImg->setFrame({nameRight, 22, 40, 17});
    if (mark) {
        disLayer->setHidden(mark->background != "zrv_mob_bg1");
        // The range starts after the first UTF-16 unit and takes the rest, 1 and 3 for a text of
        // four units, so the leading figure keeps the label's 12 points.
        disLab->setAttributedText(
            ToolClass::labelFont(mark->text, ui::Font::system(9), 1, ui::Utf16::length(mark->text) - 1));
    }

    // With three or more tags the genre is dropped to make room: an apksize of "120" gives "120M"
    // alone, and with two tags "120M | " and the genre.
    const std::string type = !m_.typeWithSize                  ? model->genre_name
                             : model->biaoqianarr.size() > 2 ? model->apksize + "M"
                                                             : model->apksize + "M | " + model->genre_name;
    typeLab->setText(type);
    typeLab->setFrame({m_.typeX, 51, HomeLook::textWidth(type, ui::Font::system(12), 0.2, W - m_.typeMax), 10});

    // Outlined tags after the info line.
    const ui::Font font = RankCell1::tagFont();
    double x = typeLab->frame().maxX() + m_.tagLead;
    for (int i = 1; i <= kTags; ++i) {
        auto tag = std::dynamic_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        if (!tag) continue;
        const auto at = static_cast<std::size_t>(i - 1);
        // A reused cell may still show a tag of its former game here.
        if (at >= model->biaoqianarr.size()) {
            tag->setHidden(true);
            continue;
        }
        const Json& entry = model->biaoqianarr[at];
        const std::string text = foundation::str(entry, "biaoqian");
        const double w = HomeLook::textWidth(text, font, 0.5, W) + m_.tagPad;
        tag->setFrame({x, m_.tagY, w, m_.tagH});
        // A text 30 wide in the discount row makes a tag of 34, and the next one starts 37 further
        // right.
        x += w + m_.tagGap;
        const auto colour = ToolClass::colorWithHexString(foundation::member(entry, "bgcolor"));
        tag->setText(text);
        tag->setFont(font);
        // An unreadable colour leaves black text and an invisible border.
        tag->setTextColor(colour.value_or(ui::Color::black()));
        tag->setBorder(1, colour.value_or(ui::Color::clear()));
        tag->setHidden(false);
    }

    // The count is a text, and just the exact "0" brings up the intro instead.
    const bool noComments = model->comment_count == "0";
    commentImg->setHidden(noComments);
    commentLab->setHidden(noComments);
    desLab->setHidden(!noComments);
    if (noComments) {
        desLab->setText(model->game_intro);
    } else {
        commentLab->setText(model->comment_count + "个游戏点评");
    }
}
