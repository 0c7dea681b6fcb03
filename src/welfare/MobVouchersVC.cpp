/*
 * Lists one game's vouchers and sends the claim when a row's button is tapped. The rows come from
 * cardAry, which getVouchers() replaces from the server's reply before it reloads the table. A
 * claim goes from the cell's callback to getVoucher(), which checks for a signed-in user and a
 * bound mobile before it sends anything. A successful claim changes no row itself but fetches the
 * list again, so the new status is the server's. The game id must be set before the view loads,
 * because loading sends the first request.
 */
#include "welfare/MobVouchersVC.h"

#include "account/BindMobVC.h"
#include "account/LoginVC.h"
#include "account/UserManagerVC.h"
#include "data/CardModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "welfare/MobGetGiftTipView.h"
#include "welfare/MobVouchersCell.h"

namespace {
const char* kCellId = "MobVouchersCell";
}

MobVouchersVC::MobVouchersVC() {
    // The bar shows its items from the push on; the button acts from the load on.
    setTitle("代金券");
    // A radius of 12.5 is half the height of 25, which rounds both ends fully.
    mineBtn = Kit::button({0, 0, 75, 25}, "我的礼券", 13, 0x999999, std::nullopt, 12.5);
    mineBtn->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    mineBtn->setIdentifier("MobVouchersVC.mine");
    navigationItem().setRightItem(ui::BarButtonItem::withView(mineBtn));
}

void MobVouchersVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    cardAry.clear();
    // The table has to exist before the request goes out, since the reply reloads it.
    initSubview();
    getVouchers();
}

void MobVouchersVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void MobVouchersVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    std::weak_ptr<MobVouchersVC> weak = self<MobVouchersVC>();

    mineBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_myVouchers();
    });

    const double top = H == 812 ? 88 : 64;
    cardTable = ui::TableView::create({0, top, W, H - top});
    cardTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    cardTable->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // The cell's 110-high card plus 10 above and 10 below.
    cardTable->setRowHeight(130);
    cardTable->setIdentifier("MobVouchersVC.table");
    auto self = this->self<MobVouchersVC>();
    cardTable->setDataSource(self);
    cardTable->setDelegate(self);
    view()->addSubview(cardTable);
}

// ---- the list

void MobVouchersVC::getVouchers() {
    std::weak_ptr<MobVouchersVC> weak = self<MobVouchersVC>();
    // "no_login" is a refusal like any other here: only the claim asks for a sign-in.
    GameApi::getGameVoucherList(
        gameid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            // A reply that arrives after the screen has gone is dropped.
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                // Cleared only on success. A refusal shows its message and keeps the old rows,
                // while an "ok" without an array in "data" leaves the list empty.
                s->cardAry.clear();
                const Json& data = foundation::member(reply, "data");
                if (data.is_array()) {
                    for (const Json& item : data) s->cardAry.push_back(CardModel::modelWithDict(item));
                }
            } else {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
            }
            s->cardTable->reloadData();
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void MobVouchersVC::to_myVouchers() {
    auto vc = std::make_shared<UserManagerVC>();
    vc->setShowType(2);
    if (auto nav = navigationController()) nav->push(vc, true);
}

// ---- claiming

void MobVouchersVC::getVoucher(std::shared_ptr<CardModel> model) {
    // Each check ends the claim, and the voucher is not remembered: after signing in or binding,
    // the user has to tap again. The order matters, because the mobile can only be read from a
    // signed-in user.
    if (!model) return;
    auto user = TempData::getuserdata();
    if (!user) {
        LoginVC::presentFrom(self<MobVouchersVC>(), false);
        return;
    }
    if (user->mob.empty()) {
        showBindGate();
        return;
    }
    std::weak_ptr<MobVouchersVC> weak = self<MobVouchersVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    o.clearUser = false;
    GameApi::getGameVoucher(
        model->coupon_id,
        ReplyCheck::handle(
            weak,
            [weak](const Json&) {
                // The server's states and order, as it now reports them.
                if (auto s = weak.lock()) s->getVouchers();
            },
            o),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// The claim gate over the whole container, bar included.
void MobVouchersVC::showBindGate() {
    // The gate is already on its host when the call returns; the pointer is kept here only to
    // replace its two texts.
    auto gate = MobGetGiftTipView::showOver(*OverlayView::hostFor(*this), self<MobVouchersVC>());
    gate->titleLabel->setText("温馨提示");
    gate->tipLab->setText("请先绑定手机号码哦！");
}

// ---- rows

int MobVouchersVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(cardAry.size()); }

ui::TableViewCellPtr MobVouchersVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<MobVouchersCell>(kCellId);
    if (!cell) cell = MobVouchersCell::create(kCellId);
    // at() throws on a row outside the list, so the count given by numberOfRows() and cardAry must
    // agree; every change to cardAry is followed by a reload.
    cell->setCardModel(cardAry.at(static_cast<std::size_t>(path.row)));
    std::weak_ptr<MobVouchersVC> weak = self<MobVouchersVC>();
    // Set again on each use, replacing the callback of the cell's earlier row. It captures only
    // the screen and gets the voucher from the cell, so no row number can go stale when the list
    // changes.
    cell->setGetVoucherClick([weak](std::shared_ptr<CardModel> model) {
        if (auto s = weak.lock()) s->getVoucher(std::move(model));
    });
    return cell;
}

// Selecting a row only clears its highlight; claiming needs the button.
void MobVouchersVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
