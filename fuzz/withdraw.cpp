// Arbitrary replies to the pay-out screens' handlers on live screens (virtual clock, no server
// reachable): the points withdrawal's points, data, card and withdrawal replies, the card binding's
// bank list and binding replies, and the points detail list's pages and balance. The first byte
// picks the handler (mod 9); the rest is the reply body as the transport would take it.
#include "ScreenFuzz.h"
#include "points/BindBankCardVC.h"
#include "points/PointDetailVC.h"
#include "points/PointWihtDrawVC.h"

namespace {

using namespace screenfuzz;

std::shared_ptr<ui::Window> drawWindow, bindWindow, detailWindow;
std::shared_ptr<PointWihtDrawVC> draw;
std::shared_ptr<BindBankCardVC> bind;
std::shared_ptr<PointDetailVC> detail;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    goOffline("withdraw");
    draw = std::make_shared<PointWihtDrawVC>();
    bind = std::make_shared<BindBankCardVC>();
    detail = std::make_shared<PointDetailVC>();
    detailWindow = windowFor(detail);
    bindWindow = windowFor(bind);
    drawWindow = windowFor(draw);
    settleOpening();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    auto reply = normalisedReply(data, size);
    if (!reply) return 0;
    const Json& normal = *reply;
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
    readAndSettle({drawWindow, bindWindow, detailWindow});
    return 0;
}
