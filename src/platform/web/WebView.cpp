/*
 * Chooses which kind of web view to build and carries events from an implementation to the app's
 * callbacks. An implementation calls the deliver, ask and report methods, which look up the
 * handler or callback and run a copy of it, so a callback may replace or clear itself while
 * running.
 */
#include "platform/web/WebView.h"

#include "platform/web/HeadlessWebView.h"

namespace web {

namespace {
WebView::Factory& factory() {
    // Built on first use, so setFactory works even during static initialization elsewhere.
    static WebView::Factory f;
    return f;
}
}  // namespace

std::shared_ptr<WebView> WebView::create(const ui::Rect& frame, const Configuration& config) {
    if (auto& f = factory()) {
        // A factory may decline by returning null; the headless view is then used.
        if (auto view = f(frame, config)) return view;
    }
    return HeadlessWebView::make(frame, config);
}

void WebView::setFactory(Factory f) { factory() = std::move(f); }

WebView::WebView(const ui::Rect& frame, const Configuration& config) : ui::View(frame), config_(config) {}

WebView::~WebView() = default;

void WebView::addScriptMessageHandler(const std::string& name, ScriptHandler handler) {
    // Replacing a handler keeps the name registered, so handlerAdded runs only for a new name,
    // after the handler is stored.
    bool fresh = handlers_.find(name) == handlers_.end();
    handlers_[name] = std::move(handler);
    if (fresh) handlerAdded(name);
}

void WebView::removeScriptMessageHandler(const std::string& name) {
    if (handlers_.erase(name)) handlerRemoved(name);
}

bool WebView::hasScriptMessageHandler(const std::string& name) const { return handlers_.count(name) > 0; }

void WebView::deliverScriptMessage(const ScriptMessage& message) {
    auto it = handlers_.find(message.name);
    if (it == handlers_.end()) return;
    auto handler = it->second;  // the handler may remove itself
    if (handler) handler(message);
}

NavigationPolicy WebView::askPolicy(const NavigationAction& action) {
    auto decide = decidePolicy;
    // Decided on the copy, so decidePolicy may be reassigned during the call.
    return decide ? decide(action) : NavigationPolicy::Allow;
}

void WebView::reportLoadFinished(const std::string& url) {
    if (auto cb = onLoadFinished) cb(url);
}

void WebView::reportLoadFailed(const std::string& url, const std::string& error) {
    if (auto cb = onLoadFailed) cb(url, error);
}

void WebView::reportTitle(const std::string& title) {
    if (auto cb = onTitleChanged) cb(title);
}

void WebView::reportWebProcessTerminated() {
    if (auto cb = onWebProcessTerminated) cb();
}

}  // namespace web
