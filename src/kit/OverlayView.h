#pragma once
// A pop-up laid over a whole view (a screen's navigation container, bar included): black at 40 %, a
// white card (corner radius 5, 20 in from the sides, centred vertically), an optional accent title
// strip and a row of buttons along the card's bottom under a 0xEEEEEE hairline. Screens fill the
// card between contentTop() and contentBottom(). It removes itself from its buttons; an owner that
// waits for the server calls close() after a success.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace ui {
class ViewController;
}

class OverlayView : public ui::View {
public:
    // What a tap on the dimmed area does.
    enum class MaskTap { Nothing, Close };

    struct Options {
        double cardHeight = 200;
        MaskTap maskTap = MaskTap::Nothing;
        double maskAlpha = 0.4;
        double inset = 20;
        // The accent strip on the card's top; none when the title is empty.
        std::string title;
        double titleHeight = 40;
        double titleSize = 15;
        bool titleBold = true;
        std::uint32_t titleGround = 0xFF982C;
        std::string titleIcon;  // 20 x 20 before the title, both centred together
    };

    struct Action {
        std::string title;
        std::uint32_t colour = 0xFF982C;
        std::function<void()> run;
        bool closes = true;  // false: the owner removes the overlay (after a server success)
    };

    // Over the given view, on top of its subviews.
    static std::shared_ptr<OverlayView> show(const std::shared_ptr<ui::View>& host, const Options& options);
    // The view an overlay of this screen covers: its navigation container's, else its own.
    static std::shared_ptr<ui::View> hostFor(ui::ViewController& screen);

    explicit OverlayView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::View> card() const { return card_; }
    std::shared_ptr<ui::View> mask() const { return mask_; }
    // The card's free area: under the title strip, above the buttons.
    double contentTop() const;
    double contentBottom() const;

    // Buttons of equal width across the card's bottom, a hairline over them and between them.
    std::vector<std::shared_ptr<ui::Button>> setActions(std::vector<Action> actions, double height = 45,
                                                        double titleSize = 16);

    // Removes the overlay; runs onClose once.
    void close();
    // Runs when the overlay goes away for any reason (a mask tap closing it included).
    std::function<void()> onClose;
    // Runs only when a mask tap closed it, without a choice.
    std::function<void()> onMaskClose;

protected:
    // A pop-up class of its own derives from the overlay: it makes itself over its frame, calls build
    // and fills the card.
    void build(const Options& options);

private:
    Options options_;
    std::shared_ptr<ui::View> mask_;
    std::shared_ptr<ui::View> card_;
    double buttonsHeight_ = 0;
    std::vector<std::shared_ptr<ui::View>> actionViews_;
    bool closed_ = false;
};
