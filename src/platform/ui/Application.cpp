/*
 * Connects the outside world to the app: touches go to windows, life-cycle events to the delegate,
 * and links to outside apps, the opener or a headless record. Windows are held weakly, and
 * windows() gives the visible ones from back to front, an order that touch routing walks in
 * reverse. A touch is assigned when it begins, either to the status bar or to one window, and its
 * later phases follow that decision. The active_ flag keeps repeated activation calls from
 * reaching the delegate twice.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace ui {

Application& Application::shared() {
    static Application app;
    return app;
}

void Application::reset() {
    windows_.clear();
    key_.reset();
    touchWindow_.reset();
    statusBarTouch_ = false;
    delegate_.reset();
    opener_.reset();
    outsideApps_.clear();
    schemes_.clear();
    opened_.clear();
    active_ = false;
    badge_ = 0;
    notificationSettings_ = nullptr;
    registered_ = false;
    statusBarHidden_ = false;
    statusBarStyle_ = StatusBarStyle::Default;
    if (auto r = Responder::firstResponder()) r->resignFirstResponder();
    Keyboard::shared().reset();
    KeyboardAvoider::shared().reset();
    ProgressHUD::dismiss();
}

void Application::prune() {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](auto& w) { return w.expired(); }),
                   windows_.end());
}

void Application::addWindow(const WindowPtr& w) {
    prune();
    // A window already in the list keeps its place, so adding it again does not bring it in front
    // of others on its level.
    for (auto& x : windows_)
        if (x.lock() == w) return;
    windows_.push_back(w);
}

std::vector<WindowPtr> Application::windows() const {
    std::vector<WindowPtr> out;
    for (auto& w : windows_)
        if (auto s = w.lock(); s && !s->isHidden()) out.push_back(s);
    // The sort must be stable, since order of adding settles ties: windows added with levels 0, 1,
    // 0 come out as first, third, second.
    std::stable_sort(out.begin(), out.end(),
                     [](const WindowPtr& a, const WindowPtr& b) { return a->windowLevel() < b->windowLevel(); });
    return out;
}

bool Application::isWindowVisible(const Window* w) const {
    for (auto& x : windows())
        if (x.get() == w) return true;
    return false;
}

WindowPtr Application::windowAtLevel(double level) const {
    for (auto& w : windows())
        if (w->windowLevel() == level) return w;
    return nullptr;
}

void Application::setKeyWindow(const WindowPtr& w) {
    addWindow(w);
    key_ = w;
}

bool Application::startsOnStatusBar(Point p) const {
    if (!statusBarFrame().contains(p)) return false;
    auto ws = windows();
    // The front-most window that takes the point decides. If the view hit there, or one of its
    // ancestors, is a control, the touch is left to it; otherwise it belongs to the bar, as it
    // does when no window takes it.
    for (auto it = ws.rbegin(); it != ws.rend(); ++it) {
        (*it)->layoutIfNeeded();
        auto hit = (*it)->hitTest((*it)->convertPointFrom(p, nullptr));
        if (!hit) continue;
        for (View* v = hit.get(); v; v = v->superview().get())
            if (dynamic_cast<Control*>(v)) return false;
        return true;
    }
    return true;
}

bool Application::statusBarTapped() {
    auto ws = windows();
    WindowPtr root = keyWindow();
    // A key window that is hidden or gone gives way to the front-most visible one; with no visible
    // window there is nothing to scroll and the result is false.
    if (!root || !isWindowVisible(root.get())) root = ws.empty() ? nullptr : ws.back();
    return root && ScrollView::handleStatusBarTap(*root);
}

void Application::sendTouch(Touch::Phase phase, Point p, double timestamp) {
    if (phase == Touch::Phase::Began) {
        touchWindow_.reset();
        statusBarTouch_ = startsOnStatusBar(p);
    }
    if (statusBarTouch_) {
        if (phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled) {
            statusBarTouch_ = false;
            // The finger has to lift inside the bar as well: dragging off it, or a cancelled
            // touch, ends without a tap. Windows see none of these phases.
            if (phase == Touch::Phase::Ended && statusBarFrame().contains(p)) statusBarTapped();
        }
        return;
    }
    if (phase == Touch::Phase::Began) {
        auto ws = windows();
        for (auto it = ws.rbegin(); it != ws.rend(); ++it) {
            (*it)->layoutIfNeeded();
            Point local = (*it)->convertPointFrom(p, nullptr);
            if ((*it)->hitTest(local)) {
                // The strong reference keeps the window alive until the touch ends, and moves go
                // to it even after the finger leaves its area.
                touchWindow_ = *it;
                break;
            }
        }
    }
    // The local copy keeps the window alive through sendTouch, even if a handler there calls reset
    // and clears touchWindow_.
    auto w = touchWindow_;
    if (!w) return;
    w->sendTouch(phase, w->convertPointFrom(p, nullptr), timestamp);
    if (phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled) touchWindow_.reset();
}

bool Application::launch(const Json& options) {
    // The delegate's answer is only passed back; the app becomes active even when it is false.
    bool ok = delegate_ ? delegate_->didFinishLaunching(options) : true;
    becomeActive();
    return ok;
}

void Application::becomeActive() {
    if (active_) return;
    active_ = true;
    if (delegate_) delegate_->didBecomeActive();
}

void Application::resignActive() {
    if (!active_) return;
    active_ = false;
    if (delegate_) delegate_->willResignActive();
}

void Application::enterBackground() {
    // Leaving the active state comes first, so an active app's delegate hears willResignActive
    // before didEnterBackground. If the app was already inactive, it hears just the second.
    resignActive();
    if (delegate_) delegate_->didEnterBackground();
}

void Application::enterForeground() {
    if (delegate_) delegate_->willEnterForeground();
    becomeActive();
}

void Application::terminate() {
    if (delegate_) delegate_->willTerminate();
}

bool Application::handleOpenURL(const std::string& url, const Json& options) {
    return delegate_ ? delegate_->openURL(url, options) : false;
}

namespace {
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string s = url.substr(0, colon);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

bool Application::canOpenURL(const std::string& url) const {
    // The first app that claims the link gives the final answer, even a refusal; neither later
    // apps nor the opener are asked.
    for (auto& app : outsideApps_)
        if (app->claims(url)) return app->canOpen(url);
    if (opener_) return opener_->canOpen(url);
    std::string s = schemeOf(url);
    // The phone's own enterprise install service is always there: headless, its links are recorded.
    return s == "http" || s == "https" || s == "itms-services" || schemes_.count(s) > 0;
}

void Application::openURL(const std::string& url, std::function<void(bool)> done) {
    for (auto& app : outsideApps_) {
        if (!app->claims(url)) continue;
        // Links taken by an outside app are recorded here, while those passed to the opener below
        // are not.
        opened_.push_back(url);
        app->open(url, std::move(done));
        return;
    }
    if (opener_) {
        opener_->open(url, std::move(done));
        return;
    }
    // Headless: every link handed over is kept, whatever its scheme; only openable ones succeed.
    bool ok = canOpenURL(url);
    opened_.push_back(url);
    // Posting the result means done runs after openURL has returned, so the caller can finish its
    // own work first.
    if (done) foundation::MainLoop::main().post([done, ok] { done(ok); });
}

void Application::registerForRemoteNotifications() {
    registered_ = true;
    // The delegate is copied now, so the token goes to the one set at the time of the call, even
    // if it is replaced before the loop turns.
    auto d = delegate_;
    foundation::MainLoop::main().post([d] {
        if (d) d->didRegisterForRemoteNotifications("0000000000000000000000000000000000000000000000000000000000000000");
    });
}

Rect Application::statusBarFrame() const {
    if (statusBarHidden_) return {};
    return {0, 0, Screen::width(), Screen::statusBarHeight()};
}

}  // namespace ui
