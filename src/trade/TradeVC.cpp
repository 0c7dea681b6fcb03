/*
 * Runs the trade tab: a paged table of listings under a header with four entries and a filter bar.
 * tradeType, chosedGameid and orderBy form the query; the kind, game and price handlers change
 * them and then call getGoodsList, and the paging helper reads them through a callback. A first
 * page sends the list back to its top, and one without a list brings up the empty picture.
 * Scrolling moves the single filter bar between the header and a compact strip, while dragging
 * hides or shows the tab bar.
 */
#include "trade/TradeVC.h"

#include <algorithm>
#include <cmath>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextLayout.h"
#include "shell/StandIns.h"
#include "trade/GoodsListPaging.h"
#include "trade/TradeCell.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeProcessVC.h"
#include "trade/TradeSearchVC.h"
#include "trade/TradeStateVC.h"

namespace {
// The filter bar starts at kScreenY (110) and is 50 high, so it ends exactly at 160. Change these
// values together.
constexpr double kUpHeight = 160;
constexpr double kScreenY = 110;
// At an offset of 70 the header's filter bar has risen to 40 below the table's top; the strip then
// holds it at 50.
constexpr double kCompactAt = 70;

struct Entry {
    const char* label;
    const char* picture;
};
// The position is the contract: funcClick switches on this index, and both the header entries and
// the compact buttons pass it. A reorder must be matched there.
constexpr Entry kEntries[] = {
    {"成交动态", "zrv_tra_func1"},
    {"我要卖号", "zrv_tra_func2"},
    {"交易记录", "zrv_tra_func3"},
    {"联系客服", "zrv_tra_func4"},
};

// The price order steps through three; the icon follows.
struct PriceStep {
    const char* from;
    const char* to;
    const char* icon;
};
// The icon belongs to the state stepped to. The first tap goes from "" to price_up with
// zrv_tra_price3; the third returns to "" and to the icon the bar was built with.
constexpr PriceStep kPriceSteps[] = {
    {"", "price_up", "zrv_tra_price3"},
    {"price_up", "price_down", "zrv_tra_price2"},
    {"price_down", "", "zrv_tra_price1"},
};
}  // namespace

TradeVC::TradeVC() { setTitle("账号交易"); }

void TradeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // The slot keeps its name "交易"; only the bar reads the screen's own title.
    navigationItem().title = "账号交易";
    // The closures kept by this screen's own views hold it weakly, since a strong reference would
    // make a cycle through the button.
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    auto notice = Kit::button({0, 0, 75, 25}, "交易须知", 13, 0x999999, std::nullopt, 12.5);
    notice->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    notice->setIdentifier("TradeVC.notice");
    notice->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        auto s = weak.lock();
        if (!s) return;
        if (auto nav = s->navigationController()) nav->push(std::make_shared<TradeProcessVC>(), true);
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(notice));
    if (auto nav = navigationController()) nav->updateNavigationBar();
    // The query fields get their starting values before the first load, which therefore asks for
    // "normal" with no game and no order.
    goodsAry.clear();
    chosedGameid.clear();
    orderBy.clear();
    tradeType = "normal";
    foundation::NotificationCenter::defaultCenter().addObserver(
        "tradeTabbarClick",
        [weak](const foundation::Notification&) {
            if (auto s = weak.lock()) s->tradeTabbarClick();
        },
        std::weak_ptr<void>(self<TradeVC>()));
    // Must come before getGoodsList: it creates paging_, which getGoodsList uses without a null
    // check.
    initSubview();
    getGoodsList();
}

void TradeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- building

void TradeVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    auto self = this->self<TradeVC>();
    std::weak_ptr<TradeVC> weak = self;

    // Down to the tab bar, so the last rows and the load-more footer are not hidden behind it.
    tradeTable = ui::TableView::create({0, navHeight, W, H - navHeight - tabHeight});
    tradeTable->setBackgroundColor(ui::Color::white());
    tradeTable->setRowHeight(TradeCell::rowHeight);
    tradeTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    tradeTable->setSeparatorInset({0, 15, 0, 0});
    tradeTable->setIdentifier("TradeVC.table");
    tradeTable->registerCell(TradeCell::reuseId, [] { return std::make_shared<TradeCell>(TradeCell::reuseId); });
    tradeTable->setDataSource(self);
    tradeTable->setDelegate(self);
    view()->addSubview(tradeTable);

    upView = std::make_shared<ui::View>(ui::Rect{0, 0, W, kUpHeight});
    upView->setBackgroundColor(ui::Color::white());
    buildEntries();
    buildScreenView();
    // Attached here and not in buildScreenView because the bar has no fixed parent:
    // scrollViewDidScroll moves it between upView and btnView.
    upView->addSubview(screenView);
    tradeTable->setTableHeaderView(upView);

    // The upper 50 points hold the four entries as plain text buttons; the lower 50 stay free for
    // the filter bar. Added after the table, so it lies over the rows.
    btnView = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, 100});
    btnView->setBackgroundColor(ui::Color::white());
    btnView->setHidden(true);
    btnView->setIdentifier("TradeVC.compact");
    for (int i = 0; i < 4; ++i) {
        auto b = Kit::button({W / 4 * i, 0, W / 4, 50}, kEntries[i].label, 13, 0x999999);
        b->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->funcClick(i);
        });
        btnView->addSubview(b);
    }
    view()->addSubview(btnView);

    // The picture keeps its 750 by 271 shape: at a width of 375 it is 135.5 high, and the footer
    // is 185.5 with the 50-point gap above.
    const double picH = W * 271 / 750;
    footView = std::make_shared<ui::View>(ui::Rect{0, 0, W, picH + 50});
    footView->setIdentifier("TradeVC.none");
    noneImg = Kit::imageView({0, 50, W, picH}, "zrv_tra_none2");
    noneImg->setIdentifier("TradeVC.noneImg");
    footView->addSubview(noneImg);

    paging_ = GoodsListPaging::attach(
        self, tradeTable, {self, &goodsAry},
        [weak] {
            auto s = weak.lock();
            return s ? GoodsListPaging::Query{s->tradeType, s->chosedGameid, s->orderBy} : GoodsListPaging::Query{};
        },
        {.reply =
             [weak](const Json&, int page) {
                 // Only page 1 returns to the top; doing so for later pages would pull the reader
                 // away from the rows just loaded.
                 if (auto s = weak.lock(); s && page == 1) s->toTop();
             },
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->received(page, data);
             }});
}

void TradeVC::buildEntries() {
    const double W = ui::Screen::width();
    const double col = W / 4;
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    for (int i = 0; i < 4; ++i) {
        auto entry = std::make_shared<ui::View>(ui::Rect{col * i + 5, 15, col - 10, 80});
        entry->addSubview(Kit::imageView({(col - 10 - 55) / 2, 0, 55, 55}, kEntries[i].picture));
        // The font grows with the screen: 13 at a width of 375, about 14.4 at 414. A label still
        // too wide shrinks to fit.
        auto lab = Kit::label({0, 60, col - 10, 20}, 13 * W / 375, 0x666666);
        lab->setTextAlignment(ui::TextAlignment::Center);
        lab->setAdjustsFontSizeToFitWidth(true);
        lab->setText(kEntries[i].label);
        entry->addSubview(lab);
        entry->setIdentifier(std::string("TradeVC.entry") + std::to_string(i));
        entry->onTap([weak, i] {
            if (auto s = weak.lock()) s->funcClick(i);
        });
        upView->addSubview(entry);
    }
}

void TradeVC::buildScreenView() {
    const double W = ui::Screen::width();
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    screenView = std::make_shared<ui::View>(ui::Rect{0, kScreenY, W, 50});
    screenView->setBackgroundColor(ui::Color::white());
    screenView->setIdentifier("TradeVC.filterBar");
    screenView->addSubview(Kit::line({0, 0, W, 5}));

    newBtn = Kit::button({10, 5, 70, 45}, "最新出售", 15, 0x666666);
    newBtn->setIdentifier("TradeVC.kind");
    newBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->newClick();
    });
    screenView->addSubview(newBtn);
    screenView->addSubview(Kit::imageView({80, 5 + (45 - 6) / 2.0, 9, 6}, "zrv_tra_arr"));
    screenView->addSubview(Kit::line({95, 5 + 14, 0.5, 17}));

    // Starts at 100 and is W - 160 wide, so it ends at W - 60, where the price button begins.
    auto filter = std::make_shared<ui::Button>(ui::Rect{100, 5, W - 160, 45});
    filter->setIdentifier("TradeVC.filter");
    filter->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->screenClick();
    });
    screenLab = Kit::label({10, 0, 70, 45}, 15, 0x009BF8);
    screenLab->setText("游戏筛选");
    // The label, like the icon below, takes no touches, so a tap on it reaches the filter button.
    screenLab->setUserInteractionEnabled(false);
    filter->addSubview(screenLab);
    screenImg = Kit::imageView({83, (45 - 13) / 2.0, 13, 13}, "bt_right");
    screenImg->setUserInteractionEnabled(false);
    filter->addSubview(screenImg);
    screenView->addSubview(filter);

    auto price = Kit::button({W - 60, 5, 60, 45}, "价格", 12, 0x999999);
    price->setIdentifier("TradeVC.price");
    price->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->priceClick();
    });
    priceImg = Kit::imageView({44, (45 - 11) / 2.0, 6, 11}, "zrv_tra_price1");
    priceImg->setIdentifier("TradeVC.priceImg");
    priceImg->setUserInteractionEnabled(false);
    price->addSubview(priceImg);
    screenView->addSubview(price);
    screenView->addSubview(Kit::line({0, 49.5, W, 0.5}));
}

// ---- loading

std::string TradeVC::getTime() const { return paging_ ? paging_->anchor() : "0"; }

void TradeVC::getGoodsList() { paging_->refresh(); }

// A tap on the tab reloads with the current kind, game and price order; none of them is reset.
void TradeVC::tradeTabbarClick() { getGoodsList(); }

// A first page without a list shows the empty picture (a page with one took the footer away).
void TradeVC::received(int page, const Json& data) {
    if (data.is_array() || page != 1) return;
    // The picture tells an empty list for all games from an empty list for the chosen one.
    noneImg->setImageNamed(chosedGameid.empty() ? "zrv_tra_none2" : "zrv_tra_none");
    tradeTable->setTableFooterView(footView);
}

// After the reload: back to the first row and the tab bar in view. A list left without rows (a
// game with no listings) goes back to the top all the same, so the pull-down header closes and the
// tab bar a scroll had moved away returns.
void TradeVC::toTop() {
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    // This runs later, so the screen may be gone by then, hence the weak reference. goodsAry is
    // also read at that time, not when the reply comes in.
    foundation::MainLoop::main().post([weak] {
        auto s = weak.lock();
        if (!s) return;
        if (!s->goodsAry.empty()) {
            s->tradeTable->scrollToRow(ui::IndexPath::forRow(0, 0), ui::TableView::ScrollPosition::Top, true);
        }
        // Row 0 at the top would still leave the 160-point header scrolled away; offset 0 brings
        // it back into view.
        s->tradeTable->setContentOffset({0, 0}, true);
        s->placeTabBar(true);
    });
}

void TradeVC::placeTabBar(bool shown) {
    auto tabs = tabBarController();
    // Without a tab bar nothing is moved, and the table keeps its height too.
    if (!tabs) return;
    auto bar = tabs->tabBar();
    if (!bar) return;
    ui::Rect f = bar->frame();
    const double H = ui::Screen::height();
    // Hidden means 20 points below the screen's lower edge. On a 667-high screen with a 49-point
    // bar, y is 618 when shown and 687 when away.
    f.origin.y = shown ? H - ui::Screen::tabBarHeight() : H + 20;
    bar->setFrame(f);
    // The list takes the room the bar leaves while it is away: no blank band at the bottom.
    const ui::Rect t = tradeTable->frame();
    // With H 667, the table at 64 and tabHeight 49, the height is 554 with the bar and 603
    // without. The max keeps it from going negative.
    tradeTable->setFrame({t.x(), t.y(), t.width(), std::max(0.0, H - t.y() - (shown ? tabHeight : 0))});
}

// A status-bar tap takes the list to its top: the bar comes back with it, as after a pull down.
void TradeVC::scrollViewDidScrollToTop(ui::ScrollView& sv) {
    if (&sv == tradeTable.get()) placeTabBar(true);
}

// ---- list

int TradeVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(goodsAry.size()); }

ui::TableViewCellPtr TradeVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<TradeCell>(TradeCell::reuseId);
    if (p.row < static_cast<int>(goodsAry.size())) cell->setGoodsModel(goodsAry[p.row]);
    return cell;
}

void TradeVC::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (p.row >= static_cast<int>(goodsAry.size())) return;
    const auto& goods = goodsAry[p.row];
    auto vc = std::make_shared<TradeGoodsDetailVC>();
    vc->setGid(goods->gid);
    vc->setGoods_pic(goods->goods_pic);
    vc->setMoreFlag(1);
    if (auto nav = navigationController()) nav->push(vc, true);
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    vc->setMoreGameGoodsClick([weak](const std::string& gamename, const std::string& gameid) {
        auto s = weak.lock();
        if (!s) return;
        // The kind goes back to on-sale before chooseGame, because that call starts the reload.
        // orderBy is left alone, so a chosen price order still applies.
        s->newBtn->setTitle("最新出售");
        s->tradeType = "normal";
        s->chooseGame(gamename, gameid);
    });
}

void TradeVC::scrollViewDidScroll(ui::ScrollView& sv) {
    if (&sv != tradeTable.get()) return;
    const bool compact = sv.contentOffset().y > kCompactAt;
    btnView->setHidden(!compact);
    // Comparing the current parent makes the move happen once per crossing of the threshold, not
    // on every scroll callback.
    if (compact && screenView->superview().get() != btnView.get()) {
        screenView->removeFromSuperview();
        screenView->setFrame({0, 50, screenView->frame().width(), 50});
        btnView->addSubview(screenView);
    } else if (!compact && screenView->superview().get() != upView.get()) {
        screenView->removeFromSuperview();
        screenView->setFrame({0, kScreenY, screenView->frame().width(), 50});
        upView->addSubview(screenView);
    }
    // Only a finger's drag moves the tab bar; the list's own scrolling to the top leaves it.
    if (!sv.isDragging()) return;
    // The translation counts from where the drag began: a finger that went up 100 and came back 40
    // stands at -60, so the bar stays hidden. Only a finger below its starting point shows it.
    placeTabBar(sv.panGestureRecognizer()->translationIn(view().get()).y > 0);
}

// ---- price, kind and filter

void TradeVC::priceClick() {
    for (const auto& step : kPriceSteps) {
        if (orderBy != step.from) continue;
        orderBy = step.to;
        priceImg->setImageNamed(step.icon);
        // Needed because orderBy has just changed: without it the next row would match the new
        // value, and one tap from "" would run through all three steps back to "".
        break;
    }
    getGoodsList();
    // Scrolls at once, ahead of the reply; toTop does it again when page 1 arrives. Row 0 must
    // exist for scrollToRow, hence the test.
    if (!goodsAry.empty()) {
        tradeTable->scrollToRow(ui::IndexPath::forRow(0, 0), ui::TableView::ScrollPosition::Top, true);
        tradeTable->setContentOffset({0, 0}, true);
    }
}

void TradeVC::newClick() {
    auto tabs = tabBarController();
    // The tab controller's view is preferred so that the mask covers the tab bar as well, and a
    // tap there closes the menu.
    ui::ViewPtr host = tabs ? tabs->view() : view();
    const double W = ui::Screen::width();
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    mask = std::make_shared<ui::View>(host->bounds());
    mask->setBackgroundColor(ui::Color::clear());
    mask->setIdentifier("TradeVC.mask");
    mask->onTap([weak] {
        if (auto s = weak.lock()) s->maskClick();
    });
    host->addSubview(mask);

    // The bar may sit in the header or in the strip, so its place is converted to the host's
    // coordinates and the menu opens right below it in both cases.
    const ui::Rect bar = screenView->convertRectTo(screenView->bounds(), host.get());
    tradeTypeView = std::make_shared<ui::View>(ui::Rect{0, bar.maxY(), W, 80});
    tradeTypeView->setBackgroundColor(ui::Color::white());
    tradeTypeView->setIdentifier("TradeVC.kinds");
    const char* rows[] = {"最新出售", "最新成交"};
    for (int i = 0; i < 2; ++i) {
        // True for the row that matches the kind: with "trends", row 0 gives true == false and
        // stays grey, row 1 gives false == false and turns orange.
        const bool current = (i == 0) == (tradeType == "normal");
        auto b = Kit::button({0, 40.0 * i, W, 40}, rows[i], 13, current ? 0xFF982C : 0x666666);
        b->setTag(100 + i);
        b->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->tradeTypeChose(100 + i);
        });
        tradeTypeView->addSubview(b);
        tradeTypeView->addSubview(Kit::line({0, 40.0 * i + 39.5, W, 0.5}));
    }
    host->addSubview(tradeTypeView);
}

void TradeVC::maskClick() {
    if (tradeTypeView) tradeTypeView->removeFromSuperview();
    if (mask) mask->removeFromSuperview();
    // Cleared so that a second call finds nothing to remove.
    tradeTypeView.reset();
    mask.reset();
}

void TradeVC::tradeTypeChose(int tag) {
    newBtn->setTitle(tag == 100 ? "最新出售" : "最新成交");
    tradeType = tag == 100 ? "normal" : "trends";
    maskClick();
    // Has to precede the reload, which reads the fields it clears. Picking the kind already shown
    // also drops the game and the price order.
    clearFilter();
    getGoodsList();
}

void TradeVC::clearFilter() {
    newBtn->setTitleColor(ui::Color::fromHex(0x666666));
    screenLab->setText("游戏筛选");
    screenLab->setTextColor(ui::Color::fromHex(0x009BF8));
    ui::Rect f = screenLab->frame();
    // Back to the built width, since showFilter fits it to a name. The icon then lands at 10 + 70
    // + 3 = 83, its first place.
    f.size.width = 70;
    screenLab->setFrame(f);
    screenImg->setFrame({f.maxX() + 3, screenImg->frame().minY(), 13, 13});
    chosedGameid.clear();
    orderBy.clear();
    priceImg->setImageNamed("zrv_tra_price1");
}

void TradeVC::screenClick() {
    auto vc = std::make_shared<TradeSearchVC>();
    if (auto nav = navigationController()) nav->push(vc, true);
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    // A game picked there changes only the game; kind and price order stay as they are.
    vc->setChooseGameClick([weak](const std::string& gamename, const std::string& gameid) {
        if (auto s = weak.lock()) s->chooseGame(gamename, gameid);
    });
}

void TradeVC::showFilter(const std::string& gamename) {
    const double W = ui::Screen::width();
    newBtn->setTitleColor(ui::Color::fromHex(0x999999));
    screenLab->setTextColor(ui::Color::fromHex(0x009BF8));
    screenLab->setText(gamename);
    // Rounded up so a fraction doesn't clip the last character: 80.2 becomes 81. On a 375-wide
    // screen a long name is capped at 195.
    const double w = std::min(W - 180, std::ceil(ui::TextLayout::measure(gamename, ui::Font::system(15), {0, 45}).width));
    ui::Rect f = screenLab->frame();
    f.size.width = w;
    screenLab->setFrame(f);
    screenImg->setFrame({f.maxX() + 3, screenImg->frame().minY(), 13, 13});
}

void TradeVC::chooseGame(const std::string& gamename, const std::string& gameid) {
    showFilter(gamename);
    // Stored before the reload, because the query callback reads it from here.
    chosedGameid = gameid;
    getGoodsList();
}

// ---- entries

void TradeVC::funcClick(int index) {
    auto nav = navigationController();
    if (!nav) return;
    // Selling and the records need a signed-in user. Without one the login screen comes up and
    // this tap pushes nothing.
    if ((index == 1 || index == 2) && !TempData::getuserdata()) {
        LoginVC::presentFrom(self<TradeVC>(), false);
        return;
    }
    switch (index) {
        case 0: nav->push(std::make_shared<TradeStateVC>(), true); break;
        case 1: checkSell(); break;
        case 2: nav->push(std::make_shared<TradeRecordVC>(), true); break;
        case 3: nav->push(std::make_shared<ServiceVC>(), true); break;
        default: break;
    }
}

void TradeVC::checkSell() {
    std::weak_ptr<TradeVC> weak = self<TradeVC>();
    // The sell screen waits for the server's answer. The failure handler is empty, so a request
    // that fails leaves this screen as it is.
    TradeApi::checkTradeAccount(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            ReplyOptions o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            o.clearUser = false;
            if (ReplyCheck::check(reply, s, o) != ReplyCheck::Outcome::Ok) return;
            // The navigation controller is looked up again at reply time, since this screen may
            // have left its stack while the request ran.
            if (auto nav = s->navigationController()) nav->push(std::make_shared<TradeSellAccountVC>(), true);
        },
        {});
}
