#pragma once
// The web view without a page engine: it remembers what it was asked to do and lets a test (or the
// headless runner) play the page: finish a load, set a title, post a script message from a given
// address, follow a link, answer page script, crash.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/WebView.h"

namespace web {

class HeadlessWebView : public WebView {
public:
    static std::shared_ptr<HeadlessWebView> make(const ui::Rect& frame, const Configuration& config = {});
    // The stand-ins alive now, oldest first, and the newest of them.
    static std::vector<std::shared_ptr<HeadlessWebView>> live();
    static std::shared_ptr<HeadlessWebView> newest();

    void loadURL(const std::string& url) override;
    void loadHTML(const std::string& html, const std::string& baseURL) override;
    void reload() override;
    void stopLoading() override;
    bool canGoBack() const override { return history_.size() > 1; }
    void goBack() override;
    std::string url() const override { return history_.empty() ? std::string() : history_.back(); }
    std::string title() const override { return title_; }
    bool isLoading() const override { return !pending_.empty(); }
    void evaluateJavaScript(const std::string& script, ScriptDone done) override;

    // --- the page's side ---
    // The pending load completes: its address becomes the page showing, then onLoadFinished.
    // Returns false when nothing was loading. `landedAt` names where the load ended when the
    // server redirected it (empty: where it was asked to go).
    bool finishLoad(const std::string& landedAt = "");
    bool failLoad(const std::string& error);
    // The page follows a link (asks decidePolicy first); returns whether it was followed. The load
    // stays pending until finishLoad().
    bool followLink(const std::string& url, bool newWindow = false);
    // A frame inside the page goes to `url` (asks decidePolicy, as not the main frame); the page
    // showing stays. Returns whether it was allowed.
    bool followFrameLink(const std::string& url);
    void setPageTitle(const std::string& title);
    // A message from window.webkit.messageHandlers.NAME; `fromPage` empty means the page showing.
    // Returns false when no handler has that name (the page would see no such handler).
    bool postMessage(const std::string& name, const Json& body, const std::string& fromPage = "");
    // alert()/confirm(): returns true when it would have been shown.
    bool scriptDialog(const std::string& message);
    void crashWebProcess();
    // How page script answers: result and error text for a script. The default gives null and "".
    void setScriptResponder(std::function<std::pair<Json, std::string>(const std::string&)> responder);

    // --- what was asked for ---
    const std::vector<std::string>& scriptsRun() const { return scripts_; }
    // Every address the app or the page asked to load, in order, including those refused.
    const std::vector<std::string>& navigationsRequested() const { return navigations_; }
    const std::vector<std::string>& history() const { return history_; }
    std::string pendingURL() const { return pending_; }
    const std::string& lastHTML() const { return html_; }
    std::vector<std::string> handlerNames() const;

protected:
    HeadlessWebView(const ui::Rect& frame, const Configuration& config);
    void handlerAdded(const std::string& name) override;
    void handlerRemoved(const std::string& name) override;

private:
    bool startLoad(const std::string& url, NavigationAction::Kind kind, bool userGesture, bool newWindow);

    std::vector<std::string> history_;  // back list, the page showing last
    std::string pending_;
    bool pendingIsReload_ = false;
    std::string title_;
    std::string html_;
    std::vector<std::string> scripts_;
    std::vector<std::string> navigations_;
    std::vector<std::string> names_;
    std::function<std::pair<Json, std::string>(const std::string&)> responder_;
};

}  // namespace web
