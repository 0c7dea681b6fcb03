#pragma once
// An input panel that rides on the keyboard, over a 40 % mask covering the host. On every
// keyboard frame change the panel moves, with the keyboard's duration, so its bottom touches the
// keyboard's top; it hides while the keyboard is down (the mask stays). The screen builds the panel
// (full width, its height) and focuses its text input.
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class PlaceholderLabel;

class KeyboardBar : public ui::View {
public:
    // What a tap on the mask does.
    enum class MaskTap { Hide, Remove, Nothing };
    struct Options {
        MaskTap maskTap = MaskTap::Hide;
        double dim = 0.4;
    };

    // The panel starts at the host's bottom, hidden until the keyboard shows.
    static std::shared_ptr<KeyboardBar> show(const std::shared_ptr<ui::View>& host,
                                             const std::shared_ptr<ui::View>& panel, const Options& options);
    static std::shared_ptr<KeyboardBar> show(const std::shared_ptr<ui::View>& host,
                                             const std::shared_ptr<ui::View>& panel) {
        return show(host, panel, Options{});
    }
    explicit KeyboardBar(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::View> panel() const { return panel_; }
    std::shared_ptr<ui::View> mask() const { return mask_; }

    // The keyboard goes and the whole bar hides; it stays in its host for the next use.
    void hide();
    // Shows the bar again (the screen then focuses its input).
    void reveal();
    // Over 0.2 s the keyboard goes down; then the bar removes itself and `then` runs.
    void dismiss(std::function<void()> then = {});
    // Runs after a mask tap has done its part.
    std::function<void()> onMaskTap;

    // The height a growing text view takes: its fitting height up to `max`, from where it scrolls.
    static double growTextView(ui::TextView& view, double max = 60);
    // A reply panel around a growing text (the comment screens' bars): the text grows to 60, the
    // rounded box holding it 7.5 from the panel's top, the panel 15 taller than the text with its
    // bottom kept; "发布" is orange while there is text.
    static void growReplyPanel(ui::View& panel, ui::View& box, ui::TextView& text, ui::Button& send);

    // The comment screens' reply panel, full width and 50 high at `y`: a rounded grey box holding a
    // 14-point text with its placeholder, and a grey "发布" at the right that runs `onSend`.
    struct ReplyPanel {
        std::shared_ptr<ui::View> panel;
        std::shared_ptr<ui::View> box;
        std::shared_ptr<ui::TextView> text;
        std::shared_ptr<PlaceholderLabel> placeholder;
        std::shared_ptr<ui::Button> send;
        // For std::tie into a screen's own members.
        auto parts() const { return std::tuple{panel, box, text, placeholder, send}; }
    };
    static ReplyPanel makeReplyPanel(double y, const std::string& panelId, const std::string& textId,
                                     std::weak_ptr<ui::TextViewDelegate> delegate, std::function<void()> onSend);

private:
    void follow(const ui::Rect& keyboard, double duration);
    Options options_;
    std::shared_ptr<ui::View> mask_;
    std::shared_ptr<ui::View> panel_;
    bool dismissing_ = false;
};
