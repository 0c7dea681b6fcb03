#pragma once
// The remark bubble of record rows: a clear mask over the whole host (its tap removes mask and
// bubble, and it blocks every other tap meanwhile) and a pale label with a pointer, under the
// tapped row, or above it when the row's top lies in the lowest 250 points.
#include <memory>
#include <string>

#include "platform/ui/View.h"

class RemarkBubble : public ui::View {
public:
    struct Options {
        double fontSize = 13;       // some lists scale it: width × 13 / 375
        double pointerRight = 30;   // the pointer's left edge lies this far before the right edge
    };
    // rowTop: the tapped row's top in the host's coordinates.
    static std::shared_ptr<RemarkBubble> show(const std::shared_ptr<ui::View>& host, double rowTop,
                                              const std::string& text, const Options& options);
    static std::shared_ptr<RemarkBubble> show(const std::shared_ptr<ui::View>& host, double rowTop,
                                              const std::string& text) {
        return show(host, rowTop, text, Options{});
    }
    explicit RemarkBubble(ui::Rect frame) : ui::View(frame) {}

    bool isAbove() const { return above_; }
    std::shared_ptr<ui::View> mask() const { return mask_.lock(); }
    // Removes the bubble and its mask.
    void dismiss();

private:
    std::weak_ptr<ui::View> mask_;
    bool above_ = false;
};
