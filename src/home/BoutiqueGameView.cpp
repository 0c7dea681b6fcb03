/*
 * Shows a table of game cards whose paging is left to a PagedList, which calls back into the view
 * through the closures given to it in initSubview. A page request leaves through requestPage,
 * arriving models land in gameAry, and received then switches between the table, the empty picture
 * and the end line. The table reads its rows straight from gameAry, so the list and the display
 * share that one vector. initSubview has to run before getBoutiqueGame, because it creates
 * paging_.
 */
#include "home/BoutiqueGameView.h"

#include "data/GameModel.h"
#include "home/BoutiqueGameCell.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
// Read on each call instead of being cached, so every layout below uses the width at the moment it
// is built.
double W() { return ui::Screen::width(); }
}  // namespace

BoutiqueGameView::BoutiqueGameView(ui::Rect frame) : ui::View(frame) {}

BoutiqueGameView::~BoutiqueGameView() = default;

// Building is split from the constructor because initSubview takes a shared pointer to the view,
// which exists only once make_shared has returned.
std::shared_ptr<BoutiqueGameView> BoutiqueGameView::create(ui::Rect frame) {
    auto v = std::make_shared<BoutiqueGameView>(frame);
    ui::ProgressHUD::show("加载中...");
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    v->getBoutiqueGame();
    return v;
}

void BoutiqueGameView::initSubview() {
    // The request shows its own indicator while it runs.
    ui::ProgressHUD::dismiss();
    // The closures below capture only the weak pointer: the view owns the table, the picture and
    // paging_, so a strong capture stored in one of them would keep the view alive for good.
    auto self = std::static_pointer_cast<BoutiqueGameView>(sharedView());
    std::weak_ptr<BoutiqueGameView> weak = self;

    gameTable = ui::TableView::create(bounds(), ui::TableView::Style::Plain);
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // Only an estimate; heightForRow gives the real value. At a width of 375 it is 355 / 2.2 +
    // 130, about 291.
    gameTable->setEstimatedRowHeight((W() - 20) / 2.2 + 130);
    gameTable->setEstimatedSectionHeaderHeight(0);
    gameTable->setEstimatedSectionFooterHeight(0);
    gameTable->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    gameTable->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    addSubview(gameTable);

    noneImg = Kit::imageView({30, 50, W() - 60, W() - 60}, "zrv_none7");
    noneImg->setIdentifier("boutique_none");
    noneImg->setHidden(true);
    // An empty first page would otherwise leave the page empty for good: the picture asks again.
    noneImg->onTap([weak] {
        if (auto s = weak.lock()) s->getBoutiqueGame();
    });
    addSubview(noneImg);

    // Refusals only toast (no sign-in prompt); a reply that is not a list ends the list, also on page 1.
    PagedList::Options options;
    options.pagecount = 10;
    options.end = PagedList::EndRule::NotAList;
    options.atEnd = PagedList::AtEnd::HideFooter;
    options.footerKind = ui::LoadMoreFooter::Kind::Back;
    options.quietRefusals = true;
    // A failed page is not asked again: the next pull asks the one after it.
    options.failedPage = PagedList::FailedPage::Skipped;
    paging_ = PagedList::attach(
        gameTable,
        {.request = [weak](int askedPage, int count, const std::string&, Success ok, Failure fail) {
             // Goes through the virtual requestPage, so a subclass can supply the answer. If the
             // view is gone, neither callback is called.
             if (auto s = weak.lock()) s->requestPage(askedPage, count, std::move(ok), std::move(fail));
         },
         .rows = [weak](const Json& list, bool replace) {
             auto s = weak.lock();
             if (!s) return;
             // Old cards are dropped only when the list that replaces them is here, so they stay
             // in gameAry while a refresh is still running.
             if (replace) s->gameAry.clear();
             for (auto& g : GameModel::modelsWithArray(list)) s->gameAry.push_back(std::move(g));
         },
         .count = [weak] {
             // Reports what gameAry really holds after the rows step; a view that is gone counts
             // as 0.
             auto s = weak.lock();
             return s ? s->gameAry.size() : std::size_t{0};
         },
         .reply = [](const Json& reply, int) {
             if (!ReplyCheck::isOk(reply)) ReplyCheck::showToast(ReplyCheck::msg(reply));
         },
         .ended = {},
         .received = [weak](int askedPage, const Json& data) {
             if (auto s = weak.lock()) s->received(askedPage, data);
         }},
        options);
}

void BoutiqueGameView::requestPage(int page, int count, Success ok, Failure fail) {
    ServerController::getBoutiqueGame(page, count, std::move(ok), std::move(fail));
}

// Safe to ask before initSubview has attached the paging: the answer is then 0.
std::int32_t BoutiqueGameView::page() const { return paging_ ? paging_->page() : 0; }

// Needs paging_, so it may be called only after initSubview.
void BoutiqueGameView::getBoutiqueGame() { paging_->refresh(); }

// The type of the data decides, not its length: an empty array still takes the first branch and
// keeps the table shown, while null or an object ends the list. This matches the NotAList rule
// given to the paging.
void BoutiqueGameView::received(int askedPage, const Json& data) {
    const auto& footer = gameTable->loadMoreFooter();
    if (data.is_array()) {
        // Takes away an end line left by an earlier run, since a list that had ended may be
        // refreshed and go on again.
        gameTable->setTableFooterView(nullptr);
        // Ready to load: the next fling past the end asks the next page.
        if (footer) footer->setState(ui::RefreshState::Pulling);
        showEmpty(false);
        return;
    }
    // Built at the first end of the list and kept, so later ends put the same view back.
    if (!footView) {
        footView = std::make_shared<ui::View>(ui::Rect{0, 0, W(), 50});
        auto end = Kit::label({0, 10, W(), 20}, 13, 0x999999);
        end->setTextAlignment(ui::TextAlignment::Center);
        end->setText("已显示完毕");
        footView->addSubview(end);
    }
    // Only page 1 swaps the table for the picture. When page 3 ends the list, the cards of pages 1
    // and 2 stay visible with the end line below them.
    if (askedPage == 1) showEmpty(true);
    gameTable->setTableFooterView(footView);
    if (footer) {
        footer->endRefreshingWithNoMoreData();
        footer->setFooterHidden(true);
    }
}

void BoutiqueGameView::showEmpty(bool empty) {
    // Table and picture are always switched together, so exactly one of the two is visible after
    // this call.
    gameTable->setHidden(empty);
    noneImg->setHidden(!empty);
}

void BoutiqueGameView::upToTop() {
    if (gameAry.empty()) return;
    gameTable->setContentOffset({0, 0}, true);
}

// ---- Table

int BoutiqueGameView::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr BoutiqueGameView::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<BoutiqueGameCell>("BoutiqueGameCell");
    if (!cell) cell = BoutiqueGameCell::create("BoutiqueGameCell");
    // A negative row becomes a huge value in the cast, so this one comparison covers both ends of
    // the range. A row outside it still gets a cell, as the table needs one back, but no model is
    // set on it.
    if (static_cast<std::size_t>(p.row) < gameAry.size()) cell->setGameModel(gameAry[static_cast<std::size_t>(p.row)]);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

double BoutiqueGameView::heightForRow(ui::TableView&, ui::IndexPath p) {
    // Uses the same bound as cellForRow; a row without a game takes no height. The entry is
    // dereferenced below, so gameAry must not hold null pointers.
    if (static_cast<std::size_t>(p.row) >= gameAry.size()) return 0;
    return BoutiqueGameCell::rowHeight(*gameAry[static_cast<std::size_t>(p.row)]);
}

void BoutiqueGameView::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (static_cast<std::size_t>(p.row) >= gameAry.size()) return;
    // The delegate is held weakly, so a tap after the host has gone does nothing.
    if (auto d = delegate.lock()) d->boutiqueGameView_toGamedetail(gameAry[static_cast<std::size_t>(p.row)]);
}
