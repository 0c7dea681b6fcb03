/*
 * Lays out one coupon row in the constructor from the screen width and dresses it in setCellData,
 * which runs again each time the row is reused. The list number passed in picks one entry of a
 * small look table, and the coupon supplies the texts. The look's colours and badge are written
 * anew on every call with a coupon, so nothing of an earlier list stays on a recycled row.
 */
#include "welfare/MobCouponCell.h"

#include "data/CardModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// The look of a row per list: unused, used, expired.
struct Look {
    std::uint32_t ground;
    std::uint32_t title;
    const char* badge;
    // Must be "" rather than null when there is no stamp: setCellData reads its first character.
    const char* stamp;  // none on unused coupons
    const char* perforation;
    std::uint32_t usage;
};
// Indexed 0, 1, 2 for showType 1, 2, 3. Used and expired differ in the stamp alone.
const Look kLooks[3] = {
    {0xFF8F19, 0x666666, "bt_mob_tip7", "", "bt_mob_line3", 0x2A89FE},
    {0xDCDCDC, 0x999999, "bt_mob_tip8", "bt_mob_tip2", "bt_mob_line1", 0x999999},
    {0xDCDCDC, 0x999999, "bt_mob_tip8", "bt_mob_tip3", "bt_mob_line1", 0x999999},
};

std::shared_ptr<ui::View> dot(double x, double y) {
    auto d = Kit::line({x, y, 6, 6}, 0xF2F2F2);
    d->setCornerRadius(3);
    return d;
}

}  // namespace

MobCouponCell::MobCouponCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    // At a width of 375, A is 118.3 and rightW 224.7; with the 12-point perforation between them
    // they fill the 355-point card exactly.
    const double A = (W - 20) / 3;
    const double rightW = 2 * A - 12;
    setSelectionStyle(SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));

    auto card = std::make_shared<ui::View>(ui::Rect{10, 5, W - 20, 90});
    // Touches pass through to the row, so a tap anywhere on the card selects it. That includes
    // useBtn, which is a label despite its name.
    card->setUserInteractionEnabled(false);
    content->addSubview(card);

    view1 = std::make_shared<ui::View>(ui::Rect{0, 0, A, 90});
    view1->setBorder(1, ui::Color::fromHex(0xEEEEEE), ui::SideTop | ui::SideBottom | ui::SideLeft);
    card->addSubview(view1);
    numLab = Kit::label({0, 25, A, 30}, ui::Font::boldSystem(24), 0xFFFFFF);
    numLab->setTextAlignment(ui::TextAlignment::Center);
    numLab->setAdjustsFontSizeToFitWidth(true);
    view1->addSubview(numLab);
    useLab1 = Kit::label({0, 55, A, 20}, 12, 0xFFFFFF);
    useLab1->setTextAlignment(ui::TextAlignment::Center);
    useLab1->setAdjustsFontSizeToFitWidth(true);
    view1->addSubview(useLab1);

    lineImg = Kit::imageView({A, 0, 12, 90});
    card->addSubview(lineImg);

    view2 = std::make_shared<ui::View>(ui::Rect{A + 12, 0, rightW, 90});
    view2->setBackgroundColor(ui::Color::white());
    view2->setBorder(1, ui::Color::fromHex(0xEEEEEE), ui::SideTop | ui::SideBottom | ui::SideRight);
    card->addSubview(view2);
    titleLab = Kit::label({10, 10, rightW - 55, 20}, 15, 0x666666);
    view2->addSubview(titleLab);
    view2->addSubview(dot(10, 47));
    timeLab = Kit::label({20, 40, rightW - 30, 20}, 12, 0x999999);
    view2->addSubview(timeLab);
    view2->addSubview(dot(10, 69));
    useLab2 = Kit::label({20, 62, rightW - 95, 20}, 12, 0x999999);
    view2->addSubview(useLab2);
    useBtn = Kit::label({rightW - 75, 62, 70, 20}, 12, 0x2A89FE);
    useBtn->setTextAlignment(ui::TextAlignment::Right);
    useBtn->setText(">>使用方法");
    view2->addSubview(useBtn);
    // Starts at rightW - 45, just where titleLab ends, so a long name can't run under the badge.
    tipImg1 = Kit::imageView({rightW - 45, 0, 45, 45});
    view2->addSubview(tipImg1);
    tipImg2 = Kit::imageView({rightW - 80, 20, 60, 60});
    view2->addSubview(tipImg2);

    content->addSubview(Kit::line({0, 99.5, W, 0.5}, 0xF2F2F2));
}

void MobCouponCell::setCellData(std::shared_ptr<CardModel> model, std::int32_t showType) {
    cardModel = std::move(model);
    if (!cardModel) return;
    // Any value other than 2 or 3 falls back to the unused look, which keeps the index inside the
    // table.
    const Look& look = kLooks[showType == 2 ? 1 : showType == 3 ? 2 : 0];

    const std::string amount = "￥" + cardModel->amount;
    numLab->setAttributedText(ToolClass::labelFont(amount, ui::Font::boldSystem(16), 1, 0));
    useLab1->setText(cardModel->use_cdt);
    titleLab->setText(cardModel->coupon_name);
    timeLab->setText(cardModel->expiry);
    useLab2->setText(cardModel->range);

    view1->setBackgroundColor(ui::Color::fromHex(look.ground));
    titleLab->setTextColor(ui::Color::fromHex(look.title));
    tipImg1->setImageNamed(look.badge);
    // Set both ways, because a row recycled from a used coupon would otherwise keep its stamp on
    // an unused one.
    tipImg2->setHidden(look.stamp[0] == '\0');
    if (look.stamp[0] != '\0') tipImg2->setImageNamed(look.stamp);
    lineImg->setImageNamed(look.perforation);
    useBtn->setTextColor(ui::Color::fromHex(look.usage));
}
