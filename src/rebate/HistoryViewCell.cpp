/*
 * Lays out one entry as a game-name tag, a grey summary line and a tick picture, with a
 * translucent veil on top. create builds the subviews once from the name and the entry; after that
 * setChosed only shows or hides the veil, so the tick picture itself stays the same in both
 * states.
 */
#include "rebate/HistoryViewCell.h"

#include <algorithm>

#include "data/ModelRule.h"
#include "kit/Kit.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TextLayout.h"

namespace {

// Entries come straight from the server: a missing or odd value reads as the empty text.
std::string text(const Json& entry, const char* key) {
    if (!entry.is_object()) return "";
    auto it = entry.find(key);
    if (it == entry.end()) return "";
    return ModelRule::toText(*it).value_or("");
}

}  // namespace

std::shared_ptr<HistoryViewCell> HistoryViewCell::create(ui::Rect frame, const std::string& gamename,
                                                         const Json& entry) {
    auto cell = std::make_shared<HistoryViewCell>(frame);
    cell->initSubview(gamename, entry);
    return cell;
}

std::string HistoryViewCell::summary(const Json& entry) {
    // Server "S1" and role "Ann" give "S1，Ann", and role id 7 makes it "S1，Ann，7". The first comma
    // stays even when one of the two is empty, while an empty id adds nothing.
    std::string line = text(entry, "youxiqufu") + "，" + text(entry, "jueseming");
    const std::string roleId = text(entry, "jueseid");
    if (!roleId.empty()) line += "，" + roleId;
    return line;
}

void HistoryViewCell::initSubview(const std::string& gamename, const Json& entry) {
    const double W = frame().width(), H = frame().height();
    const ui::Font tagFont = ui::Font::system(13);
    // The tag is the text width plus 10, capped at W - 60 below: in a row 375 wide a long name
    // stops at 315.
    const double tagW = ui::TextLayout::measure(gamename, tagFont, {W, 20}).width + 10;
    titleLab = Kit::label({20, 15, std::min(tagW, W - 60), 20}, tagFont, 0xFFFFFF);
    titleLab->setText(gamename);
    titleLab->setTextAlignment(ui::TextAlignment::Center);
    titleLab->setBackgroundColor(ui::Color::fromHex(0xBBBBBB));
    titleLab->setCornerRadius(3);
    titleLab->setClipsToBounds(true);
    addSubview(titleLab);

    desLab = Kit::label({20, 45, W - 70, 17}, 12, 0x999999);
    desLab->setText(summary(entry));
    addSubview(desLab);

    addSubview(Kit::imageView({W - 29 - 16, 28, 16, 16}, "zrv_rebate_tick"));

    // Added last so that it fades everything beneath it. It takes no touches, so it cannot swallow
    // a tap meant for the row.
    mask = std::make_shared<ui::View>(ui::Rect{0, 0, W, H});
    mask->setBackgroundColor(ui::Color::white().withAlpha(0.4));
    mask->setUserInteractionEnabled(false);
    mask->setIdentifier("HistoryViewCell.mask");
    addSubview(mask);
    // Must follow the creation of mask, which setChosed dereferences.
    setChosed("0");
}

void HistoryViewCell::setChosed(const std::string& value) {
    chosed = value;
    mask->setHidden(value != "0");
}
