/*
 * Turns the shared HomeListPage into the page for discount games by giving it traits, a request, a
 * welfare strip and a row type. create builds the page first and then asks for its data; a reply
 * passes through readStrips, which refills welfareAry and reloads the strip. The nested Strip
 * reads that same list through a weak pointer, both to fill cells and to answer taps. Taps end in
 * small methods that forward to the weakly held delegate.
 */
#include "home/MobHomeView.h"

#include "data/CardModel.h"
#include "data/GameModel.h"
#include "data/UserDefaultKey.h"
#include "home/MobGameCell.h"
#include "home/WelfareCollectCell.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"

namespace {
double W() { return ui::Screen::width(); }

// A free function, because its result goes to the base constructor, which runs before the members
// of MobHomeView exist.
HomeListPage::Traits mobTraits() {
    HomeListPage::Traits t;
    t.gameKind = 2;
    t.maxGameidKey = UserDefaultKey::zkMaxGameid;
    t.dot = HomeListPage::DotRule::OnlyText;
    t.toastRefusals = true;
    t.searchId = "mob_search";
    t.dotId = "mob_new_dot";
    t.festivalId = "mob_festival";
    return t;
}
}  // namespace

// The welfare strip's source: the cards, the closing "more" card last.
class MobHomeView::Strip : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    // The page owns this object through strip_, so a strong pointer back would keep both alive for
    // good.
    explicit Strip(std::weak_ptr<MobHomeView> page) : page_(std::move(page)) {}
    int numberOfItems(ui::CollectionView&, int) override {
        auto p = page_.lock();
        return p ? static_cast<int>(p->welfareAry.size()) : 0;
    }
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath path) override {
        auto cell = cv.dequeueReusableCell<WelfareCollectCell>("WelfareCollectCell", path);
        auto p = page_.lock();
        // A page that is gone or an index past the list leaves the cell unfilled, but the cell is
        // still returned to the view.
        if (cell && p && static_cast<std::size_t>(path.item()) < p->welfareAry.size()) {
            cell->setGameModel(p->welfareAry[static_cast<std::size_t>(path.item())]);
        }
        return cell;
    }
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override {
        auto p = page_.lock();
        // The list may have been replaced since the tapped card was drawn, so the index is checked
        // again before use.
        if (!p || static_cast<std::size_t>(path.item()) >= p->welfareAry.size()) return;
        p->openCard(p->welfareAry[static_cast<std::size_t>(path.item())]);
    }

private:
    std::weak_ptr<MobHomeView> page_;
};

MobHomeView::MobHomeView(ui::Rect frame) : HomeListPage(frame, mobTraits()) {}

// Building and loading start here and not in the constructor: buildStrips takes a weak pointer to
// the page, which needs a shared_ptr already owning it.
std::shared_ptr<MobHomeView> MobHomeView::create(ui::Rect frame) {
    auto v = std::make_shared<MobHomeView>(frame);
    ui::ProgressHUD::show("加载中...");
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    v->getAllData();
    return v;
}

MobHomeView::~MobHomeView() = default;

// Both callbacks are moved on to the request, so they must not be used here afterwards.
void MobHomeView::requestPage(std::int32_t page, Success ok, Failure fail) {
    ServerController::getHomeDiscountAllData(page, std::move(ok), std::move(fail));
}

// For a width of 345 this is 150 + 323 + 50 = 523. readStrips returns the same sum without the
// last term, 473, so a change to the 323 belongs in both.
double MobHomeView::fullHeadHeight() const { return W() / 2.3 + 323 + W() / 6.9; }

// Adds the strip to headView, which must exist by then, and returns its lower edge, top + 209: a
// title bar of 45 and cards of 164.
double MobHomeView::buildStrips(double top) {
    auto weak = weakSelf<MobHomeView>();
    strip_ = std::make_shared<Strip>(weak);
    welfareView = std::make_shared<ui::View>(ui::Rect{0, top, W(), 209});
    welfareView->setBackgroundColor(ui::Color::white());

    auto shop = Kit::button({W() - 90, 0, 75, 45}, "积分商城", 14, 0xFF982C);
    shop->titleEdgeInsets = {0, 15, 0, 0};
    shop->addSubview(Kit::imageView({0, 15, 14, 14}, "zrv_mob_gift"));
    // The button sits inside the page's own views, so the action holds the page weakly to avoid a
    // cycle.
    shop->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_shop();
    });
    welfareView->addSubview(shop);

    auto title = Kit::label({20, 0, 200, 45}, 16, 0x333333, true);
    title->setText("玩游戏，免费领首充");
    welfareView->addSubview(title);
    // The line is half a point high and ends at 45, exactly where the cards begin.
    welfareView->addSubview(Kit::line({0, 44.5, W(), 0.5}, 0xEEEEEE));

    welfareCollect = ui::CollectionView::create({0, 45, W(), 164});
    auto& layout = welfareCollect->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    // Cards are as high as the collection view, so they form a single row that scrolls sideways.
    layout.itemSize = {90, 164};
    layout.sectionInset = {0, 5, 0, 5};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    welfareCollect->setBackgroundColor(ui::Color::white());
    welfareCollect->setShowsHorizontalScrollIndicator(false);
    // The name must match the one Strip::cellForItem dequeues by.
    welfareCollect->registerCell("WelfareCollectCell", [] { return WelfareCollectCell::create(); });
    welfareCollect->setDataSource(strip_);
    welfareCollect->setDelegate(strip_);
    welfareView->addSubview(welfareCollect);
    headView->addSubview(welfareView);
    return welfareView->frame().maxY();
}

// The strip is always shown: the reply's cards (entries that are not dictionaries skipped), then the
// client's closing card.
HomeListPage::Strips MobHomeView::readStrips(const Json& data) {
    welfareAry = CardModel::recordsOf(foundation::member(data, "fuli_list"), true);
    auto more = std::make_shared<CardModel>();
    // openCard recognises the closing card by this name alone. The list was assigned anew above,
    // so repeated replies do not pile up closing cards.
    more->gamename = "more";
    welfareAry.push_back(more);
    welfareCollect->reloadData();
    // The strip is placed by the banner's current lower edge, so the banner must have its final
    // frame before this.
    welfareView->setFrame({0, banner->frame().maxY(), W(), 209});
    return {welfareView->frame().maxY(), W() / 2.3 + 323};
}

ui::TableViewCellPtr MobHomeView::gameRow(ui::TableView& tv, const std::shared_ptr<GameModel>& game) {
    auto c = tv.dequeueReusableCell<MobGameCell>("MobGameCell");
    // Nothing to recycle yet: a new row is made under the same identifier, so that it can be
    // reused later.
    if (!c) c = MobGameCell::create("MobGameCell");
    c->setCellData(game);
    return c;
}

// ---- Taps, all handed to the delegate

void MobHomeView::openCard(const std::shared_ptr<CardModel>& card) {
    if (!card) return;
    if (card->gamename == "more") {
        to_shop();
        return;
    }
    // The detail screen needs only the id; the icon comes along.
    auto game = std::make_shared<GameModel>();
    game->gameid = card->gameid;
    game->gameicon = card->gameicon;
    openDetail(std::move(game));
}

// Any value other than 1 leads to the search: 1 reaches the delegate as to_mobGame(1), while 0 or
// 2 both arrive as to_mobGame(0).
void MobHomeView::openHall(std::int32_t show) {
    if (show == 1) {
        to_game();
    } else {
        to_search();
    }
}

void MobHomeView::openDetail(std::shared_ptr<GameModel> game) {
    // target() locks the weak delegate, so d keeps it alive during the call; with no delegate the
    // tap does nothing. The methods below work the same way.
    if (auto d = target()) d->to_mobGameDetail(std::move(game));
}

void MobHomeView::openLink(const std::string& pageType, const Json& param) {
    if (auto d = target()) d->to_mobOther(pageType, param);
}

void MobHomeView::openGenre(std::shared_ptr<GenreModel> genre, std::int32_t index) {
    if (auto d = target()) d->to_mobGameCenterClassify(std::move(genre), index);
}

void MobHomeView::to_search() {
    if (auto d = target()) d->to_mobGame(0);
}

void MobHomeView::to_game() {
    if (auto d = target()) d->to_mobGame(1);
}

// The openFestival override forwards here, as openKFB and openRank do to the two methods below.
void MobHomeView::festivalClick() {
    if (auto d = target()) d->to_mobFestival();
}

void MobHomeView::to_kfb() {
    if (auto d = target()) d->to_mobKFB();
}

void MobHomeView::to_rank() {
    if (auto d = target()) d->to_mobRank();
}

// Reached both from the button in the strip's title bar and from the closing card.
void MobHomeView::to_shop() {
    if (auto d = target()) d->to_pointShop();
}
