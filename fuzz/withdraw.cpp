// Arbitrary replies to the pay-out screens' handlers on live screens (virtual clock, no server
// reachable): the points withdrawal's points, data, card and withdrawal replies, the card binding's
// bank list and binding replies, and the points detail list's pages and balance. The first byte
// picks the handler (mod 9); the rest is the reply body as the transport would take it.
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
#include "points/BindBankCardVC.h"
#include "points/PointDetailVC.h"
#include "points/PointWihtDrawVC.h"

namespace {

std::shared_ptr<ui::Window> drawWindow, bindWindow, detailWindow;
std::shared_ptr<PointWihtDrawVC> draw;
std::shared_ptr<BindBankCardVC> bind;
std::shared_ptr<PointDetailVC> detail;

void signIn() {
    auto user = std::make_shared<UserModel>();
    user->username = "alice";
    user->token = "tok-1";
    TempData::setuserdata(user);
}

template <class VC>
std::shared_ptr<ui::Window> windowFor(const std::shared_ptr<VC>& vc) {
    auto w = ui::Window::create();
    w->setRootViewController(std::make_shared<ui::NavigationController>(vc));
    w->makeKeyAndVisible();
    return w;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-withdraw-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: the screens' own first reads fail at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
    signIn();
    draw = std::make_shared<PointWihtDrawVC>();
    bind = std::make_shared<BindBankCardVC>();
    detail = std::make_shared<PointDetailVC>();
    detailWindow = windowFor(detail);
    bindWindow = windowFor(bind);
    drawWindow = windowFor(draw);
    foundation::MainLoop::main().advance(1);
    foundation::MainLoop::main().runUntilIdle();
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
    // Every one of these operations has its reply normalised.
    const Json normal = JsonFormat::changeType(*reply);
    const Json& body = foundation::member(normal, "data");

    signIn();
    switch (data[0] % 9) {
        case 0: draw->pointReply(normal); break;
        case 1: draw->withdrawDataReply(normal); break;
        case 2: draw->bankCardReply(normal); break;
        case 3: draw->withdrawReply(normal); break;
        case 4: bind->bankDataReply(normal); break;
        case 5: bind->bindReply(normal); break;
        case 6: detail->pointReply(normal); break;
        case 7:
            if (body.is_array()) detail->addRows(body, true);
            detail->showFooter(1, body);
            detail->tableView->reloadData();
            break;
        case 8:
            if (body.is_array()) detail->addRows(body, false);
            detail->showFooter(2, body);
            detail->tableView->reloadData();
            break;
    }
    // The option grid is exercised with the taps a person could make.
    for (int tag = 99; tag <= 104; ++tag) draw->moneyBtnClick(tag);
    draw->concainWithDraw();
    for (const auto& w : {drawWindow, bindWindow, detailWindow}) w->layoutIfNeeded();
    ui::Automation::dump();
    foundation::MainLoop::main().advance(4);
    return 0;
}
