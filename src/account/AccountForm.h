#pragma once
// The look the account screens share: white pill rows with an icon and a caption (sign-in,
// registration, recovery), grey rounded rows with a centred caption (password change, mobile
// binding, pay password), their fields, the orange action button, the code button and its hairline.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/EditableText.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Button;
class ScrollView;
class TextField;
class View;
}  // namespace ui

class AccountForm {
public:
    static constexpr double kRowHeight = 44;

    // The form's scrolling area from `top` to the bottom of `host`, added to it; a drag puts the
    // keyboard away.
    static std::shared_ptr<ui::ScrollView> scrollArea(ui::View& host, double top);
    // Lets the area scroll down to `bottom`, never less than its own height.
    static void fitContent(ui::ScrollView& area, double bottom);

    // A white row with fully rounded ends; `icon` (may be empty) and `caption` at its left.
    static std::shared_ptr<ui::View> whiteRow(ui::Rect frame, const std::string& icon, const std::string& caption);
    // A grey (0xF2F2F2) row with rounded corners and `caption` centred in its first `captionWidth` points.
    static std::shared_ptr<ui::View> greyRow(ui::Rect frame, const std::string& caption, double captionWidth,
                                             double fontSize = 15, double radius = 5);
    // A field in a row, from x to the row's width less `rightSpace`.
    static std::shared_ptr<ui::TextField> field(const std::shared_ptr<ui::View>& row, double x, double rightSpace,
                                                const std::string& placeholder, ui::KeyboardType keyboard,
                                                const std::string& identifier, double fontSize = 15);
    // The orange (0xFF982C) button with a white title.
    static std::shared_ptr<ui::Button> actionButton(ui::Rect frame, const std::string& title, double fontSize = 17,
                                                    double radius = kRowHeight / 2);
    // A link-like text button.
    static std::shared_ptr<ui::Button> textButton(ui::Rect frame, const std::string& title, std::uint32_t hex,
                                                  double fontSize = 14);
    // The code button at the right end of a row, after a thin 0xEEEEEE line: orange and rounded
    // (`filled`) or a red title without background.
    static std::shared_ptr<ui::Button> codeButton(const std::shared_ptr<ui::View>& row, const std::string& title,
                                                  bool filled, double width = 90);
    // The eye button at a row's right end, starting on hidden entry ("bt_login_eye").
    static std::shared_ptr<ui::Button> eyeButton(const std::shared_ptr<ui::View>& row, const std::string& identifier);
    // Flips the field between hidden and shown entry and the eye's picture with it.
    static void toggleEye(ui::TextField& field, ui::Button& eye);
};
