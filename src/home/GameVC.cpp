/*
 * Runs the game hall: a paged table of games under four tabs and a genre bar, with a filter panel
 * and a search overlay laid over it. A choice from a kind tab, the bar or the panel becomes
 * request fields in setContion, and getGameList1 then reloads the table; the boutique tab skips
 * the first step. is_boutique picks the list, 1 for the ordinary one and 2 for the boutique one,
 * and with it the contents of the bar and the paging rules. The views must exist before the first
 * request, since paging attaches to the table.
 */
#include "home/GameVC.h"

#include <algorithm>
#include <charconv>

#include "home/DetailScreen.h"
#include "home/GameCell.h"
#include "home/H5GameCell.h"
#include "home/MobGameCell.h"
#include "home/SearchView.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// Two rows of 45 points: the tabs on top and the genre bar under them.
constexpr double kTabsHeight = 90;
constexpr double kRowHeight = 105;

std::shared_ptr<GenreModel> genre(const char* id, const char* name) {
    auto g = std::make_shared<GenreModel>();
    g->genre_id = id;
    g->name = name;
    return g;
}

// A decimal position, or none for any other text.
std::optional<std::int32_t> position(const std::string& text) {
    std::int32_t v = 0;
    // from_chars takes no leading space or plus sign, and the whole text must be used up: "3"
    // gives 3, while "3a", an empty text and a number too large for 32 bits give none. "-1" passes
    // here and is refused by refreshTable.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

bool is812() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

}  // namespace

GameVC::GameVC() {
    setTitle("游戏大厅");
    // The bar of the boutique list has this single entry. Its id reaches genreid, which the
    // boutique request does not send.
    jpGenreAry = {genre("-6", "全部")};
}

// ---- building

void GameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // Navigation and tabs come before the table, whose top is the bottom edge of btnView.
    buildNavigation();
    buildTabs();

    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto self = this->self<GameVC>();
    gameTable = ui::TableView::create({0, btnView->frame().maxY(), W, H - navHeight - kTabsHeight});
    gameTable->setIdentifier("GameVC.table");
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::SingleLine);
    gameTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    gameTable->setSeparatorInset({0, 10, 0, 10});
    gameTable->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    gameTable->setScrollsToTop(true);
    gameTable->setRowHeight(kRowHeight);
    gameTable->setDataSource(self);
    gameTable->setDelegate(self);
    view()->addSubview(gameTable);

    // On a view 812 high the button's top is at 812 - 50 - 34 = 728; without the lift it would be
    // at 762.
    const double b = is812() ? 34 : 0;
    upBtn = std::make_shared<ui::Button>(ui::Rect{W - 50, view()->frame().height() - 50 - b, 40, 40});
    upBtn->setImageNamed("bt_to_up");
    upBtn->setIdentifier("GameVC.up");
    upBtn->setHidden(true);
    upBtn->setAlpha(0);
    upBtn->addTarget(self, &GameVC::to_up, ui::TouchUpInside);
    view()->addSubview(upBtn);

    // Only prepared here. addClassifyView puts it into the overlay host and closePanel takes it
    // out again.
    mask = std::make_shared<ui::View>(ui::Rect{0, 0, W, H});
    mask->setBackgroundColor(ui::Color::fromHex(0x000000, 0.4));
    mask->setIdentifier("GameVC.mask");
    mask->setHidden(true);
    std::weak_ptr<GameVC> weak = self;
    mask->onTap([weak] {
        if (auto s = weak.lock()) s->maskClick();
    });

    // The first list does not wait for the genres. If the opener gave a classifyIndex, getGenre
    // reloads the list once they are known.
    getGameList1();
    getGenre();
}

void GameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// What the hall laid over its container goes with it when it leaves the stack (a back swipe).
void GameVC::viewDidDisappear(bool animated) {
    BaseVC::viewDidDisappear(animated);
    auto nav = navigationController();
    // Being absent from the stack means the screen was left for good. If it is still there,
    // another screen merely covers it and the overlays stay.
    if (nav) {
        for (const auto& vc : nav->viewControllers()) {
            if (vc.get() == this) return;  // only covered by a pushed screen
        }
    }
    if (classifyView) classifyView->removeFromSuperview();
    classifyView.reset();
    mask->setHidden(true);
    mask->removeFromSuperview();
    // The pointer is weak, so this does nothing when the search overlay is already gone.
    if (auto search = search_.lock()) search->removeFromSuperview();
}

void GameVC::buildNavigation() {
    auto self = this->self<GameVC>();
    if (backFlag == "1") {
        auto back = std::make_shared<ui::Button>(ui::Rect{0, 0, 50, 44});
        back->setIdentifier("own-back");
        back->addSubview(Kit::imageView({0, 12, 12, 20}, "bt_back"));
        std::weak_ptr<GameVC> weak = self;
        back->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(back));
    }
    auto title = Kit::label({0, 0, 220, 30}, 16, 0x666666);
    title->setText("游戏大厅");
    title->setTextAlignment(ui::TextAlignment::Center);
    navigationItem().titleView = title;

    // The search entry: its label as wide as "搜游戏" measures at the screen's scale.
    const double W = ui::Screen::width();
    auto entry = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 30});
    entry->setIdentifier("GameVC.search");
    entry->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    entry->setCornerRadius(15);
    entry->setClipsToBounds(true);
    entry->addSubview(Kit::imageView({0, 0, 100, 30}, "zrv_home_searchBg"));
    auto icon = Kit::imageView({10, 7, 16, 16}, "bt_search");
    entry->addSubview(icon);
    // The measured font follows the screen width: 13 points at a width of 375 and about 14.4 at
    // 414.
    const double w = ToolClass::getSpaceLabelHeight(std::string("搜游戏"), ui::Font::system(W * 13 / 375), W - 100, 0.5, 0).width;
    auto label = Kit::label({icon->frame().maxX() + 12, 5, w, 20}, 13, 0x9C9C9C);
    label->setText("搜游戏");
    entry->addSubview(label);
    std::weak_ptr<GameVC> weak = self;
    entry->onTap([weak] {
        if (auto s = weak.lock()) s->to_search();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(entry));
    if (auto nav = navigationController()) nav->updateNavigationBar();
}

void GameVC::buildTabs() {
    const double W = ui::Screen::width();
    auto self = this->self<GameVC>();
    btnView = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, kTabsHeight});
    btnView->setBackgroundColor(ui::Color::white());
    btnView->addSubview(Kit::line({0, 44.5, W, 0.5}));
    view()->addSubview(btnView);

    double x = 15;
    // The four tabs end 5 points before "筛选": closer together on a narrow phone.
    const double gap = std::min(15.0, (W - 75 - 5 - 15 - 4 * 50) / 3);
    // At a width of 320 the gap is (320 - 95 - 200) / 3 = 8.3, and the last tab ends at 240, 5
    // points before the button at 245. At 375 the same sum gives 26.7 and is capped at 15.
    auto tab = [&](const char* title) {
        auto b = std::make_shared<ui::Button>(ui::Rect{x, 10, 50, 25});
        b->setTitle(title);
        b->setFont(ui::Font::boldSystem(16));
        b->setTitleColor(ui::Color::fromHex(0x666666));
        btnView->addSubview(b);
        x = b->frame().maxX() + gap;
        return b;
    };
    // Each call moves x to the right, so the tabs must be made in the order in which they appear.
    btBtn = tab("BT版");
    zkBtn = tab("折扣");
    jpBtn = tab("精品");
    h5Btn = tab("H5");

    lineView = std::make_shared<ui::View>(ui::Rect{btBtn->frame().origin.x, 42, 50, 3});
    lineView->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    lineView->setCornerRadius(1.5);
    btnView->addSubview(lineView);

    classifyBtn = Kit::button({W - 75, 10, 60, 25}, "筛选", 13, 0x999999, std::nullopt, 5);
    // Keeps the title clear of the icon, which covers 7 to 22 points from the left.
    classifyBtn->titleEdgeInsets = {0, 25, 0, 0};
    classifyBtn->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    classifyBtn->addSubview(Kit::imageView({7, 5, 15, 15}, "zrv_mob_rect"));
    classifyBtn->addTarget(self, &GameVC::addClassifyView, ui::TouchUpInside);
    btnView->addSubview(classifyBtn);

    TabStrip::Options o;
    o.noneOutside = true;  // a hall without a kind highlights no tab
    std::weak_ptr<GameVC> weak = self;
    // The frame is worked out at each call from underlineY_ and underlineH_, so changing these
    // fields alters later moves of the line.
    o.underlineFrame = [weak](int, const ui::Button& tab, const ui::View& underline) {
        auto s = weak.lock();
        if (!s) return underline.frame();
        return ui::Rect{tab.frame().origin.x, s->underlineY_, 50, s->underlineH_};
    };
    tabs_ = TabStrip::attach({btBtn, zkBtn, jpBtn, h5Btn}, lineView, nullptr, o,
                             [weak](int index, bool) {
                                 auto s = weak.lock();
                                 if (!s) return;
                                 // The index is the tab's position, so 2 is the boutique tab. It
                                 // leaves gameType and the genre fields alone, while the others go
                                 // through toKind.
                                 if (index == 2) {
                                     s->is_boutique = 2;
                                     s->addTopClassify();
                                     s->getGameList1();
                                 } else {
                                     s->toKind(index == 0 ? 1 : index == 1 ? 2 : 3);
                                 }
                             },
                             tabIndexOf(gameType));
    underlineY_ = 43;  // the glides end a point lower than the first placing
}

// Kind 3 sits at index 3 because the boutique tab takes index 2. Any kind outside 1 to 3 gives -1,
// which highlights no tab.
int GameVC::tabIndexOf(std::int32_t kind) const {
    switch (kind) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 3;
        default: return -1;
    }
}

// ---- loading

void GameVC::attachPaging() {
    // The paging options are fixed when attached, so a new pager is made only when the list
    // changes between ordinary and boutique.
    if (paging_ && pagingMode_ == is_boutique) return;
    // A list hidden behind the retry picture comes back with the other list.
    if (paging_ && paging_->picture()) gameTable->setHidden(false);
    std::weak_ptr<GameVC> weak = self<GameVC>();
    // The mode is copied into the request callback, so this pager goes on asking for its own list
    // after is_boutique has changed.
    const int mode = is_boutique;
    PagedList::Host host;
    host.request = [weak, mode](int page, int count, const std::string&, Success ok, Failure fail) {
        if (auto s = weak.lock()) s->requestList(mode, page, count, std::move(ok), std::move(fail));
    };
    host.rows = [weak](const Json& rows, bool replace) {
        auto s = weak.lock();
        if (!s) return;
        // With replace set the old rows are dropped first; otherwise the new page is added after
        // them.
        if (replace) s->gameAry.clear();
        for (auto& g : GameModel::modelsWithArray(rows)) s->gameAry.push_back(std::move(g));
    };
    host.count = [weak] {
        auto s = weak.lock();
        return s ? s->gameAry.size() : std::size_t{0};
    };
    host.received = [weak](int page, const Json&) {
        auto s = weak.lock();
        if (!s || page != 1 || s->gameAry.empty()) return;
        // After the reload that follows this reply.
        foundation::MainLoop::main().post([weak] {
            auto s = weak.lock();
            // Checked again because this runs later, and the rows may have been cleared since it
            // was posted.
            if (s && !s->gameAry.empty()) s->gameTable->scrollToRow({0, 0}, ui::TableView::ScrollPosition::Top, true);
        });
    };
    PagedList::Options o;
    o.pagecount = 10;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::NoMoreData;
    o.screen = weak;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    if (mode == 1) {
        // Read for its data alone; page 1 never ends the list; a failure without rows shows the
        // picture at y 150 of the screen until it is tapped.
        o.ignoreState = true;
        o.firstPageEnds = false;
        o.retryPicture = "bt_none5";
        // Converts a screen position into the table's own coordinates. With navHeight 64 the table
        // starts at 154, so the result is -4.
        o.pictureTop = 150 - gameTable->frame().origin.y;
    }
    paging_ = PagedList::attach(gameTable, std::move(host), o);
    pagingMode_ = mode;
}

void GameVC::requestList(int mode, int page, int count, Success ok, Failure fail) {
    // The boutique list is asked for by page and count alone. The ordinary one also sends the kind
    // and the fields from setContion, read at the time of each request.
    if (mode == 2) return ServerController::getBoutiqueGame(page, count, std::move(ok), std::move(fail));
    ServerController::getGameListForGameCenter(kw, order, genreid, count, gameType, page, has_hd, std::move(ok),
                                               [page, fail = std::move(fail)](const NetError& error) {
                                                   // Only a failure of page 1 is logged, but each
                                                   // failure is passed on so that the pager can react.
                                                   if (page == 1) foundation::log("error " + error.message);
                                                   fail(error);
                                               });
}

void GameVC::requestGenres(Success ok, Failure fail) { ServerController::getGameGenre(std::move(ok), std::move(fail)); }

void GameVC::getGameList1() {
    // paging_ is empty until the first attach, so this has to come before refresh.
    attachPaging();
    paging_->refresh();
}

void GameVC::getGenre() {
    std::weak_ptr<GameVC> weak = self<GameVC>();
    requestGenres(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            for (auto& g : GenreModel::genresFor(s->gameType, foundation::member(reply, "data"))) {
                s->genreAry.push_back(std::move(g));
            }
            // The bar is built only now because it takes its items from genreAry, which this reply
            // has just filled.
            s->addTopClassify();
            if (s->classifyShow == 1) s->addClassifyView();
            // classifyIndex is text holding a position in genreAry, so it can't be applied before
            // the genres arrive. Text that is not a number is ignored.
            if (s->classifyIndex) {
                if (auto i = position(*s->classifyIndex)) s->refreshTable(s->genreAry, *i);
            }
        },
        [](const NetError&) {});
}

void GameVC::addTopClassify() {
    const double W = ui::Screen::width();
    // The bar is rebuilt each time rather than refilled, so the old one must go first or the two
    // would lie on top of each other.
    if (topClassify) topClassify->removeFromSuperview();
    topClassify = std::make_shared<ui::View>(ui::Rect{0, 45, W, 45});
    listBar = std::make_shared<ClassifyBar>(ui::Rect{0, 0, W, 40});
    listBar->setIdentifier("GameVC.bar");
    listBar->setScrollsToTop(false);
    listBar->setVisibleItemList(is_boutique == 1 ? genreAry : jpGenreAry);
    std::weak_ptr<GameVC> weak = self<GameVC>();
    listBar->setListBarItemClickBlock([weak](std::shared_ptr<GenreModel> record, std::int32_t) {
        auto s = weak.lock();
        if (!s) return;
        // The fields are set in any case; only the reload is held back while refreshTable drives
        // the bar.
        s->setContion(record);
        if (!s->choosing_) s->getGameList1();
    });
    topClassify->addSubview(listBar);
    topClassify->addSubview(Kit::line({0, 40, W, 5}));
    btnView->addSubview(topClassify);
}

// ---- choices

void GameVC::setContion(const std::shared_ptr<GenreModel>& g) {
    if (!g) return;
    // Holds the genre's numeric id, not its position, for example -4 for the newest games. The
    // panel compares it with tags and ids to mark the current choice.
    selectedIndex = static_cast<std::int32_t>(foundation::toInt(Json(g->genre_id)));
    // All four are cleared first so that a choice replaces the last one instead of adding to it.
    order.clear();
    genreid.clear();
    kw.clear();
    has_hd.clear();
    // -5 and -4 mean the same for each kind, -3 has its own meaning only in kind 1, and -2 and -1
    // only outside it. An ordinary id such as "12" goes out as genreid.
    const std::string& id = g->genre_id;
    if (id == "-5") {
        order = "hot";
    } else if (id == "-4") {
        order = "new";
    } else if (gameType == 1 && id == "-3") {
        kw = "满V";
    } else if (gameType != 1 && id == "-2") {
        order = "discount";
    } else if (gameType != 1 && id == "-1") {
        has_hd = "1";
    } else {
        genreid = id;
    }
}

void GameVC::refreshTable(const GenreList& list, std::int32_t index) {
    // Nothing changes for an empty list or a position outside it, including the -1 the panel sends
    // when it finds no match.
    if (list.empty() || index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    const auto chosen = list[static_cast<std::size_t>(index)];
    // Must precede addTopClassify, which fills the bar from genreAry only in this mode.
    is_boutique = 1;
    addTopClassify();
    // The bar's own callback would reload too; the reload below is the one.
    choosing_ = true;
    listBar->operationFromBlock(0, chosen, index);
    choosing_ = false;
    // Set directly, so the request fields are right whether or not the bar called back.
    setContion(chosen);
    getGameList1();
}

void GameVC::toKind(std::int32_t kind) {
    // Only a list longer than the three pseudo-genres of "BT版" is converted; a list of three is
    // left as it is, whichever kind it came from.
    if (kind == 1) {
        if (gameType != 1 && genreAry.size() > 3) {
            // Positions 2 and 3 make way for one entry: ids -5, -4, -2, -1, 7 become -5, -4, -3,
            // 7.
            genreAry.erase(genreAry.begin() + 2, genreAry.begin() + 4);
            genreAry.insert(genreAry.begin() + 2, genre("-3", "满V"));
        }
    } else if (gameType == 1 && genreAry.size() > 3) {
        genreAry.erase(genreAry.begin() + 2);
        // Both inserts go to position 2, so the second one pushes this entry to 3 and the ids read
        // -5, -4, -2, -1.
        genreAry.insert(genreAry.begin() + 2, genre("-1", "有活动"));
        genreAry.insert(genreAry.begin() + 2, genre("-2", "折扣"));
    }
    // With an empty genreAry refreshTable returns at once, so these values are what the next
    // request sends.
    order = "hot";
    genreid.clear();
    kw.clear();
    has_hd.clear();
    // Must follow the conversion, which needs the old kind, and precede refreshTable, because
    // setContion reads the new one.
    gameType = kind;
    refreshTable(genreAry, 0);
}

// The number is the tab's position, not the kind: "折扣" is kind 2 but tab 1.
void GameVC::to_bt() { tabs_->select(0); }
void GameVC::to_zk() { tabs_->select(1); }
void GameVC::to_jp() { tabs_->select(2); }
void GameVC::to_h5() { tabs_->select(3); }

// ---- the genre panel

void GameVC::addClassifyView() {
    // One panel at a time; closePanel empties the pointer and so allows the next.
    if (classifyView) return;
    auto host = OverlayView::hostFor(*this);
    const double W = ui::Screen::width(), H = ui::Screen::height();
    const double w = W * 5 / 6;
    // Starts just outside the right edge. At a width of 375 the panel is 312.5 wide and slides
    // from x 375 to 62.5.
    classifyView = GameClassifyView::create({W, 0, w, H});
    classifyView->setSelectedIndex(selectedIndex);
    classifyView->setGameType(gameType);
    // Comes after the index and the kind, because this call builds the buttons from them.
    classifyView->setGenreAry(genreAry);
    classifyView->setDelegate(std::static_pointer_cast<GameClassifyViewDelegate>(self<GameVC>()));
    mask->setFrame(host->bounds());
    // Added before the panel so that it lies underneath and catches taps beside the panel.
    host->addSubview(mask);
    mask->setHidden(false);
    host->addSubview(classifyView);
    auto panel = classifyView;
    ui::Animation::animate(0.25, [panel, W, w, H] { panel->setFrame({W - w, 0, w, H}); });
}

void GameVC::maskClick() { closePanel(); }

void GameVC::closePanel() {
    if (!classifyView) return;
    // Emptied before the slide begins, so a second call during the animation returns at once. The
    // local pointer keeps the panel alive until the end.
    auto panel = std::move(classifyView);
    classifyView.reset();
    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto m = mask;
    ui::Animation::animate(
        0.25, [panel, W, H] { panel->setFrame({W, 0, W * 15 / 16, H}); },
        [panel, m](bool) {
            // Removal waits for the end of the slide, as the panel would otherwise vanish at once.
            // The captured pointers don't depend on the screen still being there.
            m->setHidden(true);
            m->removeFromSuperview();
            panel->removeFromSuperview();
        });
}

void GameVC::gameClassifyView_chooseType(const GenreList& list, std::int32_t kind, std::int32_t index) {
    GenreList chosen = list;  // the panel goes away below
    closePanel();
    // The panel has already converted the list for this kind, so toKind is not used. The kind must
    // be set before refreshTable, as setContion branches on it.
    gameType = kind;
    if (kind >= 1 && kind <= 3) {
        // underlineFrame reads this height while show runs, so the line is 2 points high after a
        // panel choice; later moves get 3 again.
        underlineH_ = 2;
        tabs_->show(tabIndexOf(kind), true);
        underlineH_ = 3;
    } else {
        // A panel opened without a kind hands back 0 unless a zone was tapped, and then no tab
        // matches.
        jpBtn->setTitleColor(ui::Color::fromHex(0x666666));
    }
    // list may belong to the closed panel, so the copy taken at the top is what moves in here.
    genreAry = std::move(chosen);
    refreshTable(genreAry, index);
}

// ---- rows

int GameVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr GameVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    const auto& game = gameAry[static_cast<std::size_t>(indexPath.row)];
    if (game->game_type == 1) {
        auto cell = tv.dequeueReusableCell<GameCell>("gameCell");
        if (!cell) cell = GameCell::create("gameCell");
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell->setCellData(game);
        return cell;
    }
    if (game->game_type == 2) {
        auto cell = tv.dequeueReusableCell<MobGameCell>("CPSGameCell");
        if (!cell) cell = MobGameCell::create("CPSGameCell");
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell->setCellData(game);
        return cell;
    }
    // Any kind other than 1 and 2 gets the H5 row.
    auto cell = tv.dequeueReusableCell<H5GameCell>("H5GameCell");
    if (!cell) cell = H5GameCell::create("H5GameCell");
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setCellData(game);
    return cell;
}

double GameVC::heightForRow(ui::TableView&, ui::IndexPath) { return kRowHeight; }

void GameVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    // Also stops a negative row, which the cast turns into a huge number.
    if (static_cast<std::size_t>(indexPath.row) >= gameAry.size()) return;
    const auto& game = gameAry[static_cast<std::size_t>(indexPath.row)];
    DetailScreen::push(*this, game->game_type, game->gameid);  // another kind opens nothing
}

// ---- back to top and search

void GameVC::scrollViewDidScroll(ui::ScrollView& sv) {
    if (&sv != gameTable.get()) return;
    const bool show = sv.contentOffset().y > 150;
    // This runs on each scroll step, so it returns while the button is already in the right state.
    // The fade starts only when the offset crosses 150.
    if (show == !upBtn->isHidden()) return;
    upBtn->setHidden(!show);
    auto b = upBtn;
    ui::Animation::animate(0.15, [b, show] { b->setAlpha(show ? 1 : 0); });
}

void GameVC::to_up() {
    if (!gameAry.empty()) gameTable->setContentOffset({0, 0}, true);
}

void GameVC::to_search() {
    auto host = OverlayView::hostFor(*this);
    auto search = SearchView::create(host->bounds());
    search->setAlpha(0);
    host->addSubview(search);
    // search_ is there so that viewDidDisappear can remove an overlay that is still open; the host
    // holds the view itself.
    search_ = search;
    ui::Animation::animate(0.15, [search] { search->setAlpha(1); });
    // The overlay may outlive the hall, so its callback must not hold the hall or assume it still
    // exists.
    std::weak_ptr<GameVC> weak = self<GameVC>();
    search->setChooseGame([weak](std::shared_ptr<GameModel> game) {
        auto s = weak.lock();
        // A kind the hall does not know opens the H5 screen here.
        if (s && game) DetailScreen::push(*s, game->game_type == 1 || game->game_type == 2 ? game->game_type : 3, game->gameid);
    });
}
