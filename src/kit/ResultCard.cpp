/*
 * Builds a fixed header of tick, title and hairline, then appends summary rows under it on demand.
 * A running count places the rows, so they appear in the order of the addRow calls. Adding rows
 * doesn't resize the card: the frame given to create must already have room for them.
 */
#include "kit/ResultCard.h"

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<ResultCard> ResultCard::create(ui::Rect frame, const std::string& title, double hairlineInset) {
    auto card = std::make_shared<ResultCard>(frame);
    const double W = frame.width();
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    card->addSubview(Kit::imageView({(W - 50) / 2, 37, 50, 50}, "zrv_mob_tick1"));
    card->title_ = Kit::label({0, 87, W, 60}, 20, 0x333333, true);
    card->title_->setText(title);
    card->title_->setTextAlignment(ui::TextAlignment::Center);
    card->addSubview(card->title_);
    card->addSubview(Kit::line({hairlineInset, card->hairlineY(), W - 2 * hairlineInset, 0.5}));
    return card;
}

std::shared_ptr<ui::Label> ResultCard::addRow(const std::string& caption, const std::string& value,
                                              std::uint32_t valueColour) {
    const double W = frame().width();
    // The count is used before it is raised: the first row lies at 147 + 35 = 182, the second at
    // 217.
    const double y = hairlineY() + 35 + 35 * rows_++;
    auto pill = Kit::label({50, y, 80, 20}, 13, 0x999999);
    pill->setText(caption);
    pill->setTextAlignment(ui::TextAlignment::Center);
    pill->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    pill->setCornerRadius(10);
    pill->setClipsToBounds(true);
    addSubview(pill);
    auto valueLabel = Kit::label({W - 150, y, 100, 20}, 14, valueColour);
    valueLabel->setText(value);
    valueLabel->setTextAlignment(ui::TextAlignment::Right);
    addSubview(valueLabel);
    return valueLabel;
}

void ResultCard::returnsToRoot(ui::Button& button, const std::weak_ptr<ui::ViewController>& screen) {
    // The weak capture keeps the button from holding its screen alive; with the screen gone, or
    // outside a navigation controller, a tap does nothing.
    button.addAction(ui::TouchUpInside, [screen](ui::Control&) {
        auto s = screen.lock();
        if (!s) return;
        if (auto nav = s->navigationController()) nav->popToRoot(true);
    });
}
