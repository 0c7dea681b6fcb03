#pragma once
// A two-layer progress bar: the track fills the view, the fill grows from its left edge.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class ZYProGressView : public ui::View {
public:
    static std::shared_ptr<ZYProGressView> create(ui::Rect frame);
    explicit ZYProGressView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::View> viewBottom;
    std::shared_ptr<ui::View> viewTop;
    float time = 0;  // kept only

    // A number from 0 to 1 as text ("0.45"); the fill takes that share of the track. The text
    // itself is not kept.
    void setProgressValue(const std::string& value);
    std::optional<std::string> progressValue() const { return std::nullopt; }
    void setProgressColor(ui::Color colour);
    void setBottomColor(ui::Color colour);
    // The fill's share of the track now (0 to 1).
    double fraction() const;

    void layoutSubviews() override;

private:
    double fraction_ = 0;
};
