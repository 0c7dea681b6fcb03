/*
 * Makes single views from plain values and hands them back unattached, so the caller adds each to
 * its own parent. Colours go through Color::fromHex, and the size-and-bold label only picks a font
 * before calling the overload that takes one.
 */
#include "kit/Kit.h"

std::shared_ptr<ui::Label> Kit::label(ui::Rect frame, double size, std::uint32_t colour, bool bold) {
    return label(frame, bold ? ui::Font::boldSystem(size) : ui::Font::system(size), colour);
}

std::shared_ptr<ui::Label> Kit::label(ui::Rect frame, const ui::Font& font, std::uint32_t colour) {
    auto l = std::make_shared<ui::Label>(frame);
    l->setFont(font);
    l->setTextColor(ui::Color::fromHex(colour));
    return l;
}

std::shared_ptr<ui::View> Kit::line(ui::Rect frame, std::uint32_t colour) {
    auto v = std::make_shared<ui::View>(frame);
    v->setBackgroundColor(ui::Color::fromHex(colour));
    // Touches are left to whatever lies behind the line.
    v->setUserInteractionEnabled(false);
    return v;
}

std::shared_ptr<ui::ImageView> Kit::imageView(ui::Rect frame, const std::string& name, double cornerRadius) {
    auto v = std::make_shared<ui::ImageView>(frame);
    if (!name.empty()) v->setImageNamed(name);
    if (cornerRadius > 0) {
        v->setCornerRadius(cornerRadius);
        v->setClipsToBounds(true);
    }
    return v;
}

std::shared_ptr<ui::Button> Kit::button(ui::Rect frame, const std::string& title, double size,
                                        std::uint32_t titleColour, std::optional<std::uint32_t> ground,
                                        double cornerRadius) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title);
    b->setFont(ui::Font::system(size));
    b->setTitleColor(ui::Color::fromHex(titleColour));
    // Tested as an optional, not against zero, since 0x000000 is a real ground (black); without
    // one the button's own background stays.
    if (ground) b->setBackgroundColor(ui::Color::fromHex(*ground));
    if (cornerRadius > 0) b->setCornerRadius(cornerRadius);
    return b;
}
