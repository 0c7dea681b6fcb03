/*
 * Lays out and fills a list row that shows one game. The constructor creates the subviews once,
 * placing them by a Measures table, and setCellData refills them whenever a recycled row gets
 * another game. Filling has to run in order, because the measured width of one text places the
 * next view: the name's right edge sets the badge, its bottom edge the type line, and the type
 * line's right edge the first tag. Badges, tags and the bottom line are shown or hidden afresh on
 * each fill.
 */
#include "home/MobGameCell.h"

#include <algorithm>

#include "data/DiscountMark.h"
#include "data/GameModel.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kTags = 3;
}

std::shared_ptr<MobGameCell> MobGameCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<MobGameCell>(reuseIdentifier);
}

const MobGameCell::Measures& MobGameCell::discountMeasures() {
    // The values follow the field order of Measures, so a new field shifts those after it. With
    // these the name spans y 15 to 35, the type line starts at 35 + 12 = 47 and the tags at 35 +
    // 11 = 46. The table is static because cells keep a reference to it.
    static const Measures m{15, 20, 16, 210, 18, 14, 0, 17, 16, 11, true, 12, 12, 170, 2, 11, 73, 71, 73, "下载"};
    return m;
}

MobGameCell::MobGameCell(const std::string& reuseIdentifier) : MobGameCell(reuseIdentifier, discountMeasures()) {}

// m_ is bound to the caller's table without a copy, so measures must outlive the cell.
MobGameCell::MobGameCell(const std::string& reuseIdentifier, const Measures& measures)
    : ui::TableViewCell(reuseIdentifier), m_(measures) {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headImg = Kit::imageView({15, 15, 75, 75}, "", 15);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);

    nameLab = Kit::label({100, m_.nameY, W - m_.nameMax, m_.nameH}, m_.nameFont, 0x333333);
    content->addSubview(nameLab);

    disImg = std::make_shared<ui::View>(ui::Rect{100, m_.disY, 40, m_.disH});
    disImg->setBackgroundColor(ui::Color::fromHex(0xFF0000));
    disImg->setCornerRadius(8);
    disImg->setClipsToBounds(true);
    disLab = Kit::label({0, m_.disLabY, 40, 14}, 12, 0xFFFFFF);
    disLab->setTextAlignment(ui::TextAlignment::Center);
    disImg->addSubview(disLab);
    content->addSubview(disImg);

    recoveryLab = Kit::label({100, m_.recY, 50, m_.recH}, m_.recFont, 0xFFFFFF);
    recoveryLab->setText("可回收");
    recoveryLab->setTextAlignment(ui::TextAlignment::Center);
    recoveryLab->setBackgroundColor(ToolClass::colorWithHex(0x009BF8));
    recoveryLab->setCornerRadius(8);
    recoveryLab->setClipsToBounds(true);
    content->addSubview(recoveryLab);

    typeLab = Kit::label({100, m_.nameY + m_.nameH + m_.typeGap, 0, m_.typeH}, 12, 0x999999);
    content->addSubview(typeLab);

    // setCellData finds these labels again by their numbers 1 to 3. They have no frame or text yet
    // and stay hidden until a game supplies a tag.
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

    desLab = Kit::label({100, m_.desY, W - 140, 12}, 12, 0x999999);
    content->addSubview(desLab);
    commentImg = Kit::imageView({100, m_.commentImgY, 16, 16});
    commentImg->setImageNamed("zrv_mob_msgColor");
    content->addSubview(commentImg);
    commentLab = Kit::label({commentImg->frame().maxX() + 5, m_.commentY, 150, 12}, 12, 0x999999);
    content->addSubview(commentLab);

    downBtn = Kit::label({W - 70, 20, 55, 55}, 15, 0xFF982C);
    downBtn->setText(m_.button);
    downBtn->setTextAlignment(ui::TextAlignment::Center);
    // Half of the 55 pt side, which turns the square label into a circle.
    downBtn->setCornerRadius(27.5);
    downBtn->setClipsToBounds(true);
    content->addSubview(downBtn);
}

void MobGameCell::setCellData(const std::shared_ptr<GameModel>& model) {
    // A null model returns before any view is touched, so the row keeps what it showed before.
    if (!model) return;
    const double W = ui::Screen::width();
    headImg->setImageURL(model->gameicon, "bt_place_head");

    // Recycling wins over any discount.
    const auto mark = model->recycle_discount == 0 ? DiscountMark::forGame(*model) : std::nullopt;
    // A long name is cut so the mark after it ends 5 pt before the round button.
    const double markW = model->recycle_discount != 0 ? 50 : mark ? 40 : 0;
    // With the discount measures and a width of 375 the button starts at 305: a recycling badge
    // leaves min(165, 150) = 150 for the name, a discount min(165, 160) = 160, and no badge 165.
    const double nameMax = std::min(W - m_.nameMax, downBtn->frame().x() - 5 - markW - 100);
    nameLab->setText(model->gamename);
    const double nameW = HomeLook::textWidth(model->gamename, ui::Font::system(m_.nameFont), 0.5, nameMax);
    nameLab->setFrame({100, m_.nameY, nameW, m_.nameH});
    const double nameRight = nameLab->frame().maxX();
    // Both badges get the same place after the name. They cannot show together, since mark is
    // empty whenever recycle_discount is not 0.
    disImg->setFrame({nameRight, m_.disY, 40, m_.disH});
    recoveryLab->setFrame({nameRight, m_.recY, 50, m_.recH});

    recoveryLab->setHidden(model->recycle_discount == 0);
    disImg->setHidden(!mark);
    if (mark) {
        const bool limited = mark->background == "zrv_mob_bg1";
        // Gradients from an earlier game would otherwise stay in the recycled row; without one,
        // the red background set in the constructor shows.
        disImg->removeGradients();
        if (limited) {
            disImg->addGradient({{0, 0, 40, 16},
                                 {ToolClass::colorWithHex(0xC000FF), ToolClass::colorWithHex(0xF126D7)},
                                 {},
                                 {0, 0.5},
                                 {1, 0.5}});
        }
        // Positions count UTF-16 units, not bytes: a character such as 折 takes three bytes in
        // UTF-8 but one unit here.
        auto text = ToolClass::labelFont(mark->text, ui::Font::system(9), 1, ui::Utf16::length(mark->text) - 1);
        disLab->setAttributedText(text);
    }

    // With three or more tags the genre is dropped to leave them room: size 120 with two tags
    // gives "120M | " and the genre, with three just "120M".
    const std::string type = m_.typeWithGenre
                                 ? (model->biaoqianarr.size() > 2 ? model->iossize + "M"
                                                                  : model->iossize + "M | " + model->genre_name)
                                 : model->genre_name;
    typeLab->setText(type);
    const double nameBottom = nameLab->frame().maxY();
    typeLab->setFrame({100, nameBottom + m_.typeGap, HomeLook::textWidth(type, ui::Font::system(12), 0.2, W - m_.typeMax),
                       m_.typeH});

    const ui::Font font = ui::Font::system(HomeLook::isSmallScreen() ? 8 : 10);
    // x is the left edge of the next tag. If the type line ends at 180 and tagGap is 2, a text 20
    // wide gets a frame from 182 to 207 and the next tag starts at 212, leaving 5 pt between them.
    double x = typeLab->frame().maxX() + m_.tagGap;
    for (int i = 1; i <= kTags; ++i) {
        // The cast is unchecked, so the numbers 1 to 3 inside contentView must belong to labels
        // alone.
        auto tag = std::static_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        if (!tag) continue;
        const auto index = static_cast<std::size_t>(i - 1);
        if (index >= model->biaoqianarr.size()) {
            tag->setHidden(true);
            continue;
        }
        const Json& entry = model->biaoqianarr[index];
        const std::string text = foundation::str(entry, "biaoqian");
        const double w = HomeLook::textWidth(text, font, 0.5, W);
        tag->setFrame({x, nameBottom + m_.tagYGap, w + 5, 16});
        x += w + 10;
        // Without a usable colour the text falls back to black and the border to clear.
        const auto colour = ToolClass::colorWithHexString(foundation::member(entry, "bgcolor"));
        tag->setText(text);
        tag->setFont(font);
        tag->setTextColor(colour.value_or(ui::Color::black()));
        tag->setBorder(1, colour.value_or(ui::Color::clear()));
        tag->setHidden(false);
    }

    // The count is compared as text. The intro and the comment line share one band of the row, so
    // exactly one of them is visible.
    const bool noComments = model->comment_count == "0";
    commentImg->setHidden(noComments);
    commentLab->setHidden(noComments);
    desLab->setHidden(!noComments);
    if (noComments) {
        desLab->setText(model->game_intro);
    } else {
        commentLab->setText(model->comment_count + "个游戏点评");
    }

    HomeLook::paintRound(*downBtn, *model);
}
