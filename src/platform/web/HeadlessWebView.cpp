/*
 * Plays a web view by keeping addresses, scripts and titles as plain data, with no page behind
 * them. A main-frame load passes through startLoad, which records it, asks the policy and leaves
 * it pending; finishLoad or failLoad then settles it and reports to the app. Going back skips the
 * pending stage and reports at once. Script answers are worked out immediately but delivered
 * through the main loop. A registry of weak pointers lets a test find views that the app created.
 */
#include "platform/web/HeadlessWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Automation.h"

namespace web {

namespace {
// Weak entries, so being listed doesn't keep a view alive.
std::vector<std::weak_ptr<HeadlessWebView>>& registry() {
    static std::vector<std::weak_ptr<HeadlessWebView>> r;
    return r;
}
// The address for the tree dump: the values of "token" query items are masked.
std::string dumpedAddress(const std::string& url) {
    // Walks the query one item at a time, matching the name without regard to case. For
    // "p?a=1&Token=xyz#f" the first item is kept and the second becomes "Token=***", giving
    // "p?a=1&Token=***#f".
    std::string out = url;
    std::size_t from = out.find('?');
    while (from != std::string::npos && from < out.size()) {
        std::size_t start = from + 1;
        std::size_t end = out.find_first_of("&#", start);
        std::size_t eq = out.find('=', start);
        // An equals sign past the item's end belongs to a later item, so this one has no value to
        // mask.
        if (eq != std::string::npos && (end == std::string::npos || eq < end)) {
            std::string name = out.substr(start, eq - start);
            for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (name == "token") {
                std::size_t valueEnd = end == std::string::npos ? out.size() : end;
                out.replace(eq + 1, valueEnd - eq - 1, "***");
                // The replacement may change the string's length, so the old end position no
                // longer holds.
                end = out.find_first_of("&#", eq + 1);
            }
        }
        if (end == std::string::npos || out[end] == '#') break;
        from = end;
    }
    return out;
}

// The tree dump shows a page's address and the calls the app made into it.
void registerDump() {
    // Registers the extension once per process, however many views are made.
    static bool done = false;
    if (done) return;
    done = true;
    ui::Automation::addDumpExtension([](const ui::View& v, Json& j) {
        auto web = dynamic_cast<const HeadlessWebView*>(&v);
        if (!web) return;
        j["address"] = dumpedAddress(web->url());
        if (web->isLoading()) j["loading"] = dumpedAddress(web->pendingURL());
        j["pageCalls"] = web->scriptsRun();
    });
}

}  // namespace

HeadlessWebView::HeadlessWebView(const ui::Rect& frame, const Configuration& config) : WebView(frame, config) {}

std::shared_ptr<HeadlessWebView> HeadlessWebView::make(const ui::Rect& frame, const Configuration& config) {
    registerDump();
    // The constructor is protected, which std::make_shared can't reach.
    std::shared_ptr<HeadlessWebView> view(new HeadlessWebView(frame, config));
    auto& r = registry();
    // Dead entries are swept out on each creation, and appending keeps the list oldest first.
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto& w) { return w.expired(); }), r.end());
    r.push_back(view);
    return view;
}

std::vector<std::shared_ptr<HeadlessWebView>> HeadlessWebView::live() {
    std::vector<std::shared_ptr<HeadlessWebView>> out;
    for (const auto& w : registry())
        if (auto v = w.lock()) out.push_back(v);
    return out;
}

std::shared_ptr<HeadlessWebView> HeadlessWebView::newest() {
    auto all = live();
    return all.empty() ? nullptr : all.back();
}

// Returns whether the load became pending. The address is recorded before the policy is asked, so
// refused loads show up in navigationsRequested. A new load replaces one still pending, with no
// report for the old one.
bool HeadlessWebView::startLoad(const std::string& url, NavigationAction::Kind kind, bool userGesture,
                                bool newWindow) {
    navigations_.push_back(url);
    NavigationAction action;
    action.url = url;
    action.kind = kind;
    action.userGesture = userGesture;
    action.newWindow = newWindow;
    if (askPolicy(action) == NavigationPolicy::Cancel) return false;
    // The policy is still asked about a new window that the configuration then suppresses.
    if (newWindow && configuration().suppressNewWindows) return false;
    pending_ = url;
    pendingIsReload_ = kind == NavigationAction::Kind::Reload;
    return true;
}

void HeadlessWebView::loadURL(const std::string& url) { startLoad(url, NavigationAction::Kind::Other, false, false); }

void HeadlessWebView::loadHTML(const std::string& html, const std::string& baseURL) {
    // Kept even if the policy refuses the load.
    html_ = html;
    startLoad(baseURL.empty() ? std::string("about:blank") : baseURL, NavigationAction::Kind::Other, false, false);
}

void HeadlessWebView::reload() {
    // Reloads the page showing; with no history there is nothing to ask for.
    if (!history_.empty()) startLoad(history_.back(), NavigationAction::Kind::Reload, false, false);
}

void HeadlessWebView::stopLoading() { pending_.clear(); }

// With history [A, B] the policy is asked about A; if allowed, B is popped and A is reported as
// loaded. A refusal leaves the history and any pending load as they were.
void HeadlessWebView::goBack() {
    if (history_.size() < 2) return;
    NavigationAction action;
    action.url = history_[history_.size() - 2];
    action.kind = NavigationAction::Kind::BackForward;
    navigations_.push_back(action.url);
    if (askPolicy(action) == NavigationPolicy::Cancel) return;
    pending_.clear();
    history_.pop_back();
    // A page from the back list comes from the cache: it is showing at once and reports its load.
    reportLoadFinished(history_.back());
}

bool HeadlessWebView::finishLoad(const std::string& landedAt) {
    if (pending_.empty()) return false;
    std::string url = landedAt.empty() ? pending_ : landedAt;
    // Cleared before reporting, so a handler sees isLoading as false and can start another load
    // that stays pending.
    pending_.clear();
    // A reload that lands on the same address adds no entry: [A] stays [A]. If it was redirected
    // to B, the history becomes [A, B].
    if (!(pendingIsReload_ && !history_.empty() && history_.back() == url)) history_.push_back(url);
    pendingIsReload_ = false;
    reportLoadFinished(url);
    return true;
}

// The history isn't touched, so url() still gives the page that was showing before.
bool HeadlessWebView::failLoad(const std::string& error) {
    if (pending_.empty()) return false;
    std::string url = pending_;
    pending_.clear();
    reportLoadFailed(url, error);
    return true;
}

bool HeadlessWebView::followLink(const std::string& url, bool newWindow) {
    return startLoad(url, NavigationAction::Kind::Link, true, newWindow);
}

// Only the policy's answer matters here: nothing becomes pending, so there is no load to finish.
bool HeadlessWebView::followFrameLink(const std::string& url) {
    navigations_.push_back(url);
    NavigationAction action;
    action.url = url;
    action.kind = NavigationAction::Kind::Link;
    action.mainFrame = false;
    return askPolicy(action) == NavigationPolicy::Allow;
}

void HeadlessWebView::setPageTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    reportTitle(title);
}

bool HeadlessWebView::postMessage(const std::string& name, const Json& body, const std::string& fromPage) {
    if (!hasScriptMessageHandler(name)) return false;
    ScriptMessage message;
    message.name = name;
    message.body = body;
    // The sender's address can be given separately, to play a message from a page other than the
    // one showing.
    message.pageURL = fromPage.empty() ? url() : fromPage;
    deliverScriptMessage(message);
    return true;
}

bool HeadlessWebView::scriptDialog(const std::string&) { return !configuration().suppressDialogs; }

// Drops the pending load without a failure report, but keeps the history, so reload can ask for
// the last page again.
void HeadlessWebView::crashWebProcess() {
    pending_.clear();
    reportWebProcessTerminated();
}

void HeadlessWebView::setScriptResponder(std::function<std::pair<Json, std::string>(const std::string&)> responder) {
    responder_ = std::move(responder);
}

void HeadlessWebView::evaluateJavaScript(const std::string& script, ScriptDone done) {
    scripts_.push_back(script);
    // Without a responder, the answer is null with empty error text.
    std::pair<Json, std::string> answer{nullptr, ""};
    if (responder_) answer = responder_(script);
    if (!done) return;
    // The answer is posted, so done never runs inside this call. The weak pointer drops it if the
    // view goes away before the loop reaches it.
    std::weak_ptr<ui::View> alive = sharedView();
    foundation::MainLoop::main().post([alive, done = std::move(done), answer] {
        if (alive.lock()) done(answer.first, answer.second);
    });
}

std::vector<std::string> HeadlessWebView::handlerNames() const { return names_; }

void HeadlessWebView::handlerAdded(const std::string& name) { names_.push_back(name); }

void HeadlessWebView::handlerRemoved(const std::string& name) {
    names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
}

}  // namespace web
