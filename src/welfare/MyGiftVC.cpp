/*
 * Shows the gift codes the user has claimed and can open the game behind a row. viewDidLoad()
 * builds the table and both footer contents before it calls getAllGift(), whose reply uses them.
 * Each good reply replaces giftAry, picks the footer to match and reloads; loginSuccess() repeats
 * the request with the new user. The screen's own game_type decides whether rows react at all.
 */
#include "welfare/MyGiftVC.h"

#include "data/GiftModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "welfare/MyGiftCell.h"

namespace {
const char* kCellId = "MyGiftCell";
}

void MyGiftVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    view()->setBackgroundColor(ui::Color::white());
    giftAry.clear();
    page = 1;

    const double W = ui::Screen::width();
    // Below the bar when pushed alone; the user centre frames it inside its page.
    giftTable = ui::TableView::create({0, navHeight, W, view()->frame().height() - navHeight});
    giftTable->setRowHeight(90);
    giftTable->setSeparatorColor(ui::Color::clear());
    giftTable->setIdentifier("MyGiftVC.table");
    auto self = this->self<MyGiftVC>();
    giftTable->setDataSource(self);
    giftTable->setDelegate(self);
    view()->addSubview(giftTable);

    // Height 0 until the first good reply; showFooter() then gives it its size and content.
    footView = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    footView->setBackgroundColor(ui::Color::white());
    tipLab = Kit::label({0, 0, W, 50}, 13, 0x666666);
    tipLab->setTextAlignment(ui::TextAlignment::Center);
    tipLab->setText("保留近期30日内的礼包领取记录哦~");
    // The 150 is the empty space above the picture, which showFooter() adds to the footer's height
    // again.
    noneImg = Kit::imageView({0, 150, W, W * 271 / 750}, "bt_none1");
    noneImg->setIdentifier("MyGiftVC.none");

    getAllGift();
}

void MyGiftVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- loading

void MyGiftVC::getAllGift() {
    std::weak_ptr<MyGiftVC> weak = self<MyGiftVC>();
    auto user = TempData::getuserdata();
    ReplyOptions o;
    // A signed-out user does not stop the request: it goes out without name and token, and the
    // refusal is left to the reply handling.
    o.toastNoLogin = true;
    ServerController::getAllGift(
        user ? std::optional<std::string>(user->username) : std::nullopt,
        user ? std::optional<std::string>(user->token) : std::nullopt, page,
        ReplyCheck::handle(
            weak,
            [weak](const Json& reply) {
                auto s = weak.lock();
                if (!s) return;
                // The reply replaces the rows instead of adding to them, so asking twice gives no
                // duplicates.
                s->giftAry.clear();
                const Json& data = foundation::member(reply, "data");
                if (data.is_array()) {
                    for (const Json& item : data) s->giftAry.push_back(GiftModel::modelWithDict(item));
                }
                // Must follow the filling of giftAry, as the footer depends on whether it is
                // empty.
                s->showFooter();
                s->giftTable->reloadData();
            },
            o,
            [weak](const Json&) {
                // After a refusal, as after a network error, the old rows and footer stay.
                if (auto s = weak.lock()) s->giftTable->reloadData();
            }),
        [weak](const NetError& error) {
            foundation::log("error " + error.message);
            if (auto s = weak.lock()) s->giftTable->reloadData();
        });
}

void MyGiftVC::showFooter() {
    const double W = ui::Screen::width();
    // Both are taken off first, because the same footer view serves both cases and could still
    // hold the other one.
    tipLab->removeFromSuperview();
    noneImg->removeFromSuperview();
    if (!giftAry.empty()) {
        footView->setFrame({0, 0, W, 50});
        footView->addSubview(tipLab);
    } else {
        // At a width of 375 the picture is 135.5 high, which makes the footer 285.5.
        footView->setFrame({0, 0, W, W * 271 / 750 + 150});
        footView->addSubview(noneImg);
    }
    // Handed to the table again after each change of frame, so that the table takes up the new
    // height.
    giftTable->setTableFooterView(footView);
}

void MyGiftVC::loginSuccess() { getAllGift(); }

// ---- rows

int MyGiftVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(giftAry.size()); }

ui::TableViewCellPtr MyGiftVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<MyGiftCell>(kCellId);
    if (!cell) cell = MyGiftCell::create(kCellId);
    // at() throws for a row beyond the list, whereas didSelectRow() checks the range itself and
    // ignores such a tap.
    cell->setCellData(giftAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

void MyGiftVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= giftAry.size()) return;
    const auto& gift = giftAry[static_cast<std::size_t>(path.row)];
    // Opened from a claim, each row opens its own game by its own kind where it names one; the
    // user centre leaves the kind unset and its rows open nothing.
    if (game_type == 0) return;
    // The gift's own kind counts if it is 1 to 3, otherwise the screen's. On a screen of kind 2, a
    // gift with 3 opens the H5 page and one with 0 opens MobGameDetailVC.
    const std::int32_t kind = gift->game_type >= 1 && gift->game_type <= 3 ? gift->game_type : game_type;
    std::shared_ptr<MobGameDetailVC> vc;
    if (kind == 1) vc = std::make_shared<GameDetailVC>();
    else if (kind == 2) vc = std::make_shared<MobGameDetailVC>();
    else if (kind == 3) vc = std::make_shared<H5GameDetailVC>();
    // Reached without a page when the screen's kind is outside 1 to 3 and the gift names none; the
    // tap then opens nothing.
    if (!vc) return;
    vc->setGameid(gift->gameid);
    if (auto nav = navigationController()) nav->push(vc, true);
}
