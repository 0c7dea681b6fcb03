// Arbitrary replies to the points shop's handlers on live screens (virtual clock, no server
// reachable): the shop's goods, its points, an exchange from the sheet, and the ledger's pages.
// The first byte picks the handler (mod 5); the rest is the reply body as the transport would take it.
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
#include "points/OrderVC.h"
#include "points/PointExchangeView.h"
#include "points/PointShopVC.h"

namespace {

std::shared_ptr<ui::Window> shopWindow, ledgerWindow;
std::shared_ptr<PointShopVC> shop;
std::shared_ptr<OrderVC> ledger;
std::weak_ptr<PointExchangeView> sheet;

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

// A sheet over the shop, made again once an "ok" has closed the last one.
std::shared_ptr<PointExchangeView> liveSheet(int kind) {
    if (auto s = sheet.lock(); s && s->superview()) return s;
    auto nav = shop->navigationController();
    auto s = PointExchangeView::create(nav->view()->bounds(), std::string("100"));
    nav->view()->addSubview(s);
    auto model = std::make_shared<PointModel>();
    model->goods_type = kind;
    model->gid = 1;
    model->coupon_id = 2;
    s->setPointModel(model);
    sheet = s;
    return s;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-shop-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: the screens' own first reads fail at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
    signIn();
    shop = std::make_shared<PointShopVC>();
    ledger = std::make_shared<OrderVC>();
    ledger->setGoldOrPoint(1);
    ledgerWindow = windowFor(ledger);
    shopWindow = windowFor(shop);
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

    signIn();
    switch (data[0] % 5) {
        case 0: shop->shopReply(normal); break;
        case 1: shop->pointReply(normal); break;
        case 2: PointExchangeView::exchangeReply(liveSheet(4), shop, normal); break;
        case 3: PointExchangeView::exchangeReply(liveSheet(3), shop, normal); break;
        case 4: ledger->orderReply(normal); break;
    }
    // Lay out and read the screens as they now are, then let toasts and transitions go.
    for (const auto& w : {shopWindow, ledgerWindow}) w->layoutIfNeeded();
    ui::Automation::dump();
    foundation::MainLoop::main().advance(4);
    return 0;
}
