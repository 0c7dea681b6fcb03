/*
 * Builds the pop-up's view tree, a dimming mask with a card above it, and handles its buttons and
 * its removal. show creates the view, builds it and attaches it to the host; the caller then sets
 * the actions and fills the card. Taps on the mask and on closing buttons both end in close, which
 * takes the view off its host and reports once. The tap handlers hold the overlay weakly, so they
 * don't keep it alive.
 */
#include "kit/OverlayView.h"

#include "kit/Kit.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextLayout.h"

std::shared_ptr<OverlayView> OverlayView::show(const std::shared_ptr<ui::View>& host, const Options& options) {
    // Without a host the overlay is still built, at size zero, but attached to nothing; only the
    // returned pointer then holds it.
    ui::Size size = host ? host->frame().size : ui::Size{};
    auto v = std::make_shared<OverlayView>(ui::Rect{0, 0, size.width, size.height});
    v->build(options);
    if (host) host->addSubview(v);
    return v;
}

std::shared_ptr<ui::View> OverlayView::hostFor(ui::ViewController& screen) {
    if (auto nav = screen.navigationController()) return nav->view();
    return screen.view();
}

void OverlayView::build(const Options& options) {
    options_ = options;
    const double W = frame().width(), H = frame().height();
    // The mask belongs to the overlay, so a strong pointer in its tap handler would form a cycle
    // and the overlay would never be freed.
    std::weak_ptr<OverlayView> weak = std::static_pointer_cast<OverlayView>(sharedView());
    auto dim = std::make_shared<ui::DimmingView>(ui::Rect{0, 0, W, H}, options.maskAlpha);
    dim->setIdentifier("OverlayView.mask");
    if (options.maskTap == MaskTap::Close) {
        dim->onTap = [weak] {
            auto self = weak.lock();
            if (!self) return;
            // Copied before close() runs onClose, so a change that handler makes to the member has
            // no effect on this tap. onClose comes first, then onMaskClose.
            auto maskClose = self->onMaskClose;
            self->close();
            if (maskClose) maskClose();
        };
    }
    mask_ = dim;
    addSubview(dim);

    const double cardW = W - 2 * options.inset;
    card_ = std::make_shared<ui::View>(
        ui::Rect{options.inset, (H - options.cardHeight) / 2, cardW, options.cardHeight});
    card_->setBackgroundColor(ui::Color::white());
    card_->setCornerRadius(5);
    // Clipping lets the card's rounded corners cut the title strip, which is a plain rectangle as
    // wide as the card.
    card_->setClipsToBounds(true);
    card_->setIdentifier("OverlayView.card");
    addSubview(card_);
    // A card with a field comes up whole while typing, its buttons with it.
    ui::KeyboardAvoider::shared().keepWhole(card_);

    if (!options.title.empty()) {
        auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, cardW, options.titleHeight});
        strip->setBackgroundColor(ui::Color::fromHex(options.titleGround));
        strip->setUserInteractionEnabled(false);
        card_->addSubview(strip);
        ui::Font font =
            options.titleBold ? ui::Font::boldSystem(options.titleSize) : ui::Font::system(options.titleSize);
        auto title = Kit::label({0, 0, cardW, options.titleHeight}, font, 0xFFFFFF);
        title->setText(options.title);
        title->setTextAlignment(ui::TextAlignment::Center);
        if (!options.titleIcon.empty()) {
            // Icon and title centred as one.
            double textW = ui::TextLayout::measure(options.title, font, {cardW, options.titleHeight}).width;
            // The 20-point icon, a 5-point gap and the text count as one block: on a 335-wide card
            // with a 60-wide text x is 125, and the title starts at 150.
            double x = (cardW - 20 - 5 - textW) / 2;
            strip->addSubview(Kit::imageView({x, (options.titleHeight - 20) / 2, 20, 20}, options.titleIcon));
            // One point wider than measured, which leaves the text a little slack.
            title->setFrame({x + 25, 0, textW + 1, options.titleHeight});
            title->setTextAlignment(ui::TextAlignment::Left);
        }
        strip->addSubview(title);
    }
}

double OverlayView::contentTop() const { return options_.title.empty() ? 0 : options_.titleHeight; }

// The buttons' height is 0 until setActions runs, so call that before laying out content down to
// this edge.
double OverlayView::contentBottom() const { return card_->frame().height() - buttonsHeight_; }

std::vector<std::shared_ptr<ui::Button>> OverlayView::setActions(std::vector<Action> actions, double height,
                                                                 double titleSize) {
    // Clears the buttons and hairlines of an earlier call, so the row can be replaced; an empty
    // list just removes it and gives its height back to the content.
    for (auto& v : actionViews_) v->removeFromSuperview();
    actionViews_.clear();
    std::vector<std::shared_ptr<ui::Button>> buttons;
    buttonsHeight_ = actions.empty() ? 0 : height;
    if (actions.empty()) return buttons;
    const double cardW = card_->frame().width(), cardH = card_->frame().height();
    const double w = cardW / static_cast<double>(actions.size());
    std::weak_ptr<OverlayView> weak = std::static_pointer_cast<OverlayView>(sharedView());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto b = Kit::button({w * static_cast<double>(i), cardH - height, w, height}, actions[i].title, titleSize,
                             actions[i].colour, 0xFFFFFF);
        auto run = actions[i].run;
        bool closes = actions[i].closes;
        b->addAction(ui::TouchUpInside, [weak, run, closes](ui::Control&) {
            auto self = weak.lock();
            // The overlay is gone before the action runs, so an action may show another pop-up on
            // the same host. With closes false it stays up until the owner calls close().
            if (closes && self) self->close();
            if (run) run();
        });
        card_->addSubview(b);
        actionViews_.push_back(b);
        buttons.push_back(b);
        if (i > 0) {
            auto between = Kit::line({w * static_cast<double>(i), cardH - height, 0.5, height});
            // Added after the button whose left edge it marks, so it is drawn on top of that
            // button's background.
            card_->addSubview(between);
            actionViews_.push_back(between);
        }
    }
    auto top = Kit::line({0, cardH - height - 0.5, cardW, 0.5});
    card_->addSubview(top);
    actionViews_.push_back(top);
    return buttons;
}

void OverlayView::close() {
    if (closed_) return;
    // Set before onClose runs, so a close() from inside that handler, or a second tap, does
    // nothing.
    closed_ = true;
    // The host may hold the last reference; this one keeps the overlay alive until onClose has
    // returned.
    auto keep = sharedView();
    removeFromSuperview();
    // Runs a copy, so the handler may replace or clear onClose while it is running.
    if (auto f = onClose) f();
}
