#include "account/AccountForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

std::shared_ptr<ui::View> AccountForm::whiteRow(ui::Rect frame, const std::string& icon, const std::string& caption) {
    auto row = std::make_shared<ui::View>(frame);
    row->setBackgroundColor(ui::Color::white());
    row->setCornerRadius(frame.height() / 2);
    double x = 16;
    if (!icon.empty()) {
        auto image = std::make_shared<ui::ImageView>(ui::Rect{16, (frame.height() - 20) / 2, 20, 20});
        image->setImageNamed(icon);
        image->setContentMode(ui::ContentMode::AspectFit);
        row->addSubview(image);
        x = 44;
    }
    auto label = std::make_shared<ui::Label>(ui::Rect{x, 0, 56, frame.height()});
    label->setText(caption);
    label->setFont(ui::Font::system(15));
    label->setTextColor(ToolClass::colorWithHex(0x333333));
    row->addSubview(label);
    return row;
}

std::shared_ptr<ui::View> AccountForm::greyRow(ui::Rect frame, const std::string& caption, double captionWidth,
                                               double fontSize, double radius) {
    auto row = std::make_shared<ui::View>(frame);
    row->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    row->setCornerRadius(radius);
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, captionWidth, frame.height()});
    label->setText(caption);
    label->setFont(ui::Font::system(fontSize));
    label->setTextColor(ToolClass::colorWithHex(fontSize < 15 ? 0x666666 : 0x333333));
    label->setTextAlignment(ui::TextAlignment::Center);
    row->addSubview(label);
    return row;
}

std::shared_ptr<ui::TextField> AccountForm::field(const std::shared_ptr<ui::View>& row, double x, double rightSpace,
                                                  const std::string& placeholder, ui::KeyboardType keyboard,
                                                  const std::string& identifier, double fontSize) {
    const auto size = row->frame().size;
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
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title);
    b->setTitleColor(ui::Color::white());
    b->setFont(ui::Font::system(fontSize));
    b->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
    b->setCornerRadius(radius);
    return b;
}

std::shared_ptr<ui::Button> AccountForm::textButton(ui::Rect frame, const std::string& title, std::uint32_t hex,
                                                    double fontSize) {
    auto b = std::make_shared<ui::Button>(frame);
    b->setTitle(title);
    b->setTitleColor(ToolClass::colorWithHex(hex));
    b->setFont(ui::Font::system(fontSize));
    return b;
}

std::shared_ptr<ui::Button> AccountForm::codeButton(const std::shared_ptr<ui::View>& row, const std::string& title,
                                                    bool filled, double width) {
    const auto size = row->frame().size;
    const double h = filled ? 30 : size.height;
    auto b = std::make_shared<ui::Button>(ui::Rect{size.width - width - 8, (size.height - h) / 2, width, h});
    b->setTitle(title);
    if (filled) {
        b->setTitleColor(ui::Color::white());
        b->setFont(ui::Font::system(13));
        b->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
        b->setCornerRadius(h / 2);
    } else {
        b->setTitleColor(ToolClass::colorWithHex(0xFF0000));
        b->setFont(ui::Font::system(13));
    }
    auto line = std::make_shared<ui::View>(ui::Rect{b->frame().x() - 8, 10, 1, size.height - 20});
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    row->addSubview(line);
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
    const bool hide = !field.isSecureTextEntry();
    field.setSecureTextEntry(hide);
    eye.setImageNamed(hide ? "bt_login_eye" : "bt_login_eye_open");
}
