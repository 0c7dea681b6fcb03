/*
 * Draws one claimed gift code and copies it on request. The constructor lays out the row once, and
 * setCellData() refills it for each gift. The copy button reads the code from the stored model and
 * not from the label, whose text also carries a caption.
 */
#include "welfare/MyGiftCell.h"

#include "data/GiftModel.h"
#include "kit/Kit.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<MyGiftCell> MyGiftCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<MyGiftCell>(reuseIdentifier);
    std::weak_ptr<MyGiftCell> weak = cell;
    // Added once when the cell is made, so reuse never doubles the action.
    cell->copyBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto c = weak.lock()) c->copyCode();
    });
    return cell;
}

MyGiftCell::MyGiftCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());

    headImg = Kit::imageView({10, 15, 60, 60}, "bt_place_head");
    headImg->setCornerRadius(12);
    headImg->setClipsToBounds(true);
    content->addSubview(headImg);

    // The texts end at W - 85, 5 before the copy button. Their font grows with the screen: 15 at a
    // width of 375, 12.8 at 320.
    nameLab = Kit::label({75, 15, W - 160, 20}, W * 15 / 375, 0x333333);
    content->addSubview(nameLab);
    desLab = Kit::label({75, 35, W - 160, 20}, W * 12 / 375, 0x999999);
    content->addSubview(desLab);
    typeLab = Kit::label({75, 55, W - 160, 20}, W * 12 / 375, 0x999999);
    content->addSubview(typeLab);

    copyBtn = Kit::button({W - 80, 15, 60, 60}, "复制", 13, 0xFF982C, std::nullopt, 30);
    copyBtn->setBorder(1, ui::Color::fromHex(0xFF982C));
    copyBtn->setIdentifier("MyGiftCell.copy");
    content->addSubview(copyBtn);

    // Ends at 90, the row height set by the list, so the rule lies on the row's bottom edge.
    content->addSubview(Kit::line({65, 89.5, W - 65, 0.5}));
}

void MyGiftCell::setCellData(std::shared_ptr<GiftModel> model) {
    giftModel = std::move(model);
    if (!giftModel) return;
    headImg->setImageURL(giftModel->gameicon, "bt_place_head");
    nameLab->setText(giftModel->gamename + giftModel->cardname);

    const std::string prefix = "礼包码：";
    const std::string text = prefix + giftModel->card;
    // The code itself in red, from the fifth character on.
    desLab->setAttributedText(ToolClass::labelColor(text, ui::Color::fromHex(0xFF0000),
                                                    ui::utf16Length(text) - ui::utf16Length(prefix),
                                                    ui::utf16Length(prefix)));

    typeLab->setText("领取时间：" + ToolClass::getDateFromTimestamp(
                                         static_cast<std::int32_t>(foundation::toInt(Json(giftModel->gettime))),
                                         "yyyy-MM-dd"));
}

void MyGiftCell::copyCode() {
    // Without a model the pasteboard receives an empty string.
    ui::Pasteboard::general().setString(giftModel ? giftModel->card : "");
    ToolClass::showMessage("已复制到剪切板");
}
