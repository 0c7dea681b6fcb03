#pragma once
// The window's outward-link opener: http and https links go to the desktop's browser through
// xdg-open, started with an argument list (no shell sees the link); every other scheme counts as
// an app that is not installed.
#include "platform/ui/URLOpener.h"

namespace ui {

class DesktopURLOpener : public URLOpener {
public:
    bool canOpen(const std::string& url) override;
    void open(const std::string& url, std::function<void(bool)> done) override;
};

}  // namespace ui
