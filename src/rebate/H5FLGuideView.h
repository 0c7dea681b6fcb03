#pragma once
// The guide of discount and H5 prize applications, the prize list's second pane.
#include <memory>
#include <vector>

#include "rebate/FLGuideView.h"

class H5FLGuideView : public FLGuideView {
public:
    static std::shared_ptr<H5FLGuideView> create(ui::Rect frame);
    explicit H5FLGuideView(ui::Rect frame) : FLGuideView(frame, entries()) {}

    static std::vector<Entry> entries();
};
