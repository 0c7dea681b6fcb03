/*
 * Takes a game's link from text to a presented screen. decode splits and parses it, and openApp
 * compares the account it names with the signed-in one. Depending on that, the jump goes on at
 * once, puts up a switch prompt, or fetches the account's data and signs it in. These routes meet
 * in sdkToQuenzo, which asks targetFor for the screen; the prompt's route passes through
 * reloginSuccess first, where the account is compared again.
 */
#include "shell/SDKJump.h"

#include "account/SignInBookkeeping.h"
#include "account/SwitchAccountView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/web/WebURL.h"
#include "shell/BaseNavVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "welfare/PlatGoldChargeVC.h"
#include "shell/ToolClass.h"

using foundation::member;

namespace {

// The prompt's delegate: continues the jump once the game's account is signed in.
class Continuation : public SwitchAccountViewDelegate {
public:
    void reloginSuccess(const Json& dic) override { SDKJump::reloginSuccess(dic); }
};

// The static pointer keeps one stateless delegate alive for the rest of the process, so a prompt
// does not have to own it.
std::shared_ptr<SwitchAccountViewDelegate> continuation() {
    static auto c = std::make_shared<Continuation>();
    return c;
}

}  // namespace

std::optional<std::string> SDKJump::jumpText(const std::string& url) {
    auto at = url.find("sdk/");
    if (at == std::string::npos) return std::nullopt;
    return url.substr(at + 4);
}

std::optional<SDKJump::Link> SDKJump::decode(const std::string& text) {
    // "AB/CD/mygame" splits into the payload "AB/CD" and the scheme "mygame"; searching from the
    // front would cut the payload at "AB".
    auto slash = text.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    Link link;
    link.scheme = text.substr(slash + 1);
    if (!web::isSchemeName(link.scheme)) return std::nullopt;
    auto bytes = ToolClass::decodeBase64(text.substr(0, slash));
    if (!bytes) return std::nullopt;
    link.payload = ToolClass::dictionaryWithJsonString(*bytes);
    if (!link.payload.is_object()) return std::nullopt;
    return link;
}

SDKJump::Target SDKJump::targetFor(const Json& payload) {
    const std::string action = foundation::toText(member(payload, "action"));
    if (action == "action_sdk_jump_game_detail") {
        // A missing params or game_type shows up as null here, which is kept apart from a type
        // that merely is not 1.
        const Json& type = member(member(payload, "params"), "game_type");
        if (type.is_null()) return Target::None;
        // 1 opens GameDetail; any other value that is present, such as 2 or 3, opens
        // MobGameDetail.
        return foundation::toInt(type) == 1 ? Target::GameDetail : Target::MobGameDetail;
    }
    if (action == "action_sdk_jump_customer_service_center") return Target::Service;
    if (action == "action_sdk_jump_rebates_center") return Target::Rebate;
    if (action == "action_sdk_jump_pay_gold") return Target::GoldCharge;
    return Target::None;
}

void SDKJump::openApp(const std::string& text) {
    auto root = ToolClass::getTabCurrentVC();
    // Comes before decoding, so a link that turns out to be unreadable still dismisses what the
    // root was presenting.
    if (root) root->dismiss(true);
    auto link = decode(text);
    if (!link) {
        foundation::log("game link without a readable payload and scheme; ignored");
        return;
    }
    // Moved, never copied: the jump's stages share this one tree.
    auto payload = std::make_shared<Json>(std::move(link->payload));
    // A payload without a name is not the same as an empty name: it never matches an account.
    const Json& name = member(*payload, "username");
    // Numbers count as names too, because toText turns them into text that can be compared with
    // the stored username.
    const bool named = name.is_string() || name.is_number();
    const std::string username = foundation::toText(name);
    const std::string token = foundation::toText(member(*payload, "token"));
    if (named && username.empty()) {
        sdkToQuenzo(*payload);
        return;
    }
    if (auto user = TempData::getuserdata()) {
        if (named && user->username == username) {
            sdkToQuenzo(*payload);
            return;
        }
        if (!root) return;
        // The tree is given away here, and name is a reference into it, so neither may be read
        // after this line. The scheme is a separate member of the link and is still intact.
        auto prompt = SwitchAccountView::create(root->view()->frame(), std::move(*payload), link->scheme);
        // Once the switch succeeds, the prompt reports to this delegate, and the jump resumes in
        // reloginSuccess.
        prompt->setDelegate(continuation());
        root->view()->addSubview(prompt);
        return;
    }
    if (!named) {
        foundation::log("game link names no account; jump ended");
        return;
    }
    // Nobody is signed in, so the game's token is used to ask for the account's data. The callback
    // shares ownership of the payload, which must outlive openApp until the reply arrives.
    ServerController::getUserInfo(
        username, token,
        [payload, username](const Json& reply) {
            if (foundation::str(reply, "state") != "ok") return;
            const Json& data = member(reply, "data");
            // The server must answer for the account the game named; another one ends the jump.
            if (!SignInBookkeeping::isUserDictionary(data) || foundation::str(data, "username") != username) {
                foundation::log("game link: the reply names another user; jump ended");
                return;
            }
            SignInBookkeeping::Path path;
            path.rememberModelName = false;
            path.accounts = {username};
            // The target opens from this callback and not after run returns, so it waits until the
            // sign-in bookkeeping calls back.
            path.then = [payload](const std::shared_ptr<UserModel>&) {
                sdkToQuenzo(*payload);
                ToolClass::showMessage("登录成功");
            };
            SignInBookkeeping::run(data, path);
        },
        {});
}

void SDKJump::sdkToQuenzo(const Json& payload) {
    const Json& params = member(payload, "params");
    auto root = ToolClass::getTabCurrentVC();
    if (!root) return;
    std::shared_ptr<BaseVC> vc;
    const std::string gameid = foundation::toText(member(params, "gameid"));
    // Tells an absent gameid from an empty one: without the key the detail screen's setter is not
    // called at all.
    const bool hasGameid = params.is_object() && !params.empty() && params.contains("gameid");
    switch (targetFor(payload)) {
        // Leaving here guarantees that vc is set after the switch; a new target needs its own
        // case, or the calls below would dereference null.
        case Target::None: return;
        case Target::GameDetail: {
            auto d = std::make_shared<GameDetailVC>();
            if (hasGameid) d->setGameid(gameid);
            vc = d;
            break;
        }
        case Target::MobGameDetail: {
            auto d = std::make_shared<MobGameDetailVC>();
            if (hasGameid) d->setGameid(gameid);
            vc = d;
            break;
        }
        case Target::Service: vc = std::make_shared<ServiceVC>(); break;
        case Target::Rebate: vc = std::make_shared<ChooseApplyGameTypeVC>(); break;
        case Target::GoldCharge: vc = std::make_shared<PlatGoldChargeVC>(); break;
    }
    // Set before presenting because viewDidLoad may read it: StandInVC adds its dismissing back
    // button only when the flag is "1" and it is the root of its container, which the new
    // BaseNavVC makes it.
    vc->setBackFlag("1");
    root->present(std::make_shared<BaseNavVC>(vc), true);
}

void SDKJump::reloginSuccess(const Json& payload) {
    // The switch signs in whoever the server answered for; only the game's own account goes on.
    auto user = TempData::getuserdata();
    // If the game named "anna" and the player switched to "ben", the jump ends here and "ben"
    // stays signed in.
    if (!user || user->username != foundation::toText(member(payload, "username"))) {
        foundation::log("game link: the switched account is not the game's; jump ended");
        return;
    }
    sdkToQuenzo(payload);
}
