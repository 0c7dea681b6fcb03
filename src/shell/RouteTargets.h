#pragma once
// The screens a link's page type opens, shared by the router and the in-app web page. The two differ
// only in where a screen is pushed and which login screen a signed-out tap on a gated row meets;
// each keeps its own rows ("inivite", "login" and the like) to itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/ViewController.h"

class RouteTargets {
public:
    using Push = std::function<void(const std::shared_ptr<ui::ViewController>&)>;
    RouteTargets(Push push, std::function<void()> login) : push_(std::move(push)), login_(std::move(login)) {}

    // Opens the screen of a shared row and answers true; false for a type that is not shared. A row
    // that reads keys opens nothing when param is neither absent nor a dictionary.
    bool open(const std::string& pageType, const Json& param) const;

    void home_to_gameDetail(const std::string& gameid) const;
    void home_to_mobGameDetail(const std::string& gameid) const;
    void home_to_h5GameDetail(const std::string& gameid) const;
    void home_to_actDetail(const std::string& newsid) const;
    void home_to_webVC(const std::string& url) const;
    void home_to_glVC() const;
    void home_to_gameCollect(const std::string& listId) const;
    void home_to_chooseRebate() const;
    void home_to_gameCenter(std::int32_t gameType, std::int32_t classifyShow) const;
    void home_to_serviceCenter() const;
    // Need a signed-in user at the moment of the tap; otherwise the login screen.
    void home_to_goldCharge() const;
    void home_to_submitSuggest() const;
    void home_to_transfer() const;

private:
    void pushHidingTabBar(const std::shared_ptr<ui::ViewController>& vc) const;
    bool signedInOrLogin() const;

    Push push_;
    std::function<void()> login_;
};
