#pragma once
// The tab bar with the raised centre button over the middle slot. The button rises above the bar's
// top edge and still takes the touches there.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TabBar.h"

class KBTabbar : public ui::TabBar {
public:
    static std::shared_ptr<KBTabbar> create();

    std::shared_ptr<ui::Button> centerBtn;  // 65 x 65, image "center"

    void layoutSubviews() override;
    std::shared_ptr<ui::View> hitTest(ui::Point p) override;
};
