/*
 * Shows web pages as real WebKitGTK widgets in an overlay above the app's own drawing and connects
 * them to the WebView interface. Installing puts the overlay into the window and sets the factory
 * that creates the views. On each frame a tick calls sync() on each view, which places its widget
 * where the view is drawn or hides it. WebKit's signals go the other way, through static handlers
 * that turn them into the base class's reports, policy questions and script messages. The Host is
 * shared by all views and holds plain pointers, which the constructor adds and the destructor
 * removes.
 */
#include "platform/gtk/WebViewGtk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include <unistd.h>
#include <webkit/webkit.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds only: the web engine's calls into the shared_ptr code this program exports
// fail the vptr check (the engine has no RTTI); tests/ubsan.supp lets them through.
extern "C" const char* __ubsan_default_options() {
    static char options[4096];
    const int n = std::snprintf(options, sizeof options, "suppressions=%s/tests/ubsan.supp",
                                foundation::Paths::sourceDir());
    // Offset 13 skips "suppressions=", leaving the path to test. A path cut off by the buffer or a
    // file that cannot be read gives no options at all.
    return n > 0 && n < int(sizeof options) && access(options + 13, R_OK) == 0 ? options : "";
}
#endif

namespace web {

namespace {

class WebViewGtk;

struct Host {
    GtkWindow* window = nullptr;
    GtkOverlay* overlay = nullptr;
    WindowToWidget map;
    guint tick = 0;
    // Not owned: a view enters this list in its constructor and leaves it in its destructor.
    std::vector<WebViewGtk*> views;
};

Host& host() {
    static Host h;
    return h;
}

// Turns a script value into Json without taking over the caller's reference. Strings are copied
// directly and everything else goes through JSON text. Undefined, null and values without a JSON
// form, such as functions, become null.
Json jsonOf(JSCValue* value) {
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return nullptr;
    if (jsc_value_is_string(value)) {
        char* s = jsc_value_to_string(value);
        Json out = s ? std::string(s) : std::string();
        g_free(s);
        return out;
    }
    char* text = jsc_value_to_json(value, 0);
    if (!text) return nullptr;
    auto parsed = foundation::parseJson(text);
    g_free(text);
    return parsed ? std::move(*parsed) : Json(nullptr);
}

// Is `view` showing: in a window, not hidden, not transparent, all the way up.
bool isShowing(const ui::View& view) {
    // A view outside a window, or in a window not on show, ends the test before the walk up
    // through its parents.
    if (!view.window() || !ui::Application::shared().isWindowVisible(view.window())) return false;
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->presentationAlpha() < 0.01) return false;
    return true;
}

// The view's frame in its window's coordinates, as drawn now (animations included).
ui::Rect frameInWindow(const ui::View& view) {
    // Each parent adds its own position and takes away how far it is scrolled. A child at (5, 50)
    // in a parent at (10, 100) scrolled down by 30 ends up at (15, 120).
    ui::Rect r = view.presentationFrame();
    for (auto parent = view.superview(); parent; parent = parent->superview()) {
        ui::Rect pf = parent->presentationFrame();
        ui::Point scroll = parent->bounds().origin;
        r = r.offsetBy(pf.x() - scroll.x, pf.y() - scroll.y);
    }
    return r;
}

// Whether a view draws anything of its own (a colour, text, a picture, a border or a shadow).
bool drawsItself(const ui::View& v) {
    return v.presentationBackgroundColor().a > 0.01 || !v.displayedText().empty() ||
           !v.displayedImageNames().empty() || v.border().width > 0 || !v.gradients().empty();
}

// Does `v` (frame `r` in window coordinates) or anything inside it draw over `target`?
bool drawsOver(const ui::View& v, const ui::Rect& r, const ui::Rect& target) {
    if (v.isHidden() || v.presentationAlpha() < 0.01) return false;
    // A plain container that draws nothing does not count as a cover, but its children may, so the
    // search goes on into them.
    if (drawsItself(v) && r.intersects(target)) return true;
    ui::Point scroll = v.bounds().origin;
    for (const auto& child : v.subviews()) {
        ui::Rect cf = child->presentationFrame().offsetBy(r.x() - scroll.x, r.y() - scroll.y);
        // A clipping view hides children that lie wholly outside it. Without clipping, a child can
        // draw beyond its parent's frame and must still be checked.
        if (v.clipsToBounds() && !cf.intersects(r)) continue;
        if (drawsOver(*child, cf, target)) return true;
    }
    return false;
}

// Does anything drawn after `view` (not inside it) overlap `rect` (window coordinates)? The page
// sits above the whole drawing, so it steps aside for panels, alerts and screens laid over it.
bool isCovered(const ui::View& view, const ui::Rect& rect) {
    const ui::View* node = &view;
    // Climbs one level per turn, with node as the branch that holds the page. node has to take the
    // old parent before parent moves up, since the sibling loop looks for it by address.
    for (auto parent = view.superview(); parent; node = parent.get(), parent = parent->superview()) {
        ui::Rect parentFrame = frameInWindow(*parent);
        ui::Point scroll = parent->bounds().origin;
        const auto& siblings = parent->subviews();
        // Later siblings are drawn on top, so those before the branch are skipped. With the
        // children background, page, panel, just the panel is tested.
        bool after = false;
        for (const auto& s : siblings) {
            if (s.get() == node) {
                after = true;
                continue;
            }
            if (!after) continue;
            ui::Rect sf = s->presentationFrame().offsetBy(parentFrame.x() - scroll.x, parentFrame.y() - scroll.y);
            if (drawsOver(*s, sf, rect)) return true;
        }
    }
    // Windows in front of this one (alerts, the launch cover).
    bool after = false;
    // The window list is read in the same way: windows after the page's own are the ones in front.
    for (const auto& w : ui::Application::shared().windows()) {
        if (w.get() == view.window()) {
            after = true;
            continue;
        }
        if (after && drawsOver(*w, w->presentationFrame(), rect)) return true;
    }
    return false;
}

// Script messages come only from the top frame. The handlers are registered in a script world of
// their own, which no page script can reach, and a script of that world, injected into the top frame
// only, relays the messages handed to it together with the address of the top document. Pages keep
// calling window.webkit.messageHandlers.NAME.postMessage(body): a stand-in for it is injected into the
// top frame only, so a frame from another origin inside a page has no handler at all (and, being
// cross-origin, cannot reach the top document's events either).
const char* const kBridgeWorld = "quenzo-bridge";

// The event type both sides share: a handler named "close" uses "quenzo-bridge:close". The two
// worlds have separate script globals but the same document, so an event can pass between them.
std::string bridgeEvent(const std::string& name) { return "quenzo-bridge:" + name; }

// JSON quoting makes the text a complete script literal, so quotes or backslashes in a handler
// name cannot break the generated script.
std::string jsString(const std::string& text) { return foundation::dumpJson(Json(text)); }

// The page's side: window.webkit.messageHandlers.NAME.postMessage(body) hands the body, as JSON
// text, to the relay through an event on the top document.
std::string pageStandIn(const std::string& name) {
    // Runs at document start and keeps its own references to document, JSON.stringify and
    // CustomEvent, so later changes to those globals by the page do not affect it. The body is
    // wrapped so that any value makes an object: 5 is sent as {"v":5}, while undefined, or a body
    // that cannot be turned into JSON, is sent as {}. Existing webkit and messageHandlers objects
    // are extended rather than replaced.
    return "(function () {\n"
           "  var name = " + jsString(name) + ", type = " + jsString(bridgeEvent(name)) + ";\n"
           "  var ns = window.webkit;\n"
           "  if (!ns || typeof ns !== 'object') {\n"
           "    ns = {};\n"
           "    try { Object.defineProperty(window, 'webkit', {value: ns}); } catch (e) { return; }\n"
           "  }\n"
           "  var handlers = ns.messageHandlers;\n"
           "  if (!handlers || typeof handlers !== 'object') {\n"
           "    handlers = {};\n"
           "    try { Object.defineProperty(ns, 'messageHandlers', {value: handlers}); } catch (e) { return; }\n"
           "  }\n"
           "  var doc = document, stringify = JSON.stringify, Event = CustomEvent;\n"
           "  var handler = {postMessage: function (body) {\n"
           "    var text;\n"
           "    try { text = stringify({v: body}); } catch (e) { text = '{}'; }\n"
           "    doc.dispatchEvent(new Event(type, {detail: String(text)}));\n"
           "  }};\n"
           "  try { Object.defineProperty(handlers, name, {value: handler, enumerable: true}); } catch (e) {}\n"
           "})();\n";
}

// The relay, in the bridge world of the top frame: posts {page, json} to the real handler.
std::string bridgeRelay(const std::string& name) {
    // The address is read when the message arrives, so it includes changes the page made to its
    // own address after loading. A detail that is not a string is dropped.
    return "(function () {\n"
           "  var name = " + jsString(name) + ";\n"
           "  document.addEventListener(" + jsString(bridgeEvent(name)) + ", function (e) {\n"
           "    var text = e.detail;\n"
           "    if (typeof text !== 'string') return;\n"
           "    window.webkit.messageHandlers[name].postMessage({page: String(location.href), json: text});\n"
           "  });\n"
           "})();\n";
}

std::string propertyText(JSCValue* object, const char* key) {
    // The property comes back as a new reference and has to be released. A missing property or one
    // that is not a string gives empty text, which onScriptMessage() turns away.
    JSCValue* v = jsc_value_object_get_property(object, key);
    std::string out;
    if (v && jsc_value_is_string(v)) {
        char* s = jsc_value_to_string(v);
        if (s) out = s;
        g_free(s);
    }
    if (v) g_object_unref(v);
    return out;
}

class WebViewGtk : public WebView {
public:
    WebViewGtk(const ui::Rect& frame, const Configuration& config) : WebView(frame, config) {
        content_ = webkit_user_content_manager_new();
        // The content manager can be given only while the widget is being built, so it is created
        // first and passed as a property.
        widget_ = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content_, nullptr));
        // Takes over the floating reference, so the widget lives as long as this object even when
        // it is not in the overlay.
        g_object_ref_sink(widget_);
        WebKitSettings* settings = webkit_web_view_get_settings(web());
        // The size is cut off at 0 before the cast, as a negative number would become a huge
        // unsigned one.
        webkit_settings_set_minimum_font_size(settings, guint32(std::max(0.0, config.minimumFontSize)));
        webkit_settings_set_enable_javascript(settings, config.javaScriptEnabled);
        webkit_settings_set_javascript_can_open_windows_automatically(settings,
                                                                      config.javaScriptCanOpenWindowsAutomatically);
        // The handlers get a plain pointer to this object, so the destructor has to disconnect
        // them before the object goes.
        g_signal_connect(widget_, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(widget_, "load-failed", G_CALLBACK(onLoadFailedSignal), this);
        g_signal_connect(widget_, "notify::title", G_CALLBACK(onTitle), this);
        g_signal_connect(widget_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(widget_, "create", G_CALLBACK(onCreate), this);
        g_signal_connect(widget_, "script-dialog", G_CALLBACK(onScriptDialog), this);
        g_signal_connect(widget_, "web-process-terminated", G_CALLBACK(onTerminated), this);
        // Aligned to the start corner, so that the margins set in sync() act as x and y.
        gtk_widget_set_halign(widget_, GTK_ALIGN_START);
        gtk_widget_set_valign(widget_, GTK_ALIGN_START);
        // Hidden until sync() has found a place for it, so the page does not flash in the corner.
        gtk_widget_set_visible(widget_, FALSE);
        if (host().overlay) gtk_overlay_add_overlay(host().overlay, widget_);
        host().views.push_back(this);
    }

    ~WebViewGtk() override {
        auto& views = host().views;
        // Leaves the list first, so that the next tick cannot reach a view being destroyed.
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
        // Done before anything else is taken apart, because WebKit may send signals while the
        // widget is removed.
        g_signal_handlers_disconnect_by_data(widget_, this);
        g_signal_handlers_disconnect_by_data(content_, this);
        for (const auto& name : names_) {
            webkit_user_content_manager_unregister_script_message_handler(content_, name.c_str(), kBridgeWorld);
            removeScripts(name);
        }
        if (GtkWidget* parent = gtk_widget_get_parent(widget_)) {
            // The overlay drops its own reference here; the one taken in the constructor is
            // released just below.
            if (GTK_IS_OVERLAY(parent)) gtk_overlay_remove_overlay(GTK_OVERLAY(parent), widget_);
        }
        g_object_unref(widget_);
        g_object_unref(content_);
    }

    GtkWidget* widget() const { return widget_; }

    void loadURL(const std::string& url) override { webkit_web_view_load_uri(web(), url.c_str()); }
    void loadHTML(const std::string& html, const std::string& baseURL) override {
        // With no base address WebKit gets null and treats the page as about:blank, so relative
        // links have nothing to resolve against.
        webkit_web_view_load_html(web(), html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
    }
    void reload() override { webkit_web_view_reload(web()); }
    void stopLoading() override { webkit_web_view_stop_loading(web()); }
    bool canGoBack() const override { return webkit_web_view_can_go_back(web()); }
    void goBack() override { webkit_web_view_go_back(web()); }
    std::string url() const override {
        const char* u = webkit_web_view_get_uri(web());
        return u ? u : "";
    }
    std::string title() const override {
        const char* t = webkit_web_view_get_title(web());
        return t ? t : "";
    }
    bool isLoading() const override { return webkit_web_view_is_loading(web()); }

    // Runs the script without waiting for it and passes the outcome to done as JSON and an error
    // text, which is empty on success. A failed script gives null JSON and WebKit's message.
    void evaluateJavaScript(const std::string& script, ScriptDone done) override {
        struct Call {
            // A weak reference, so a pending script does not keep the view alive; if the view has
            // gone by the time the result arrives, done is not called.
            std::weak_ptr<ui::View> alive;
            ScriptDone done;
        };
        auto* call = new Call{std::weak_ptr<ui::View>(sharedView()), std::move(done)};
        webkit_web_view_evaluate_javascript(
            web(), script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // Takes the Call back into ownership, so it is freed on each way out, including
                // when the view is gone.
                std::unique_ptr<Call> call(static_cast<Call*>(data));
                GError* error = nullptr;
                JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
                Json json = jsonOf(value);
                std::string message = error ? error->message : "";
                if (value) g_object_unref(value);
                if (error) g_error_free(error);
                if (call->alive.lock() && call->done) call->done(json, message);
            },
            call);
    }

    // Lays the page over the drawing where the view is; hides it when the view is not showing.
    void sync() {
        bool show = isShowing(*this);
        ui::Rect r;
        if (show) {
            // The cover test needs window coordinates in points, so it runs before the map turns
            // the rectangle into widget pixels.
            r = frameInWindow(*this);
            if (isCovered(*this, r)) show = false;
        }
        if (show && host().map) r = host().map(r);
        if (show) {
            GtkWidget* parent = gtk_widget_get_parent(widget_);
            // A parent that has not been laid out yet reports 0, and the checks on the right and
            // bottom edges are then skipped.
            int w = parent ? gtk_widget_get_width(parent) : 0;
            int h = parent ? gtk_widget_get_height(parent) : 0;
            // The overlay cannot place a child partly outside; a page sliding in or out waits.
            if (r.width() < 1 || r.height() < 1 || r.x() < -0.5 || r.y() < -0.5 || (w > 0 && r.maxX() > w + 0.5) ||
                (h > 0 && r.maxY() > h + 0.5))
                show = false;
        }
        if (show) {
            int x = int(std::lround(r.x())), y = int(std::lround(r.y()));
            int w = int(std::lround(r.width())), h = int(std::lround(r.height()));
            // Setting margins or a size request makes GTK lay out again, so a page that has not
            // moved is left alone. The first placement always goes through, as w_ starts at -1 and
            // a shown width is at least 1.
            if (x != x_ || y != y_ || w != w_ || h != h_) {
                gtk_widget_set_margin_start(widget_, x);
                gtk_widget_set_margin_top(widget_, y);
                gtk_widget_set_size_request(widget_, w, h);
                x_ = x, y_ = y, w_ = w, h_ = h;
            }
        }
        // A hidden page stays loaded and keeps its last place, so it can come back without loading
        // again.
        if (bool(gtk_widget_get_visible(widget_)) != show) gtk_widget_set_visible(widget_, show);
    }

protected:
    // Takes effect for the documents loaded from now on.
    void handlerAdded(const std::string& name) override {
        std::string signal = "script-message-received::" + name;
        // Connected before the handler is registered, so no message can arrive without a listener.
        // The part after "::" limits this connection to the one name.
        signals_[name] = g_signal_connect(content_, signal.c_str(), G_CALLBACK(onScriptMessage), this);
        webkit_user_content_manager_register_script_message_handler(content_, name.c_str(), kBridgeWorld);
        WebKitUserScript* standIn =
            webkit_user_script_new(pageStandIn(name).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        WebKitUserScript* relay = webkit_user_script_new_for_world(
            bridgeRelay(name).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
            kBridgeWorld, nullptr, nullptr);
        webkit_user_content_manager_add_script(content_, standIn);
        webkit_user_content_manager_add_script(content_, relay);
        // Our references are kept because WebKit removes a script by its object, not by its text.
        scripts_[name] = {standIn, relay};
        names_.push_back(name);
    }
    void handlerRemoved(const std::string& name) override {
        webkit_user_content_manager_unregister_script_message_handler(content_, name.c_str(), kBridgeWorld);
        removeScripts(name);
        // An unknown name is harmless here, as both this lookup and removeScripts() skip what they
        // do not find.
        if (auto it = signals_.find(name); it != signals_.end()) {
            g_signal_handler_disconnect(content_, it->second);
            signals_.erase(it);
        }
        names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
    }

private:
    WebKitWebView* web() const { return WEBKIT_WEB_VIEW(widget_); }

    void removeScripts(const std::string& name) {
        auto it = scripts_.find(name);
        if (it == scripts_.end()) return;
        for (WebKitUserScript* script : it->second) {
            webkit_user_content_manager_remove_script(content_, script);
            // The manager holds a reference of its own, so removing the script there and releasing
            // ours are both needed.
            webkit_user_script_unref(script);
        }
        scripts_.erase(it);
    }

    static void onScriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        // The signal's detail is the handler name; read it back from the emission.
        GSignalInvocationHint* hint = g_signal_get_invocation_hint(self->content_);
        ScriptMessage message;
        message.name = hint && hint->detail ? g_quark_to_string(hint->detail) : "";
        // Only the relay posts here: {page: the top document's address, json: '{"v": body}'}.
        if (!value || !jsc_value_is_object(value)) return;
        message.pageURL = propertyText(value, "page");
        auto wrapped = foundation::parseJson(propertyText(value, "json"));
        // A message without a page address, or whose text is not a JSON object, is dropped before
        // it reaches the app.
        if (message.pageURL.empty() || !wrapped || !wrapped->is_object()) return;
        // For {} there is no "v", so the body keeps the value a new ScriptMessage starts with and
        // the message is still delivered.
        if (auto v = wrapped->find("v"); v != wrapped->end()) message.body = std::move(*v);
        self->deliverScriptMessage(message);
    }

    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        // WebKit sends the finished event after a failed load too. The flag set by
        // onLoadFailedSignal() keeps that from being reported as a success, and the next start
        // clears it.
        if (event == WEBKIT_LOAD_STARTED) self->failed_ = false;
        if (event == WEBKIT_LOAD_FINISHED && !self->failed_) self->reportLoadFinished(self->url());
    }

    static gboolean onLoadFailedSignal(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        self->failed_ = true;
        self->reportLoadFailed(uri ? uri : "", error ? error->message : "");
        return FALSE;  // let WebKit show its error page
    }

    static void onTitle(GObject*, GParamSpec*, gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        // Read through title(), so a page without a title reports empty text instead of a null
        // pointer.
        self->reportTitle(self->title());
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        // Decisions about responses are left to WebKit's default; just navigations and new windows
        // are put to the app.
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
            return FALSE;
        WebKitNavigationAction* nav =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        NavigationAction action;
        WebKitURIRequest* request = webkit_navigation_action_get_request(nav);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        action.url = uri ? uri : "";
        action.userGesture = webkit_navigation_action_is_user_gesture(nav);
        action.newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
        switch (webkit_navigation_action_get_navigation_type(nav)) {
            case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: action.kind = NavigationAction::Kind::Link; break;
            case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
            case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: action.kind = NavigationAction::Kind::FormSubmit; break;
            case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: action.kind = NavigationAction::Kind::BackForward; break;
            case WEBKIT_NAVIGATION_TYPE_RELOAD: action.kind = NavigationAction::Kind::Reload; break;
            default: action.kind = NavigationAction::Kind::Other; break;
        }
        // The app is asked before the new-window rule, so its refusal covers both kinds. Each path
        // from here settles the decision once and returns TRUE to tell WebKit it is handled.
        if (self->askPolicy(action) == NavigationPolicy::Cancel) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (action.newWindow) {
            // No second window: either nothing opens or the page opens here.
            webkit_policy_decision_ignore(decision);
            // Loading the address here starts a normal navigation, which comes back through this
            // handler with newWindow false, so the app may be asked twice for one click.
            if (!self->configuration().suppressNewWindows && !action.url.empty()) self->loadURL(action.url);
            return TRUE;
        }
        webkit_policy_decision_use(decision);
        return TRUE;
    }

    // A null result tells WebKit that no new view was made, so window.open() in a page gets
    // nothing back.
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        // FALSE lets WebKit show its own dialog.
        if (!self->configuration().suppressDialogs) return FALSE;
        // confirm() reads as cancelled; leaving a page that asks is allowed.
        switch (webkit_script_dialog_get_dialog_type(dialog)) {
            case WEBKIT_SCRIPT_DIALOG_CONFIRM: webkit_script_dialog_confirm_set_confirmed(dialog, FALSE); break;
            case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM: webkit_script_dialog_confirm_set_confirmed(dialog, TRUE); break;
            // An alert simply closes, and a prompt returns no text because none is set.
            default: break;
        }
        return TRUE;
    }

    static void onTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
        auto* self = static_cast<WebViewGtk*>(data);
        // Pages run in a separate process, so this object and its widget outlive the crash; the
        // app learns of it through the report below.
        foundation::logf("web process ended (%d)", int(reason));
        self->reportWebProcessTerminated();
    }

    WebKitUserContentManager* content_ = nullptr;
    GtkWidget* widget_ = nullptr;
    // The registered names, kept so the destructor can unregister them one by one.
    std::vector<std::string> names_;
    std::map<std::string, gulong> signals_;
    std::map<std::string, std::array<WebKitUserScript*, 2>> scripts_;
    bool failed_ = false;
    int x_ = -1, y_ = -1, w_ = -1, h_ = -1;
};

// Runs once per frame, so pages follow scrolling, animation and new covers without the views
// having to announce a change.
gboolean onTick(GtkWidget*, GdkFrameClock*, gpointer) {
    auto views = host().views;  // sync() never adds or removes views
    for (auto* v : views) v->sync();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void installGtkWebViews(GtkWindow* window, WindowToWidget map) {
    Host& h = host();
    // Taken on each call, so installing again for the same window replaces the map without
    // building a second overlay or tick.
    h.map = std::move(map);
    if (h.window != window) {
        h.window = window;
        GtkWidget* child = gtk_window_get_child(window);
        if (child && GTK_IS_OVERLAY(child)) {
            h.overlay = GTK_OVERLAY(child);
        } else {
            GtkWidget* overlay = gtk_overlay_new();
            if (child) {
                // Taking the child out of the window drops the window's reference, which may be
                // the last one. This extra reference keeps the child alive until the overlay holds
                // it.
                g_object_ref(child);
                gtk_window_set_child(window, nullptr);
                gtk_overlay_set_child(GTK_OVERLAY(overlay), child);
                g_object_unref(child);
            }
            // The old child is now the overlay's main child, so it still sets the size while the
            // pages float above it.
            gtk_window_set_child(window, overlay);
            h.overlay = GTK_OVERLAY(overlay);
        }
        h.tick = gtk_widget_add_tick_callback(GTK_WIDGET(h.overlay), onTick, nullptr, nullptr);
    }
    WebView::setFactory([](const ui::Rect& frame, const Configuration& config) -> std::shared_ptr<WebView> {
        // Without an overlay there is nowhere to show a page, so the caller gets null.
        if (!host().overlay) return nullptr;
        return std::make_shared<WebViewGtk>(frame, config);
    });
}

// Stops new views from being made; those that exist stay with their owners.
void uninstallGtkWebViews() { WebView::setFactory({}); }

GtkWidget* gtkWidgetOf(const std::shared_ptr<WebView>& view) {
    // Null for an empty pointer or for another kind of WebView. The widget still belongs to the
    // view, so the caller must take a reference to keep it longer.
    auto* g = dynamic_cast<WebViewGtk*>(view.get());
    return g ? g->widget() : nullptr;
}

}  // namespace web
