// Arbitrary replies to the transfer screens' handlers on live screens (virtual clock, no server
// reachable): the home's list, a game's tiers, the form's data and its submission, an application's
// page, and the points record's rows with their remark bubble. The first byte picks the handler
// (mod 6); the rest is the reply body as the transport hands these operations' replies over, nulls
// as they came. Whatever can be tapped then is tapped through and the tree read.
#include "ScreenFuzz.h"
#include "data/OrderModel.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameSubAccountView.h"
#include "rebate/MoveGameVC.h"
#include "rebate/MovePointDetailCell.h"
#include "rebate/MovePointDetailVC.h"

namespace {

using namespace screenfuzz;

std::shared_ptr<ui::Window> homeWindow, detailWindow, formWindow, resultWindow, recordWindow;
std::shared_ptr<MoveGameVC> home;
std::shared_ptr<MoveGameDetailVC> detail;
std::shared_ptr<ApplyMoveVC> form;
std::shared_ptr<ApplyMoveSuccessVC> result;
std::shared_ptr<MovePointDetailVC> record;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    goOffline("transfer");
    home = std::make_shared<MoveGameVC>();
    detail = std::make_shared<MoveGameDetailVC>();
    detail->setGameid("12");
    result = std::make_shared<ApplyMoveSuccessVC>();
    result->setIndex_id("501");
    record = std::make_shared<MovePointDetailVC>();
    recordWindow = windowFor(record);
    resultWindow = windowFor(result);
    detailWindow = windowFor(detail);
    homeWindow = windowFor(home);
    settleOpening();
}

// The form builds its body once: each of its data replies meets a new form.
void newForm() {
    form = std::make_shared<ApplyMoveVC>();
    form->setIndex_id("33");
    formWindow = windowFor(form);
    settleOpening();
}

void tapAll(const char* className) {
    for (auto& v : ui::Automation::findByClass(className))
        if (ui::Automation::isVisible(*v)) ui::Automation::tap(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    auto accepted = acceptedReply(data, size);
    if (!accepted) return 0;
    const Json& reply = *accepted;
    const Json& body = foundation::member(reply, "data");

    signIn();
    switch (data[0] % 6) {
        case 0: home->listReply(reply); break;
        case 1:
            detail->detailReply(reply);
            // The tiers: an open one pushes the form (which fails offline), a closed one toasts.
            tapAll("ApplyMoveGameCell");
            if (auto nav = detail->navigationController()) nav->popToRoot(false);
            break;
        case 2:
            newForm();
            form->infoReply(reply);
            form->moreNum();
            if (form->subAccountView) form->subAccountView->btnClick(size % 4);
            break;
        case 3:
            if (!form) newForm();
            form->submitReply(reply);
            break;
        case 4:
            result->detailReply(reply);
            result->copyPrizeCode();
            break;
        case 5:
            if (body.is_array()) {
                auto cell = std::make_shared<MovePointDetailCell>("MovePointDetailCell");
                double y = 0;
                for (const Json& row : body) {
                    auto m = OrderModel::modelWithDict(row);
                    cell->setOrderModel(m);
                    if (!m->remark.empty()) record->addTipView(m->remark, y);
                    y += 97;
                }
            }
            break;
    }
    readAndSettle({homeWindow, detailWindow, resultWindow, recordWindow});
    if (formWindow) formWindow->layoutIfNeeded();
    return 0;
}
