#pragma once
// A sheet that slides up from below the bottom of a view over a 40 % mask (exchange sheets, share
// panels). The screen builds the sheet's content at full width and its height, then slides it in;
// closing slides it down, optionally fades the mask, removes everything and then runs the
// follow-up.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

class SlideUpSheet : public ui::View {
public:
    struct Options {
        double duration = 0.25;
        double maskFade = 0;     // > 0: after sliding down the mask fades out over this long
        bool maskCloses = true;  // a tap on the mask closes the sheet
    };

    // Lays the sheet (mask and content, the content just below the bottom) over the host.
    static std::shared_ptr<SlideUpSheet> show(const std::shared_ptr<ui::View>& host,
                                              const std::shared_ptr<ui::View>& content, const Options& options);
    static std::shared_ptr<SlideUpSheet> show(const std::shared_ptr<ui::View>& host,
                                              const std::shared_ptr<ui::View>& content) {
        return show(host, content, Options{});
    }
    explicit SlideUpSheet(ui::Rect frame) : ui::View(frame) {}

    // Moves the content up until its bottom meets the bottom (its height may have changed since).
    void slideIn();
    // Slides down, removes the sheet, then runs `then` (once; later calls do nothing).
    void close(std::function<void()> then = {});

    std::shared_ptr<ui::View> content() const { return content_; }
    std::shared_ptr<ui::View> mask() const { return mask_; }
    bool isClosing() const { return closing_; }

private:
    Options options_;
    std::shared_ptr<ui::View> mask_;
    std::shared_ptr<ui::View> content_;
    bool closing_ = false;
};
