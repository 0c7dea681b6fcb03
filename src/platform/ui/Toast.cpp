/*
 * Shows a short message in a black rounded box over the key window, then fades it out and removes
 * it. Without a key window the message goes to the log instead.
 */
#include "platform/ui/Toast.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace ui {

Rect Toast::boxFrame(Size text, Size screen) {
    // Leaves 10 at each side of the text and 5 above and below. A 100 x 20 text on a 320 x 480
    // screen gives a 120 x 30 box at (100, 320).
    return {(screen.width - text.width - 20) / 2, screen.height * 2 / 3, text.width + 20, text.height + 10};
}

void Toast::show(const std::string& text) {
    auto window = Application::shared().keyWindow();
    if (!window) {
        foundation::log("toast: " + text);
        return;
    }
    // Measured with one font and drawn with another, as the app always did.
    static const std::string measuringFace = "HelveticaNeue";
    Size s = TextLayout::measure(text, Font::named(measuringFace, 17), {300, 9000});
    Rect frame = boxFrame(s, window->bounds().size);
    // While typing, above the keyboard (and its "完成" bar), so a refusal is seen.
    const double covered = KeyboardAvoider::shared().coveredTop() - window->frame().y();
    // With the covered area starting at 300, a 30-high box at 320 moves up to 260, leaving a gap
    // of 10. A box too tall for that stays at the top edge.
    if (frame.maxY() > covered - 10) frame.origin.y = std::max(0.0, covered - 10 - frame.height());
    auto box = std::make_shared<View>(frame);
    box->setBackgroundColor(Color::black());
    box->setAlpha(1);
    box->setCornerRadius(5);
    box->setClipsToBounds(true);
    box->setIdentifier("toast");
    auto label = std::make_shared<Label>(Rect{10, 5, s.width, s.height});
    label->setNumberOfLines(0);
    label->setTextColor(Color::white());
    label->setFont(Font::boldSystem(15));
    label->setTextAlignment(TextAlignment::Center);
    label->setText(text);
    box->addSubview(label);
    window->addSubview(box);
    // The completion holds its own reference to the box, since it can run after show() has
    // returned.
    Animation::animate(duration, [&] { box->setAlpha(0); }, [box](bool) { box->removeFromSuperview(); });
}

}  // namespace ui
