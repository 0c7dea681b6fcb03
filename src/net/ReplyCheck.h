#pragma once
// How every screen reads a reply envelope {state, data, msg}: "ok" hands the reply on; a refusal
// whose data is "no_login" runs the expired-login prompt; any other refusal shows msg as a toast.
// Tolerant of any shape: a reply that is not a dictionary is a refusal with an empty msg.
//
//     ServerController::getUserInfo(u, t, ReplyCheck::handle(weak_from_this(), [weak](const Json& reply) {
//         ... foundation::member(reply, "data") ...
//     }), {});
#include <functional>
#include <memory>
#include <string>

#include "net/NetTypes.h"
#include "platform/foundation/Json.h"

namespace ui {
class ViewController;
}

// The variants the screens use around the expired-login prompt.
struct ReplyOptions {
    bool toastNoLogin = false;  // show msg before the prompt too (most screens do)
    bool asDelegate = true;     // the screen becomes the login screen's delegate (loginSuccess)
    bool clearUser = true;      // sign the session user out first
    bool loginFlag = false;     // open the login screen with the return marker flag "1"
};

class ReplyCheck {
public:
    enum class Outcome { Ok, NoLogin, Refused };

    using Options = ReplyOptions;

    // Installed by the sign-in code: presents the login screen for `screen` (which may be gone).
    using ExpiredLoginPrompt = std::function<void(const std::weak_ptr<ui::ViewController>& screen, const Options&)>;
    static void setExpiredLoginPrompt(ExpiredLoginPrompt prompt);

    // Every toast of the request road and the convention goes through here (tests watch it).
    static void showToast(const std::string& text);
    static void setToastPresenter(std::function<void(const std::string&)> presenter);

    static bool isOk(const Json& reply);
    static bool isNoLogin(const Json& reply);
    static std::string msg(const Json& reply);

    // Applies the convention and says which case it was. Ok does nothing by itself.
    static Outcome check(const Json& reply, const std::weak_ptr<ui::ViewController>& screen, const Options& options);
    static Outcome check(const Json& reply, const std::weak_ptr<ui::ViewController>& screen) {
        return check(reply, screen, Options{});
    }

    // A success callback that applies the convention and calls `ok` with the reply when state is "ok",
    // and `refused` (when given) after the convention handled a refusal.
    static Success handle(std::weak_ptr<ui::ViewController> screen, std::function<void(const Json& reply)> ok,
                          Options options = {}, std::function<void(const Json& reply)> refused = {});
};
