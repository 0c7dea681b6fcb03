/*
 * Creates a label inside a text view and hides it while that view holds text. The label reaches
 * the view through a weak pointer and never prolongs its life.
 */
#include "kit/PlaceholderLabel.h"

std::shared_ptr<PlaceholderLabel> PlaceholderLabel::create(const std::shared_ptr<ui::TextView>& view,
                                                           const std::string& text, std::optional<ui::Rect> frame) {
    double w = view ? view->frame().width() : 0;
    auto l = std::make_shared<PlaceholderLabel>(frame.value_or(ui::Rect{3, 0, w, 30}));
    l->setFont(ui::Font::system(13));
    l->setTextColor(ui::Color::fromHex(0x999999));
    l->setNumberOfLines(0);
    l->setText(text);
    l->view_ = view;
    if (view) view->addSubview(l);
    l->update();
    return l;
}

void PlaceholderLabel::update() {
    auto v = view_.lock();
    // With no text view, or one already destroyed, the label stays visible.
    setHidden(v && !v->text().empty());
}
