/*
 * Builds and fills the row for one game in a list of the user's games. The constructor creates the
 * views, leaving texts of unknown length at width 0, and setGameModel measures and places them for
 * each game. The name's width places the badge, and the type line's width places the tags after
 * it. The badge is made of two views on one spot, a gradient capsule below and a label above, and
 * the discount fields decide which of them show.
 */
#include "home/MyGameCell.h"

#include "data/GameModel.h"
#include "data/ModelRule.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {
// Used by the loop that creates the tag labels and the loop that fills them; further tags of a
// game are not shown.
constexpr int kTags = 3;
}

MyGameCell::MyGameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double S = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headImg = Kit::imageView({10, 15, 60, 60}, "bt_place_head", 10);
    content->addSubview(headImg);
    nameLab = Kit::label({80, 15, 0, 20}, 14, 0x333333);
    content->addSubview(nameLab);

    // Added before tipLab so that it lies beneath the badge text. Its gradient never changes, so
    // it is built once and only shown or hidden later.
    disView = std::make_shared<ui::View>(ui::Rect{80, 17, 50, 16});
    disView->setCornerRadius(8);
    disView->setClipsToBounds(true);
    disView->addGradient({{0, 0, 50, 16},
                          {ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7)},
                          {},
                          {0, 0.5},
                          {1, 0.5}});
    disView->setHidden(true);
    content->addSubview(disView);
    tipLab = Kit::label({80, 17, 50, 16}, 10, 0xFFFFFF);
    tipLab->setTextAlignment(ui::TextAlignment::Center);
    tipLab->setCornerRadius(8);
    tipLab->setClipsToBounds(true);
    content->addSubview(tipLab);

    typeLab = Kit::label({80, 35, 0, 20}, 12, 0x999999);
    content->addSubview(typeLab);
    for (int i = 1; i <= kTags; ++i) {
        auto tag = Kit::label({}, 10, 0x999999);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setBackgroundColor(ui::Color::white());
        tag->setCornerRadius(3);
        tag->setClipsToBounds(true);
        tag->setTag(i);
        tag->setHidden(true);
        content->addSubview(tag);
    }

    content->addSubview(Kit::imageView({80, 58, 13, 14}, "zrv_mine_human"));
    desLab = Kit::label({95, 55, S - 140, 20}, 12, 0x999999);
    content->addSubview(desLab);

    // No action is attached here; MyGameVC opens the detail screen from a tap on the row.
    auto detail = Kit::label({S - 60, 20, 50, 50}, 12, 0xFF982C);
    detail->setText("详情");
    detail->setTextAlignment(ui::TextAlignment::Center);
    detail->setBackgroundColor(ui::Color::white());
    detail->setCornerRadius(25);
    detail->setClipsToBounds(true);
    detail->setBorder(1, ToolClass::colorWithHex(0xFF982C));
    content->addSubview(detail);
}

void MyGameCell::setGameModel(const std::shared_ptr<GameModel>& model) {
    // Stored even when null: gameModel is then cleared while the views keep their former content.
    gameModel = model;
    if (!model) return;
    const double S = ui::Screen::width();
    headImg->setImageURL(model->gameicon, "bt_place_head");

    nameLab->setText(model->gamename);
    // At a width of 375 the name gets at most 165 and ends at 245, so the badge spans 250 to 300
    // and stays clear of the round label at 315.
    nameLab->setFrame({80, 15, HomeLook::textWidth(model->gamename, ui::Font::system(14), 0.5, S - 210), 20});

    // The badge, decided in order: recycling, BT games, hidden, full price, plain, limited-time.
    const ui::Rect badge{nameLab->frame().maxX() + 5, 17, 50, 16};
    tipLab->setFrame(badge);
    disView->setFrame(badge);
    // A recycled row may still show another game's badge, so both views return to a plain state
    // first: capsule hidden, label visible with a clear background. The branches below set only
    // what differs.
    disView->setHidden(true);
    tipLab->setHidden(false);
    tipLab->setBackgroundColor(ui::Color::clear());
    if (model->recycle_discount != 0) {
        tipLab->setText("可回收");
        tipLab->setBackgroundColor(ToolClass::colorWithHex(0x009BF8));
    } else if (model->game_type == 1 || ModelRule::toInt32(Json(model->hide_discount_label)).value_or(0) == 1) {
        // A hide_discount_label that cannot be read as a number counts as 0 and does not hide the
        // badge.
        tipLab->setHidden(true);
    } else if (model->dis_discount == "0" && model->discount == "10") {
        // A discount of 10 means ten tenths of the price, so there is nothing to announce.
        tipLab->setHidden(true);
    } else if (model->dis_discount == "0" || model->dis_discount.empty()) {
        if (model->discount.empty()) {
            tipLab->setHidden(true);
        } else {
            // With dis_discount "0" and discount "8.5" the badge reads "8.5折" on red.
            tipLab->setText(model->discount + "折");
            tipLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
        }
    } else {
        // The label's background stays clear here, so the gradient shows through behind the text.
        tipLab->setText(model->dis_discount + "折");
        disView->setHidden(false);
    }

    // Three tags need the room, so the genres are then left out and the kind stands alone.
    const std::string type = model->biaoqianarr.size() < 3 ? model->game_type_name + " | " + model->genre_name_str
                                                           : model->game_type_name;
    typeLab->setText(type);
    typeLab->setFrame({80, 35, HomeLook::textWidth(type, ui::Font::system(12), 0.2, S - 200), 20});

    // The same font must serve for measuring and for drawing, or the frames would not fit the
    // texts.
    const ui::Font font = ui::Font::system(HomeLook::isSmallScreen() ? 8 : 10);
    // If the type line ends at 140, the first tag starts at 145; a text 20 wide gives a frame up
    // to 170 and moves the next tag to 175.
    double x = typeLab->frame().maxX() + 5;
    for (int i = 1; i <= kTags; ++i) {
        auto tag = std::dynamic_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        // The checked cast also gives null for a view that is not a label, and that number is
        // skipped.
        if (!tag) continue;
        const auto at = static_cast<std::size_t>(i - 1);
        if (at >= model->biaoqianarr.size()) {
            // Hides a label left over from a game with more tags.
            tag->setHidden(true);
            continue;
        }
        const Json& entry = model->biaoqianarr[at];
        const std::string text = foundation::str(entry, "biaoqian");
        const double w = HomeLook::textWidth(text, font, 0.5, S);
        // 16 high from y 37, the tag is centred at 45, as is the type line, which spans 35 to 55.
        tag->setFrame({x, 37, w + 5, 16});
        x += w + 10;
        const auto colour = ToolClass::colorWithHexString(foundation::member(entry, "bgcolor"));
        tag->setText(text);
        tag->setFont(font);
        tag->setTextColor(colour.value_or(ui::Color::black()));
        tag->setBorder(1, colour.value_or(ui::Color::clear()));
        tag->setHidden(false);
    }

    const std::string players = std::to_string(model->play_user_count);
    // The coloured part is the number alone: it starts at index 1, after "有", and is as long as
    // its digits, so 128 players colour three units.
    desLab->setAttributedText(ToolClass::labelColor("有" + players + "人玩过该游戏", ToolClass::colorWithHex(0xFF982C),
                                                    ui::Utf16::length(players), 1));
}
