#pragma once
// Segments with titles side by side in a rounded frame of the tint colour; the selected one is filled
// with it. A tap on another segment selects it and sends ValueChanged.
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace ui {

class SegmentedControl : public Control {
public:
    static constexpr int noSegment = -1;

    explicit SegmentedControl(std::vector<std::string> items = {}, Rect frame = {});
    static std::shared_ptr<SegmentedControl> create(std::vector<std::string> items, Rect frame = {});

    int numberOfSegments() const { return int(items_.size()); }
    const std::string& titleForSegment(int i) const;
    void setTitle(const std::string& title, int segment);
    void insertSegment(const std::string& title, int at);
    void removeAllSegments();
    int selectedSegmentIndex() const { return selected_; }
    // From code: no ValueChanged.
    void setSelectedSegmentIndex(int i);
    void setTintColor(const Color& c);
    void setFont(const Font& f);

    void touchesEnded(const Touch& t) override;
    void layoutSubviews() override;
    void didMoveToSuperview() override {
        Control::didMoveToSuperview();
        if (labels_.size() != items_.size()) rebuild();
    }

private:
    void rebuild();
    std::vector<std::string> items_;
    std::vector<std::shared_ptr<Label>> labels_;
    std::vector<std::shared_ptr<View>> dividers_;
    int selected_ = noSegment;
    Color tint_ = Color::fromHex(0x007AFF);
    Font font_ = Font::system(13);
};

}  // namespace ui
