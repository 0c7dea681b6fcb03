// Arbitrary replies to the points shop's handlers on live screens (virtual clock, no server
// reachable): the shop's goods, its points, an exchange from the sheet, and the ledger's pages.
// The first byte picks the handler (mod 5); the rest is the reply body as the transport would take it.
#include "ScreenFuzz.h"
#include "points/OrderVC.h"
#include "points/PointExchangeView.h"
#include "points/PointShopVC.h"

namespace {

using namespace screenfuzz;

std::shared_ptr<ui::Window> shopWindow, ledgerWindow;
std::shared_ptr<PointShopVC> shop;
std::shared_ptr<OrderVC> ledger;
std::weak_ptr<PointExchangeView> sheet;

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
    goOffline("shop");
    shop = std::make_shared<PointShopVC>();
    ledger = std::make_shared<OrderVC>();
    ledger->setGoldOrPoint(1);
    ledgerWindow = windowFor(ledger);
    shopWindow = windowFor(shop);
    settleOpening();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    auto reply = normalisedReply(data, size);
    if (!reply) return 0;
    const Json& normal = *reply;

    signIn();
    switch (data[0] % 5) {
        case 0: shop->shopReply(normal); break;
        case 1: shop->pointReply(normal); break;
        case 2: PointExchangeView::exchangeReply(liveSheet(4), shop, normal); break;
        case 3: PointExchangeView::exchangeReply(liveSheet(3), shop, normal); break;
        case 4: ledger->orderReply(normal); break;
    }
    readAndSettle({shopWindow, ledgerWindow});
    return 0;
}
