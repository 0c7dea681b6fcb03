/*
 * Sorts a server reply into ok, expired login or refusal and runs the reaction to it. handle wraps
 * a screen's callbacks into the Success a request ends with; when the reply arrives it calls
 * check, which leaves an ok reply alone, runs the installed prompt for "no_login" and shows the
 * message of another refusal. The prompt and the toast presenter are shared by the whole program
 * and set through the two setters; until then toasts go to ui::Toast and an expired login is only
 * logged.
 */
#include "net/ReplyCheck.h"

#include <utility>

#include "data/TempData.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Toast.h"

namespace {
// A static inside the function is built on first use, so a setter may run during another file's
// static initialisation.
ReplyCheck::ExpiredLoginPrompt& prompt() {
    static ReplyCheck::ExpiredLoginPrompt p;
    return p;
}
std::function<void(const std::string&)>& toastPresenter() {
    static std::function<void(const std::string&)> p;
    return p;
}
}  // namespace

void ReplyCheck::showToast(const std::string& text) {
    // A refusal without a message (a reply that is not an object has none) has nothing to say:
    // no empty box.
    if (text.empty()) return;
    if (toastPresenter()) {
        toastPresenter()(text);
    } else {
        ui::Toast::show(text);
    }
}

void ReplyCheck::setToastPresenter(std::function<void(const std::string&)> presenter) {
    toastPresenter() = std::move(presenter);
}

void ReplyCheck::setExpiredLoginPrompt(ExpiredLoginPrompt p) { prompt() = std::move(p); }

bool ReplyCheck::isOk(const Json& reply) {
    const Json& state = foundation::member(reply, "state");
    return state.is_string() && state.get_ref<const std::string&>() == "ok";
}

bool ReplyCheck::isNoLogin(const Json& reply) {
    const Json& data = foundation::member(reply, "data");
    // The isOk test keeps a reply with state "ok" and data "no_login" an ok one.
    return !isOk(reply) && data.is_string() && data.get_ref<const std::string&>() == "no_login";
}

std::string ReplyCheck::msg(const Json& reply) { return foundation::str(reply, "msg"); }

ReplyCheck::Outcome ReplyCheck::check(const Json& reply, const std::weak_ptr<ui::ViewController>& screen,
                                      const Options& options) {
    if (isOk(reply)) return Outcome::Ok;
    if (isNoLogin(reply)) {
        if (options.toastNoLogin) showToast(msg(reply));
        if (options.clearUser) TempData::setuserdata(nullptr);
        if (prompt()) {
            // A copy: the prompt may install another prompt while it runs.
            auto p = prompt();
            p(screen, options);
        } else {
            foundation::log("session expired; no login prompt installed");
        }
        return Outcome::NoLogin;
    }
    showToast(msg(reply));
    return Outcome::Refused;
}

Success ReplyCheck::handle(std::weak_ptr<ui::ViewController> screen, std::function<void(const Json&)> ok,
                           Options options, std::function<void(const Json&)> refused) {
    // The lambda owns its captures because the reply comes after handle has returned; the weak
    // pointer keeps a pending request from holding the screen.
    return [screen = std::move(screen), ok = std::move(ok), options, refused = std::move(refused)](const Json& reply) {
        if (check(reply, screen, options) == Outcome::Ok) {
            if (ok) ok(reply);
        } else if (refused) {
            refused(reply);
        }
    };
}
