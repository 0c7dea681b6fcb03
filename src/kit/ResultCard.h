#pragma once
// The white card of the result pages (purchase, withdrawal, recycling), on a 0xF2F2F2 screen: the
// tick `zrv_mob_tick1` (50 × 50, centred, 37 from the top), the bold 20-pt 0x333333 title on a
// 60-point line, a 0xEEEEEE hairline under it, then the page's summary rows (a grey pill caption
// and a right-aligned value), 35 points apart. The page's last button returns to the root screen.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {
class ViewController;
}

class ResultCard : public ui::View {
public:
    static constexpr std::uint32_t pageGround = 0xF2F2F2;

    // hairlineInset: how far the hairline stays from the card's sides.
    static std::shared_ptr<ResultCard> create(ui::Rect frame, const std::string& title, double hairlineInset = 20);
    explicit ResultCard(ui::Rect frame) : ui::View(frame) {}

    // Where the hairline lies; the page's own content starts under it.
    double hairlineY() const { return 147; }
    // The next summary row (the first 35 under the hairline); its value label.
    std::shared_ptr<ui::Label> addRow(const std::string& caption, const std::string& value,
                                      std::uint32_t valueColour = 0x666666);
    std::shared_ptr<ui::Label> title() const { return title_; }

    // Makes the button pop the screen's navigation stack to its root.
    static void returnsToRoot(ui::Button& button, const std::weak_ptr<ui::ViewController>& screen);

private:
    std::shared_ptr<ui::Label> title_;
    int rows_ = 0;
};
