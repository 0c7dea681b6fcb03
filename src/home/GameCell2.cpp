/*
 * Shows an entry with picture, title, description and up to three tags cut from a comma-separated
 * string. On the right it has either a round text label or an icon, never both after a model is
 * set. The constructor makes every view once, and setGameModel refills them for each reuse, hiding
 * what the new model doesn't need.
 */
#include "home/GameCell2.h"

#include "data/GameModel.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kTags = 3;

// Keeps empty pieces: "a,,b" gives three parts with an empty one in the middle, "a," gives two,
// and an empty string gives one empty part. The result therefore always has at least one entry.
std::vector<std::string> splitLabels(const std::string& labels) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto comma = labels.find(',', start);
        parts.push_back(labels.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}
}  // namespace

std::shared_ptr<GameCell2> GameCell2::create(const std::string& reuseIdentifier) {
    return std::make_shared<GameCell2>(reuseIdentifier);
}

GameCell2::GameCell2(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headImg = Kit::imageView({15, 15, 75, 75}, "", 12);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);
    nameLab = Kit::label({headImg->frame().maxX() + 10, 20, W - 140, 20}, 14, 0x333333);
    nameLab->setText("游戏名称");
    content->addSubview(nameLab);
    desLab = Kit::label({headImg->frame().maxX() + 10, 70, W - 160, 20}, 12, 0x999999);
    desLab->setText("游戏名称");
    content->addSubview(desLab);

    checkLab = Kit::label({W - 70, 25, 55, 55}, 13, 0xFFFFFF);
    checkLab->setText("查看");
    checkLab->setTextAlignment(ui::TextAlignment::Center);
    checkLab->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
    checkLab->setCornerRadius(27.5);
    checkLab->setClipsToBounds(true);
    content->addSubview(checkLab);
    // Lies over the same corner as the round label, so it starts hidden and setGameModel shows one
    // of the two.
    checkImg = Kit::imageView({W - 55, 20, 50, 50});
    checkImg->setHidden(true);
    content->addSubview(checkImg);

    for (int i = 1; i <= kTags; ++i) {
        auto tag = Kit::label({}, 10, 0xFF982C);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setBackgroundColor(ToolClass::colorWithHex(0xFFF4E9));
        tag->setCornerRadius(3);
        tag->setClipsToBounds(true);
        tag->setTag(i);
        tag->setHidden(true);
        content->addSubview(tag);
    }
}

void GameCell2::setGameModel(const std::shared_ptr<GameModel>& model) {
    // Stored before the check, so a null clears gameModel while the views keep what they showed.
    gameModel = model;
    if (!model) return;
    headImg->setImageURL(model->pic, "bt_place_head");
    nameLab->setText(model->title);
    desLab->setText(model->allDes);

    // An absent `labels` shows no tag; an empty one shows one empty tag.
    const auto entries = model->hasKey("labels") ? splitLabels(model->labels) : std::vector<std::string>{};
    // The same font is used to measure and to draw; a width taken with another size would not fit
    // the text.
    const ui::Font font = ui::Font::system(HomeLook::isSmallScreen() ? 8 : 10);
    double x = headImg->frame().maxX() + 10;
    // Runs over the labels, not the entries, so a fourth entry is ignored and unused labels are
    // hidden. From x 100, a tag 30 wide puts the next one at 135.
    for (int i = 1; i <= kTags; ++i) {
        auto tag = std::static_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        if (!tag) continue;
        const auto index = static_cast<std::size_t>(i - 1);
        if (index >= entries.size()) {
            tag->setHidden(true);
            continue;
        }
        const double w = HomeLook::textWidth(entries[index], font, 0.5, ui::Screen::width());
        // The name ends at 40, so the tags span 50 to 65 and stay clear of the description at 70.
        tag->setFrame({x, nameLab->frame().maxY() + 10, w, 15});
        x += w + 5;
        tag->setText(entries[index]);
        tag->setFont(font);
        tag->setHidden(false);
    }

    // The presence of the key decides, not its content: an empty icon value still hides the round
    // label.
    const bool hasIcon = model->hasKey("icon");
    if (hasIcon) checkImg->setImageURL(model->icon, "");
    checkImg->setHidden(!hasIcon);
    checkLab->setHidden(hasIcon);
}
