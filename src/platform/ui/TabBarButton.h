#pragma once
// One slot of the tab bar: its picture above its title, and a badge.
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

namespace ui {

class TabBarButton : public Control {
public:
    explicit TabBarButton(Rect frame = {}) : Control(frame) {}
    void show(const TabBarItem& item, bool selected);
    std::shared_ptr<ImageView> imageView() const { return image_; }
    std::shared_ptr<Label> titleLabel() const { return title_; }
    std::shared_ptr<Label> badgeLabel() const { return badge_; }
    void layoutSubviews() override;
    std::string displayedText() const override { return {}; }  // the title label shows it

private:
    void build();
    std::shared_ptr<ImageView> image_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> badge_;
};

}  // namespace ui
