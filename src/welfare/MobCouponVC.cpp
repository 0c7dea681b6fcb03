/*
 * Shows three coupon lists through a single table, one array and one pager, with an exchange-code
 * page laid over the same area. A list button sets list_type and showType and then refreshes; the
 * pager's callbacks ask for that list, fill couponAry, and received chooses between the table and
 * the empty picture. Redeeming a code runs apart from the lists and goes through only with a code
 * typed in and a bound mobile. Callbacks hold the screen weakly, so a late reply finds it gone and
 * leaves it alone.
 */
#include "welfare/MobCouponVC.h"

#include <algorithm>

#include "account/BindMobVC.h"
#include "data/CardModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "kit/PagedList.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "welfare/MobCouponCell.h"
#include "welfare/MobGetGiftTipView.h"

namespace {

const char* kCellId = "MobCouponCell";
// Also the top of the table and of the exchange page, so the three must move together.
constexpr double kHeaderHeight = 65;

// The three lists by button tag: 101 unused, 102 used, any other expired.
struct List {
    std::int32_t showType;
    const char* type;
    const char* none;
};
// received also calls this with 100 + showType, so the tags and showType have to stay in step:
// showType 2 gives 102 and "bt_mob_none2".
List listFor(int tag) {
    if (tag == 101) return {1, "unused", "bt_mob_none1"};
    if (tag == 102) return {2, "used", "bt_mob_none2"};
    return {3, "expired", "bt_mob_none3"};
}

}  // namespace

// The order matters: createBtn reads btnW, and getCoupon uses paging_, which exists only after
// initSubview.
void MobCouponVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    list_type = "unused";
    showType = 1;
    couponAry.clear();
    // 95 is two side margins of 25 and three gaps of 15. On a width of 375 each of the four
    // buttons gets 70.
    btnW = (ui::Screen::width() - 95) / 4;
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    initSubview();
    getCoupon();
}

void MobCouponVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

std::shared_ptr<ui::Button> MobCouponVC::createBtn(const std::string& title) {
    auto btn = Kit::button({0, 0, btnW, 25}, title, 13, 0x666666, 0xFFFFFF, 12.5);
    btn->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    btn->setIdentifier("MobCouponVC." + title);
    return btn;
}

// Only paints the one button. Keeping a single button chosen is up to the callers, which clear the
// others first.
void MobCouponVC::setChosen(ui::Button& btn, bool chosen) {
    btn.setBackgroundColor(ui::Color::fromHex(chosen ? 0xFF982C : 0xFFFFFF));
    btn.setBorder(1, ui::Color::fromHex(chosen ? 0xFF982C : 0xEEEEEE));
    btn.setTitleColor(ui::Color::fromHex(chosen ? 0xFFFFFF : 0x666666));
}

void MobCouponVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, W, kHeaderHeight});
    header->setBackgroundColor(ui::Color::white());
    view()->addSubview(header);

    // The buttons and the pager belong to this screen, so a strong pointer in their callbacks
    // would keep it alive in a cycle.
    std::weak_ptr<MobCouponVC> weak = self<MobCouponVC>();
    unusedBtn = createBtn("未使用");
    usedBtn = createBtn("已使用");
    expiryBtn = createBtn("已过期");
    exchangeBtn = createBtn("兑换礼券");
    int tag = 101;
    double x = 25;
    // Tags run 101, 102, 103 in this order, and listFor depends on it. The exchange button stays
    // out of the loop since it has no list and its own handler.
    for (auto& btn : {unusedBtn, usedBtn, expiryBtn}) {
        btn->setTag(tag++);
        btn->addAction(ui::TouchUpInside, [weak](ui::Control& c) {
            if (auto s = weak.lock()) s->btnClick(static_cast<ui::Button&>(c));
        });
    }
    exchangeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->exchageCard();
    });
    // At a width of 375 the buttons start at 25, 110, 195 and 280, and the last ends 25 short of
    // the edge.
    for (auto& btn : {unusedBtn, usedBtn, expiryBtn, exchangeBtn}) {
        btn->setFrame({x, 20, btnW, 25});
        header->addSubview(btn);
        x += btnW + 15;
    }
    // The first load doesn't pass through btnClick, so the button matching the starting list is
    // marked here.
    setChosen(*unusedBtn, true);
    view()->addSubview(Kit::line({0, 64.5, W, 0.5}));

    couponTable = ui::TableView::create({0, kHeaderHeight, W, H - kHeaderHeight});
    couponTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    couponTable->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // Matches MobCouponCell's fixed layout: a 90-point card with 5 above and below.
    couponTable->setRowHeight(100);
    couponTable->setIdentifier("MobCouponVC.table");
    auto self = this->self<MobCouponVC>();
    couponTable->setDataSource(self);
    couponTable->setDelegate(self);
    view()->addSubview(couponTable);

    // The height keeps the picture's 750 to 271 proportion, 135.5 on a width of 375.
    noneImg = Kit::imageView({0, 150, W, W * 271 / 750}, "bt_mob_none1");
    noneImg->setIdentifier("MobCouponVC.none");
    noneImg->setHidden(true);
    view()->addSubview(noneImg);

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.stop = PagedList::Stop::AtOnce;
    o.screen = weak;
    o.reply.toastNoLogin = true;
    paging_ = PagedList::attach(
        couponTable,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 // list_type is read when the request goes out, so changing it before a refresh is
                 // enough to switch lists. A failure is logged and still handed on, so that the
                 // pager hears of it.
                 GameApi::getMyVouchersList(s->list_type, page, count, std::move(ok),
                                            [fail = std::move(fail)](const NetError& error) {
                                                foundation::log("error " + error.message);
                                                fail(error);
                                            });
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // A replacing page starts the array over; other pages are appended, which keeps
                 // the row numbers of the coupons already shown.
                 if (replace) s->couponAry.clear();
                 for (const Json& item : list) s->couponAry.push_back(CardModel::modelWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->couponAry.size() : 0;
         },
         .reply = {},
         .ended = {},
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->received(page, data);
             }},
        o);
}

// ---- loading

void MobCouponVC::getCoupon() { paging_->refresh(); }

// An array shows the table even when it is empty. Anything else brings up the picture on page 1
// only; on a later page it changes nothing, so the rows already loaded stay visible.
void MobCouponVC::received(int page, const Json& data) {
    if (data.is_array()) {
        noneImg->setHidden(true);
        couponTable->setHidden(false);
    } else if (page == 1) {
        // A list with nothing in it at all: its own empty picture instead of the list.
        noneImg->setImageNamed(listFor(100 + showType).none);
        noneImg->setHidden(false);
        couponTable->setHidden(true);
    }
}

// Reloads whichever list was chosen before the login, as list_type is untouched.
void MobCouponVC::loginSuccess() { getCoupon(); }

// ---- the top buttons

void MobCouponVC::btnClick(ui::Button& sender) {
    // The exchange button is cleared too, because the user may be coming back from its page.
    for (auto& btn : {unusedBtn, usedBtn, expiryBtn, exchangeBtn}) setChosen(*btn, false);
    // Null until the exchange page has been opened once.
    if (exchangeView) exchangeView->setHidden(true);
    const List list = listFor(sender.tag());
    showType = list.showType;
    list_type = list.type;
    setChosen(sender, true);
    // The new list's reply decides between rows and its empty picture.
    noneImg->setHidden(true);
    couponTable->setHidden(false);
    // Has to follow the change of list_type, or the old list would be requested again.
    getCoupon();
}

// Leaves list_type and showType alone and loads nothing. The page is built on the first visit and
// afterwards only hidden, so a half-typed code survives a look at the lists.
void MobCouponVC::exchageCard() {
    for (auto& btn : {unusedBtn, usedBtn, expiryBtn}) setChosen(*btn, false);
    setChosen(*exchangeBtn, true);
    if (!exchangeView) addExchangeView();
    couponTable->setHidden(true);
    noneImg->setHidden(true);
    exchangeView->setHidden(false);
}

void MobCouponVC::addExchangeView() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height() - kHeaderHeight;
    exchangeView = std::make_shared<ui::View>(ui::Rect{0, kHeaderHeight, W, H});
    exchangeView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    exchangeView->setIdentifier("MobCouponVC.exchange");

    auto box = std::make_shared<ui::View>(ui::Rect{20, 15, W - 40, 40});
    box->setBackgroundColor(ui::Color::white());
    box->setCornerRadius(5);
    // Trims the square right corners of the button to the rounded box.
    box->setClipsToBounds(true);
    // On a width of 375 the field runs from 10 to 275 and the button from 280 to 335, the box's
    // right edge.
    codeText = ui::TextField::create({10, 0, W - 110, 40});
    codeText->setFont(ui::Font::system(15));
    codeText->setTextColor(ui::Color::fromHex(0x666666));
    codeText->setPlaceholder("请输入兑换码");
    codeText->setIdentifier("MobCouponVC.code");
    box->addSubview(codeText);
    auto go = Kit::button({W - 40 - 55, 0, 55, 40}, "兑换", 14, 0xFFFFFF, 0xFF982C);
    std::weak_ptr<MobCouponVC> weak = self<MobCouponVC>();
    go->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->containExchage();
    });
    box->addSubview(go);
    exchangeView->addSubview(box);

    auto note1 = Kit::label({20, 5, W - 40, 15}, 12, 0x999999);
    note1->setText("①礼券兑换码获取：关注并参与平台活动");
    auto note2 = Kit::label({20, 20, W - 40, 30}, 12, 0x999999);
    note2->setNumberOfLines(0);
    note2->setText("②礼券兑换码使用：在上方输入框内填写兑换码进行兑换即可！");
    // The second note takes the lines it needs (two on most phones); the strip grows upwards with it.
    const double note2H = std::max(30.0, note2->sizeThatFits({W - 40, 0}).height);
    note2->setFrame({20, 20, W - 40, note2H});
    // A 30-point note gives the minimum of 55; one of 45 gives 70, and the strip's top moves up by
    // 15 while its bottom stays at H.
    const double stripH = std::max(55.0, 20 + note2H + 5);
    auto notes = Kit::line({0, H - stripH, W, stripH}, 0xE6E6E6);
    notes->setIdentifier("MobCouponVC.notes");
    notes->addSubview(note1);
    notes->addSubview(note2);
    exchangeView->addSubview(notes);
    // Added after the table and the picture, so a list reply that unhides either of them while
    // this page is open stays covered.
    view()->addSubview(exchangeView);
}

// ---- redeeming

void MobCouponVC::containExchage() {
    // The keyboard goes first, so it doesn't hide the message or the gate that may follow.
    view()->endEditing();
    const std::string code = codeText->text();
    if (code.empty()) {
        ToolClass::showMessage("请输入兑换码");
        return;
    }
    auto user = TempData::getuserdata();
    // A missing user counts as having no bound mobile and gets the same gate.
    if (!user || user->mob.empty()) {
        showBindGate();
        return;
    }
    std::weak_ptr<MobCouponVC> weak = self<MobCouponVC>();
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    GameApi::codeExchangeVouchers(
        code,
        ReplyCheck::handle(
            weak,
            [weak](const Json&) {
                ToolClass::showMessage("兑换成功");
                // Cleared on success only; after a refusal the code stays for correcting. The
                // lists aren't reloaded here, as btnClick does that when the user returns to one.
                if (auto s = weak.lock()) s->codeText->setText("");
            },
            o),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// The claim gate over the whole container: a code is redeemed only with a bound mobile.
void MobCouponVC::showBindGate() {
    auto gate = MobGetGiftTipView::showOver(*OverlayView::hostFor(*this), self<MobCouponVC>());
    // The gate comes back already on screen with its claim texts, which are replaced here for
    // redeeming.
    gate->titleLabel->setText("温馨提示");
    gate->tipLab->setText("请先绑定手机号码哦！");
}

// ---- rows

int MobCouponVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(couponAry.size()); }

ui::TableViewCellPtr MobCouponVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<MobCouponCell>(kCellId);
    if (!cell) cell = std::make_shared<MobCouponCell>(kCellId);
    // The look follows the chosen list, not anything in the coupon itself.
    cell->setCellData(couponAry.at(static_cast<std::size_t>(path.row)), showType);
    return cell;
}

void MobCouponVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    // A refresh may have emptied or shortened the array since the row was drawn; such a tap is
    // dropped.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= couponAry.size()) return;
    to_useAction(couponAry[static_cast<std::size_t>(path.row)]);
}

void MobCouponVC::to_useAction(std::shared_ptr<CardModel> model) {
    // This screen goes along as the delegate, and to_game is its answer to that view.
    MobUseActionView::show(OverlayView::hostFor(*this), std::move(model), self<MobCouponVC>());
}

void MobCouponVC::to_game(std::shared_ptr<CardModel> model) {
    // "0" means the coupon has no single game to open. Of the rest only types 2 and 3 have a page;
    // another type leaves vc null and the tap does nothing.
    if (!model || model->gameid == "0") return;
    std::shared_ptr<MobGameDetailVC> vc;
    if (model->game_type == 2) vc = std::make_shared<MobGameDetailVC>();
    else if (model->game_type == 3) vc = std::make_shared<H5GameDetailVC>();
    if (!vc) return;
    vc->setGameid(model->gameid);
    if (auto nav = navigationController()) nav->push(vc, true);
}
