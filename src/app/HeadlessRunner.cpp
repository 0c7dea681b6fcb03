/*
 * Plays a parsed script against the running app. run() walks the steps in order and step() carries
 * each one out, either by acting on the view tree, the front web page, the push client or the demo
 * server, or by checking what is shown. The first step that returns false ends the walk, and its
 * reason becomes error(). Steps that pass end in settle(), so the next one meets a drained main
 * loop and laid-out windows. Before each step run() also decides whether running downloads hold
 * the loop, because that must be set before the step that starts a transfer.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "devserver/DemoData.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/http/Download.h"
#include "platform/render/Renderer.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Control.h"
#include "platform/web/HeadlessWebView.h"

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Walks from the view up through its superviews, and the nearest one that decides wins. A plain
// label inside a button counts because the button is a control one level up, while a view with
// interaction switched off gives false before its own recognizers or its parents are asked.
bool takesTouches(const ui::View& v) {
    for (const ui::View* p = &v; p; p = p->superview().get()) {
        if (!p->isUserInteractionEnabled()) return false;
        if (dynamic_cast<const ui::Control*>(p) || !p->gestureRecognizers().empty()) return true;
    }
    return false;
}

// The first visible view showing exactly `text`, one that takes touches when there is one.
ui::ViewPtr viewShowing(const std::string& text) {
    auto all = ui::Automation::findByText(text);
    auto touchable = std::find_if(all.begin(), all.end(), [](const ui::ViewPtr& v) { return takesTouches(*v); });
    // The first match is still returned when none takes touches, so a tap step can tell missing
    // text from a view that could not be touched.
    if (touchable != all.end()) return *touchable;
    return all.empty() ? nullptr : all.front();
}

// The web view in front: the newest one on screen.
std::shared_ptr<web::HeadlessWebView> frontPage() {
    auto all = web::HeadlessWebView::live();
    // Walked from the back, so of two visible pages the later one in live() wins. Pages without a
    // window or hidden from view are passed over, and null means none is left.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->window() && ui::Automation::isVisible(**it)) return *it;
    return nullptr;
}

// The loop is drained first because queued work may change views; laying out before that would
// leave their frames stale for the check, picture or touch that follows.
void settle() {
    auto& loop = foundation::MainLoop::main();
    loop.runUntilIdle();
    for (auto& w : ui::Application::shared().windows()) w->layoutIfNeeded();
}

}  // namespace

void HeadlessRunner::wait(double seconds) {
    auto& loop = foundation::MainLoop::main();
    // Small slices let work that arrives during the wait start its own timers within the same
    // wait. For example, 0.12 advances by 0.05, 0.05 and 0.02, draining the loop after each.
    constexpr double slice = 0.05;
    loop.runUntilIdle();
    // The tolerance absorbs the rounding left by repeated subtraction, which could otherwise cost
    // one more, almost empty slice. Zero or a negative time only drains the loop.
    while (seconds > 1e-9) {
        double dt = std::min(slice, seconds);
        loop.advance(dt);
        loop.runUntilIdle();
        seconds -= dt;
    }
}

HeadlessRunner::ShotHook& HeadlessRunner::shotHook() {
    // One hook serves all runners, and it stays an empty function, which tests as false, until
    // setShotHook() fills it.
    static ShotHook hook;
    return hook;
}

void HeadlessRunner::setShotHook(ShotHook hook) { shotHook() = std::move(hook); }

// Relies on Script::parse() having checked the arguments: numbers[0] and its neighbours are read
// without a size check, so a step built by hand must carry them. A failing branch returns at once
// and skips the settle() at the end.
bool HeadlessRunner::step(const ScriptStep& s, std::string& why) {
    using ui::Automation;
    const std::string& c = s.command;
    if (c == "wait") {
        wait(s.numbers[0]);
    } else if (c == "wait-download") {
        // Real time passes (the transfer runs on its own worker); the virtual clock stands.
        auto& loop = foundation::MainLoop::main();
        // A steady clock keeps the limit of 60 real seconds independent of changes to the system
        // time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The script gives a percentage and the downloader a fraction: with 40 the loop ends once
        // the fraction reaches 0.40.
        while (http::Downloader::shared().furthestRunningFraction() * 100 < s.numbers[0]) {
            if (std::chrono::steady_clock::now() > deadline) {
                why = "no running download passed " + std::to_string(static_cast<int>(s.numbers[0])) + " %";
                return false;
            }
            loop.runUntilIdle();
            // Sleeping gives the transfer's worker time to run instead of spinning on this thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Its progress events up to here reach the screen.
        loop.runUntilIdle();
    } else if (c == "tap" || c == "long-press") {
        auto v = viewShowing(s.text);
        if (!v) {
            why = "no visible view shows " + quoted(s.text);
            return false;
        }
        if (!(c == "tap" ? Automation::tap(v) : Automation::longPress(v))) {
            why = "the view showing " + quoted(s.text) + " could not be touched";
            return false;
        }
    } else if (c == "tap-link") {
        if (!Automation::tapLink(s.text)) {
            why = "no visible link reads " + quoted(s.text);
            return false;
        }
    } else if (c == "tap-id" || c == "long-press-id") {
        // The identifier is tried first, and the text is read as a decimal tag only when no view
        // at all carries it.
        auto views = Automation::findByIdentifier(s.text);
        if (views.empty()) {
            char* end = nullptr;
            long tag = std::strtol(s.text.c_str(), &end, 10);
            // The whole text must be digits for this, so "12" is tried as tag 12 while "12a" is
            // not.
            if (end && *end == 0) views = Automation::findByTag(int(tag));
        }
        // Hidden views are dropped after the tag lookup, not before. An identifier found only on
        // hidden views therefore fails the step and never turns into a tag search.
        std::erase_if(views, [](const ui::ViewPtr& v) { return !Automation::isVisible(*v); });
        if (views.empty()) {
            why = "no visible view has the identifier " + s.text;
            return false;
        }
        if (!(c == "tap-id" ? Automation::tap(views.front()) : Automation::longPress(views.front()))) {
            why = "the view " + s.text + " could not be touched";
            return false;
        }
    } else if (c == "tap-at") {
        Automation::tapAt({s.numbers[0], s.numbers[1]});
    } else if (c == "type") {
        if (!Automation::type(s.text)) {
            why = "no field has the focus";
            return false;
        }
    } else if (c == "drag") {
        double duration = s.numbers.size() > 4 ? s.numbers[4] : 0.3;
        Automation::drag({s.numbers[0], s.numbers[1]}, {s.numbers[2], s.numbers[3]}, duration);
    } else if (c == "open-url") {
        ui::Application::shared().handleOpenURL(s.text);
    } else if (c == "push") {
        // Syntax only, building nothing: a payload too deep for the app still goes to it.
        if (!Json::accept(s.text)) {
            why = "the push payload is not JSON";
            return false;
        }
        // As the push service delivers it: the payload with a task and a message id of its own.
        ++pushes_;
        // The counter belongs to the runner and run() does not reset it, so a second script on the
        // same runner continues the numbering. The first push is task-1 with msg-1.
        auto n = std::to_string(pushes_);
        auto& client = services::PushClient::shared();
        if (!client.deliverPayload(s.text, "task-" + n, "msg-" + n)) {
            why = client.isStarted() ? "the push client has nobody to deliver to" : "the push client is not started";
            return false;
        }
    } else if (c == "reply") {
        // Replies of a script's own, over the demo data: realistic long names, many rows.
        if (!demo_) {
            why = "no demo server to answer (the settings name a server)";
            return false;
        }
        auto file = foundation::parseJson(s.body);
        if (!file || !file->is_object()) {
            why = "the reply is not a JSON object";
            return false;
        }
        // A demo file's shape ("reply", "list", "cases") as it stands; anything else is the envelope.
        const bool shaped = file->contains("reply") || file->contains("list") || file->contains("cases");
        // So {"code":1} becomes {"reply":{"code":1}}, while {"list":[]} is kept unchanged. The
        // test for the shape comes first because this line moves the contents out of file.
        Json shape = shaped ? std::move(*file) : Json{{"reply", std::move(*file)}};
        // The handler holds its own copy of the shape, since it answers requests long after this
        // step has returned.
        demo_->on(s.text, [shape](const devserver::RecordedRequest& r) {
            return devserver::DemoData::answer(shape, r.params, "");
        });
    } else if (c == "answer") {
        // What the outside app (WeChat, QQ, Alipay, the push service) answers to its oldest open question.
        auto outcome = s.text == "success"   ? services::Outcome::Success
                       : s.text == "cancel" ? services::Outcome::Cancel
                                            : services::Outcome::Failure;
        if (!services::OutsideApps::answerNext(outcome)) {
            why = "no outside app is waiting for an answer";
            return false;
        }
    } else if (c == "expect" || c == "expect-not") {
        settle();
        bool shown = Automation::isTextShown(s.text, true);
        // One comparison serves both commands: expect fails when the text is not shown, expect-not
        // when it is.
        if (shown != (c == "expect")) {
            why = shown ? quoted(s.text) + " is shown" : "nothing visible shows " + quoted(s.text);
            return false;
        }
    } else if (c == "expect-opened") {
        settle();
        // The links themselves are never printed: they may carry tokens.
        const auto& opened = ui::Application::shared().openedURLs();
        // The whole list is searched for a link that begins with the text, so the one meant need
        // not be the last one opened.
        bool found = std::any_of(opened.begin(), opened.end(),
                                 [&](const std::string& url) { return url.rfind(s.text, 0) == 0; });
        if (!found) {
            why = "no link starting with " + quoted(s.text) + " was opened";
            return false;
        }
    } else if (c == "page-loaded" || c == "page-link" || c == "page-message") {
        // The page's side: its load ends, it follows a link, it posts a script message.
        auto page = frontPage();
        if (!page) {
            why = "no web view is on screen";
            return false;
        }
        // The command is tested before the call in each of these conditions, so only the action
        // that was asked for reaches the page.
        if (c == "page-loaded" && !page->finishLoad()) {
            why = "the page is not loading";
            return false;
        }
        if (c == "page-link" && !page->followLink(s.text)) {
            why = "the page did not follow the link";
            return false;
        }
        // The body is wrapped as a JSON string and not parsed: '{"a":1}' reaches the handler as
        // text, not as an object.
        if (c == "page-message" && !page->postMessage(s.text, Json(s.body))) {
            why = "the page has no handler named " + s.text;
            return false;
        }
    } else if (c == "shot" && shotHook()) {
        // This branch must stand before the plain shot below, which would otherwise take the step
        // even with a hook set.
        settle();
        shotHook()(s.text);
    } else if (c == "shot") {
        settle();
        // The parser refuses names with a slash or a leading dot, which keeps the picture directly
        // inside the output folder.
        auto path = out_ / (s.text + ".png");
        if (!render::Renderer::writeScreenPng(path, scale_)) {
            why = "cannot write " + path.string();
            return false;
        }
    } else if (c == "dump") {
        settle();
        auto path = out_ / (s.text + ".json");
        if (!foundation::writeFileAtomically(path, Automation::dump().dump(2) + "\n")) {
            why = "cannot write " + path.string();
            return false;
        }
    } else {
        why = "unknown command";
        return false;
    }
    settle();
    return true;
}

// transfersHold_ mirrors what the downloader was last told, starting from true, and calls that
// change nothing are dropped.
void HeadlessRunner::holdLoop(bool hold) {
    // The downloader is made only by a script that needs it to let go.
    if (hold == transfersHold_) return;
    transfersHold_ = hold;
    http::Downloader::shared().setTransfersHoldTheLoop(hold);
}

bool HeadlessRunner::run(const Script& script) {
    error_.clear();
    if (!script.ok()) {
        error_ = script.error;
        return false;
    }
    std::error_code ec;
    // A folder that cannot be made is not reported here; a later shot or dump that cannot write
    // its file fails with its own message.
    std::filesystem::create_directories(out_, ec);
    settle();
    const auto& steps = script.steps;
    bool ok = true;
    downloadsRunOn_ = false;
    for (std::size_t i = 0; i < steps.size() && ok; ++i) {
        const auto& s = steps[i];
        if (s.command == "wait") downloadsRunOn_ = false;
        if (s.command == "wait-download") downloadsRunOn_ = true;
        // The step before a `wait-download` starts the transfer it waits on: it returns at once.
        const bool next = i + 1 < steps.size() && steps[i + 1].command == "wait-download";
        // For tap, wait-download 30, shot, wait 1 the hold is off for the tap because of the step
        // after it, stays off through the shot, and returns with the wait.
        holdLoop(!downloadsRunOn_ && !next);
        std::string why;
        if (!step(s, why)) {
            error_ = "line " + std::to_string(s.line) + ": " + s.source + ": " + why;
            ok = false;
        }
    }
    // Reached after a failed step too, so the downloader is never left in the released state for
    // whatever runs next.
    holdLoop(true);
    return ok;
}
