/*
 * Loads a game's sub-accounts into accAry, lets rows be ticked, and passes the ticked ones to
 * containClick. Two records of a tick are kept in step by tickNamesakes: is_selected on the
 * models, which the cells draw, and chosedAry, which is handed back. Both a reply and a tap go
 * through it. The opener has to set gameid, getAccAry and containClick beforehand, since
 * viewDidLoad already sends the request and its reply restores the earlier ticks from getAccAry.
 */
#include "trade/ChooseSubAccountVC.h"

#include <algorithm>

#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "trade/ChooseSubAccountCell.h"
#include "trade/RecoveryModel.h"

namespace {
constexpr double kBandHeight = 40, kHeadHeight = 50, kBarHeight = 80;

// Compares by user name, not by pointer, because each reply builds new model objects. Null entries
// count as no match, which matters for a list supplied by the opener.
bool holds(const ChooseSubAccountVC::Choice& list, const std::string& username) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::shared_ptr<RecoveryModel>& m) { return m && m->username == username; });
}

// A user name is one sub-account (the recycle request sends only it), however many rows show it:
// its rows are ticked together and it is in the choice once, by the first row ticked.
void tickNamesakes(ChooseSubAccountVC::Choice& rows, ChooseSubAccountVC::Choice& chosen,
                   const std::shared_ptr<RecoveryModel>& model, bool ticked) {
    for (const auto& m : rows)
        if (m->username == model->username) m->is_selected = ticked ? 1 : 0;
    model->is_selected = ticked ? 1 : 0;
    if (!ticked) {
        // Erased by name, since the row being unticked may be a different object from the one
        // stored when the name was first ticked.
        std::erase_if(chosen, [&](const std::shared_ptr<RecoveryModel>& m) { return m->username == model->username; });
    } else if (!holds(chosen, model->username)) {
        // Appending keeps the order of ticking: ticking b and then a gives [b, a]. Unticking b and
        // ticking it again gives [a, b].
        chosen.push_back(model);
    }
}
}  // namespace

void ChooseSubAccountVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    // Replies only append to these lists, so they have to be empty before the first request goes
    // out.
    accAry.clear();
    chosedAry.clear();
    initSubview();
    getSubAccount();
}

void ChooseSubAccountVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ChooseSubAccountVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto band = Kit::line({0, navHeight, W, kBandHeight}, 0xFFF3E8);
    auto notice = Kit::label({20, 0, W - 40, kBandHeight}, 12, 0xFF982C);
    notice->setNumberOfLines(0);
    notice->setText("申请回收后，该小号所有区服的角色都将会被移除，无法登陆哦");
    band->addSubview(notice);
    view()->addSubview(band);

    const double headTop = navHeight + kBandHeight;
    auto mine = Kit::label({15, headTop, 0, kHeadHeight}, 16, 0x333333, true);
    mine->setText("我的小号");
    // Measured so that the hint label can start right where the heading ends.
    const double mineW = mine->sizeThatFits({W, kHeadHeight}).width;
    mine->setFrame({15, headTop, mineW, kHeadHeight});
    view()->addSubview(mine);
    auto many = Kit::label({15 + mineW, headTop, 120, kHeadHeight}, 13, 0x999999);
    many->setText("（可多选）");
    view()->addSubview(many);

    const double barH = kBarHeight + ui::Screen::bottomInset();
    const double tableTop = headTop + kHeadHeight;
    // The table fills what lies between the heading and the bottom bar. With H 800, navHeight 88
    // and a bottom inset of 34, barH is 114 and tableTop 178, which leaves 508.
    accTable = ui::TableView::create({0, tableTop, W, H - barH - tableTop});
    accTable->setIdentifier("ChooseSubAccountVC.table");
    accTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    accTable->setSeparatorInset({0, 15, 0, 0});
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0.01});
    footer->setBackgroundColor(ui::Color::white());
    accTable->setTableFooterView(footer);
    accTable->setDataSource(self<ChooseSubAccountVC>());
    accTable->setDelegate(self<ChooseSubAccountVC>());
    view()->addSubview(accTable);

    auto bar = Kit::line({0, H - barH, W, barH}, 0xF2F2F2);
    bar->setUserInteractionEnabled(true);
    auto sure = Kit::button({35, 20, W - 70, 40}, "确定", 18, 0xFFFFFF, 0xFF982C, 22);
    sure->setIdentifier("ChooseSubAccountVC.sure");
    sure->addTarget(self<ChooseSubAccountVC>(), &ChooseSubAccountVC::containChoose, ui::TouchUpInside);
    bar->addSubview(sure);
    view()->addSubview(bar);
}

void ChooseSubAccountVC::getSubAccount() {
    // The callback holds the screen weakly: a reply that arrives after the screen is gone is
    // dropped, and the pending request does not keep it alive.
    std::weak_ptr<ChooseSubAccountVC> weak = self<ChooseSubAccountVC>();
    ServerController::getUserSubAccountList(
        gameid,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->subAccountReply(reply);
        },
        {});
}

// Rows are added only when the check gives Ok and data is an array. In all other cases accAry
// stays as it was, and the table is reloaded either way.
void ChooseSubAccountVC::subAccountReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.loginFlag = true;
    if (ReplyCheck::check(reply, self<ChooseSubAccountVC>(), o) == ReplyCheck::Outcome::Ok) {
        const Json& data = foundation::member(reply, "data");
        if (data.is_array()) {
            for (const Json& item : data) {
                if (!item.is_object()) continue;  // one sub-account per dictionary
                auto model = RecoveryModel::modelWithDict(item);
                // A name already listed keeps its rows' tick (a load after a sign-in appends).
                const bool listed = holds(accAry, model->username);
                // Must come after `listed` is worked out: with the model already in accAry, its
                // name would always be found.
                accAry.push_back(model);
                // A name seen for the first time takes its tick from the previous choice, a listed
                // one from the current choice. So if the user has unticked a name that is in
                // getAccAry, a later load does not tick it again.
                if (listed ? holds(chosedAry, model->username) : holds(getAccAry, model->username)) {
                    tickNamesakes(accAry, chosedAry, model, true);
                }
            }
        }
    }
    accTable->reloadData();
}

void ChooseSubAccountVC::loginSuccess() { getSubAccount(); }

void ChooseSubAccountVC::containChoose() {
    // Runs before the pop, while this screen is still on the stack. An empty choice is handed back
    // too, so the receiver has to cope with an empty list.
    if (containClick) containClick(chosedAry);
    if (auto nav = navigationController()) nav->pop(true);
}

int ChooseSubAccountVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(accAry.size()); }

ui::TableViewCellPtr ChooseSubAccountVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<ChooseSubAccountCell>("ChooseSubAccountCell");
    if (!cell) cell = std::make_shared<ChooseSubAccountCell>("ChooseSubAccountCell");
    const auto& model = accAry.at(static_cast<std::size_t>(path.row));
    cell->setRecoveryModel(model);
    // Ticks are drawn from the model each time, so a row scrolled out of view during a change is
    // right when it comes back.
    cell->showTicked(model->is_selected == 1);
    return cell;
}

// Has to equal kRowHeight in ChooseSubAccountCell.cpp, by which the cell centres its images and
// sizes its labels.
double ChooseSubAccountVC::heightForRow(ui::TableView&, ui::IndexPath) { return 60; }

void ChooseSubAccountVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, false);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= accAry.size()) return;
    const auto& model = accAry[row];
    // Rows charged nothing ignore the tap; these are the ones on which the cell shows its badge.
    if (model->paytotal == 0) return;
    // By user name, not the shown one: two sub-accounts may share a shown name, and the wrong one
    // would be recycled. Rows of the same user name change together.
    tickNamesakes(accAry, chosedAry, model, model->is_selected != 1);
    // Only the look of the cells on screen is refreshed, without a reload. All of them are visited
    // because a namesake of the tapped row may be visible as well.
    for (const auto& cell : tv.visibleCells()) {
        auto shown = std::dynamic_pointer_cast<ChooseSubAccountCell>(cell);
        if (shown && shown->recoveryModel) shown->showTicked(shown->recoveryModel->is_selected == 1);
    }
}
