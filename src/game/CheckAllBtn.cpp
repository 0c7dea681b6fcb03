/*
 * Builds a button with its title and a trailing arrow, sets the titles of both states once in
 * create, and turns the arrow as the selection changes.
 */
#include "game/CheckAllBtn.h"

#include <numbers>

#include "platform/ui/Transform.h"

std::shared_ptr<CheckAllBtn> CheckAllBtn::create(ui::Rect frame, const std::string& title) {
    auto b = std::make_shared<CheckAllBtn>(frame);
    b->setBackgroundColor(ui::Color::white());
    b->setFont(ui::Font::system(13));
    b->setTitleColor(ui::Color::fromHex(0xFF982C));
    b->setTitle(title);
    b->setTitle("收起", ui::StateSelected);
    b->titleEdgeInsets.right = 40;
    b->arrImg = std::make_shared<ui::ImageView>(ui::Rect{frame.width() / 2 + 30, (frame.height() - 16) / 2, 16, 16});
    b->arrImg->setImageNamed("zrv_home_arr");
    b->addSubview(b->arrImg);
    return b;
}

void CheckAllBtn::setSelected(bool selected) {
    ui::Button::setSelected(selected);
    // Half a turn while selected, the identity otherwise; a button made without create has no
    // arrow.
    if (arrImg) arrImg->setTransform(selected ? ui::Transform::rotation(std::numbers::pi) : ui::Transform());
}

void CheckAllBtn::layoutSubviews() {
    ui::Button::layoutSubviews();
    // +38 is create's left edge of +30 plus half the 16 width.
    if (arrImg) arrImg->setCenter({frame().width() / 2 + 38, frame().height() / 2});
}
