/*
 * Drives one paged table whose header, toggled section and selected section are fed by the same
 * replies. initSubview has to run before getAllData, since it builds the header and attaches the
 * paging that every load goes through. A reply is then split: applyReply refills banner, strips
 * and toggled lists on page 1, while the `rows` callback fills gameAry. When the list ends,
 * listEnded sets the genre grid as the table's footer, and ended_ tells a late genre reply whether
 * the grid still belongs there. Taps come in through weak pointers and go out through the virtual
 * hooks.
 */
#include "home/HomeListPage.h"

#include <algorithm>
#include <random>

#include "data/GameModel.h"
#include "data/TempData.h"
#include "home/BtnSectionFooterView.h"
#include "home/GameCell1.h"
#include "home/GameCell2.h"
#include "home/GameCell3.h"
#include "home/GenreView.h"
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

// One game per dictionary of a list; anything else in it is no game (no blank row).
std::vector<std::shared_ptr<GameModel>> gamesOf(const Json& list) { return GameModel::recordsOf(list, true); }
}  // namespace

HomeListPage::HomeListPage(ui::Rect frame, Traits traits) : ui::View(frame), traits_(std::move(traits)) {}

HomeListPage::~HomeListPage() = default;

// Cannot be folded into the constructor: buildHeader calls fullHeadHeight and buildStrips, which
// are pure virtual here and reach the page's own versions only once the derived object exists.
void HomeListPage::initSubview() {
    auto self = std::static_pointer_cast<HomeListPage>(sharedView());
    std::weak_ptr<HomeListPage> weak = self;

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

    buildHeader();
    gameTable->setTableHeaderView(headView);

    // The selected list pages under `jingxuan_list`; page 1 also brings the header's lists. Refusals
    // are the page's own business (some pages toast them, none asks for a sign-in).
    PagedList::Options options;
    options.listKey = "jingxuan_list";
    options.firstPageEnds = false;
    options.quietRefusals = true;
    // A failed page is not asked again: the next pull asks the one after it.
    options.failedPage = PagedList::FailedPage::Skipped;
    // The page owns paging_, so these callbacks hold the page weakly; a strong pointer would tie
    // the two into a cycle. Once the page is gone a request calls neither ok nor fail, and the
    // count is 0.
    paging_ = PagedList::attach(
        gameTable,
        {.request = [weak](int askedPage, int, const std::string&, Success ok, Failure fail) {
             auto s = weak.lock();
             if (!s) return;
             // The failure is wrapped so that the progress display goes away before the paging
             // hears of it; for replies that arrive, applyReply does the same.
             s->requestPage(askedPage, std::move(ok), [fail](const NetError& e) {
                 ui::ProgressHUD::dismissAfter(1);
                 if (fail) fail(e);
             });
         },
         .rows = [weak](const Json& list, bool replace) {
             auto s = weak.lock();
             if (!s) return;
             // Only a replacing page empties the list first; other pages append to what is shown.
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

void HomeListPage::buildHeader() {
    auto weak = weakSelf<HomeListPage>();
    headView = std::make_shared<ui::View>(ui::Rect{0, 0, W(), fullHeadHeight()});
    headView->setBackgroundColor(ui::Color::white());

    searchView = std::make_shared<ui::View>(ui::Rect{20, 10, W() - 40, 30});
    searchView->setIdentifier(traits_.searchId);
    searchView->onTap([weak] {
        if (auto s = weak.lock()) s->openHall(0);
    });
    searchImg = Kit::imageView({searchView->frame().width() - 22, 7, 16, 16});
    searchView->addSubview(searchImg);
    // Centred in the bar, not the screen: the bar is W - 40 wide and the label 200, which leaves
    // (W - 240) / 2 on each side. At a width of 375 that is 67.5 in a bar of 335.
    searchLab = Kit::label({(W() - 240) * 0.5, 0, 200, 30}, 13, 0x999999);
    searchLab->setTextAlignment(ui::TextAlignment::Center);
    searchLab->setText("搜游戏|游戏分类|游戏大厅");
    searchView->addSubview(searchLab);
    headView->addSubview(searchView);
    // Gives the bar its resting colours, corner and icon. It touches searchImg and searchLab, so
    // both must exist by now.
    setFloatingSearch(false);

    banner = ui::BannerCarousel::create({0, searchView->frame().maxY() + 10, W(), W() / 2.3});
    banner->setPlaceholder("bt_place_horizon");
    banner->setImageContentMode(ui::ContentMode::AspectFill);
    banner->setAutoScrollInterval(3);
    banner->setInfiniteLoop(true);
    banner->onSelect = [weak](int index) {
        auto s = weak.lock();
        // The index comes from the carousel's pictures but is used on bannerAry, so it is checked
        // against the present size before the item is read.
        if (!s || index < 0 || static_cast<std::size_t>(index) >= s->bannerAry.size()) return;
        const Json& item = s->bannerAry[static_cast<std::size_t>(index)];
        s->openLink(foundation::str(item, "page_type"), foundation::member(item, "param"));
    };
    headView->addSubview(banner);

    // The parts below are stacked from here by their predecessor's bottom edge: strips, festival
    // picture, toggle. applyReply repeats this stacking with the real heights on page 1.
    const double stripsBottom = buildStrips(banner->frame().maxY());

    festivalView = Kit::imageView({0, stripsBottom, W(), W() / 6.9});
    festivalView->setContentMode(ui::ContentMode::AspectFill);
    festivalView->setClipsToBounds(true);
    festivalView->setIdentifier(traits_.festivalId);
    festivalView->onTap([weak] {
        if (auto s = weak.lock()) s->openFestival();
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
    tipLab->setIdentifier(traits_.dotId);
    tipLab->setHidden(true);
    newBtn->addSubview(tipLab);
    newView->addSubview(hotBtn);
    newView->addSubview(newBtn);
    headView->addSubview(newView);
    styleToggle();
}

// Colours both buttons from showType, so callers set showType first.
void HomeListPage::styleToggle() {
    auto paint = [](ui::Button& b, bool active) {
        b.setTitleColor(ToolClass::colorWithHex(active ? kActive : 0x666666));
        b.setBorder(1, ToolClass::colorWithHex(active ? kActive : 0xEEEEEE));
    };
    paint(*hotBtn, showType == 1);
    paint(*newBtn, showType == 2);
}

void HomeListPage::shuffle(std::vector<std::shared_ptr<GameModel>>& games) {
    // Seeded once, at the first call, and then carried on from shuffle to shuffle, so each call
    // continues the same random sequence.
    static std::mt19937 engine{std::random_device{}()};
    std::shuffle(games.begin(), games.end(), engine);
}

// ---- Loading

void HomeListPage::getAllData() { paging_->refresh(); }

// Gives 0 until initSubview has attached the paging.
std::int32_t HomeListPage::page() const { return paging_ ? paging_->page() : 0; }

// Everything of a reply but the selected list, which the paging hands to `rows`.
void HomeListPage::applyReply(const Json& reply, std::int32_t askedPage) {
    ui::ProgressHUD::dismissAfter(1);
    // A refused reply leaves the lists, the header, the stored game id and ended_ as they were;
    // the table is merely reloaded.
    if (!ReplyCheck::isOk(reply)) {
        if (traits_.toastRefusals) ReplyCheck::showToast(ReplyCheck::msg(reply));
        gameTable->reloadData();
        return;
    }
    const Json& data = foundation::member(reply, "data");
    if (askedPage <= 1) {
        // Page 1 reopens the list: the load-more footer comes back and the grid goes.
        ended_ = false;
        // Only takes the grid off the table. genreView keeps it for the next time the list ends.
        gameTable->setTableFooterView(nullptr);
        // Emptied even if the reply brings no such lists, so section 0 then has no rows. The
        // banner differs: without a list under `lunbotu` it keeps its former pictures.
        newAry.clear();
        hotAry.clear();

        const Json& lunbotu = foundation::member(data, "lunbotu");
        if (lunbotu.is_array()) {
            bannerAry = lunbotu;
            std::vector<std::string> urls;
            // One entry per item, whatever the item holds, so that a picture's position in the
            // carousel stays its index in bannerAry.
            for (const auto& item : bannerAry) urls.push_back(foundation::str(item, "pic"));
            banner->setImageURLs(urls);
        }

        const Strips strips = readStrips(data);
        // headHeight must already include the toggle's 64, because only the festival picture is
        // added here. At a width of 375 the picture adds 375 / 6.9, about 54.3.
        double headerHeight = strips.headHeight;
        const Json festival = TempData::getFestivalData();
        if (festival.is_object()) {
            festivalView->setFrame({0, strips.bottom, W(), W() / 6.9});
            festivalView->setImageURL(foundation::str(festival, "pic"), "bt_place_horizon");
            festivalView->setHidden(false);
            headerHeight += W() / 6.9;
        } else {
            // The hidden picture still gets a frame at the strips' bottom with height 0, since
            // newView is placed by its maxY and would otherwise leave a gap.
            festivalView->setFrame({0, strips.bottom, W(), 0});
            festivalView->setHidden(true);
        }
        newView->setFrame({0, festivalView->frame().maxY(), W(), 64});
        headView->setFrame({0, 0, W(), headerHeight});
        // Set again after the frame has changed, so that the table takes over the new header
        // height.
        gameTable->setTableHeaderView(headView);

        const Json& zuixin = foundation::member(data, "zuixin_list");
        if (zuixin.is_array()) newAry = gamesOf(zuixin);
        const Json& remen = foundation::member(data, "remen_list");
        if (remen.is_array()) hotAry = gamesOf(remen);
    }

    // Stands outside the page-1 branch, so replies to later pages also update the stored id and
    // the dot.
    markNewGames(data);
}

// The selected list has ended: the genre grid closes the page (asked for once, then reused).
void HomeListPage::listEnded() {
    // Set before getGenre is called, because the genre reply reads it to decide whether to show
    // the grid.
    ended_ = true;
    if (genreView) {
        gameTable->setTableFooterView(genreView);
    } else {
        getGenre();
    }
}

void HomeListPage::markNewGames(const Json& data) {
    // Kept apart from the value because a key holding null and a missing key differ under
    // TextOrAbsent: null is ignored, while a missing key goes on and removes the stored id.
    const bool present = data.is_object() && data.contains("max_gameid");
    const Json& value = foundation::member(data, "max_gameid");
    const bool emptyText = value.is_string() && value.get<std::string>().empty();
    switch (traits_.dot) {
    case DotRule::UnlessEmpty:
        // Leaving early here, as in the other rules, changes neither the stored id nor the dot.
        if (emptyText) return;
        break;
    case DotRule::OnlyText:
        if (!value.is_string()) return;
        break;
    case DotRule::TextOrAbsent:
        if (present && (!value.is_string() || emptyText)) return;
        break;
    }
    auto& defaults = foundation::UserDefaults::standard();
    // Read before the new id overwrites it, or the comparison below would never find a newer game.
    // With 120 stored and 125 arriving, the dot shows and 125 is stored; another reply with 125
    // hides it again. Without a stored id the comparison starts from 0.
    const auto stored = defaults.stringForKey(traits_.maxGameidKey);
    const std::int64_t previous = stored ? foundation::toInt(Json(*stored)) : 0;
    if (value.is_null()) {
        defaults.removeObjectForKey(traits_.maxGameidKey);
    } else {
        defaults.setObject(foundation::toText(value), traits_.maxGameidKey);
    }
    tipLab->setHidden(!(foundation::toInt(value) > previous));
}

void HomeListPage::getGenre() {
    // The list can end again while the first request is still running; the flag keeps that to one
    // request. Both callbacks clear it.
    if (genreLoading_) return;
    genreLoading_ = true;
    auto weak = weakSelf<HomeListPage>();
    const std::int32_t kind = traits_.gameKind;
    ServerController::getGameGenre(
        [weak, kind](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            s->genreLoading_ = false;
            // Only a list makes a grid (a text `data` would make an empty one).
            const Json& data = foundation::member(reply, "data");
            // Leaves genreView null with the flag already cleared, so the next end of the list
            // asks again.
            if (!ReplyCheck::isOk(reply) || !data.is_array()) return;
            // The height counts dictionaries only: a list of 12 entries with one plain text among
            // them is sized for 11 genres.
            const auto genres = static_cast<std::size_t>(
                std::count_if(data.begin(), data.end(), [](const Json& g) { return g.is_object(); }));
            s->genreView = GenreView::create({0, 0, W(), GenreView::heightFor(genres, kind)}, data, kind);
            s->genreView->setToGameCenter([weak] {
                if (auto p = weak.lock()) p->openHall(1);
            });
            s->genreView->setClassifyClick([weak](std::shared_ptr<GenreModel> genre, std::int32_t index) {
                if (auto p = weak.lock()) p->openGenre(std::move(genre), index);
            });
            // A pull-down since the request reopened the list: the grid waits for the next end.
            if (!s->ended_) return;
            s->gameTable->setTableFooterView(s->genreView);
        },
        [weak](const NetError&) {
            // Without this a single failed request would block the grid for the life of the page.
            if (auto s = weak.lock()) s->genreLoading_ = false;
        });
}

// ---- Table

const std::vector<std::shared_ptr<GameModel>>& HomeListPage::rows(int section) const {
    // Gives a reference to the live list, to be used before the lists are next refilled. Any
    // section other than 1 is treated as the toggled one.
    if (section == 1) return gameAry;
    return showType == 1 ? hotAry : newAry;
}

int HomeListPage::numberOfSections(ui::TableView&) { return 2; }

int HomeListPage::numberOfRows(ui::TableView&, int section) { return static_cast<int>(rows(section).size()); }

ui::TableViewCellPtr HomeListPage::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    const auto& list = rows(p.section);
    // applyReply refills the lists before the table has been reloaded, so the table may ask for a
    // row that is gone: row 7 after the list shrank from 10 to 4. It gets a blank cell here,
    // height 0 in heightForRow and no action in didSelectRow.
    if (static_cast<std::size_t>(p.row) >= list.size()) return ui::TableViewCell::create("empty");
    const auto& model = list[static_cast<std::size_t>(p.row)];
    ui::TableViewCellPtr cell;
    switch (model->homeRow()) {
    case GameModel::HomeRow::Game: cell = gameRow(tv, model); break;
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
        auto weak = weakSelf<HomeListPage>();
        // Set at every binding, on new and reused cells alike. The games inside a group report
        // their taps here, which is why didSelectRow does nothing for a group row.
        c->setCellClick([weak](std::shared_ptr<GameModel> game) {
            if (auto s = weak.lock()) s->openDetail(std::move(game));
        });
        cell = c;
        break;
    }
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

double HomeListPage::heightForRow(ui::TableView&, ui::IndexPath p) {
    const auto& list = rows(p.section);
    if (static_cast<std::size_t>(p.row) >= list.size()) return 0;
    // Must cover the same row kinds as cellForRow; a group takes 210, twice a game's 105.
    switch (list[static_cast<std::size_t>(p.row)]->homeRow()) {
    case GameModel::HomeRow::Game: return 105;
    case GameModel::HomeRow::Picture: return GameCell1::height();
    case GameModel::HomeRow::Card: return 105;
    case GameModel::HomeRow::GameGroup: return 210;
    }
    return 105;
}

double HomeListPage::heightForHeader(ui::TableView&, int) { return 0; }

double HomeListPage::heightForFooter(ui::TableView&, int section) {
    return section == 0 ? BtnSectionFooterView::height() : 0;
}

std::shared_ptr<ui::View> HomeListPage::viewForFooter(ui::TableView&, int section) {
    if (section != 0) return nullptr;
    // Built at the first request and kept, so switching the toggle, which reloads section 0, shows
    // the same footer view again.
    if (!footer_) {
        auto footer = BtnSectionFooterView::create({0, 0, W(), BtnSectionFooterView::height()});
        auto weak = weakSelf<HomeListPage>();
        footer->setBtnClick([weak](int index) {
            auto s = weak.lock();
            if (!s) return;
            if (index == 1) s->openHall(0);
            if (index == 2) s->openKFB();
            if (index == 3) s->openRank();
        });
        footer_ = footer;
    }
    return footer_;
}

void HomeListPage::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    const auto& list = rows(p.section);
    if (static_cast<std::size_t>(p.row) >= list.size()) return;
    // Copies the pointer instead of referring into the list: a hook may lead to a reload that
    // empties the list while the model's page_type and param are still in use.
    const auto model = list[static_cast<std::size_t>(p.row)];
    switch (model->homeRow()) {
    case GameModel::HomeRow::Game: openDetail(model); break;
    case GameModel::HomeRow::Picture:
    case GameModel::HomeRow::Card: openLink(model->page_type, model->param); break;
    case GameModel::HomeRow::GameGroup: break;
    }
}

// ---- Scrolling: the search bar becomes a round button while the list is scrolled down.

void HomeListPage::scrollViewDidScroll(ui::ScrollView& sv) {
    if (&sv != gameTable.get()) return;
    const bool floating = sv.contentOffset().y > 0;
    // Scroll events arrive continuously, so the animation starts only when the offset crosses 0.
    // Pulling down gives a negative offset and keeps the bar at rest.
    if (floating == floating_) return;
    auto weak = weakSelf<HomeListPage>();
    ui::Animation::animate(0.15, [weak, floating] {
        if (auto s = weak.lock()) s->setFloatingSearch(floating);
    });
}

void HomeListPage::setFloatingSearch(bool floating) {
    floating_ = floating;
    // The bar changes parents: in the header it scrolls away with the table, while as a child of
    // the page it stays in place above it.
    searchView->removeFromSuperview();
    if (floating) {
        addSubview(searchView);
        searchView->setFrame({W() - 50, 15, 40, 40});
        searchView->setBackgroundColor(ToolClass::colorWithHex(kActive));
        // Half of the 40 x 40 frame, which makes the button a circle; the 20-wide icon sits 10
        // from each side.
        searchView->setCornerRadius(20);
        searchView->setBorder(2, ui::Color::white());
        searchView->setShadow({ui::Color::black(), {0, 0}, 0.3, 3});
        searchImg->setFrame({10, 10, 20, 20});
        searchImg->setImageNamed("bt_search_white");
        searchLab->setHidden(true);
    } else {
        headView->addSubview(searchView);
        // The same frame as in buildHeader, and set before the icon's, whose x is taken from the
        // bar's width: 335 - 22 = 313 on a screen 375 wide.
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

// ---- Taps

void HomeListPage::upToTop() {
    if (gameAry.empty()) return;
    gameTable->setContentOffset({0, 0}, true);
}

void HomeListPage::to_hot() {
    // Comes first because both the button colours and the rows of section 0 are read from
    // showType. Only that section is reloaded; the selected games stay untouched.
    showType = 1;
    styleToggle();
    gameTable->reloadSections({0}, ui::TableView::RowAnimation::Automatic);
}

void HomeListPage::to_new() {
    // Opening the newest games counts as having seen them. markNewGames has already stored the id,
    // so the dot returns only when a reply brings a higher one.
    tipLab->setHidden(true);
    showType = 2;
    styleToggle();
    gameTable->reloadSections({0}, ui::TableView::RowAnimation::Automatic);
}
