#pragma once
// The one-tap list pop-up: a white card of 40-point lines (a title line, then one per entry, 13 pt
// 0x666666, inset 10) over the 40 % mask. A tap on a line closes it and then reports that line; a
// tap on the mask closes it without a choice. The card grows with the list, or stops at maxHeight
// and scrolls, or keeps a fixed height.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/OverlayView.h"

class LinePicker {
public:
    struct Options {
        double lineHeight = 40;
        double maxHeight = 0;    // 0: no limit
        double fixedHeight = 0;  // > 0: the card is this high whatever the list, and scrolls
        double textSize = 13;
        std::uint32_t textColour = 0x666666;
    };
    static std::shared_ptr<OverlayView> show(const std::shared_ptr<ui::View>& host, const std::string& title,
                                             const std::vector<std::string>& lines,
                                             std::function<void(std::size_t index)> chose, const Options& options);
    static std::shared_ptr<OverlayView> show(const std::shared_ptr<ui::View>& host, const std::string& title,
                                             const std::vector<std::string>& lines,
                                             std::function<void(std::size_t index)> chose) {
        return show(host, title, lines, std::move(chose), Options{});
    }
};
