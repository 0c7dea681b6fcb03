/*
 * Builds the pieces of an account form and keeps no state of its own. The row and plain button
 * builders return views that the caller must still add to a parent, while field, codeButton and
 * eyeButton add themselves to the row they are given. Those three work out their frames from the
 * row's size at the time of the call, so the row needs its final size first. scrollArea comes
 * before the content, and fitContent follows once the lowest edge is known.
 */
#include "account/AccountForm.h"

#include "kit/CaptionedRow.h"
#include "kit/Kit.h"
#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

std::shared_ptr<ui::View> AccountForm::whiteRow(ui::Rect frame, const std::string& icon, const std::string& caption) {
    auto row = std::make_shared<ui::View>(frame);
    row->setBackgroundColor(ui::Color::white());
    row->setCornerRadius(frame.height() / 2);
    // Without an icon the caption starts at 16; with one it starts at 44, which is 8 past the
    // icon's right edge (16 + 20). It is 56 wide either way, so it ends at 72 or 100, and a
    // field's x should lie beyond that.
    double x = 16;
    if (!icon.empty()) {
        auto image = Kit::imageView({16, (frame.height() - 20) / 2, 20, 20}, icon);
        image->setContentMode(ui::ContentMode::AspectFit);
        row->addSubview(image);
        x = 44;
    }
    auto label = Kit::label({x, 0, 56, frame.height()}, 15, 0x333333);
    label->setText(caption);
    row->addSubview(label);
    return row;
}

std::shared_ptr<ui::View> AccountForm::greyRow(ui::Rect frame, const std::string& caption, double captionWidth,
                                               double fontSize, double radius) {
    CaptionedRow::Options o;
    o.ground = 0xF2F2F2;
    o.cornerRadius = radius;
    o.captionX = 0;
    o.captionWidth = captionWidth;
    o.captionSize = fontSize;
    // The font size also picks the colour: below 15 the caption turns the lighter grey.
    o.captionColour = fontSize < 15 ? 0x666666 : 0x333333;
    o.captionAlignment = ui::TextAlignment::Center;
    o.withField = false;
    return CaptionedRow::create(frame, caption, o);
}

std::shared_ptr<ui::TextField> AccountForm::field(const std::shared_ptr<ui::View>& row, double x, double rightSpace,
                                                  const std::string& placeholder, ui::KeyboardType keyboard,
                                                  const std::string& identifier, double fontSize) {
    const auto size = row->frame().size;
    // In a row 300 wide, x 100 and rightSpace 16 give a field 184 wide. Nothing clamps this, so
    // the two together must stay below the row's width.
    auto f = ui::TextField::create(ui::Rect{x, 0, size.width - x - rightSpace, size.height});
    f->setPlaceholder(placeholder);
    f->setFont(ui::Font::system(fontSize));
    f->setTextColor(ToolClass::colorWithHex(0x333333));
    f->setKeyboardType(keyboard);
    f->setIdentifier(identifier);
    row->addSubview(f);
    return f;
}

std::shared_ptr<ui::Button> AccountForm::actionButton(ui::Rect frame, const std::string& title, double fontSize,
                                                      double radius) {
    return Kit::button(frame, title, fontSize, 0xFFFFFF, 0xFF982C, radius);
}

std::shared_ptr<ui::Button> AccountForm::textButton(ui::Rect frame, const std::string& title, std::uint32_t hex,
                                                    double fontSize) {
    return Kit::button(frame, title, fontSize, hex);
}

std::shared_ptr<ui::Button> AccountForm::codeButton(const std::shared_ptr<ui::View>& row, const std::string& title,
                                                    bool filled, double width) {
    const auto size = row->frame().size;
    // A filled button is 30 high and centred, an unfilled one takes the row's full height. In a
    // 300 by 44 row with width 90, the filled frame is x 202, y 7 and the line stands at 194, so a
    // field beside it needs a rightSpace of at least 106 (width + 16).
    const double h = filled ? 30 : size.height;
    const ui::Rect frame{size.width - width - 8, (size.height - h) / 2, width, h};
    auto b = filled ? Kit::button(frame, title, 13, 0xFFFFFF, 0xFF982C, h / 2) : Kit::button(frame, title, 13, 0xFF0000);
    row->addSubview(Kit::line({frame.x() - 8, 10, 1, size.height - 20}));
    row->addSubview(b);
    return b;
}

std::shared_ptr<ui::Button> AccountForm::eyeButton(const std::shared_ptr<ui::View>& row, const std::string& identifier) {
    const auto size = row->frame().size;
    auto b = std::make_shared<ui::Button>(ui::Rect{size.width - size.height - 4, 0, size.height, size.height});
    b->setImageNamed("bt_login_eye");
    b->setIdentifier(identifier);
    // Every tap flips the entry: no throttle.
    b->setTimeInterval(-1);
    row->addSubview(b);
    return b;
}

void AccountForm::toggleEye(ui::TextField& field, ui::Button& eye) {
    // The field's own state decides, not the picture, so both agree after a tap even if they
    // differed before.
    const bool hide = !field.isSecureTextEntry();
    field.setSecureTextEntry(hide);
    eye.setImageNamed(hide ? "bt_login_eye" : "bt_login_eye_open");
}

std::shared_ptr<ui::ScrollView> AccountForm::scrollArea(ui::View& host, double top) {
    const ui::Rect b = host.frame();
    auto area = std::make_shared<ui::ScrollView>(ui::Rect{0, top, b.width(), b.height() - top});
    // Lets a form shorter than the area still be dragged, which the keyboard's dismissal depends
    // on.
    area->setAlwaysBounceVertical(true);
    area->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    host.addSubview(area);
    return area;
}

void AccountForm::fitContent(ui::ScrollView& area, double bottom) {
    // `bottom` is in the area's own coordinates: with an area 600 high, 400 leaves the content at
    // 600 and 700 gives 100 of scrolling.
    area.setContentSize({area.frame().width(), std::max(area.frame().height(), bottom)});
}
