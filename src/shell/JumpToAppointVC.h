#pragma once
// The router: a server link (a text page_type and a param dictionary) becomes a screen pushed onto
// the navigation container of the screen the user is looking at. "gold", "appopinion" and
// "transfer" need a signed-in user at the moment of the tap and show the login screen instead;
// "login" presents the login screen even for a signed-in user; "inivite" slides the invitation
// panel in (or pushes InviteVC for invitation type 0).
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "shell/RouteTargets.h"
#include "shell/YQView.h"

class JumpToAppointVC : public std::enable_shared_from_this<JumpToAppointVC> {
public:
    static void jumpToAppointVC(const std::string& page_type, const Json& param);

    // The rows shared with the in-app page, placed on the visible container of the selected tab.
    static RouteTargets targets();
    static void home_to_pointShop();
    static void home_to_login();
    static void pushVC(const std::shared_ptr<ui::ViewController>& vc);
    static std::shared_ptr<ui::ViewController> getCurViewController();

    // The invitation row; the instance lives until its panel is closed.
    void home_to_share();
    void maskClick();

    std::shared_ptr<YQView> yqView;
    std::shared_ptr<ui::View> mask;

private:
    bool closing_ = false;
};
