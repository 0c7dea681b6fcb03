#pragma once
// Opens links outside the app. Headless, the application records them; the window installs an
// opener that hands http and https links to the desktop's browser (as an argument list, never
// through a shell).
#include <functional>
#include <string>

namespace ui {

class URLOpener {
public:
    virtual ~URLOpener() = default;
    virtual bool canOpen(const std::string& url) = 0;
    // `done` runs on the loop thread with whether the link was opened.
    virtual void open(const std::string& url, std::function<void(bool)> done) = 0;
};

// An app that stands in on this machine for another app of the phone (the secure-pay companion):
// it claims its own links ahead of the opener, headless and in the window alike.
class OutsideAppLinks : public URLOpener {
public:
    virtual bool claims(const std::string& url) = 0;
};

}  // namespace ui
