/*
 * Shows a bundled HTML page in a web view that fills the area below the navigation bar.
 * viewDidLoad reads the page as text and passes it on with the folder address from fileURL as its
 * base. If the page cannot be read, this is logged and an empty document is loaded.
 */
#include "account/ServiceClauseVC.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

namespace {

// The folder as a file address ending in "/", bytes outside the plain path set escaped.
std::string fileURL(const std::filesystem::path& folder) {
    std::string out = "file://";
    for (unsigned char c : std::filesystem::absolute(folder).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the closing null: a space becomes "%20".
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    // Without the final slash, relative links would resolve against the parent folder.
    if (out.back() != '/') out += '/';
    return out;
}

}  // namespace

void ServiceClauseVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    // Testing both sides covers portrait and landscape; a view 812 high leaves 812 - 88 = 724
    // points for the page.
    const double top = (ui::Screen::height() == 812 || ui::Screen::width() == 812) ? 88 : 64;
    webView_ = web::WebView::create({0, top, W, H - top});
    view()->addSubview(webView_);

    const auto folder = foundation::Paths::resources();
    auto html = foundation::readFile(folder / "agreement.html");
    if (!html) foundation::log("agreement page missing from the package");
    webView_->loadHTML(html.value_or(""), fileURL(folder));
}

void ServiceClauseVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}
