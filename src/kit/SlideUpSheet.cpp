/*
 * Takes a sheet through three steps: show parks the content below the bottom edge, slideIn
 * animates it up, and close animates it down and removes the sheet from its host. The caller must
 * call slideIn itself after show. closing_ is set once and never cleared, so a closed sheet can't
 * slide in again.
 */
#include "kit/SlideUpSheet.h"

#include "platform/ui/Animation.h"
#include "platform/ui/DimmingView.h"

std::shared_ptr<SlideUpSheet> SlideUpSheet::show(const std::shared_ptr<ui::View>& host,
                                                 const std::shared_ptr<ui::View>& content, const Options& options) {
    ui::Size size = host ? host->frame().size : ui::Size{};
    auto sheet = std::make_shared<SlideUpSheet>(ui::Rect{0, 0, size.width, size.height});
    sheet->options_ = options;
    auto dim = std::make_shared<ui::DimmingView>(ui::Rect{0, 0, size.width, size.height}, 0.4);
    dim->setIdentifier("SlideUpSheet.mask");
    if (options.maskCloses) {
        // The sheet owns the mask, so a strong capture in the mask's handler would form a cycle
        // and keep both alive.
        std::weak_ptr<SlideUpSheet> weak = sheet;
        dim->onTap = [weak] {
            if (auto self = weak.lock()) self->close();
        };
    }
    sheet->mask_ = dim;
    sheet->addSubview(dim);
    sheet->content_ = content;
    if (content) {
        ui::Rect f = content->frame();
        content->setFrame({f.minX(), size.height, f.width(), f.height()});
        sheet->addSubview(content);
    }
    if (host) host->addSubview(sheet);
    return sheet;
}

void SlideUpSheet::slideIn() {
    if (!content_ || closing_) return;
    // The frame is read at this moment, so a height changed since show counts: content 300 high in
    // a 667-point sheet ends at y = 367.
    ui::Rect f = content_->frame();
    const double H = frame().height();
    ui::Animation::animate(options_.duration, [&] {
        content_->setFrame({f.minX(), H - f.height(), f.width(), f.height()});
    });
}

void SlideUpSheet::close(std::function<void()> then) {
    if (closing_) return;
    closing_ = true;
    mask_->setUserInteractionEnabled(false);
    // Held by the animations' completions until the sheet is gone.
    auto self = std::static_pointer_cast<SlideUpSheet>(sharedView());
    auto finish = [self, then] {
        self->removeFromSuperview();
        if (then) then();
    };
    const double H = frame().height();
    auto slideDown = [this, H] {
        if (!content_) return;
        ui::Rect f = content_->frame();
        content_->setFrame({f.minX(), H, f.width(), f.height()});
    };
    const double fade = options_.maskFade;
    // The fade starts from the slide's completion, so the two run one after the other; without a
    // fade the sheet is removed as soon as the slide ends.
    ui::Animation::animate(options_.duration, slideDown, [self, finish, fade](bool) {
        if (fade <= 0) {
            finish();
            return;
        }
        auto mask = self->mask_;
        ui::Animation::animate(fade, [mask] { mask->setAlpha(0); }, [finish](bool) { finish(); });
    });
}
