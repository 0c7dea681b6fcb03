/*
 * Lays out a gift's contents, usage and validity as three text blocks in a card whose height is
 * worked out before anything is drawn. The caller measures the first two texts with textHeight and
 * passes the results to create, which hands them on to the layout. The header and the close button
 * stay fixed, while the blocks sit in a scroll view between them. Measuring and drawing have to
 * use the same font, spacing and width, or texts are cut off.
 */
#include "game/GiftDetailView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "shell/ToolClass.h"

namespace {

const ui::Font& valueFont() {
    static const ui::Font f = ui::Font::system(13);
    return f;
}

// Least room left above and below the box.
constexpr double kMargin = 40;

}  // namespace

// The spacing values 0.5 and 0 match those used when the text is drawn. The width is the frame's
// less 80, while the labels are the card's width less 40, so the two agree when the card is 40
// narrower than the frame.
double GiftDetailView::textHeight(const std::string& text, double frameWidth) {
    return ToolClass::getSpaceLabelHeight(text, valueFont(), textWidth(frameWidth), 0.5, 0).height;
}

std::shared_ptr<GiftDetailView> GiftDetailView::create(ui::Rect frame, double h1, double h2, const GiftModel& gift) {
    auto v = std::make_shared<GiftDetailView>(frame);
    // Kept out of the constructor because the layout calls sharedView(), which needs the
    // shared_ptr to exist already.
    v->initSubview(h1, h2, gift);
    return v;
}

void GiftDetailView::initSubview(double h1, double h2, const GiftModel& gift) {
    // The 230 is made of 80.5 for header and footer, 15 on top, 3 * 35 for headings and gaps, 20
    // for the validity and 9.5 to spare. Heights of 100 and 60 give 390; two empty texts give 270,
    // whatever h1 and h2 are.
    const double full = (gift.cardcontent.empty() ? 250 : h1 + 230) + (gift.cardusage.empty() ? 20 : h2);
    // A frame 600 high caps the box at 520, so 390 stays as it is. The floor of 160 wins over the
    // margins on a very low frame and leaves the scroll view 79.5.
    const double boxH = std::min(full, std::max(160.0, frame().height() - 2 * kMargin));
    OverlayView::Options o;
    o.cardHeight = boxH;
    build(o);
    auto box = card();
    const double bw = box->frame().width();

    auto strip = Kit::line({0, 0, bw, 40}, 0xFF8137);
    auto title = Kit::label({0, 0, bw, 40}, 16, 0xFFFFFF);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("          礼包详情");
    strip->addSubview(title);
    strip->addSubview(Kit::imageView({bw / 2 - 40, 10, 20, 20}, "bt_home_gift1"));
    box->addSubview(strip);
    box->addSubview(Kit::line({10, 40, bw - 20, 0.5}));

    // The blocks scroll between the header and "关闭".
    textScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 40.5, bw, boxH - 80.5});
    textScroll->setShowsHorizontalScrollIndicator(false);
    textScroll->setIdentifier("GiftDetailView.texts");
    box->addSubview(textScroll);
    double y = 15;
    // Each call draws at y and then moves it down by 35 plus the text's height, so the order of
    // the calls is the order on screen.
    auto block = [&](const std::string& heading, const std::string& value, double h) {
        textScroll->addSubview(Kit::line({10, y + 8, 4, 4}, 0xFF8137));
        auto head = Kit::label({30, y, bw - 40, 20}, 13, 0x333333, true);
        head->setText(heading);
        textScroll->addSubview(head);
        auto text = Kit::label({30, y + 25, bw - 40, h}, valueFont(), 0x666666);
        text->setNumberOfLines(0);
        text->setLineBreakMode(ui::LineBreakMode::CharWrap);
        text->setAttributedText(ToolClass::getAttributedStringWithLineSpace(0, 0.5, valueFont(), value));
        textScroll->addSubview(text);
        y += 25 + h + 10;
    };
    block("礼包内容", gift.cardcontent, gift.cardcontent.empty() ? 20 : h1);
    if (gift.cardusage.empty()) block("使用说明", "请在游戏内兑换使用", 20);
    else block("使用说明", gift.cardusage, h2);
    block("有效期", gift.youxiaoqi.empty() ? "无限制" : gift.youxiaoqi, 20);
    // The same 80.5 is taken off as for the visible area, so an uncapped box has nothing to scroll
    // and a capped one scrolls by exactly what was cut.
    textScroll->setContentSize({bw, full - 80.5});

    auto close = Kit::button({0, boxH - 40, bw, 40}, "关闭", 15, 0x999999, 0xFFFFFF);
    close->setIdentifier("GiftDetailView.close");
    // The button belongs to this view, so a strong capture would form a cycle and keep the pop-up
    // alive.
    std::weak_ptr<GiftDetailView> weak = std::static_pointer_cast<GiftDetailView>(sharedView());
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->close();
    });
    box->addSubview(close);
    box->addSubview(Kit::line({0, boxH - 40, bw, 0.5}));
}
