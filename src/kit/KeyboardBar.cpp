/*
 * Lays a bar with a dimming mask and the caller's panel over a host, and moves the panel with the
 * keyboard. show() builds the views and listens for keyboard frame changes; each goes through
 * rectOf() to follow(), which places the panel and hides or shows it. hide() keeps the bar for
 * reveal(), while dismiss() takes it out of its host. The static reply-panel helpers work without
 * a bar: makeReplyPanel() builds the views, and since it does not watch the text, the caller has
 * to run growReplyPanel() when that changes.
 */
#include "kit/KeyboardBar.h"

#include "kit/Kit.h"
#include "kit/PlaceholderLabel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace {
ui::Rect rectOf(const Json& a) {
    if (!a.is_array() || a.size() != 4) return {};
    return {a[0].get<double>(), a[1].get<double>(), a[2].get<double>(), a[3].get<double>()};
}
}  // namespace

std::shared_ptr<KeyboardBar> KeyboardBar::show(const std::shared_ptr<ui::View>& host,
                                               const std::shared_ptr<ui::View>& panel, const Options& options) {
    // With no host the bar is still made and returned, at zero size and attached to nothing.
    ui::Size size = host ? host->frame().size : ui::Size{};
    auto bar = std::make_shared<KeyboardBar>(ui::Rect{0, 0, size.width, size.height});
    bar->options_ = options;
    std::weak_ptr<KeyboardBar> weak = bar;
    auto dim = std::make_shared<ui::DimmingView>(ui::Rect{0, 0, size.width, size.height}, options.dim);
    dim->setIdentifier("KeyboardBar.mask");
    // The bar owns the mask and the mask owns this function, so a strong pointer here would keep
    // both alive.
    dim->onTap = [weak] {
        auto self = weak.lock();
        if (!self) return;
        switch (self->options_.maskTap) {
            case MaskTap::Hide: self->hide(); break;
            case MaskTap::Remove: self->dismiss(); break;
            case MaskTap::Nothing: break;
        }
        // Run from a copy, so the handler may replace or clear onMaskTap while it runs.
        if (auto f = self->onMaskTap) f();
    };
    bar->mask_ = dim;
    bar->addSubview(dim);
    bar->panel_ = panel;
    if (panel) {
        ui::Rect f = panel->frame();
        panel->setFrame({0, size.height - f.height(), size.width, f.height()});
        panel->setHidden(true);
        // Added after the mask, so the panel lies above it.
        bar->addSubview(panel);
    }
    foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Keyboard::willChangeFrameNotification,
        [weak](const foundation::Notification& n) {
            auto self = weak.lock();
            if (!self || !n.userInfo.is_object()) return;
            double duration = n.userInfo.contains("duration") && n.userInfo["duration"].is_number()
                                  ? n.userInfo["duration"].get<double>()
                                  : ui::Keyboard::animationDuration;
            self->follow(rectOf(n.userInfo.value("frameEnd", Json())), duration);
        },
        bar);
    if (host) host->addSubview(bar);
    return bar;
}

void KeyboardBar::follow(const ui::Rect& keyboard, double duration) {
    if (!panel_) return;
    // The keyboard's frame is in screen coordinates.
    const double top = convertPointFrom({0, keyboard.minY()}, nullptr).y;
    const bool down = keyboard.minY() >= ui::Screen::height();
    ui::Rect f = panel_->frame();
    ui::AnimationOptions o;
    o.curve = ui::AnimationCurve::EaseOut;
    o.allowUserInteraction = true;
    auto panel = panel_;
    // With the keyboard's top at 500 on screen and the bar starting at 88, top is 412 and a panel
    // 50 high goes to y 362.
    ui::Animation::animate(duration, o, [&] { panel->setFrame({f.minX(), top - f.height(), f.width(), f.height()}); });
    panel_->setHidden(down);
}

void KeyboardBar::hide() {
    // Keeps the bar alive through both calls, should ending the edit make its owner let go of it.
    auto keep = sharedView();
    endEditing();
    setHidden(true);
}

void KeyboardBar::reveal() { setHidden(false); }

void KeyboardBar::dismiss(std::function<void()> then) {
    // A second call is dropped along with its `then`; the flag is not cleared again.
    if (dismissing_) return;
    dismissing_ = true;
    auto self = std::static_pointer_cast<KeyboardBar>(sharedView());
    ui::Animation::animate(0.2, [self] { self->endEditing(); }, [self, then](bool) {
        self->removeFromSuperview();
        if (then) then();
    });
}

double KeyboardBar::growTextView(ui::TextView& view, double max) {
    double h = view.sizeThatFits({view.frame().width(), 0}).height;
    // With max 60, a fitting height of 48 is returned as it is, while 60 or 75 gives 60 with
    // scrolling on.
    const bool scrolls = h >= max;
    view.setScrollEnabled(scrolls);
    return scrolls ? max : h;
}

void KeyboardBar::growReplyPanel(ui::View& panel, ui::View& box, ui::TextView& text, ui::Button& send) {
    const double h = growTextView(text, 60);
    ui::Rect bar = panel.frame();
    // Text 40 high makes the panel 55: with its bottom at 700 it starts at 645, and the box has
    // 7.5 above and below.
    panel.setFrame({bar.minX(), bar.maxY() - (h + 15), bar.width(), h + 15});
    ui::Rect b = box.frame();
    box.setFrame({b.minX(), 7.5, b.width(), h});
    ui::Rect t = text.frame();
    text.setFrame({t.minX(), 0, t.width(), h});
    // Only the colour changes; the button still runs its action when the text is empty.
    send.setTitleColor(ui::Color::fromHex(text.text().empty() ? 0x999999 : 0xFF982C));
}

KeyboardBar::ReplyPanel KeyboardBar::makeReplyPanel(double y, const std::string& panelId, const std::string& textId,
                                                    std::weak_ptr<ui::TextViewDelegate> delegate,
                                                    std::function<void()> onSend) {
    const double W = ui::Screen::width();
    ReplyPanel r;
    r.panel = std::make_shared<ui::View>(ui::Rect{0, y, W, 50});
    r.panel->setBackgroundColor(ui::Color::white());
    r.panel->setIdentifier(panelId);
    // At W 375 the box spans 20 to 285 and the button 295 to 355, a gap of 10.
    r.box = std::make_shared<ui::View>(ui::Rect{20, 10, W - 110, 30});
    r.box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    r.box->setCornerRadius(15);
    r.panel->addSubview(r.box);
    r.text = ui::TextView::create({10, 0, r.box->frame().width() - 20, 30});
    r.text->setFont(ui::Font::system(14));
    r.text->setTextColor(ui::Color::fromHex(0x333333));
    r.text->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    r.text->setIdentifier(textId);
    r.text->setDelegate(std::move(delegate));
    r.box->addSubview(r.text);
    r.placeholder = PlaceholderLabel::create(r.text, "向Ta请教...");
    r.send = Kit::button({W - 80, 10, 60, 30}, "发布", 14, 0x999999);
    // Sending guards itself against a second request; the plain throttle would swallow a quick retry.
    r.send->setTimeInterval(-1);
    r.send->addAction(ui::TouchUpInside, [onSend = std::move(onSend)](ui::Control&) {
        if (onSend) onSend();
    });
    r.panel->addSubview(r.send);
    return r;
}
