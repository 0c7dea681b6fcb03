/*
 * Keeps the session user in step with the server through requests whose replies may arrive after
 * the session has changed. Each session request therefore remembers which user object it was sent
 * for and compares it with the current one before it writes. A successful re-login goes through
 * the shared bookkeeping and then asks for the VIP pop-up, while the refresh only updates two
 * fields of the existing user.
 */
#include "account/UserHelper.h"

#include <memory>

#include "account/SignInBookkeeping.h"
#include "data/DBHelper.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "net/DeviceInfo.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "net/UserApi.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "welfare/VIPPrizeAlertView.h"

std::string UserHelper::deviceId() { return DeviceInfo::advertisingIdentifier(); }

std::string UserHelper::clientId() {
    auto id = foundation::UserDefaults::standard().stringForKey(UserDefaultKey::clientId);
    return id && !id->empty() ? *id : "0";
}

void UserHelper::reLogin1() {
    auto user = TempData::getuserdata();
    if (!user) return;
    // The connection stays open from the request until the reply, and is closed on every path.
    auto db = std::make_shared<DBHelper>();
    // Copied because the callbacks hold the user only weakly. As rowName it makes the bookkeeping
    // update the row that was restored, even if the reply names the user differently.
    const std::string previous = user->username;
    // A game's link can sign another account in while this request runs: its reply then changes
    // nothing (a user cleared by an expired session may still be signed in again).
    auto overtaken = [restored = std::weak_ptr<UserModel>(user)] {
        auto now = TempData::getuserdata();
        return now && now != restored.lock();
    };
    ServerController::loginByAuth(
        user->username, user->auth, deviceId(), clientId(),
        [db, previous, overtaken](const Json& reply) {
            if (overtaken()) {
                foundation::log("re-login: another account signed in meanwhile; reply ignored");
                db->close();
                return;
            }
            if (ReplyCheck::isOk(reply)) {
                SignInBookkeeping::Path path;
                path.rowName = previous;
                path.rememberModelName = false;
                path.then = [](const std::shared_ptr<UserModel>&) { UserHelper::getAlert(); };
                // A null result means the data held no user; control then falls through to the
                // same ending as a refusal.
                if (SignInBookkeeping::run(foundation::member(reply, "data"), path, db)) return;
                foundation::log("re-login: the reply holds no user");
            }
            db->close();
            // Only the session is cleared. SignInBookkeeping::signOut would also blank the stored
            // row and post `loginOut`.
            TempData::setuserdata(nullptr);
        },
        [db, overtaken](const NetError& error) {
            foundation::logf("error %s", error.message.c_str());
            db->close();
            // The connection is closed either way, but a user who signed in meanwhile stays.
            if (!overtaken()) TempData::setuserdata(nullptr);
        });
}

void UserHelper::getUserInfo() {
    auto user = TempData::getuserdata();
    if (!user) return;
    ServerController::getUserInfo(
        user->username, user->token,
        [weakUser = std::weak_ptr<UserModel>(user)](const Json& reply) {
            if (ReplyCheck::isOk(reply)) {
                auto u = weakUser.lock();
                // Another sign-in or a sign-out came first: that user is not ours to change.
                if (!u || u != TempData::getuserdata()) return;
                const Json& data = foundation::member(reply, "data");
                u->mob = foundation::toText(foundation::member(data, "mob"));
                u->pingtaibi = foundation::toText(foundation::member(data, "pingtaibi"));
                TempData::setuserdata(u);
            } else if (weakUser.lock() == TempData::getuserdata()) {
                // A refusal ends the session only if it still belongs to the user the request was
                // sent for. A transport failure has an empty handler and leaves the session as it
                // is.
                TempData::setuserdata(nullptr);
            }
        },
        {});
}

void UserHelper::getAlert() {
    UserApi::getVIPAlert(
        [](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) return;
            const Json& data = foundation::member(reply, "data");
            if (!data.is_object()) return;
            auto window = ui::Application::shared().keyWindow();
            // With no key window there is nothing to attach the pop-up to, so the prize is dropped
            // silently.
            if (!window) return;
            window->addSubview(VIPPrizeAlertView::create(ui::Screen::bounds(), data));
        },
        {});
}
