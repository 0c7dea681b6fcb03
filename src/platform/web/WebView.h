#pragma once
// A web page inside the view tree. One interface, two kinds: in the window a real WebKitGTK view laid
// over the tree at this view's frame (src/platform/gtk), elsewhere the headless stand-in that tests
// drive (HeadlessWebView). Screens make one with WebView::create() and never know which they got.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

namespace web {

// A navigation the page or the app asked for, shown to decidePolicy before it is followed.
struct NavigationAction {
    enum class Kind { Link, FormSubmit, BackForward, Reload, Other };
    std::string url;
    Kind kind = Kind::Other;
    bool mainFrame = true;
    bool userGesture = false;
    bool newWindow = false;  // target=_blank or window.open()
};

enum class NavigationPolicy { Allow, Cancel };

// window.webkit.messageHandlers.NAME.postMessage(body) from a page. Only the top document has the
// handlers: frames inside a page cannot post.
struct ScriptMessage {
    std::string name;
    Json body;            // a text arrives as a JSON text value, anything else as its JSON form
    std::string pageURL;  // the address of the top document when it posted
};

struct Configuration {
    double minimumFontSize = 0;
    bool javaScriptEnabled = true;
    bool javaScriptCanOpenWindowsAutomatically = false;
    // alert(), confirm() and prompt() are answered as cancelled without showing anything.
    bool suppressDialogs = true;
    // Requests for a new window (target=_blank, window.open) open nothing.
    bool suppressNewWindows = true;
};

class WebView : public ui::View {
public:
    using ScriptHandler = std::function<void(const ScriptMessage&)>;
    // The script's result as JSON (null when it gave undefined) and an error text, empty on success.
    using ScriptDone = std::function<void(const Json& result, const std::string& error)>;
    using Factory = std::function<std::shared_ptr<WebView>(const ui::Rect&, const Configuration&)>;

    // A new web view from the installed factory: the headless stand-in unless the window installed its own.
    static std::shared_ptr<WebView> create(const ui::Rect& frame, const Configuration& config = {});
    // The window installs the real one; an empty factory goes back to the stand-in.
    static void setFactory(Factory factory);

    ~WebView() override;

    const Configuration& configuration() const { return config_; }

    virtual void loadURL(const std::string& url) = 0;
    virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // The address of the page showing (empty before the first load).
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    virtual bool isLoading() const = 0;
    // Runs page script; `done` is called later on the main loop.
    virtual void evaluateJavaScript(const std::string& script, ScriptDone done) = 0;

    // Named handlers of window.webkit.messageHandlers; adding a name again replaces its handler.
    void addScriptMessageHandler(const std::string& name, ScriptHandler handler);
    void removeScriptMessageHandler(const std::string& name);
    bool hasScriptMessageHandler(const std::string& name) const;

    // Events, all on the main loop.
    std::function<void(const std::string& url)> onLoadFinished;
    std::function<void(const std::string& url, const std::string& error)> onLoadFailed;
    std::function<void(const std::string& title)> onTitleChanged;
    // Asked before every navigation; without it everything is allowed.
    std::function<NavigationPolicy(const NavigationAction&)> decidePolicy;
    std::function<void()> onWebProcessTerminated;

protected:
    explicit WebView(const ui::Rect& frame, const Configuration& config);

    // Implementations register the name with their page world.
    virtual void handlerAdded(const std::string& name) = 0;
    virtual void handlerRemoved(const std::string& name) = 0;

    // Implementations report through these.
    void deliverScriptMessage(const ScriptMessage& message);
    NavigationPolicy askPolicy(const NavigationAction& action);
    void reportLoadFinished(const std::string& url);
    void reportLoadFailed(const std::string& url, const std::string& error);
    void reportTitle(const std::string& title);
    void reportWebProcessTerminated();

private:
    Configuration config_;
    std::map<std::string, ScriptHandler> handlers_;
};

}  // namespace web
