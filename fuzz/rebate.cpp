// Arbitrary replies to the BT rebate screens, on live screens (virtual clock, no server reachable):
// the status screen's detail and withdrawal-reason replies and the form's role history reply. The
// first byte picks the handler (mod 3); the rest is the reply body as the transport would take it.
// Whatever opened is then tapped through (a row, "确定", a reason, "不撤回") and the tree read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/HTTP.h"
#include "net/JsonFormat.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplySuccessVC.h"

namespace {

std::shared_ptr<ui::Window> window;
std::shared_ptr<ui::NavigationController> nav;
std::shared_ptr<ApplyPrizeVC> form;
std::shared_ptr<ApplySuccessVC> status;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-rebate-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: the screens' own first reads fail at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
    auto user = std::make_shared<UserModel>();
    user->username = "alice";
    user->token = "tok-1";
    TempData::setuserdata(user);
    form = std::make_shared<ApplyPrizeVC>();
    form->setApplyModel(ApplyModel::modelWithDict(Json{{"gamename", "剑影江湖"}, {"xh_uid", "1"}, {"gameid", "2"}}));
    status = std::make_shared<ApplySuccessVC>();
    status->setAid("1");
    nav = std::make_shared<ui::NavigationController>(form);
    window = ui::Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->push(status, false);
    foundation::MainLoop::main().advance(1);
    foundation::MainLoop::main().runUntilIdle();
}

void tapFirst(const char* text) {
    if (auto v = ui::Automation::first(ui::Automation::findByText(text))) ui::Automation::tap(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    if (size < 1) return 0;
    http::Response response;
    response.status = 200;
    response.contentType = "text/html";
    response.body = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    NetError error;
    auto reply = HTTP::acceptReply(response, error);
    if (!reply) return 0;
    // These operations have their replies normalised.
    const Json normal = JsonFormat::changeType(*reply);

    switch (data[0] % 3) {
        case 0: status->detailReply(normal); break;
        case 1:
            status->reasonsReply(normal);
            if (auto row = ui::Automation::first(ui::Automation::findByClass("CancelReasonView"))) ui::Automation::tap(row);
            tapFirst("不撤回");
            break;
        case 2:
            form->historyReply(normal);
            if (auto row = ui::Automation::first(ui::Automation::findByClass("HistoryViewCell"))) ui::Automation::tap(row);
            tapFirst("确定");
            break;
    }
    window->layoutIfNeeded();
    ui::Automation::dump();
    foundation::MainLoop::main().advance(4);
    return 0;
}
