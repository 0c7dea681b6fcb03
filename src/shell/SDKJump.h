#pragma once
// The in-game SDK jump: a game opens "vorlgame://sdk/<Base64 JSON>/<its scheme>" to send the player
// to a game's detail, the service centre, the rebate centre or the gold charge, with its own account
// signed in here first. The target is presented modally from the window's root controller.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

class SDKJump {
public:
    // The text after the first "sdk/" of a link, everything up to its end; nothing without "sdk/".
    static std::optional<std::string> jumpText(const std::string& url);

    struct Link {
        Json payload;        // the decoded JSON object
        std::string scheme;  // the calling game's URL scheme
    };
    // Splits the jump text at its last "/" (a Base64 payload may hold "/" itself): the payload
    // before it, the game's scheme after it. Nothing when the payload is not Base64 of a JSON object
    // or the scheme is missing or not a scheme name.
    static std::optional<Link> decode(const std::string& jumpText);

    enum class Target { None, GameDetail, MobGameDetail, Service, Rebate, GoldCharge };
    // The screen an action opens; None for an unknown action and for a game-detail action whose
    // params carry no game_type.
    static Target targetFor(const Json& payload);

    // The jump itself (the app delegate's openApp:, sdkToQuenzo:, reloginSuccess:).
    static void openApp(const std::string& jumpText);
    static void sdkToQuenzo(const Json& payload);
    static void reloginSuccess(const Json& payload);
};
