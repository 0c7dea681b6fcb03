/*
 * Opens an overlay whose card holds a scrolling list, with the title as its first row and a button
 * for each line below. A tap on a line closes the overlay and then passes the line's index to
 * chose; closing by the mask passes nothing.
 */
#include "kit/LinePicker.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<OverlayView> LinePicker::show(const std::shared_ptr<ui::View>& host, const std::string& title,
                                              const std::vector<std::string>& lines,
                                              std::function<void(std::size_t index)> chose, const Options& options) {
    const double lh = options.lineHeight;
    // One row more than the lines, for the title, which scrolls with them.
    const double contentH = lh * static_cast<double>(lines.size() + 1);
    OverlayView::Options o;
    o.maskTap = OverlayView::MaskTap::Close;
    // Three lines at 44 need 176: a maxHeight of 150 makes the card 150 and the rest scrolls,
    // while a fixedHeight wins over both.
    o.cardHeight = options.fixedHeight > 0 ? options.fixedHeight
                   : options.maxHeight > 0 ? std::min(contentH, options.maxHeight)
                                           : contentH;
    auto overlay = OverlayView::show(host, o);
    auto card = overlay->card();
    const double W = card->frame().width();

    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, o.cardHeight});
    list->setContentSize({W, contentH});
    list->setShowsVerticalScrollIndicator(false);
    card->addSubview(list);
    auto head = Kit::label({10, 0, W - 20, lh}, options.textSize, options.textColour);
    head->setText(title);
    list->addSubview(head);

    std::weak_ptr<OverlayView> weak = overlay;
    auto shared = std::make_shared<std::function<void(std::size_t)>>(std::move(chose));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = Kit::button({0, lh * static_cast<double>(i + 1), W, lh}, lines[i], options.textSize,
                                options.textColour);
        line->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
        line->contentEdgeInsets = {0, 10, 0, 10};
        line->setTag(100 + static_cast<int>(i));
        // Weak, since the overlay holds these buttons through its card; closing comes first, so
        // chose may open another overlay.
        line->addAction(ui::TouchUpInside, [weak, shared, i](ui::Control&) {
            if (auto self = weak.lock()) self->close();
            if (*shared) (*shared)(i);
        });
        list->addSubview(line);
    }
    return overlay;
}
