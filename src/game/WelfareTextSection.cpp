/*
 * Shows an HTML text cut to 80 points and switches it between that and its full height. build()
 * creates the views and must run before showMore(), which resizes label, container and button
 * together. It then passes the signed change to report(), which the subclass supplies.
 */
#include "game/WelfareTextSection.h"

#include "game/WelfareHeader.h"
#include "platform/ui/HtmlText.h"
#include "platform/ui/TextLayout.h"

namespace {

const ui::Font& textFont() {
    // One font serves parsing, drawing and measuring; if they differed, the measured height would
    // no longer fit the drawn text.
    static const ui::Font f = ui::Font::system(12);
    return f;
}

}  // namespace

void WelfareTextSection::build(const std::string& icon, const std::string& title, const std::string& html,
                               const std::string& moreTitle, double containerH, const std::string& id) {
    const double W = frame().width();
    textView = std::make_shared<ui::View>(ui::Rect{0, 0, W, containerH});
    textView->setBackgroundColor(ui::Color::white());
    textView->setClipsToBounds(true);
    addSubview(textView);
    titleLab = WelfareHeader::add(*textView, icon, title);

    text_ = ui::HtmlText::attributedString(html, textFont(), ui::Color::black());
    textLab = std::make_shared<ui::Label>(ui::Rect{20, 50, W - 40, 80});
    textLab->setNumberOfLines(0);
    textLab->setLineBreakMode(ui::LineBreakMode::WordWrap);
    textLab->setFont(textFont());
    textLab->setAttributedText(text_);
    textLab->setIdentifier(id + ".text");
    textView->addSubview(textLab);

    moreBtn = CheckAllBtn::create({0, containerH - 30, W, 20}, moreTitle);
    moreBtn->setIdentifier(id + ".more");
    // The button belongs to the section, so a strong capture would form a cycle and neither would
    // be freed.
    std::weak_ptr<WelfareTextSection> weak = std::static_pointer_cast<WelfareTextSection>(sharedView());
    moreBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->showMore();
    });
    textView->addSubview(moreBtn);
}

// Measured at the label's own width, so the expanded label holds every line it draws.
double WelfareTextSection::fullTextHeight() const {
    // 1e7 stands for unlimited height; W - 40 has to match the label width set in build() and
    // showMore().
    return ui::TextLayout::measure(text_, textFont(), {frame().width() - 40, 1e7}, ui::LineBreakMode::WordWrap).height;
}

// For a 200-point text in a 165-point container, the first tap makes the label 200 and the
// container 285, puts the button at 255 and reports 120. The next tap restores 80, 165 and 135 and
// reports -120.
void WelfareTextSection::showMore() {
    const double W = frame().width();
    const double x = fullTextHeight();
    // Keeps the section alive to the end of the call, even if report() leads its owner to drop it.
    auto keep = sharedView();
    if (!moreBtn->isSelected()) {
        textLab->setFrame({20, 50, W - 40, x});
        textView->setFrame({0, 0, W, textView->frame().height() + x - 80});
        moreBtn->setFrame({0, textView->frame().height() - 30, W, 20});
        moreBtn->setSelected(true);
        report(x - 80);
    } else {
        textLab->setFrame({20, 50, W - 40, 80});
        textView->setFrame({0, 0, W, 165});
        moreBtn->setFrame({0, 135, W, 20});
        moreBtn->setSelected(false);
        report(80 - x);
    }
}
