/*
 * Runs a screen of paged record rows with a tab strip above them and a withdrawal panel laid over
 * the same area. A tab tap sets recordType and asks the PagedList for page 1; the replies fill
 * recordAry, and the table draws its rows from there. A row's tap comes back as a tag with a goods
 * id, goes through rowAction to a request or another screen, and changes recordAry only after the
 * reply is accepted. viewDidLoad has to run first, since it creates the ticker, the strip and the
 * pager that the other methods use.
 */
#include "trade/TradeRecordVC.h"

#include <algorithm>
#include <cmath>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "kit/Money.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "shell/StandIns.h"
#include "shell/ZRVWebGameVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeRecordCell.h"
#include "trade/TradeUseDescriptionVC.h"
#include "trade/TradeWithdrawVC.h"

namespace {
// Height of the whole strip: the 36 of the tab buttons (btnH) plus the 5 high band under them. The
// table and the withdrawal panel start right below it, so a change to one of these numbers needs
// the others changed too.
constexpr double kStripHeight = 41;
// Tag of the first record tab. The tag minus this value is both the index in the strip and the
// index in kScenes, so 203 means index 2, "user_selling".
constexpr int kFirstTab = 201;
// The scene sent with the list request, in the same order as the first four tab titles. The fifth
// tab has no entry, because it shows the panel and asks for no list.
const char* const kScenes[] = {"user_all", "user_buy", "user_selling", "user_sold"};

// Shared by the pager, the balance request and accepted(), so a refused reply is handled the same
// way wherever it arrives on this screen.
ReplyOptions refusalOptions() {
    ReplyOptions o;
    o.toastNoLogin = true;
    return o;
}
}  // namespace

TradeRecordVC::TradeRecordVC() { setTitle("交易记录"); }

// The ticker is created in viewDidLoad, so it is still null when the screen is destroyed without
// its view having been loaded.
TradeRecordVC::~TradeRecordVC() {
    if (ticker_) ticker_->stop();
}

// The order matters: btnW and btnH size the tabs in initSubview, the ticker must exist before a
// list reply resets it, and getRecordList uses the pager that initSubview attaches.
void TradeRecordVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    recordAry.clear();
    recordType = "user_all";
    btnW = ui::Screen::width() / 5;
    btnH = 36;
    ticker_ = CountdownTicker::create();
    ticker_->start();
    initSubview();
    getRecordList();
}

void TradeRecordVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Shown again on every appearance, whatever state the previous screen left the bar in.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // The price popup rides on the keyboard by itself.
    avoidance_.engage();
}

void TradeRecordVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    // Pairs with engage() in viewWillAppear, so the setting holds only while this screen is in
    // front.
    avoidance_.release();
}

void TradeRecordVC::back() {
    if (auto nav = navigationController()) nav->popToRoot(true);
}

// Builds the strip, the table with its pager, and last the withdrawal panel. The handlers capture
// a weak pointer because the strip, pager and buttons that keep them are owned by this screen; a
// strong one would make a cycle and the destructor would never run.
void TradeRecordVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    setOwnBackButton();

    btnView = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, kStripHeight});
    btnView->setBackgroundColor(ui::Color::white());
    btnView->setIdentifier("TradeRecordVC.tabs");
    view()->addSubview(btnView);
    const char* titles[] = {"全部", "已购买", "出售中", "已出售", "提现"};
    std::vector<std::shared_ptr<ui::Button>> tabs;
    for (int i = 0; i < 5; ++i) {
        // Each tab is a fifth of the screen wide, and the first starts in the accent colour to
        // match the initial "user_all".
        auto b = Kit::button({btnW * i, 0, btnW, btnH}, titles[i], 14, i == 0 ? 0xFF982C : 0x666666);
        // Only the four record tabs get a tag, 201 to 204; the withdrawal tab is known by its
        // index 4 alone.
        if (i < 4) b->setTag(kFirstTab + i);
        b->setIdentifier(std::string("TradeRecordVC.tab") + std::to_string(i));
        btnView->addSubview(b);
        tabs.push_back(b);
    }
    allBtn = tabs[0], buyBtn = tabs[1], sellingBtn = tabs[2], selledBtn = tabs[3], withdrawBtn = tabs[4];
    // The underline is 30 wide and centred under the first tab: on a screen 375 wide btnW is 75,
    // so x is 22.5, and y is 33, flush with the bottom of the 36 high buttons.
    lineView = Kit::line({(btnW - 30) / 2, btnH - 3, 30, 3}, 0xFF982C);
    lineView->setCornerRadius(1.5);
    lineView->setIdentifier("TradeRecordVC.underline");
    btnView->addSubview(lineView);
    btnView->addSubview(Kit::line({0, btnH, W, 5}));
    TabStrip::Options o;
    o.glide = 0.15;
    // Turns the strip's index into the tag btnClick expects: index 2 becomes 203. Both branches
    // end in methods that can also be called directly, which is why those compare selectedIndex
    // before moving the strip.
    strip_ = TabStrip::attach(tabs, lineView, nullptr, o, [weak](int index, bool) {
        auto s = weak.lock();
        if (!s) return;
        if (index < 4) {
            s->btnClick(kFirstTab + index);
        } else {
            s->showWithdrawView();
        }
    });

    const double top = navHeight + kStripHeight;
    recordTable = ui::TableView::create({0, top, W, H - top});
    recordTable->setBackgroundColor(ui::Color::white());
    recordTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // The estimate is the taller of the two row heights; heightForRow gives the real one.
    recordTable->setEstimatedRowHeight(TradeRecordCell::refusedRowHeight);
    recordTable->setIdentifier("TradeRecordVC.table");
    recordTable->registerCell(TradeRecordCell::reuseId,
                              [] { return std::make_shared<TradeRecordCell>(TradeRecordCell::reuseId); });
    recordTable->setDataSource(self<TradeRecordVC>());
    recordTable->setDelegate(self<TradeRecordVC>());
    view()->addSubview(recordTable);

    // Pages hold ten rows. The end rule goes with the check in received below: data that is not an
    // array stands for a page without rows.
    PagedList::Options p;
    p.pagecount = 10;
    p.end = PagedList::EndRule::NotAList;
    p.atEnd = PagedList::AtEnd::NoMoreData;
    p.stop = PagedList::Stop::AtOnce;
    p.emptyPicture = "bt_none2";
    p.emptyPlace = PagedList::Place::FooterView;
    p.pictureTop = 50;
    p.screen = weak;
    p.reply = refusalOptions();
    // A failed page is not asked again: the next pull asks the one after it.
    p.failedPage = PagedList::FailedPage::Skipped;
    PagedList::Host host;
    // recordType is read when the request is made, not when the pager is attached, so switching
    // tabs only has to set the field and refresh.
    host.request = [weak](int page, int count, const std::string&, Success ok, Failure fail) {
        auto s = weak.lock();
        if (!s) return;
        TradeApi::getTradeGoodsList(s->recordType, std::string(), std::string(), 0, std::string("0"), page, count,
                                    std::move(ok), std::move(fail));
    };
    // With replace the page takes the place of the old rows, otherwise it is appended. Elements
    // that are not objects are skipped, so recordAry can grow by less than the page's length.
    host.rows = [weak](const Json& list, bool replace) {
        auto s = weak.lock();
        if (!s) return;
        if (replace) s->recordAry.clear();
        // Rows never keep the second password (the detail asks for it).
        for (const Json& row : list)
            if (row.is_object()) s->recordAry.push_back(GoodsModel::listingWithDict(row));
    };
    // Reports the rows really kept in recordAry, and 0 once the screen is gone.
    host.count = [weak]() -> std::size_t {
        auto s = weak.lock();
        return s ? s->recordAry.size() : 0;
    };
    // Every reply of the list restarts the countdowns from its own times.
    host.reply = [weak](const Json&, int) {
        if (auto s = weak.lock()) s->ticker_->reset();
    };
    // Pages after the first need nothing here: their rows were added by host.rows, and the balance
    // is fetched once per reload.
    host.received = [weak](int page, const Json& data) {
        auto s = weak.lock();
        if (!s || page != 1) return;
        // A first page without rows still empties the list; the balance follows every first page.
        if (!data.is_array()) s->recordAry.clear();
        s->getCanWithdrawGold();
    };
    paging_ = PagedList::attach(recordTable, host, p);

    addWithdrawView(top);
}

void TradeRecordVC::addWithdrawView(double top) {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    // Covers exactly the table's rectangle and is added after it, so it lies on top. It starts
    // hidden, and btnClick and showWithdrawView then keep one of the two visible at a time.
    withdrawView = std::make_shared<ui::View>(ui::Rect{0, top, W, H - top});
    withdrawView->setBackgroundColor(ui::Color::white());
    withdrawView->setIdentifier("TradeRecordVC.withdrawView");
    withdrawView->setHidden(true);
    view()->addSubview(withdrawView);

    auto pill = Kit::label({(W - 125) / 2, 35, 125, 30}, 15, 0x333333);
    pill->setText("可提现金币");
    pill->setTextAlignment(ui::TextAlignment::Center);
    pill->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    pill->setCornerRadius(15);
    withdrawView->addSubview(pill);
    numLab = Kit::label({0, 75, W, 40}, 30, 0xFF982C);
    numLab->setTextAlignment(ui::TextAlignment::Center);
    numLab->setIdentifier("TradeRecordVC.balance");
    withdrawView->addSubview(numLab);

    auto rules = Kit::line({20, 135, W - 40, 110}, 0xF2F2F2);
    rules->setCornerRadius(5);
    auto head = Kit::label({10, 10, W - 60, 20}, 14, 0x333333, true);
    head->setText("提现规则");
    rules->addSubview(head);
    const char* lines[] = {"*金币提现手续费为18%", "*单次提现金币不低于20"};
    for (int i = 0; i < 2; ++i) {
        // The two lines sit at y 35 and 57, and the red note follows at 79 in the same steps of
        // 22, ending at 99 inside the 110 high box. Another line needs a taller box and the button
        // rows below moved down.
        auto l = Kit::label({10, 35.0 + 22 * i, W - 60, 20}, 13, 0x999999);
        l->setText(lines[i]);
        rules->addSubview(l);
    }
    auto ps = Kit::label({10, 79, W - 60, 20}, 13, 0xFF0000);
    ps->setText("PS：金币可充值平台任意游戏，建议保留使用哦！");
    ps->setAdjustsFontSizeToFitWidth(true);
    rules->addSubview(ps);
    withdrawView->addSubview(rules);

    const std::string tickText = "我已阅读，并知晓提现规则";
    // The text is measured so that box and text can be centred as one piece; 25 is the 20 wide box
    // plus a gap of 5. With W 375 and a text 160 wide, rowX is 95, the text runs from 120 to 280,
    // and 95 is left on the right.
    const double textW = std::ceil(ui::TextLayout::measure(tickText, ui::Font::system(13), {0, 20}).width);
    const double rowX = (W - 25 - textW) / 2;
    tickBtn = std::make_shared<ui::Button>(ui::Rect{rowX, 265, 20, 20});
    tickBtn->setImageNamed("bt_login_tick1");
    tickBtn->setIdentifier("TradeRecordVC.tick");
    auto tickLab = Kit::button({rowX + 25, 265, textW, 20}, tickText, 13, 0x666666);
    tickLab->setIdentifier("TradeRecordVC.tickText");
    // The box and its text are both buttons with the same action, so a tap on either one toggles
    // the tick.
    for (const auto& b : {tickBtn, tickLab}) {
        // A second thought should not wait the usual 2 s.
        b->setTimeInterval(0.5);
        b->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->tick();
        });
        withdrawView->addSubview(b);
    }

    withdrawBtn1 = Kit::button({38, 305, W - 76, 40}, "提现", 18, 0xFFFFFF, 0xCBCBCB, 20);
    withdrawBtn1->setIdentifier("TradeRecordVC.withdraw");
    // Matches the initial ticked value of 1, unchecked; from here on tick() alone changes the
    // button's colour and enabled state.
    withdrawBtn1->setEnabled(false);
    withdrawBtn1->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_withdraw();
    });
    withdrawView->addSubview(withdrawBtn1);

    auto record = Kit::button({(W - 120) / 2, 360, 120, 30}, "查看提现记录", 15, 0x009BF8);
    record->setIdentifier("TradeRecordVC.withdrawRecord");
    record->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_withdrawRecord();
    });
    withdrawView->addSubview(record);
}

// ---- loading

void TradeRecordVC::getRecordList() { paging_->refresh(); }

// Reloads the tab that was current before the login, since recordType is left as it was.
void TradeRecordVC::loginSuccess() { getRecordList(); }

// Called from the pager after each first page, so the panel's number is as fresh as the last
// reload. No failure handler is given: the label then keeps its earlier text.
void TradeRecordVC::getCanWithdrawGold() {
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    TradeApi::getUserCanWithdrawGold(ReplyCheck::handle(
                                         weak,
                                         [weak](const Json& reply) {
                                             auto s = weak.lock();
                                             if (!s) return;
                                             s->numLab->setText(foundation::toText(
                                                 foundation::member(foundation::member(reply, "data"), "balance")));
                                         },
                                         refusalOptions()),
                                     {});
}

// ---- tabs and the withdrawal panel

void TradeRecordVC::btnClick(int tag) {
    // Rejects tags outside 201 to 204, which protects the kScenes index below.
    if (tag < kFirstTab || tag >= kFirstTab + 4) return;
    recordTable->setHidden(false);
    withdrawView->setHidden(true);
    // Moves the strip only if it stands on another tab, as it may when this is called from
    // somewhere other than the strip.
    if (strip_->selectedIndex() != tag - kFirstTab) strip_->show(tag - kFirstTab, true);
    recordType = kScenes[tag - kFirstTab];
    // The old rows stay until the new first page comes.
    getRecordList();
}

// Only swaps the views: recordType stays, no request is sent, and the balance shown is the one
// fetched with the last first page.
void TradeRecordVC::showWithdrawView() {
    recordTable->setHidden(true);
    withdrawView->setHidden(false);
    if (strip_->selectedIndex() != 4) strip_->show(4, true);
}

// The values are inverted: 0 means checked. The first tap takes ticked from 1 to 0, which shows
// the tick and enables the orange button; the next one takes it back to 1 and greys the button
// out.
void TradeRecordVC::tick() {
    ticked = ticked == 1 ? 0 : 1;
    const bool checked = ticked == 0;
    tickBtn->setImageNamed(checked ? "bt_login_tick2" : "bt_login_tick1");
    withdrawBtn1->setBackgroundColor(ui::Color::fromHex(checked ? 0xFF982C : 0xCBCBCB));
    withdrawBtn1->setEnabled(checked);
}

// Does not look at ticked itself; tick() keeps the button disabled until the rules are confirmed.
void TradeRecordVC::to_withdraw() {
    if (auto nav = navigationController()) nav->push(std::make_shared<TradeWithdrawVC>(), true);
}

void TradeRecordVC::to_withdrawRecord() {
    auto vc = std::make_shared<OrderVC>();
    vc->setGoldOrPoint(0);
    if (auto nav = navigationController()) nav->push(vc, true);
}

// ---- the list

int TradeRecordVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(recordAry.size()); }

// The height depends on goods_status, so code that changes a record's status must reload the table
// as well. An index outside the rows gets the plain height instead of reading past the vector.
double TradeRecordVC::heightForRow(ui::TableView&, ui::IndexPath p) {
    if (p.row < 0 || p.row >= static_cast<int>(recordAry.size())) return TradeRecordCell::rowHeight;
    return TradeRecordCell::heightFor(*recordAry[p.row]);
}

ui::TableViewCellPtr TradeRecordVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<TradeRecordCell>(TradeRecordCell::reuseId);
    if (p.row < 0 || p.row >= static_cast<int>(recordAry.size())) return cell;
    const auto goods = recordAry[p.row];
    const std::int32_t gid = goods->gid;
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    // The ticker and the callbacks go in before the model, so they are in place when setGoodsModel
    // fills a state-4 row. They are set again on each use, because a reused cell still holds those
    // of its former row.
    cell->setTicker(ticker_);
    cell->setCellButtonClick([weak, gid](int tag) {
        if (auto s = weak.lock()) s->rowAction(gid, tag);
    });
    // An order that ran out reloads from page 1 instead of changing the row here, so its new state
    // comes from the server.
    cell->setCellCountDownToZero([weak] {
        if (auto s = weak.lock()) s->getRecordList();
    });
    cell->setCellReasonClick([weak] {
        auto s = weak.lock();
        if (!s) return;
        auto web = std::make_shared<ZRVWebGameVC>();
        web->setWebURL("http://" + foundation::Settings::shared().text("maker_web_host") + "/index.php/gf/trade");
        if (auto nav = s->navigationController()) nav->push(web, true);
    });
    cell->setGoodsModel(goods);
    return cell;
}

void TradeRecordVC::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (p.row < 0 || p.row >= static_cast<int>(recordAry.size())) return;
    const auto& goods = recordAry[p.row];
    auto vc = std::make_shared<TradeGoodsDetailVC>();
    vc->setGid(goods->gid);
    vc->setGoods_pic(goods->goods_pic);
    vc->setMoreFlag(0);
    if (auto nav = navigationController()) nav->push(vc, true);
}

// ---- row actions

std::shared_ptr<GoodsModel> TradeRecordVC::record(std::int32_t gid) const {
    // Returns the shared model itself, not a copy, so a caller's change shows in the row after
    // reloadData. It is null when the id is no longer listed, and callers must check for that.
    auto it = std::find_if(recordAry.begin(), recordAry.end(), [gid](const auto& g) { return g->gid == gid; });
    return it == recordAry.end() ? nullptr : *it;
}

void TradeRecordVC::removeRecord(std::int32_t gid) {
    // An id that is not listed removes nothing, so a late reply after a reload does no harm beyond
    // redrawing.
    std::erase_if(recordAry, [gid](const auto& g) { return g->gid == gid; });
    recordTable->reloadData();
}

// The tags are those the cell's buttons report through cellButtonClick; an unknown tag is ignored.
// Using the description needs no record, so 102 passes no id.
void TradeRecordVC::rowAction(std::int32_t gid, int tag) {
    switch (tag) {
        case 101: deleteGoods(gid); break;
        case 102: to_description(); break;
        case 103: to_modifyGoodsInfo(gid); break;
        case 104: modifyPrice(gid); break;
        case 105: offShelfGoods(gid); break;
        case 106: to_buy(gid); break;
        case 107: cancelBuy(gid); break;
        default: break;
    }
}

bool TradeRecordVC::accepted(const Json& reply) {
    return ReplyCheck::check(reply, self<TradeRecordVC>(), refusalOptions()) == ReplyCheck::Outcome::Ok;
}

void TradeRecordVC::confirmRemoval(std::int32_t gid, bool cancelOrder) {
    auto alert = ui::AlertController::create("删除后该记录无法恢复，是否确认删除？", "");
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    alert->addAction("取消", ui::AlertAction::Style::Cancel);
    alert->addAction("确定", ui::AlertAction::Style::Default, [weak, gid, cancelOrder](const ui::AlertAction&) {
        // The row goes only after the server accepted the request; a refusal leaves the list as it
        // was. The same handler serves both requests.
        auto done = [weak, gid](const Json& reply) {
            auto s = weak.lock();
            if (s && s->accepted(reply)) s->removeRecord(gid);
        };
        if (cancelOrder) {
            TradeApi::buyerCancelPay(gid, done, {});
        } else {
            TradeApi::deleteGoodsRecord(gid, done, {});
        }
    });
    present(alert, true);
}

void TradeRecordVC::deleteGoods(std::int32_t gid) { confirmRemoval(gid, false); }

void TradeRecordVC::cancelBuy(std::int32_t gid) { confirmRemoval(gid, true); }

void TradeRecordVC::to_description() {
    if (auto nav = navigationController()) nav->push(std::make_shared<TradeUseDescriptionVC>(), true);
}

void TradeRecordVC::to_modifyGoodsInfo(std::int32_t gid) {
    auto vc = std::make_shared<TradeSellAccountVC>();
    vc->setType("modify");
    vc->setGid(gid);
    if (auto nav = navigationController()) nav->push(vc, true);
}

void TradeRecordVC::modifyPrice(std::int32_t gid) {
    auto nav = navigationController();
    auto goods = record(gid);
    // Both are needed before the popup opens: the navigation controller's view carries it, and the
    // record gives the price it starts from.
    if (!nav || !goods) return;
    auto popup = TradeModifyPriceView::create(nav->view());
    popup->setGoodsPrice(goods->goods_price);
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    popup->setContainModifyPriceClick([weak, gid](const std::string& price) {
        // The price goes to the server as the text that was entered; the record is changed only
        // once the reply is accepted.
        TradeApi::modifyGoodsPrice(
            gid, price,
            [weak, gid, price](const Json& reply) {
                auto s = weak.lock();
                if (!s || !s->accepted(reply)) return;
                if (auto g = s->record(gid)) {
                    // Brings the text to the whole number the model holds: "12" gives 12000000
                    // micros and so 12. The integer division drops any fraction.
                    g->goods_price = static_cast<std::int32_t>(Money::fromText(price).micros() / 1000000);
                    s->recordTable->reloadData();
                }
            },
            {});
    });
}

// The alert depends on the record's present status, and its confirmation runs the request.
void TradeRecordVC::offShelfGoods(std::int32_t gid) {
    auto goods = record(gid);
    if (!goods) return;
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    present(TradeGoodsDetailVC::offShelfAlert(goods->goods_status,
                                              [weak, gid] {
                                                  TradeApi::offShelfGoods(
                                                      gid,
                                                      [weak, gid](const Json& reply) {
                                                          auto s = weak.lock();
                                                          if (!s || !s->accepted(reply)) return;
                                                          if (auto g = s->record(gid)) {
                                                              // Puts the new state in the row without asking for
                                                              // the list again. A refused record also loses its
                                                              // reason line, as its status is no longer -1, so the
                                                              // reload brings its height from 175 down to 153.
                                                              g->goods_status = -2;
                                                              s->recordTable->reloadData();
                                                          }
                                                      },
                                                      {});
                                              }),
            true);
}

// The buying screen gets the same shared model as the row, and both model and picture are set
// before the push.
void TradeRecordVC::to_buy(std::int32_t gid) {
    auto goods = record(gid);
    auto nav = navigationController();
    if (!goods || !nav) return;
    auto vc = std::make_shared<TradeBuyGoodsVC>();
    vc->setGoodsModel(goods);
    vc->setPic(goods->goods_pic);
    nav->push(vc, true);
    std::weak_ptr<TradeRecordVC> weak = self<TradeRecordVC>();
    vc->setBuySuccess([weak, gid] {
        auto s = weak.lock();
        if (!s) return;
        // The list may have been reloaded meanwhile: the record still listed, if any.
        if (auto g = s->record(gid)) {
            // Takes the paid order out of state 4, so once the table is reloaded the row no longer
            // counts down.
            g->goods_status = 5;
            s->recordTable->reloadData();
        }
    });
}

void TradeRecordVC::to_login() { LoginVC::presentFrom(self<TradeRecordVC>(), true); }
