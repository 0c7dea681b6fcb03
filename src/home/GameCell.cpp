/*
 * Creates all views of the card once in the constructor and refills them in setCellData each time
 * the cell is given a game. The tag labels are made hidden and found again by their view tags 1 to
 * 6, so both loops depend on the same numbering. Because cells are reused, each branch of
 * setCellData also undoes what the other may have left behind.
 */
#include "home/GameCell.h"

#include "data/GameModel.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kTags = 6;
}

std::shared_ptr<GameCell> GameCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<GameCell>(reuseIdentifier);
}

GameCell::GameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headImg = Kit::imageView({15, 15, 75, 75}, "", 15);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);

    nameLab = Kit::label({100, 15, W - 160, 20}, 14, 0x333333);
    content->addSubview(nameLab);

    sfLab = Kit::label({100, 17, 50, 16}, 10, 0xF21885);
    sfLab->setTextAlignment(ui::TextAlignment::Center);
    sfLab->setBorder(1, ToolClass::colorWithHex(0xF21885));
    sfLab->setCornerRadius(8);
    sfLab->setClipsToBounds(true);
    content->addSubview(sfLab);

    genreLab = Kit::label({100, 35, W - 150, 15}, 12, 0x999999);
    content->addSubview(genreLab);

    tipLab = Kit::label({W - 70, 25, 55, 55}, 13, 0xFF982C);
    tipLab->setTextAlignment(ui::TextAlignment::Center);
    tipLab->setNumberOfLines(0);
    // Half of the 55-point side, which makes the label a circle.
    tipLab->setCornerRadius(27.5);
    tipLab->setClipsToBounds(true);
    content->addSubview(tipLab);

    for (int i = 1; i <= kTags; ++i) {
        auto tag = Kit::label({}, 10, 0xFFFFFF);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setCornerRadius(3);
        tag->setClipsToBounds(true);
        tag->setTag(i);
        tag->setHidden(true);
        content->addSubview(tag);
    }
}

void GameCell::setCellData(const std::shared_ptr<GameModel>& model) {
    if (!model) return;
    const double W = ui::Screen::width();
    headImg->setImageURL(model->gameicon, "bt_place_head");

    nameLab->setText(model->gamename);
    // Measured so that the first-release tag can follow the name directly. At a width of 375, a
    // name 120 wide puts the tag at x 220; one wider than 155 gets 165 points and the tag starts
    // at 265.
    const double nameW = HomeLook::textWidth(model->gamename, ui::Font::system(14), 0.5, W - 210);
    if (model->hasKey("shoufabiaoqian")) {
        nameLab->setFrame({100, 15, nameW > W - 220 ? W - 210 : nameW, 20});
        sfLab->setText(model->shoufabiaoqian);
        sfLab->setFrame({nameLab->frame().maxX(), 17, 50, 16});
        sfLab->setHidden(false);
    } else {
        // Gives the name its full width back after a game whose tag had narrowed it.
        nameLab->setFrame({100, 15, W - 160, 20});
        sfLab->setHidden(true);
    }

    tipLab->setText(model->rebateButtonTitle());
    HomeLook::paintRound(*tipLab, *model);

    genreLab->setText(model->genre_name);

    const bool small = HomeLook::isSmallScreen();
    const ui::Font font = ui::Font::system(small ? 8 : 10);
    const double kern = small ? 0.3 : 0.5;
    // One running x for each line: tags 1 to 3 use the first, 4 to 6 the second. A text 30 wide
    // gets a 34-point tag at 98 and the next starts at 135, leaving a gap of 3.
    double runX[2] = {98, 98};
    for (int i = 1; i <= kTags; ++i) {
        // The cast is unchecked, so no other kind of view inside the content may carry a tag from
        // 1 to 6.
        auto tag = std::static_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        if (!tag) continue;
        const auto index = static_cast<std::size_t>(i - 1);
        if (index >= model->biaoqianarr.size()) {
            // Surplus labels are hidden, not removed, so a later game with more tags can use them
            // again.
            tag->setHidden(true);
            continue;
        }
        const Json& entry = model->biaoqianarr[index];
        const std::string text = foundation::str(entry, "biaoqian");
        const double w = HomeLook::textWidth(text, font, kern, W);
        const int line = i <= 3 ? 0 : 1;
        const double y = genreLab->frame().maxY() + (line == 0 ? 2 : 22);
        tag->setFrame({runX[line], y, w + 4, 16});
        runX[line] += w + 7;
        tag->setText(text);
        tag->setFont(font);
        tag->setTextColor(ui::Color::white());
        tag->setBackgroundColor(ToolClass::colorWithHexString(foundation::member(entry, "bgcolor")).value_or(ui::Color::clear()));
        tag->setHidden(false);
    }
}
