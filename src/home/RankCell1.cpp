/*
 * Draws a ranking row from fourth place down, with the place number at the right edge and up to
 * six coloured tags. The constructor creates every tag label hidden and numbers it, and
 * setCellData finds the labels again by those numbers, then measures, places and shows as many as
 * the game has. Everything that depends on the game is set or hidden on each bind, since rows are
 * reused.
 */
#include "home/RankCell1.h"

#include "data/GameModel.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kTags = 6;
}

// Adds the badge to the given view and returns only its number label, which the caller keeps to
// fill in the place later.
std::shared_ptr<ui::Label> RankCell1::addPlaceBadge(ui::View& content) {
    const double W = ui::Screen::width();
    auto badge = std::make_shared<ui::View>(ui::Rect{W - 63, 35, 63, 35});
    badge->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // Rounded on the left only: the right side runs into the cell's edge.
    badge->setCornerRadius(17.5, ui::CornerTopLeft | ui::CornerBottomLeft);
    auto no = Kit::label({15, 12, 20, 15}, 9, 0x999999);
    no->setText("NO.");
    no->setTextAlignment(ui::TextAlignment::Center);
    badge->addSubview(no);
    auto num = Kit::label({27, 0, 30, 35}, 14, 0x999999, true);
    num->setTextAlignment(ui::TextAlignment::Center);
    badge->addSubview(num);
    content.addSubview(badge);
    return num;
}

// Used both to measure and to draw the tags, so that the widths fit the text on small screens too.
ui::Font RankCell1::tagFont() { return ui::Font::system(HomeLook::isSmallScreen() ? 8 : 10); }

RankCell1::RankCell1(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headImg = Kit::imageView({15, 15, 75, 75}, "", 15);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);

    // 14 points, the size the name is measured in, so a short name is never cut.
    nameLab = Kit::label({100, 15, W - 122, 20}, 14, 0x333333);
    content->addSubview(nameLab);

    sfLab = Kit::label({100, 17, 50, 16}, 10, 0xF21885);
    sfLab->setTextAlignment(ui::TextAlignment::Center);
    sfLab->setBorder(1, ToolClass::colorWithHex(0xF21885));
    sfLab->setCornerRadius(3);
    sfLab->setClipsToBounds(true);
    sfLab->setHidden(true);
    content->addSubview(sfLab);

    genreLab = Kit::label({98, 35, W - 150, 15}, 12, 0x999999);
    content->addSubview(genreLab);

    // Numbered from 1 to kTags; setCellData looks the labels up by the same numbers, so both loops
    // must keep the same range. Frames stay empty until a game is bound.
    for (int i = 1; i <= kTags; ++i) {
        auto tag = Kit::label({}, tagFont(), 0xFFFFFF);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setCornerRadius(3);
        tag->setClipsToBounds(true);
        tag->setTag(i);
        tag->setHidden(true);
        content->addSubview(tag);
    }

    numLab = addPlaceBadge(*content);
}

void RankCell1::setCellData(const std::shared_ptr<GameModel>& model, ui::IndexPath index) {
    // Row 0 is place 4. This is set before the null check, so a row without a model still shows
    // its own place.
    numLab->setText(std::to_string(index.row + 4));
    if (!model) return;
    const double W = ui::Screen::width();
    headImg->setImageURL(model->gameicon, "bt_place_head");

    nameLab->setText(model->gamename);
    // The presence of the key decides, not its text.
    if (model->hasKey("shoufabiaoqian")) {
        const double m = HomeLook::textWidth(model->gamename, ui::Font::system(14), 0.5, W - 172);
        // At 375 wide a name up to 155 keeps its own width, and a longer one gets 203. A name of
        // 150 puts the label at x 250.
        nameLab->setFrame({100, 15, m <= W - 220 ? m : W - 172, 20});
        sfLab->setText(model->shoufabiaoqian);
        sfLab->setFrame({nameLab->frame().maxX(), 17, 50, 16});
        sfLab->setHidden(false);
    } else {
        // Gives the full width back to a reused row whose last game had the label.
        nameLab->setFrame({100, 15, W - 122, 20});
        sfLab->setHidden(true);
    }

    genreLab->setText(model->genre_name);

    // Filled tags, three a line under the genre.
    const ui::Font font = tagFont();
    // The next free x on each of the two lines. A tag whose text measures 20 is 24 wide, so the
    // next one starts at 98 + 24 + 3 = 125.
    double runX[2] = {98, 98};
    for (int i = 1; i <= kTags; ++i) {
        auto tag = std::dynamic_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        if (!tag) continue;
        const auto at = static_cast<std::size_t>(i - 1);
        // Labels beyond the game's list are hidden, and entries after the sixth are not shown.
        if (at >= model->biaoqianarr.size()) {
            tag->setHidden(true);
            continue;
        }
        const Json& entry = model->biaoqianarr[at];
        const std::string text = foundation::str(entry, "biaoqian");
        const double w = HomeLook::textWidth(text, font, 0.2, W) + 4;
        // Tags 1 to 3 go on the line at 52 and 4 to 6 on the one at 72; at 16 high, that leaves 4
        // points between the lines.
        const int line = i <= 3 ? 0 : 1;
        tag->setFrame({runX[line], line == 0 ? 52.0 : 72.0, w, 16});
        runX[line] += w + 3;
        tag->setText(text);
        tag->setFont(font);
        // A colour that cannot be read gives a clear fill, which also removes the one left by the
        // previous game.
        tag->setBackgroundColor(
            ToolClass::colorWithHexString(foundation::member(entry, "bgcolor")).value_or(ui::Color::clear()));
        tag->setHidden(false);
    }
}
