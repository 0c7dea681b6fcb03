// Arbitrary bytes to the masking of personal data, and arbitrary replies to the handlers of the
// "个人资料" screen (safety read, bank read, user refresh) and of the real-name screen's read, on
// live screens (virtual clock, no server reachable). The first byte picks the handler (mod 4); the
// rest is the reply body as the transport would take it. Every input is also masked as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "account/AccountSafeVC.h"
#include "account/RealNameMask.h"
#include "account/VerifyRealNameVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/HTTP.h"
#include "net/JsonFormat.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<ui::Window> safeWindow, nameWindow;
std::shared_ptr<AccountSafeVC> safeVC;
std::shared_ptr<VerifyRealNameVC> nameVC;

void signIn() {
    auto user = std::make_shared<UserModel>();
    user->username = "alice";
    user->token = "tok-1";
    TempData::setuserdata(user);
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-account-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: the screens' own first reads fail at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
    signIn();
    safeVC = std::make_shared<AccountSafeVC>();
    safeWindow = ui::Window::create();
    safeWindow->setRootViewController(std::make_shared<ui::NavigationController>(safeVC));
    nameVC = std::make_shared<VerifyRealNameVC>();
    nameWindow = ui::Window::create();
    nameWindow->setRootViewController(std::make_shared<ui::NavigationController>(nameVC));
    nameWindow->makeKeyAndVisible();
    safeWindow->makeKeyAndVisible();
    foundation::MainLoop::main().advance(1);
    foundation::MainLoop::main().runUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    const std::string raw(reinterpret_cast<const char*>(data), size);
    RealNameMask::name(raw);
    RealNameMask::idNumber(raw);
    RealNameMask::cardNumber(raw);
    if (size < 1) return 0;

    http::Response response;
    response.status = 200;
    response.contentType = "text/html";
    response.body = raw.substr(1);
    NetError error;
    auto reply = HTTP::acceptReply(response, error);
    if (!reply) return 0;
    // Every one of these operations has its reply normalised.
    const Json normal = JsonFormat::changeType(*reply);

    signIn();
    switch (data[0] % 4) {
        case 0: safeVC->safeInfoReply(normal); break;
        case 1: safeVC->bankCardReply(normal); break;
        case 2: AccountSafeVC::userInfoReply(normal, safeVC); break;
        case 3: nameVC->userInfoReply(normal); break;
    }
    // Lay out and read both screens as they now are (cells, masked fields), then let toasts go.
    safeWindow->layoutIfNeeded();
    nameWindow->layoutIfNeeded();
    ui::Automation::dump();
    foundation::MainLoop::main().advance(4);
    return 0;
}
