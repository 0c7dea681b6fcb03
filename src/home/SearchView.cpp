/*
 * Runs the overlay from opening to removal. Opening is a chain of animations whose last step reads
 * the stored words and builds the history list and, above it, the result list with its paging.
 * Typing, the search key, the button and a tapped history word all set gamename first and then ask
 * for the first page, because the request reads gamename when it is sent. Rows deleted singly
 * leave the list at once but the database only on closing. closing_ is set once, stops an opening
 * still under way and makes later closing calls do nothing.
 */
#include "home/SearchView.h"

#include <algorithm>

#include "data/DBHelper.h"
#include "home/SearchCell.h"
#include "home/SearchRecordCell.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transform.h"

namespace {

// Also the y at which both lists begin inside the card, so the card is as tall as its list plus
// kBar.
constexpr double kBar = 44;
constexpr double kRow = 50;
constexpr double kFooter = 75;

void storeWord(const std::string& word) {
    DBHelper db;
    db.insertSearchRecord(word);
    db.close();
}

}  // namespace

// build() and open() need a shared pointer to the view, which a constructor cannot supply, so the
// view is made first and filled here. The two measures must be set before build(), which lays the
// card out from them.
std::shared_ptr<SearchView> SearchView::create(ui::Rect frame) {
    auto v = std::make_shared<SearchView>(frame);
    v->statusHeight = ui::Screen::statusBarHeight();
    v->viewW = ui::Screen::width() - 20;
    v->setBackgroundColor(ui::Color::clear());
    v->setIdentifier("SearchView");
    v->build();
    v->open();
    return v;
}

// ---- building

void SearchView::build() {
    const double W = viewW;
    auto self = std::static_pointer_cast<SearchView>(sharedView());
    // The callbacks below sit in subviews this view owns; a strong pointer in them would be a
    // cycle that keeps the overlay from being freed.
    std::weak_ptr<SearchView> weak = self;

    blackView = std::make_shared<ui::View>(bounds());
    blackView->setBackgroundColor(ui::Color::fromHex(0x000000, 0.4));
    blackView->setAlpha(0);
    blackView->setIdentifier("SearchView.dim");
    blackView->onTap([weak] {
        if (auto s = weak.lock()) s->backSearch();
    });
    addSubview(blackView);

    // The card grows out of and shrinks into its top-right corner.
    backView = std::make_shared<ui::View>(ui::Rect{10, statusHeight, W, kBar});
    backView->setAnchorPoint({1, 0});
    backView->setAlpha(0);
    backView->setTransform(ui::Transform::scale(0, 0));
    addSubview(backView);

    navView = std::make_shared<ui::View>(ui::Rect{0, 0, W, kBar});
    navView->setBackgroundColor(ui::Color::white());
    backView->addSubview(navView);

    auto back = std::make_shared<ui::Button>(ui::Rect{0, 0, 35, kBar});
    back->setIdentifier("SearchView.back");
    back->addSubview(Kit::imageView({7, 12, 20, 20}, "bt_back"));
    back->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->backSearch();
    });
    navView->addSubview(back);

    auto box = std::make_shared<ui::View>(ui::Rect{35, 7, W - 80, 30});
    box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    box->setCornerRadius(15);
    box->addSubview(Kit::imageView({10, 7, 16, 16}, "bt_search"));
    searchText = ui::TextField::create({30, 0, box->frame().width() - 60, 30});
    searchText->setIdentifier("SearchView.field");
    searchText->setPlaceholder("搜游戏");
    searchText->setFont(ui::Font::system(14));
    searchText->setTextColor(ui::Color::fromHex(0x666666));
    searchText->setReturnKeyType(ui::ReturnKeyType::Search);
    searchText->addAction(ui::EditingChanged, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->textFieldDidChange();
    });
    searchText->addAction(ui::EditingDidEndOnExit, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->searchGameClick();
    });
    box->addSubview(searchText);
    navView->addSubview(box);

    auto go = Kit::button({W - 40, 0, 40, kBar}, "搜索", 13, 0x666666);
    go->setIdentifier("SearchView.go");
    go->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->searchGameClick();
    });
    navView->addSubview(go);
}

// The dim fades in for 0.15 s, then the card grows for 0.2 s, and the lists are made after that.
// Until then historyTable, searchTable and paging_ are empty, which is why other methods test
// them.
void SearchView::open() {
    std::weak_ptr<SearchView> weak = std::static_pointer_cast<SearchView>(sharedView());
    auto dim = blackView;
    ui::Animation::animate(0.15, [dim] { dim->setAlpha(1); }, [weak](bool) {
        auto s = weak.lock();
        if (!s || s->closing_) return;
        auto card = s->backView;
        ui::Animation::animate(0.15, [card] { card->setAlpha(1); });
        ui::Animation::animate(0.2, [card] { card->setTransform(ui::Transform()); }, [weak](bool) {
            auto s = weak.lock();
            if (!s || s->closing_) return;
            s->searchText->becomeFirstResponder();
            // The words must be read before the test for an empty history; the result list comes
            // last so that it covers the history.
            s->readHistory();
            if (!s->historyAry.empty()) s->addHistoryTable();
            s->addSearchTable();
        });
    });
}

void SearchView::readHistory() {
    historyAry.clear();
    DBHelper db;
    auto rows = db.getAllSearchRecord();
    while (rows.next()) historyAry.push_back(rows.stringForColumn("name"));
    db.close();
}

// Height of the rows plus extra, capped at 84 less than the screen so that a longer list scrolls.
// On a 667-point screen, 3 words with the footer take 3 * 50 + 75 = 225, while 11 words would take
// 625 and get 583.
double SearchView::listHeight(std::size_t rows, double extra) const {
    return std::min(static_cast<double>(rows) * kRow + extra, ui::Screen::height() - 84);
}

void SearchView::addHistoryTable() {
    const double W = viewW;
    auto self = std::static_pointer_cast<SearchView>(sharedView());
    std::weak_ptr<SearchView> weak = self;
    const double L = listHeight(historyAry.size(), kFooter);
    historyTable = ui::TableView::create({0, kBar, W, L});
    historyTable->setIdentifier("SearchView.history");
    historyTable->setBackgroundColor(ui::Color::white());
    historyTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    historyTable->setSeparatorInset({0, 40, 0, 10});
    historyTable->setRowHeight(kRow);
    historyTable->setScrollsToTop(false);
    historyTable->setDataSource(self);
    historyTable->setDelegate(self);

    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, kFooter});
    auto clear = Kit::button({0, 0, W, kFooter}, "清除搜索历史", 15, 0x999999);
    clear->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->deleteRecord();
    });
    footer->addSubview(clear);
    footer->addSubview(Kit::line({40, 0, W - 50, 0.5}));
    historyTable->setTableFooterView(footer);

    // Beneath the result list.
    if (searchTable && searchTable->superview()) {
        backView->insertSubviewBelow(historyTable, searchTable);
    } else {
        backView->addSubview(historyTable);
    }
    // The card has to reach over the whole list, or rows would lie outside their parent: a list of
    // 225 gives a card of 269.
    backView->setFrame({10, statusHeight, W, L + kBar});
}

void SearchView::addSearchTable() {
    const double W = viewW;
    auto self = std::static_pointer_cast<SearchView>(sharedView());
    std::weak_ptr<SearchView> weak = self;
    // The height of 100 is provisional: the list stays hidden until sizeResults() gives it its
    // real frame.
    searchTable = ui::TableView::create({0, kBar, W, 100});
    searchTable->setIdentifier("SearchView.results");
    searchTable->setHidden(true);
    searchTable->setBackgroundColor(ui::Color::white());
    searchTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    searchTable->setSeparatorInset({0, 40, 0, 10});
    searchTable->setRowHeight(kRow);
    searchTable->setScrollsToTop(false);
    searchTable->setDataSource(self);
    searchTable->setDelegate(self);
    backView->addSubview(searchTable);

    PagedList::Host host;
    // The unnamed text argument is not used; gamename is read at each request, so a later page
    // asks for the word current by then. If the overlay is gone, neither callback runs.
    host.request = [weak](int page, int count, const std::string&, Success ok, Failure fail) {
        auto s = weak.lock();
        if (!s) return;
        ServerController::getBTAndDiscountGameSearch(s->gamename, std::string("1_2_3_4"), page, count, std::move(ok),
                                                     std::move(fail));
    };
    host.rows = [weak](const Json& rows, bool replace) {
        auto s = weak.lock();
        if (!s) return;
        if (replace) s->searchAry.clear();
        for (auto& g : GameModel::modelsWithArray(rows)) s->searchAry.push_back(std::move(g));
    };
    host.count = [weak] {
        auto s = weak.lock();
        return s ? s->searchAry.size() : std::size_t{0};
    };
    host.received = [weak](int page, const Json& data) {
        auto s = weak.lock();
        if (!s) return;
        // A first page without a list hides the results (the history shows again beneath).
        if (page == 1 && !data.is_array()) {
            s->searchTable->setHidden(true);
            return;
        }
        if (data.is_array()) s->sizeResults();
    };
    PagedList::Options o;
    o.pagecount = 15;
    o.pullDown = false;
    o.ignoreState = true;  // read for its data alone; anything but a list counts as none
    o.end = PagedList::EndRule::NotAList;
    o.firstPageEnds = false;
    o.atEnd = PagedList::AtEnd::NoMoreData;
    o.endTitle = "已展示全部结果";
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    paging_ = PagedList::attach(searchTable, std::move(host), o);
}

// Fits list and card to the games loaded so far and reveals the list over the history. 15 games
// ask for 750 points, so on a 667-point screen they get 583 and scroll.
void SearchView::sizeResults() {
    const double R = listHeight(searchAry.size(), 0);
    searchTable->setFrame({0, kBar, viewW, R});
    searchTable->setHidden(false);
    backView->setFrame({10, statusHeight, viewW, R + kBar});
}

// Refits list and card after a row has gone: from 3 words to 2 the list shrinks from 225 to 175
// and the card from 269 to 219.
void SearchView::sizeHistory(bool animated) {
    if (!historyTable) return;
    const double L = listHeight(historyAry.size(), kFooter);
    auto table = historyTable;
    auto card = backView;
    const ui::Rect cardFrame{10, statusHeight, viewW, L + kBar};
    const double W = viewW;
    auto apply = [table, card, cardFrame, W, L] {
        table->setFrame({0, kBar, W, L});
        card->setFrame(cardFrame);
    };
    if (animated) {
        ui::Animation::animate(0.15, apply);
    } else {
        apply();
    }
}

// ---- searching

void SearchView::textFieldDidChange() {
    gamename = searchText->text();
    searchGame();
}

// Stores the word only when there is one, yet searches either way. The stored word reaches the
// history list at the next opening, since historyAry is read only then.
void SearchView::searchGameClick() {
    gamename = searchText->text();
    if (!gamename.empty()) keepWord(gamename);
    endEditing();
    searchGame();
}

void SearchView::searchGame() {
    // paging_ is attached at the end of the opening; text typed before that changes gamename but
    // sends nothing.
    if (paging_) paging_->refresh();
}

void SearchView::searchGame1() {
    if (paging_) paging_->loadMore();
}

// Scrolling the results puts the keyboard away. An offset of 0 or less is ignored, so a list
// returning to its top does not interrupt typing.
void SearchView::scrollViewDidScroll(ui::ScrollView& sv) {
    if (&sv == searchTable.get() && sv.contentOffset().y > 0) endEditing();
}

// ---- history

void SearchView::deleteHistoryWord(const std::string& word) {
    deleteAry.push_back(word);
    historyAry.erase(std::remove(historyAry.begin(), historyAry.end(), word), historyAry.end());
    if (historyAry.empty()) {
        historyTable->removeFromSuperview();
        historyTable.reset();
        return;
    }
    historyTable->reloadData();
    sizeHistory(true);
}

// Clears the database at once, unlike a single row's deletion, and drops the table along with the
// footer button that was tapped.
void SearchView::deleteRecord() {
    DBHelper db;
    db.deleteAllSearchRecord();
    db.close();
    historyAry.clear();
    if (historyTable) {
        historyTable->removeFromSuperview();
        historyTable.reset();
    }
}

void SearchView::keepWord(const std::string& word) {
    // Searched again after its row was deleted: the closing must not delete the fresh search.
    deleteAry.erase(std::remove(deleteAry.begin(), deleteAry.end(), word), deleteAry.end());
    storeWord(word);
}

void SearchView::deleteGamename() {
    if (deleteAry.empty()) return;
    DBHelper db;
    for (const auto& word : deleteAry) db.deleteOneSearchRecord(word);
    db.close();
    deleteAry.clear();
}

// ---- closing

void SearchView::backSearch() {
    if (closing_) return;
    closing_ = true;
    endEditing();
    deleteGamename();
    std::weak_ptr<SearchView> weak = std::static_pointer_cast<SearchView>(sharedView());
    auto card = backView;
    // The lists may not exist, as when closing during the opening or after clearing the history,
    // so only those present fade. The shared pointers keep them alive while the animation uses
    // them.
    std::vector<std::shared_ptr<ui::View>> fading{navView};
    if (historyTable) fading.push_back(historyTable);
    if (searchTable) fading.push_back(searchTable);
    ui::Animation::animate(0.2, [card] { card->setTransform(ui::Transform::scale(0, 0)); });
    ui::Animation::animate(0.25, [fading] { for (const auto& v : fading) v->setAlpha(0); }, [weak](bool) {
        auto s = weak.lock();
        if (!s) return;
        auto dim = s->blackView;
        // The dim goes last, after the card's 0.25 s, so the overlay leaves its parent about 0.4 s
        // after the closing began.
        ui::Animation::animate(0.15, [dim] { dim->setAlpha(0); }, [weak](bool) {
            if (auto s = weak.lock()) s->removeFromSuperview();
        });
    });
}

// ---- lists

int SearchView::numberOfRows(ui::TableView& tv, int) {
    if (&tv == historyTable.get()) return static_cast<int>(historyAry.size());
    return static_cast<int>(searchAry.size());
}

ui::TableViewCellPtr SearchView::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    std::weak_ptr<SearchView> weak = std::static_pointer_cast<SearchView>(sharedView());
    if (&tv == historyTable.get()) {
        auto cell = tv.dequeueReusableCell<SearchRecordCell>("SearchRecordCell");
        if (!cell) cell = SearchRecordCell::create("SearchRecordCell");
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        // The callback keeps the word and not the row number, since deletions further up would
        // shift the numbers.
        const std::string word = historyAry[row];
        cell->nameLab->setText(word);
        cell->setDeleteSearchRecord([weak, word] {
            if (auto s = weak.lock()) s->deleteHistoryWord(word);
        });
        return cell;
    }
    auto cell = tv.dequeueReusableCell<SearchCell>("SearchCell");
    if (!cell) cell = SearchCell::create("SearchCell");
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setGameModel(searchAry[row]);
    return cell;
}

double SearchView::heightForRow(ui::TableView&, ui::IndexPath) { return kRow; }

void SearchView::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (&tv == historyTable.get()) {
        if (row >= historyAry.size()) return;
        const std::string word = historyAry[row];
        endEditing();
        // Sets the word and searches directly, rather than relying on the field to report a change
        // made by code.
        gamename = word;
        searchText->setText(word);
        searchGame();
        keepWord(word);
        return;
    }
    // Rows can still be on screen during the fade-out; without the closing_ test a second tap
    // would choose a game twice.
    if (row >= searchAry.size() || closing_) return;
    auto game = searchAry[row];
    endEditing();
    backSearch();
    // backSearch() has already carried out the pending deletions, so a name deleted earlier in
    // this session is stored afresh here.
    keepWord(game->gamename);
    if (chooseGame) chooseGame(game);
}
