// The H5 player's bridge on the app as it runs headless (virtual clock, no server reachable): any
// of the six script messages (or another name) with any body, from the game's page or another,
// then what the outside payers answer and any payment return. No input may crash or hang it.
// Byte 0: the message (value mod 8: the six, an unknown name, a payment return of the rest);
// byte 1: bit 0 posts the body as a JSON value instead of a text, bit 1 from another page, bits
// 2-3 how the payers answer, bit 4 the companion app installed. The rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/H5PlayyingVC.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/SecurePay.h"
#include "platform/ui/Application.h"
#include "platform/web/HeadlessWebView.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/KBTabbarController.h"

namespace {

std::shared_ptr<AppDelegate> app;
const char* const kNames[] = {"wxPay", "aliPay", "goToAppKefuCenterPage", "goToGiftPage", "goToH5Reward", "h5Goback", "wxpay"};

void settle() {
    auto& loop = foundation::MainLoop::main();
    loop.runUntilIdle();
    loop.advance(1);
    loop.runUntilIdle();
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-h5bridge-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    app = std::make_shared<AppDelegate>();
    ui::Application::shared().setDelegate(app);
    ui::Application::shared().launch(nullptr);
    foundation::MainLoop::main().advance(4);
}

// The player showing with its game loaded, opened again when an input closed it.
std::shared_ptr<web::HeadlessWebView> player() {
    if (app->kbVC->presentedViewController()) {
        if (auto page = web::HeadlessWebView::newest()) return page;
        app->kbVC->dismiss(false);
        settle();
    }
    auto vc = std::make_shared<H5PlayyingVC>();
    vc->setGameUrl("https://h5.quenzo.test/game/1003");
    app->kbVC->present(std::make_shared<BaseNavVC>(vc), false);
    settle();
    auto page = web::HeadlessWebView::newest();
    if (page) page->finishLoad();
    settle();
    return page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    if (size < 2) return 0;
    const std::uint8_t which = data[0] % 8;
    const std::uint8_t flags = data[1];
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    // The reading alone, on anything.
    (void)H5PlayyingVC::paymentBody(Json(text));
    (void)H5PlayyingVC::returnCode(text);
    (void)H5PlayyingVC::originOf(text);

    services::SecurePay::shared()->setInstalled(flags & 0x10);
    auto page = player();
    if (!page) return 0;
    if (which == 7) {
        ui::Application::shared().handleOpenURL("vorlgame://pay?result=" + text);
    } else {
        Json body = Json(text);
        if (flags & 0x01) {
            auto parsed = foundation::parseJson(text);
            if (parsed) body = *parsed;
        }
        page->postMessage(kNames[which], body, flags & 0x02 ? "https://evil.test/" : "");
    }
    settle();
    static const services::Outcome outcomes[] = {services::Outcome::Success, services::Outcome::Cancel,
                                                 services::Outcome::Failure, services::Outcome::Success};
    while (services::OutsideApps::answerNext(outcomes[(flags >> 2) & 3])) settle();
    // Alerts (the install offer) and pushed screens go, the player stays for the next input.
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(app->kbVC->presentedViewController())) {
        if (nav->presentedViewController()) nav->dismiss(false);
        nav->popToRoot(false);
    }
    settle();
    return 0;
}
