/*
 * Turns a page_type and its param into a screen change: the table from targets() gets the first
 * try, and three page types are handled here when it declines. The static entry points end in
 * ToolClass or LoginVC and keep no state. The invitation row needs an instance, because its
 * request, its panel and the closing animation all finish after the call has returned. Shared
 * pointers captured in those callbacks keep that instance alive.
 */
#include "shell/JumpToAppointVC.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "shell/InvitePanel.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

using foundation::member;

namespace {

void pushed(const std::shared_ptr<ui::ViewController>& vc, bool hideTabBar = true) {
    vc->hidesBottomBarWhenPushed = hideTabBar;
    JumpToAppointVC::pushVC(vc);
}

}  // namespace

RouteTargets JumpToAppointVC::targets() {
    return RouteTargets([](const std::shared_ptr<ui::ViewController>& vc) { pushVC(vc); }, [] { home_to_login(); });
}

void JumpToAppointVC::jumpToAppointVC(const std::string& page_type, const Json& param) {
    // A true from open() ends the routing, so the names below are tried only for a page_type the
    // table did not take. A page_type that matches none of them does nothing.
    if (targets().open(page_type, param)) return;
    if (page_type == "inivite") std::make_shared<JumpToAppointVC>()->home_to_share();
    else if (page_type == "login") home_to_login();
    else if (page_type == "money") home_to_pointShop();
}

void JumpToAppointVC::home_to_pointShop() { pushed(std::make_shared<PointShopVC>(), false); }

void JumpToAppointVC::home_to_login() { LoginVC::presentFrom(nullptr, false); }

void JumpToAppointVC::pushVC(const std::shared_ptr<ui::ViewController>& vc) { ToolClass::pushVC(vc); }

std::shared_ptr<ui::ViewController> JumpToAppointVC::getCurViewController() { return ToolClass::getCurViewController(); }

void JumpToAppointVC::home_to_share() {
    auto current = ToolClass::getCurrentVC();
    auto user = TempData::getuserdata();
    if (!user) return home_to_login();
    int type = TempData::getInvitationData();
    if (type == 0) {
        pushed(std::make_shared<InviteVC>());
        return;
    }
    auto self = shared_from_this();  // alive through the request, then through the panel's mask
    // Held weakly, so the request does not keep a closed screen alive; if the screen is gone when
    // the reply comes, no panel is shown.
    std::weak_ptr<ui::ViewController> screen = current;
    ServerController::getShareData(
        user->username, user->token, type,
        [self, screen](const Json& reply) {
            if (foundation::str(reply, "state") == "ok") {
                auto vc = screen.lock();
                if (!vc) return;
                Json info = foundation::object(member(reply, "data"), "invite_info");
                InvitePanel::show(vc->view(), info, self->mask, self->yqView, [self] { self->maskClick(); });
                return;
            }
            ToolClass::showMessage(foundation::str(reply, "msg"));
            if (foundation::str(reply, "data") == "no_login") {
                // The stored user is dropped first, so a later home_to_share() finds no user and
                // goes to the login screen without asking the server.
                TempData::setuserdata(nullptr);
                home_to_login();
            }
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

void JumpToAppointVC::maskClick() {
    // closing_ stays true until both views are gone, so a second tap during the animation does not
    // start a second close.
    if (closing_ || !mask) return;
    closing_ = true;
    auto self = shared_from_this();
    InvitePanel::close(mask, yqView, [self] {
        // Dropping the mask drops its tap handler, the last holder of this router.
        self->mask.reset();
        self->yqView.reset();
        self->closing_ = false;
    });
}
