/*
 * Shows one game in a grid item. The constructor creates the subviews with zero widths and a
 * hidden pill; setMoveGameModel then sizes and fills them for each game, and may run many times on
 * one reused cell. The genre is laid out first because the pill is placed against its right edge.
 */
#include "rebate/MoveGameCollectionCell.h"

#include "kit/Kit.h"
#include <algorithm>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"
#include "rebate/MoveGameModel.h"
#include "shell/ToolClass.h"

MoveGameCollectionCell::MoveGameCollectionCell(ui::Rect frame) : ui::CollectionViewCell(frame) {
    const auto& c = contentView();
    c->setBackgroundColor(ui::Color::white());
    c->setCornerRadius(5);
    c->setClipsToBounds(true);
    c->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    setIdentifier("MoveGameCollectionCell");
    iconImg = Kit::imageView({10, 10, 40, 40}, "bt_place_head");
    c->addSubview(iconImg);
    nameLab = Kit::label({58, 10, 0, 20}, 13, 0x666666);
    c->addSubview(nameLab);
    genreLab = Kit::label({58, 32, 0, 16}, 10, 0x666666);
    c->addSubview(genreLab);
    typeLab = Kit::label({0, 33, 0, 14}, 9, 0xFFFFFF);
    typeLab->setTextAlignment(ui::TextAlignment::Center);
    typeLab->setCornerRadius(7);
    typeLab->setClipsToBounds(true);
    typeLab->setHidden(true);
    c->addSubview(typeLab);
}

void MoveGameCollectionCell::setMoveGameModel(std::shared_ptr<MoveGameModel> model) {
    moveGameModel = std::move(model);
    // A null model is stored, but what the cell displays stays as it was.
    if (!moveGameModel) return;
    const MoveGameModel& m = *moveGameModel;
    // The grid's item width: the cell may not be placed yet.
    const double W = (ui::Screen::width() - 30) / 2;
    // Without an icon address the placeholder is set again, or a reused cell would keep the
    // previous game's picture.
    if (!m.gameicon.empty()) iconImg->setImageURL(m.gameicon, "bt_place_head");
    else iconImg->setImageNamed("bt_place_head");
    nameLab->setFrame({58, 10, W - 66, 20});
    nameLab->setText(m.gamename);

    const double typeMaxW = 50;
    // Reserves 50 for the pill and 5 for the gap before it. On a screen 375 wide, W is 172.5, so
    // the genre gets at most 51.5.
    const double genreW = std::min(W - 66 - typeMaxW - 5,
                                   ui::TextLayout::measure(m.genre_name, ui::Font::system(10), {1000, 16}).width);
    genreLab->setFrame({58, 32, std::max(0.0, genreW), 16});
    genreLab->setText(m.genre_name);

    // A reused cell must not keep another game's kind.
    typeLab->setHidden(true);
    ui::AttributedString title;
    std::uint32_t ground = 0;
    if (m.game_type == 1) {
        title = ui::AttributedString("BT");
        ground = 0xA882FE;
    } else if (m.game_type == 2) {
        // The small font covers one UTF-16 unit starting after the discount: in "3.8折" that is
        // position 3, the last character.
        title = ToolClass::labelFont(m.discount + "折", ui::Font::system(7), 1, ui::Utf16::length(m.discount));
        ground = 0xFF982C;
    } else if (m.game_type == 3) {
        title = ui::AttributedString("H5");
        ground = 0x8FCC52;
    } else {
        // Any other kind leaves here with the pill still hidden.
        return;
    }
    // The text plus 8 of padding, never wider than the 50 reserved above.
    const double w = std::min(typeMaxW, ui::TextLayout::measure(title, ui::Font::system(9), {1000, 14}).width + 8);
    typeLab->setFrame({58 + genreLab->frame().width() + 5, 33, w, 14});
    typeLab->setBackgroundColor(ui::Color::fromHex(ground));
    typeLab->setAttributedText(title);
    typeLab->setTextColor(ui::Color::white());
    typeLab->setHidden(false);
}
