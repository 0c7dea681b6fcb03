/*
 * Shows the sub-accounts of one game and lets the user tick one to sell. Loading builds the views
 * and then asks for the list; the reply fills accAry, from which the table draws its rows. Taps on
 * rows change only chosedAccount, and both the ticks and the button's state are derived from it.
 * The button passes the choice to the callback and then closes the screen if it is still on top.
 */
#include "trade/TradeChooseSubAccountVC.h"

#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseSubAccountCell.h"

namespace {
constexpr double kNoticeH = 50, kGameH = 80, kBandH = 30, kBarH = 80;
}

void TradeChooseSubAccountVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    // The views come first: the reply handler reloads accTable and reads its width.
    initSubview();
    getSubAccountList();
}

void TradeChooseSubAccountVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void TradeChooseSubAccountVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    // y walks down the screen: each band is placed at y and then adds its own height, so the table
    // starts 160 below navHeight.
    double y = navHeight;
    auto notice = Kit::line({0, y, W, kNoticeH}, 0xFFF3E8);
    auto noticeText = Kit::label({15, 0, W - 30, kNoticeH}, 12, 0xFF982C);
    noticeText->setNumberOfLines(0);
    noticeText->setText("注意事项：提交出售后，该小号将会进行冻结，无法登陆。小号卖出后，该小号其他区服的角色将一并出售。");
    notice->addSubview(noticeText);
    view()->addSubview(notice);
    y += kNoticeH;

    auto icon = Kit::imageView({15, y + (kGameH - 40) / 2, 40, 40}, "", 12);
    icon->setImageURL(gameicon, "bt_place_head");
    view()->addSubview(icon);
    auto name = Kit::label({65, y, W - 80, kGameH}, 16, 0x333333, true);
    name->setText(gamename);
    view()->addSubview(name);
    y += kGameH;

    auto band = Kit::line({0, y, W, kBandH}, 0xF2F2F2);
    auto bandText = Kit::label({15, 0, 200, kBandH}, 13, 0x666666);
    bandText->setText("选择小号");
    band->addSubview(bandText);
    view()->addSubview(band);
    y += kBandH;

    const double barH = kBarH + ui::Screen::bottomInset();
    // The table fills what is left between the bands and the bottom bar. With a height of 800,
    // navHeight 64 and no bottom inset, y is 224 and barH 80, so the table is 496 high.
    accTable = ui::TableView::create({15, y, W - 15, H - barH - y});
    accTable->setIdentifier("TradeChooseSubAccountVC.table");
    accTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W - 15, 0.01});
    footer->setBackgroundColor(ui::Color::white());
    accTable->setTableFooterView(footer);
    accTable->setDataSource(self<TradeChooseSubAccountVC>());
    accTable->setDelegate(self<TradeChooseSubAccountVC>());
    view()->addSubview(accTable);

    auto bar = Kit::line({0, H - barH, W, barH}, 0xF2F2F2);
    // The button lies inside this bar, so the bar itself has to accept touches for a tap to reach
    // it.
    bar->setUserInteractionEnabled(true);
    sureBtn = Kit::button({20, 20, W - 40, 40}, "请阅读注意事项，并确认出售", 18, 0xFFFFFF, 0xC1C1C1, 20);
    sureBtn->setIdentifier("TradeChooseSubAccountVC.sure");
    sureBtn->addTarget(self<TradeChooseSubAccountVC>(), &TradeChooseSubAccountVC::containSellAccount,
                       ui::TouchUpInside);
    bar->addSubview(sureBtn);
    view()->addSubview(bar);
    // Comes last because it needs sureBtn; a choice preset before the view loads arms the button
    // here.
    updateButton();
}

void TradeChooseSubAccountVC::getSubAccountList() {
    // Held weakly so that a pending request does not keep a closed screen alive; a late reply is
    // then dropped.
    std::weak_ptr<TradeChooseSubAccountVC> weak = self<TradeChooseSubAccountVC>();
    TradeApi::getUserChargedGameSubAccountList(
        gameid,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->subAccountReply(reply);
        },
        {});
}

void TradeChooseSubAccountVC::subAccountReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<TradeChooseSubAccountVC>(), o) == ReplyCheck::Outcome::Ok) {
        const Json& data = foundation::member(reply, "data");
        if (data.is_array()) {
            for (const Json& item : data)
                if (item.is_object()) accAry.push_back(AccountModel::modelWithDict(item));
        } else {
            // The picture keeps the proportions 750 : 271. With a table 360 wide, w is 345, the
            // picture about 124.7 high and the holder 20 more for the gap above it.
            const double w = accTable->frame().width() - 15;
            auto holder = std::make_shared<ui::View>(ui::Rect{0, 0, w, 20 + w * 271 / 750});
            holder->setBackgroundColor(ui::Color::white());
            auto none = Kit::imageView({0, 20, w, w * 271 / 750}, "zrv_tra_none1");
            none->setIdentifier("TradeChooseSubAccountVC.none");
            holder->addSubview(none);
            accTable->setTableFooterView(holder);
        }
    }
    // Runs after a refused reply too; the table then simply redraws what accAry holds.
    accTable->reloadData();
}

// Signing in asks for the list again, as the earlier request may have been refused for want of a
// login.
void TradeChooseSubAccountVC::loginSuccess() { getSubAccountList(); }

bool TradeChooseSubAccountVC::isChosen(const AccountModel& m) const {
    // Compares xh_username and not pointers: a preset choice is a different object from the model
    // built out of the reply, yet has to come up ticked.
    return chosedAccount && chosedAccount->xh_username == m.xh_username;
}

void TradeChooseSubAccountVC::updateButton() {
    const bool on = chosedAccount != nullptr;
    sureBtn->setBackgroundColor(ui::Color::fromHex(on ? 0xFF982C : 0xC1C1C1));
    // Colour and touch change together, so a grey button never reacts.
    sureBtn->setUserInteractionEnabled(on);
}

void TradeChooseSubAccountVC::containSellAccount() {
    if (!chosedAccount) return;
    // The game list's callback may close this screen: keep it until the end of the tap.
    auto keep = self<TradeChooseSubAccountVC>();
    // A local copy keeps the chosen model alive even if the callback changes or clears
    // chosedAccount.
    auto chosen = chosedAccount;
    if (chooseSubAccountClikc) chooseSubAccountClikc(chosen);
    // The game list's callback may have closed this screen along with itself.
    auto nav = navigationController();
    // Pops only while this screen is on top; otherwise the pop would take away whichever screen is
    // there now.
    if (nav && nav->topViewController().get() == this) nav->pop(true);
}

int TradeChooseSubAccountVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(accAry.size()); }

ui::TableViewCellPtr TradeChooseSubAccountVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<TradeChooseSubAccountCell>("TradeChooseSubAccountCell");
    if (!cell) cell = std::make_shared<TradeChooseSubAccountCell>("TradeChooseSubAccountCell");
    const auto& model = accAry.at(static_cast<std::size_t>(path.row));
    cell->setAccountModel(model);
    // Set on each fill, because a dequeued cell may come from a ticked row.
    cell->showTicked(isChosen(*model));
    return cell;
}

double TradeChooseSubAccountVC::heightForRow(ui::TableView&, ui::IndexPath) { return 50; }

void TradeChooseSubAccountVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, false);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= accAry.size()) return;
    const auto& model = accAry[row];
    // A tap on the ticked row clears the choice; a tap on another row replaces it, so one account
    // at most is chosen.
    chosedAccount = isChosen(*model) ? nullptr : model;
    // The whole table is redrawn, since the row that loses its tick is not the one tapped.
    tv.reloadData();
    updateButton();
}
