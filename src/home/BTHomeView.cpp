#include "home/BTHomeView.h"

#include <algorithm>
#include <random>

#include "data/GameModel.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "home/BtnSectionFooterView.h"
#include "home/GameCell.h"
#include "home/GameCell1.h"
#include "home/GameCell2.h"
#include "home/GameCell3.h"
#include "home/GenreView.h"
#include "home/WillPlayGameCell.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr std::uint32_t kActive = 0xFF982C;

double W() { return ui::Screen::width(); }
double fullHeaderHeight() { return W() / 2.3 + 316 + W() / 6.9; }

// One game per dictionary of the list; anything else in it is no game.
std::vector<std::shared_ptr<GameModel>> gamesOf(const Json& list) {
    std::vector<std::shared_ptr<GameModel>> games;
    if (!list.is_array()) return games;
    for (const auto& item : list) {
        if (item.is_object()) games.push_back(GameModel::modelWithDict(item));
    }
    return games;
}

std::mt19937& shuffler() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

// The featured strip's source: the page's games, one item each.
class BTHomeView::Strip : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    explicit Strip(std::weak_ptr<BTHomeView> page) : page_(std::move(page)) {}
    int numberOfItems(ui::CollectionView&, int) override {
        auto p = page_.lock();
        return p ? static_cast<int>(p->willPlayGameAry.size()) : 0;
    }
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath path) override {
        auto cell = cv.dequeueReusableCell<WillPlayGameCell>("cellId", path);
        auto p = page_.lock();
        if (cell && p && static_cast<std::size_t>(path.item()) < p->willPlayGameAry.size()) {
            cell->setCellData(p->willPlayGameAry[static_cast<std::size_t>(path.item())]);
        }
        return cell;
    }
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override {
        auto p = page_.lock();
        if (!p || static_cast<std::size_t>(path.item()) >= p->willPlayGameAry.size()) return;
        if (auto d = p->target()) d->to_gameDetail(p->willPlayGameAry[static_cast<std::size_t>(path.item())]);
    }

private:
    std::weak_ptr<BTHomeView> page_;
};

std::shared_ptr<BTHomeView> BTHomeView::create(ui::Rect frame) {
    auto v = std::make_shared<BTHomeView>(frame);
    ui::ProgressHUD::show("加载中...");
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    v->getAllData();
    return v;
}

BTHomeView::~BTHomeView() = default;

void BTHomeView::initSubview() {
    auto self = std::static_pointer_cast<BTHomeView>(sharedView());
    std::weak_ptr<BTHomeView> weak = self;

    gameTable = ui::TableView::create(bounds(), ui::TableView::Style::Grouped);
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::SingleLine);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({0, 10, 0, 10});
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    gameTable->setSectionHeaderHeight(0);
    gameTable->setEstimatedSectionHeaderHeight(0);
    gameTable->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    gameTable->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    addSubview(gameTable);

    strip_ = std::make_shared<Strip>(weak);
    buildHeader();
    gameTable->setTableHeaderView(headView);

    // The selected list pages under `jingxuan_list`; page 1 also brings the header's lists.
    PagedList::Options options;
    options.listKey = "jingxuan_list";
    options.firstPageEnds = false;
    options.quietRefusals = true;
    paging_ = PagedList::attach(
        gameTable,
        {.request = [](int askedPage, int, const std::string&, Success ok, Failure fail) {
             ServerController::getHomeBTAllData(askedPage, std::move(ok), [fail](const NetError& e) {
                 ui::ProgressHUD::dismissAfter(1);
                 if (fail) fail(e);
             });
         },
         .rows = [weak](const Json& list, bool replace) {
             auto s = weak.lock();
             if (!s) return;
             if (replace) s->gameAry.clear();
             for (auto& g : gamesOf(list)) s->gameAry.push_back(std::move(g));
         },
         .count = [weak] {
             auto s = weak.lock();
             return s ? s->gameAry.size() : std::size_t{0};
         },
         .reply = [weak](const Json& reply, int askedPage) {
             if (auto s = weak.lock()) s->applyReply(reply, askedPage);
         },
         .ended = [weak] {
             if (auto s = weak.lock()) s->listEnded();
         },
         .received = {}},
        options);
}

void BTHomeView::buildHeader() {
    std::weak_ptr<BTHomeView> weak = std::static_pointer_cast<BTHomeView>(sharedView());
    headView = std::make_shared<ui::View>(ui::Rect{0, 0, W(), fullHeaderHeight()});
    headView->setBackgroundColor(ui::Color::white());

    searchView = std::make_shared<ui::View>(ui::Rect{20, 10, W() - 40, 30});
    searchView->setIdentifier("bt_search");
    searchView->onTap([weak] {
        if (auto s = weak.lock()) s->to_search();
    });
    searchImg = Kit::imageView({searchView->frame().width() - 22, 7, 16, 16});
    searchView->addSubview(searchImg);
    searchLab = Kit::label({(W() - 240) * 0.5, 0, 200, 30}, 13, 0x999999);
    searchLab->setTextAlignment(ui::TextAlignment::Center);
    searchLab->setText("搜游戏|游戏分类|游戏大厅");
    searchView->addSubview(searchLab);
    headView->addSubview(searchView);
    setFloatingSearch(false);

    banner = ui::BannerCarousel::create({0, searchView->frame().maxY() + 10, W(), W() / 2.3});
    banner->setPlaceholder("bt_place_horizon");
    banner->setImageContentMode(ui::ContentMode::AspectFill);
    banner->setAutoScrollInterval(3);
    banner->setInfiniteLoop(true);
    banner->onSelect = [weak](int index) {
        auto s = weak.lock();
        if (!s || index < 0 || static_cast<std::size_t>(index) >= s->bannerAry.size()) return;
        const Json& item = s->bannerAry[static_cast<std::size_t>(index)];
        if (auto d = s->target()) d->to_btOther(foundation::str(item, "page_type"), foundation::member(item, "param"));
    };
    headView->addSubview(banner);

    willPlayView = std::make_shared<ui::View>(ui::Rect{0, banner->frame().maxY() + 10, W(), 202});
    willPlayView->setClipsToBounds(true);
    auto heading = Kit::label({20, 0, 200, 45}, 16, 0x333333, true);
    heading->setText("精品BT游戏 · 火爆");
    willPlayView->addSubview(heading);
    willPlayView->addSubview(Kit::line({0, heading->frame().maxY() - 0.5, W(), 0.5}, 0xEEEEEE));
    willPlayCollectView = ui::CollectionView::create({0, 45, W(), 157});
    auto& layout = willPlayCollectView->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    layout.itemSize = {90, 140};
    layout.sectionInset = {0, 5, 0, 5};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    willPlayCollectView->setBackgroundColor(ui::Color::white());
    willPlayCollectView->setShowsHorizontalScrollIndicator(false);
    willPlayCollectView->registerCell("cellId", [] { return WillPlayGameCell::create(); });
    willPlayCollectView->setDataSource(strip_);
    willPlayCollectView->setDelegate(strip_);
    willPlayView->addSubview(willPlayCollectView);
    headView->addSubview(willPlayView);

    festivalView = Kit::imageView({0, willPlayView->frame().maxY(), W(), W() / 6.9});
    festivalView->setContentMode(ui::ContentMode::AspectFill);
    festivalView->setClipsToBounds(true);
    festivalView->setIdentifier("festival");
    festivalView->onTap([weak] {
        if (auto s = weak.lock()) s->festivalClick();
    });
    headView->addSubview(festivalView);

    newView = std::make_shared<ui::View>(ui::Rect{0, festivalView->frame().maxY(), W(), 64});
    newView->addSubview(Kit::line({0, 0, W(), 8}, 0xEEEEEE));
    auto toggle = [](ui::Rect frame, const char* title) {
        auto b = std::make_shared<ui::Button>(frame);
        b->setTitle(title);
        b->setFont(ui::Font::system(16));
        b->setCornerRadius(15);
        b->setTimeInterval(-1);  // a toggle answers every tap
        return b;
    };
    hotBtn = toggle({15, 21, 90, 30}, "人气热门");
    hotBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_hot();
    });
    newBtn = toggle({hotBtn->frame().maxX() + 15, 21, 90, 30}, "最新上架");
    newBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_new();
    });
    tipLab = Kit::line({75, 3, 6, 6}, 0xFF0000);
    tipLab->setCornerRadius(3);
    tipLab->setIdentifier("new_dot");
    tipLab->setHidden(true);
    newBtn->addSubview(tipLab);
    newView->addSubview(hotBtn);
    newView->addSubview(newBtn);
    headView->addSubview(newView);
    styleToggle();
}

void BTHomeView::styleToggle() {
    auto paint = [](ui::Button& b, bool active) {
        const auto colour = ToolClass::colorWithHex(active ? kActive : 0x666666);
        b.setTitleColor(colour);
        b.setBorder(1, ToolClass::colorWithHex(active ? kActive : 0xEEEEEE));
    };
    paint(*hotBtn, showType == 1);
    paint(*newBtn, showType == 2);
}

// ---- Loading

void BTHomeView::getAllData() { paging_->refresh(); }

std::int32_t BTHomeView::page() const { return paging_ ? paging_->page() : 0; }

// Everything of a reply but the selected list, which the paging hands to `rows`.
void BTHomeView::applyReply(const Json& reply, std::int32_t askedPage) {
    ui::ProgressHUD::dismissAfter(1);
    if (!ReplyCheck::isOk(reply)) {
        gameTable->reloadData();
        return;
    }
    const Json& data = foundation::member(reply, "data");
    if (askedPage <= 1) {
        ended_ = false;
        gameTable->setTableFooterView(nullptr);
        newAry.clear();
        hotAry.clear();

        const Json& lunbotu = foundation::member(data, "lunbotu");
        if (lunbotu.is_array()) {
            bannerAry = lunbotu;
            std::vector<std::string> urls;
            for (const auto& item : bannerAry) urls.push_back(foundation::str(item, "pic"));
            banner->setImageURLs(urls);
        }

        double headerHeight = fullHeaderHeight();
        const Json& jingpin = foundation::member(data, "jingpin");
        if (jingpin.is_array()) {
            willPlayGameAry = gamesOf(jingpin);
            std::shuffle(willPlayGameAry.begin(), willPlayGameAry.end(), shuffler());
            willPlayCollectView->reloadData();
            willPlayCollectView->setHidden(false);
            willPlayView->setFrame({0, banner->frame().maxY(), W(), 201});
        } else {
            willPlayCollectView->setHidden(true);
            headerHeight -= 157;
            willPlayView->setFrame({0, banner->frame().maxY(), W(), 45});
        }

        const Json festival = TempData::getFestivalData();
        if (festival.is_object()) {
            festivalView->setFrame({0, willPlayView->frame().maxY(), W(), W() / 6.9});
            festivalView->setImageURL(foundation::str(festival, "pic"), "bt_place_horizon");
            festivalView->setHidden(false);
        } else {
            festivalView->setFrame({0, willPlayView->frame().maxY(), W(), 0});
            festivalView->setHidden(true);
            headerHeight -= W() / 6.9;
        }
        newView->setFrame({0, festivalView->frame().maxY(), W(), 64});
        headView->setFrame({0, 0, W(), headerHeight});
        gameTable->setTableHeaderView(headView);

        const Json& zuixin = foundation::member(data, "zuixin_list");
        if (zuixin.is_array()) newAry = gamesOf(zuixin);
        const Json& remen = foundation::member(data, "remen_list");
        if (remen.is_array()) hotAry = gamesOf(remen);
    }

    markNewGames(data);
}

// The selected list has ended: the genre grid closes the page (asked for once, then reused).
void BTHomeView::listEnded() {
    ended_ = true;
    if (genreView) {
        gameTable->setTableFooterView(genreView);
    } else {
        getGenre();
    }
}

void BTHomeView::markNewGames(const Json& data) {
    const Json& value = foundation::member(data, "max_gameid");
    if (value.is_string() && value.get<std::string>().empty()) return;
    auto& defaults = foundation::UserDefaults::standard();
    const auto stored = defaults.stringForKey(UserDefaultKey::btMaxGameid);
    const std::int64_t previous = stored ? foundation::toInt(Json(*stored)) : 0;
    if (value.is_null()) {
        defaults.removeObjectForKey(UserDefaultKey::btMaxGameid);
    } else {
        defaults.setObject(foundation::toText(value), UserDefaultKey::btMaxGameid);
    }
    tipLab->setHidden(!(foundation::toInt(value) > previous));
}

void BTHomeView::getGenre() {
    if (genreLoading_) return;
    genreLoading_ = true;
    std::weak_ptr<BTHomeView> weak = std::static_pointer_cast<BTHomeView>(sharedView());
    ServerController::getGameGenre(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            s->genreLoading_ = false;
            const Json& data = foundation::member(reply, "data");
            if (!ReplyCheck::isOk(reply) || !data.is_array()) return;
            s->genreView = GenreView::create({0, 0, W(), GenreView::heightFor(data.size(), 1)}, data, 1);
            s->genreView->setToGameCenter([weak] {
                if (auto p = weak.lock()) p->to_game();
            });
            s->genreView->setClassifyClick([weak](std::shared_ptr<GenreModel> genre, std::int32_t index) {
                auto p = weak.lock();
                if (!p) return;
                if (auto d = p->target()) d->to_gameCenterClassify(std::move(genre), index);
            });
            // A pull-down since the request reopened the list: the grid waits for the next end.
            if (!s->ended_) return;
            s->gameTable->setTableFooterView(s->genreView);
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->genreLoading_ = false;
        });
}

// ---- Table

const std::vector<std::shared_ptr<GameModel>>& BTHomeView::rows(int section) const {
    if (section == 1) return gameAry;
    return showType == 1 ? hotAry : newAry;
}

int BTHomeView::numberOfSections(ui::TableView&) { return 2; }

int BTHomeView::numberOfRows(ui::TableView&, int section) { return static_cast<int>(rows(section).size()); }

ui::TableViewCellPtr BTHomeView::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    const auto& list = rows(p.section);
    if (static_cast<std::size_t>(p.row) >= list.size()) return ui::TableViewCell::create("empty");
    const auto& model = list[static_cast<std::size_t>(p.row)];
    ui::TableViewCellPtr cell;
    switch (model->homeRow()) {
    case GameModel::HomeRow::Game: {
        auto c = tv.dequeueReusableCell<GameCell>("gameCell");
        if (!c) c = GameCell::create("gameCell");
        c->setCellData(model);
        cell = c;
        break;
    }
    case GameModel::HomeRow::Picture: {
        auto c = tv.dequeueReusableCell<GameCell1>("gameCell1");
        if (!c) c = GameCell1::create("gameCell1");
        c->setCellData(model);
        cell = c;
        break;
    }
    case GameModel::HomeRow::Card: {
        auto c = tv.dequeueReusableCell<GameCell2>("gameCell2");
        if (!c) c = GameCell2::create("gameCell2");
        c->setGameModel(model);
        cell = c;
        break;
    }
    case GameModel::HomeRow::GameGroup: {
        auto c = tv.dequeueReusableCell<GameCell3>("gameCell3");
        if (!c) c = GameCell3::create("gameCell3");
        c->setGameModel(model);
        std::weak_ptr<BTHomeView> weak = std::static_pointer_cast<BTHomeView>(sharedView());
        c->setCellClick([weak](std::shared_ptr<GameModel> game) {
            auto s = weak.lock();
            if (!s) return;
            if (auto d = s->target()) d->to_gameDetail(std::move(game));
        });
        cell = c;
        break;
    }
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

double BTHomeView::heightForRow(ui::TableView&, ui::IndexPath p) {
    const auto& list = rows(p.section);
    if (static_cast<std::size_t>(p.row) >= list.size()) return 0;
    switch (list[static_cast<std::size_t>(p.row)]->homeRow()) {
    case GameModel::HomeRow::Game: return 105;
    case GameModel::HomeRow::Picture: return GameCell1::height();
    case GameModel::HomeRow::Card: return 105;
    case GameModel::HomeRow::GameGroup: return 210;
    }
    return 105;
}

double BTHomeView::heightForHeader(ui::TableView&, int) { return 0; }

double BTHomeView::heightForFooter(ui::TableView&, int section) {
    return section == 0 ? BtnSectionFooterView::height() : 0;
}

std::shared_ptr<ui::View> BTHomeView::viewForFooter(ui::TableView&, int section) {
    if (section != 0) return nullptr;
    if (!footer_) {
        auto footer = BtnSectionFooterView::create({0, 0, W(), BtnSectionFooterView::height()});
        std::weak_ptr<BTHomeView> weak = std::static_pointer_cast<BTHomeView>(sharedView());
        footer->setBtnClick([weak](int index) {
            auto s = weak.lock();
            if (!s) return;
            if (index == 1) s->to_search();
            if (index == 2) s->to_gameKFB();
            if (index == 3) s->to_gameRank();
        });
        footer_ = footer;
    }
    return footer_;
}

void BTHomeView::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    const auto& list = rows(p.section);
    if (static_cast<std::size_t>(p.row) >= list.size()) return;
    const auto model = list[static_cast<std::size_t>(p.row)];
    auto d = target();
    if (!d) return;
    switch (model->homeRow()) {
    case GameModel::HomeRow::Game: d->to_gameDetail(model); break;
    case GameModel::HomeRow::Picture:
    case GameModel::HomeRow::Card: d->to_btOther(model->page_type, model->param); break;
    case GameModel::HomeRow::GameGroup: break;
    }
}

// ---- Scrolling: the search bar becomes a round button while the list is scrolled down.

void BTHomeView::scrollViewDidScroll(ui::ScrollView& sv) {
    if (&sv != gameTable.get()) return;
    const bool floating = sv.contentOffset().y > 0;
    if (floating == floating_) return;
    std::weak_ptr<BTHomeView> weak = std::static_pointer_cast<BTHomeView>(sharedView());
    ui::Animation::animate(0.15, [weak, floating] {
        if (auto s = weak.lock()) s->setFloatingSearch(floating);
    });
}

void BTHomeView::setFloatingSearch(bool floating) {
    floating_ = floating;
    searchView->removeFromSuperview();
    if (floating) {
        addSubview(searchView);
        searchView->setFrame({W() - 50, 15, 40, 40});
        searchView->setBackgroundColor(ToolClass::colorWithHex(kActive));
        searchView->setCornerRadius(20);
        searchView->setBorder(2, ui::Color::white());
        searchView->setShadow({ui::Color::black(), {0, 0}, 0.3, 3});
        searchImg->setFrame({10, 10, 20, 20});
        searchImg->setImageNamed("bt_search_white");
        searchLab->setHidden(true);
    } else {
        headView->addSubview(searchView);
        searchView->setFrame({20, 10, W() - 40, 30});
        searchView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
        searchView->setCornerRadius(5);
        searchView->setBorder(0, ui::Color::clear());
        searchView->setShadow({ui::Color::black(), {0, 0}, 0, 3});
        searchLab->setHidden(false);
        searchImg->setFrame({searchView->frame().width() - 22, 7, 16, 16});
        searchImg->setImageNamed("bt_search");
    }
}

// ---- Taps, all handed to the delegate

void BTHomeView::upToTop() {
    if (gameAry.empty()) return;
    gameTable->setContentOffset({0, 0}, true);
}

void BTHomeView::to_hot() {
    showType = 1;
    styleToggle();
    gameTable->reloadSections({0}, ui::TableView::RowAnimation::Automatic);
}

void BTHomeView::to_new() {
    tipLab->setHidden(true);
    showType = 2;
    styleToggle();
    gameTable->reloadSections({0}, ui::TableView::RowAnimation::Automatic);
}

void BTHomeView::to_game() {
    if (auto d = target()) d->to_hotGame(1);
}

void BTHomeView::to_search() {
    if (auto d = target()) d->to_hotGame(0);
}

void BTHomeView::to_gameRank() {
    if (auto d = target()) d->to_rank();
}

void BTHomeView::to_gameKFB() {
    if (auto d = target()) d->to_btKFB();
}

void BTHomeView::festivalClick() {
    if (auto d = target()) d->to_festival();
}
