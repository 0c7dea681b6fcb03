// Arbitrary open-URL texts, router links and script-message bodies through their handlers, on the
// app as it runs headless (virtual clock, no server reachable). No input may crash or hang them.
// The first byte picks the way in: its top bit hands the rest to the open-URL dispatch as a whole
// link of any scheme (own, WeChat, QQ, the payment hand-back, others), else its value mod 5 below.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/HeadlessWebView.h"
#include "shell/AppDelegate.h"
#include "shell/JumpToAppointVC.h"
#include "shell/KBTabbarController.h"
#include "shell/SDKJump.h"
#include "shell/ZRVWebGameVC.h"

namespace {

std::shared_ptr<AppDelegate> app;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-router-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: every request fails at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    app = std::make_shared<AppDelegate>();
    ui::Application::shared().setDelegate(app);
    ui::Application::shared().launch(nullptr);
    foundation::MainLoop::main().advance(4);
}

void settle() {
    auto& loop = foundation::MainLoop::main();
    loop.runUntilIdle();
    loop.advance(2);
    loop.runUntilIdle();
}

// Back to the home tab with nothing pushed or presented.
void reset() {
    if (!app || !app->kbVC) return;
    if (app->kbVC->presentedViewController()) app->kbVC->dismiss(false);
    for (const auto& vc : app->kbVC->viewControllers())
        if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(vc)) {
            if (nav->presentedViewController()) nav->dismiss(false);
            nav->popToRoot(false);
        }
    auto root = app->kbVC->view();
    while (root->subviews().size() > 2) root->subviews().back()->removeFromSuperview();
    settle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode & 0x10) {
        auto user = std::make_shared<UserModel>();
        user->username = "alice";
        TempData::setuserdata(user);
    } else {
        TempData::setuserdata(nullptr);
    }
    TempData::setInvitationData(mode & 0x20 ? 1 : 0);
    if (mode & 0x80) {
        ui::Application::shared().handleOpenURL(text);
        settle();
        reset();
        return 0;
    }
    switch (mode % 5) {
        case 0:  // a link on the own scheme, as sent
            ui::Application::shared().handleOpenURL("vorlgame://" + text);
            break;
        case 1:  // an SDK jump whose payload is the input as Base64, with a scheme
            ui::Application::shared().handleOpenURL("vorlgame://sdk/" + crypto::base64Encode(text) + "/gs");
            break;
        case 2: {  // a router link: page_type and param from the input
            auto cut = text.find('\n');
            std::string type = text.substr(0, cut);
            auto param = foundation::parseJson(cut == std::string::npos ? "" : text.substr(cut + 1));
            JumpToAppointVC::jumpToAppointVC(type, param ? *param : Json());
            break;
        }
        case 3:
        case 4: {  // a script message to the web page, from an own page or another
            JumpToAppointVC::jumpToAppointVC("url", {{"target_url", "http://www.quenzo.test/a"}});
            settle();
            if (auto web = web::HeadlessWebView::newest()) {
                web->finishLoad();
                auto body = foundation::parseJson(text);
                web->postMessage("JumpAppAction", mode % 5 == 3 ? Json(text) : (body ? *body : Json(text)),
                                 mode & 0x40 ? "http://evil.test/" : "");
            }
            break;
        }
    }
    settle();
    reset();
    return 0;
}
