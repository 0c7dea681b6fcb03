/*
 * Shows one search result as a name, a kind tag that follows it and a tip at the right. Static
 * helpers work out the tag and tip from the game alone, and setGameModel fits them on one line.
 * The tip is measured first, because its width limits the name, and the name's end places the tag.
 */
#include "home/SearchCell.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// The integer a discount text starts with ("4.5" is 4, "0.5" is 0), as the server's texts are read.
long leadingInteger(const std::string& text) {
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would be mistaken for
    // a new one. Text without a leading number gives 0.
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return v < 0 ? LONG_MIN : LONG_MAX;
    return v;
}

// Whole parts 0 and 10 count as no discount: "9.5" reads as 9 and counts, "10" does not.
bool discounted(const GameModel& g) {
    const long d = leadingInteger(g.discount);
    return d != 0 && d != 10;
}

}  // namespace

std::shared_ptr<SearchCell> SearchCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<SearchCell>(reuseIdentifier);
}

SearchCell::SearchCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double S = ui::Screen::width();
    contentView()->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(Kit::imageView({10, 15, 20, 20}, "zrv_home_clock"));
    nameLab = Kit::label({40, 10, 0, 30}, 15, 0x333333);
    contentView()->addSubview(nameLab);
    typeLab = Kit::label({0, 15, 55, 20}, 11, 0xFFFFFF);
    typeLab->setTextAlignment(ui::TextAlignment::Center);
    typeLab->setCornerRadius(10);
    typeLab->setClipsToBounds(true);
    contentView()->addSubview(typeLab);
    tipLab = Kit::label({S - 130, 15, 100, 20}, 12, 0x999999);
    tipLab->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(tipLab);
}

std::string SearchCell::kindText(const GameModel& g) {
    switch (g.game_type) {
        case 1: return "BT手游";
        case 2: return g.recycle_discount == 0 && discounted(g) ? "折扣手游" : "手机游戏";
        case 3: return "H5游戏";
        default: return "";
    }
}

// Kind 3 and unknown kinds share the last colour; the tag of an unknown kind is hidden anyway.
std::uint32_t SearchCell::kindColour(const GameModel& g) {
    switch (g.game_type) {
        case 1: return 0xFFAA1C;
        case 2: return 0xFF7C7C;
        default: return 0x8FCC52;
    }
}

// The order matters: kind 1 has no tip at all, and recycling comes before a discount.
// hide_discount_label removes the tip but not the discount wording of kindText.
std::string SearchCell::tipText(const GameModel& g) {
    if (g.game_type == 1) return "";
    if (g.recycle_discount != 0) return "可回收";
    if (!discounted(g) || g.hide_discount_label == "1") return "";
    return g.discount + "折";
}

void SearchCell::setGameModel(std::shared_ptr<GameModel> model) {
    gameModel = std::move(model);
    if (!gameModel) return;
    const double S = ui::Screen::width();
    nameLab->setText(gameModel->gamename);
    const std::string tip = tipText(*gameModel);
    const std::string kind = kindText(*gameModel);
    // A long name is cut where its kind tag still ends 5 points before the tip's text.
    double nameMax = S - 125;
    if (!tip.empty() && !kind.empty()) {
        // Set early because sizeThatFits measures the label's current text.
        tipLab->setText(tip);
        // The text is right-aligned, so its left end is the label's right edge less its width. For
        // S = 375 and a tip 36 wide, that is 345 - 36 = 309; the name gets at most 204, and its
        // tag runs from 249 to 304.
        const double tipLeft = tipLab->frame().maxX() - tipLab->sizeThatFits({tipLab->frame().width(), 20}).width;
        nameMax = std::min(nameMax, tipLeft - 5 - 55 - 5 - 40);
    }
    const double w = std::min(
        ToolClass::getSpaceLabelHeight(gameModel->gamename, ui::Font::system(15), S - 125, 0, 0).width, nameMax);
    nameLab->setFrame({40, 10, w, 30});
    typeLab->setText(kind);
    typeLab->setHidden(kind.empty());  // a kind the table does not know gets no tag
    typeLab->setBackgroundColor(ui::Color::fromHex(kindColour(*gameModel)));
    typeLab->setFrame({nameLab->frame().maxX() + 5, 15, 55, 20});
    // Also reached when the block above was skipped, so an empty tip clears a reused cell's old
    // one.
    tipLab->setText(tip);
}
