#pragma once
// The contents pop-up of a gift pack: "礼包内容", "使用说明" and "有效期" under the header "礼包详情",
// closed by "关闭". A box taller than the screen allows keeps its header and "关闭" in view and
// scrolls its texts.
#include <memory>

#include "data/GiftModel.h"
#include "kit/OverlayView.h"
#include "platform/ui/ScrollView.h"

class GiftDetailView : public OverlayView {
public:
    // -initWithFrame:h1:h2:giftModel: (the contents' and the usage's text heights).
    static std::shared_ptr<GiftDetailView> create(ui::Rect frame, double h1, double h2, const GiftModel& gift);
    explicit GiftDetailView(ui::Rect frame) : OverlayView(frame) {}

    // The texts' widths and how they are measured and drawn.
    static double textWidth(double frameWidth) { return frameWidth - 80; }
    static double textHeight(const std::string& text, double frameWidth);

    std::shared_ptr<ui::ScrollView> textScroll;

private:
    void initSubview(double h1, double h2, const GiftModel& gift);
};
