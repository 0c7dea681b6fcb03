/*
 * Builds the card's views once and refills them for each non-null model, the badge's visibility
 * included, so nothing of an earlier card shows through. A model named "more" gets fixed texts and
 * a named picture in place of its own data, and never a badge.
 */
#include "home/WelfareCollectCell.h"

#include "data/CardModel.h"
#include "kit/Kit.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

std::shared_ptr<WelfareCollectCell> WelfareCollectCell::create() { return std::make_shared<WelfareCollectCell>(); }

WelfareCollectCell::WelfareCollectCell() : ui::CollectionViewCell({0, 0, 90, 164}) {
    auto content = contentView();
    headImg = Kit::imageView({12.5, 15, 65, 65}, "bt_place_head");
    headImg->setCornerRadius(15);
    headImg->setClipsToBounds(true);
    content->addSubview(headImg);

    bgImg = Kit::imageView({9, 13, 43, 24}, "zrv_mob_bg");
    discountLab = Kit::label({0, 0, 40, 18}, 13, 0xFFFFFF);
    discountLab->setTextAlignment(ui::TextAlignment::Center);
    bgImg->addSubview(discountLab);
    content->addSubview(bgImg);

    nameLab = Kit::label({5, 90, 80, 12}, 13, 0x666666);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    content->addSubview(nameLab);
    genreLab = Kit::label({5, 107, 80, 10}, 10, 0x999999);
    genreLab->setTextAlignment(ui::TextAlignment::Center);
    content->addSubview(genreLab);

    getBtn = Kit::label({15, 124, 60, 25}, 13, 0xFFFFFF);
    getBtn->setTextAlignment(ui::TextAlignment::Center);
    getBtn->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
    // Half the label's height of 25, which rounds its ends fully.
    getBtn->setCornerRadius(12.5);
    getBtn->setClipsToBounds(true);
    content->addSubview(getBtn);
}

void WelfareCollectCell::showMark(ui::ImageView& badge, ui::Label& text, const std::optional<DiscountMark>& mark) {
    badge.setHidden(!mark);
    text.setHidden(!mark);
    if (!mark) return;
    badge.setImageNamed(mark->background);
    // Counted in UTF-16 units, not bytes: "8.5折" has length 4, so the small font falls on the
    // single unit at index 3.
    const auto length = ui::Utf16::length(mark->text);
    text.setAttributedText(ToolClass::labelFont(mark->text, ui::Font::system(10), 1, length - 1));
}

void WelfareCollectCell::setGameModel(const std::shared_ptr<CardModel>& model) {
    gameModel = model;
    // A null model is still stored in gameModel, but the views keep what they showed before.
    if (!model) return;
    if (model->gamename == "more") {
        headImg->setImageNamed("bt_mob_sc");
        nameLab->setText("玩家福利");
        getBtn->setText("更多");
        genreLab->setText("兑好礼");
        // Hides a badge that an earlier model may have left on this cell.
        showMark(*bgImg, *discountLab, std::nullopt);
        return;
    }
    headImg->setImageURL(model->gameicon, "bt_place_head");
    nameLab->setText(model->gamename);
    getBtn->setText(model->label);
    genreLab->setText(model->genre_name_str);
    showMark(*bgImg, *discountLab, DiscountMark::forCard(*model));
}
