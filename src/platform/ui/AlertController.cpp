/*
 * Builds and runs alert boxes and action sheets on top of a dimming view. Callers fill in the
 * texts, actions and fields first, since loadView creates the dimmed root and viewDidLoad then
 * lays everything out through build; an action added later gets no button. Buttons and the tap on
 * the dimmed area both end in choose, which accepts one choice, dismisses and then calls the
 * handler. Throughout, an action is known by its index in actions_, while displayOrder decides
 * where it appears.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/ui/DimmingView.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {
// Alert buttons are not plain buttons: the tap throttle does not apply to them.
class AlertButton : public Button {
public:
    using Button::Button;
};

constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kSheetButtonHeight = 57;
const Color kLine = Color::fromHex(0xDBDBDF);
}  // namespace

std::shared_ptr<AlertController> AlertController::create(const std::string& title, const std::string& message,
                                                         Style style) {
    return std::make_shared<AlertController>(title, message, style);
}

AlertController::AlertController(std::string title, std::string message, Style style)
    : alertTitle_(std::move(title)), message_(std::move(message)), style_(style) {
    modalStyle = ModalStyle::OverFullScreen;
}

void AlertController::addAction(AlertAction action) {
    // The default blue stands for "no colour chosen": a destructive action that still has it turns
    // red, and one given another colour keeps it.
    if (action.style == AlertAction::Style::Destructive && action.titleColor == Color::fromHex(0x007AFF))
        action.titleColor = Color::fromHex(0xFF3B30);
    actions_.push_back(std::move(action));
}

void AlertController::addAction(const std::string& title, AlertAction::Style style,
                                std::function<void(const AlertAction&)> handler) {
    AlertAction a;
    a.title = title;
    a.style = style;
    a.handler = std::move(handler);
    addAction(std::move(a));
}

void AlertController::addTextField(std::shared_ptr<View> field) {
    if (field) fields_.push_back(std::move(field));
}

std::vector<std::size_t> AlertController::displayOrder() const {
    // Both lists hold indexes into actions_, not positions on screen. With actions OK, Cancel,
    // order is {0} and cancel is {1}, so a two-button alert returns {1, 0}. With Cancel, A, B the
    // result is {1, 2, 0}, and a sheet follows that second rule even with two actions.
    std::vector<std::size_t> order, cancel;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        (actions_[i].style == AlertAction::Style::Cancel ? cancel : order).push_back(i);
    if (style_ == Style::Alert && actions_.size() == 2 && !cancel.empty()) {
        cancel.insert(cancel.end(), order.begin(), order.end());
        return cancel;  // cancel on the left
    }
    order.insert(order.end(), cancel.begin(), cancel.end());
    return order;
}

void AlertController::choose(std::size_t index) {
    // The chosen_ flag makes the first valid choice final, so a second tap during the dismissal
    // cannot run another handler. A disabled action or an index out of range leaves the flag
    // unset, and the alert stays open for a later choice.
    if (chosen_ || index >= actions_.size() || !actions_[index].enabled) return;
    chosen_ = true;
    AlertAction action = actions_[index];
    auto keep = self<AlertController>();
    // The callback holds its own copy of the action and a strong reference to the controller, so
    // both outlive the dismissal and the handler can still use them.
    dismiss(true, [keep, action] {
        if (action.handler) action.handler(action);
    });
}

void AlertController::loadView() {
    auto dim = std::make_shared<DimmingView>(Screen::bounds(), 0.4);
    // The controller owns this view, so a strong capture in onTap would form a cycle and neither
    // would be freed.
    std::weak_ptr<AlertController> weak = std::static_pointer_cast<AlertController>(shared_from_this());
    dim->onTap = [weak] {
        auto s = weak.lock();
        // Tapping outside does nothing for an alert, nor for a sheet that has no cancel action, as
        // the loop below then finds nothing to choose.
        if (!s || s->style_ != Style::ActionSheet) return;
        auto order = s->displayOrder();
        for (auto i : order)
            if (s->actions_[i].style == AlertAction::Style::Cancel) return s->choose(i);
    };
    setView(dim);
}

void AlertController::viewDidLoad() { build(); }

void AlertController::build() {
    auto root = view();
    Rect screen = root->bounds();
    const bool sheet = style_ == Style::ActionSheet;
    const double width = sheet ? screen.width() - 16 : kAlertWidth;
    auto box = std::make_shared<View>();
    box->setBackgroundColor(Color::fromHex(0xF8F8F8));
    box->setCornerRadius(13);
    box->setClipsToBounds(true);
    box->setIdentifier("alertBox");
    root->addSubview(box);

    // The variable y is the running height of the box: each part is placed at y and then moves it
    // down. In an alert with a title 20 high and a message 16 high, it goes 20, 44, 64, and 80
    // after the closing gap, so the buttons start at 80.
    double y = 0;
    auto addText = [&](const std::string& text, const Font& font, TextAlignment align,
                       const std::optional<AttributedString>& attributed) {
        // Attributed text counts even when the plain string is empty, and it replaces the plain
        // string when both are set.
        if (text.empty() && !attributed) return;
        auto l = std::make_shared<Label>();
        l->setNumberOfLines(0);
        l->setFont(font);
        l->setTextAlignment(align);
        l->setTextColor(sheet ? Color::fromHex(0x8F8F8F) : Color::black());
        if (attributed)
            l->setAttributedText(*attributed);
        else
            l->setText(text);
        Size s = l->sizeThatFits({width - 32, 0});
        l->setFrame({16, y, width - 32, s.height});
        box->addSubview(l);
        y += s.height + 4;
    };
    bool hasText = !alertTitle_.empty() || !message_.empty() || attributedMessage;
    if (hasText) {
        y = sheet ? 14 : 20;
        addText(alertTitle_, sheet ? Font::boldSystem(13) : Font::boldSystem(17), TextAlignment::Center, std::nullopt);
        addText(message_, Font::system(13), messageAlignment, attributedMessage);
        y += sheet ? 10 : 16;
    }
    for (auto& f : fields_) {
        if (sheet) break;
        f->setFrame({16, y, width - 32, 30});
        box->addSubview(f);
        y += 38;
    }

    auto order = displayOrder();
    // Buttons belong to the view that the controller owns, so their tap handlers hold it weakly,
    // for the same reason as the dimmed area does.
    std::weak_ptr<AlertController> weak = self<AlertController>();
    auto makeButton = [&](std::size_t i, Rect frame, View& into) {
        const AlertAction& a = actions_[i];
        auto b = std::make_shared<AlertButton>(frame);
        b->setTitle(a.title);
        b->setTitleColor(a.enabled ? a.titleColor : Color::fromHex(0x8F8F8F));
        b->setFont(a.style == AlertAction::Style::Cancel ? Font::boldSystem(sheet ? 20 : 17)
                                                         : Font::system(sheet ? 20 : 17));
        b->setEnabled(a.enabled);
        b->setIdentifier("alertAction");
        // The handler outlives this method, so it copies weak and i rather than using the
        // references that makeButton itself captures. The index stays right because actions are
        // only appended.
        b->addAction(TouchUpInside, [weak, i](Control&) {
            if (auto s = weak.lock()) s->choose(i);
        });
        auto line = std::make_shared<View>(Rect{frame.x(), frame.y(), frame.width(), 0.5});
        line->setBackgroundColor(kLine);
        into.addSubview(line);
        into.addSubview(b);
    };

    if (!sheet) {
        // Two actions share one row, each 135 wide in the 270 box; one action, or three and more,
        // take a full-width row each.
        if (order.size() == 2) {
            makeButton(order[0], {0, y, width / 2, kButtonHeight}, *box);
            makeButton(order[1], {width / 2, y, width / 2, kButtonHeight}, *box);
            auto split = std::make_shared<View>(Rect{width / 2, y, 0.5, kButtonHeight});
            split->setBackgroundColor(kLine);
            box->addSubview(split);
            y += kButtonHeight;
        } else {
            for (auto i : order) {
                makeButton(i, {0, y, width, kButtonHeight}, *box);
                y += kButtonHeight;
            }
        }
        // The box can be centred only here, once y has reached its full height.
        box->setFrame({(screen.width() - width) / 2, (screen.height() - y) / 2, width, y});
        // Typing into a field lifts the whole box, so its buttons are not under the keyboard.
        if (!fields_.empty()) KeyboardAvoider::shared().keepWhole(box);
        return;
    }

    // Sheet: the cancel action apart at the bottom.
    std::vector<std::size_t> main, cancel;
    for (auto i : order) (actions_[i].style == AlertAction::Style::Cancel ? cancel : main).push_back(i);
    for (auto i : main) {
        makeButton(i, {0, y, width, kSheetButtonHeight}, *box);
        y += kSheetButtonHeight;
    }
    // The sheet is placed from the bottom up. On a screen 667 high with no bottom inset, bottom
    // starts at 659; the cancel box covers 602 to 659 and bottom moves to 594. Two other actions
    // without text make y 114, so the main box starts at 480.
    double bottom = screen.height() - 8 - Screen::bottomInset();
    if (!cancel.empty()) {
        auto cbox = std::make_shared<View>(Rect{8, bottom - kSheetButtonHeight, width, kSheetButtonHeight});
        cbox->setBackgroundColor(Color::white());
        cbox->setCornerRadius(13);
        cbox->setClipsToBounds(true);
        root->addSubview(cbox);
        makeButton(cancel.front(), {0, 0, width, kSheetButtonHeight}, *cbox);
        bottom -= kSheetButtonHeight + 8;
    }
    box->setFrame({8, bottom - y, width, y});
    // With no text and no action besides cancel, the main box has no height and is hidden.
    if (y == 0) box->setHidden(true);
}

}  // namespace ui
