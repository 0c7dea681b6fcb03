/*
 * Supplies the BT-specific parts of HomeListPage: its traits, its page request, the featured
 * strip, its rows and where taps lead. create() builds the views and then asks for data.
 * buildStrips() makes the strip, and readStrips() later fills or folds it from a reply.
 * willPlayGameAry is the state shared between the page and the strip's source, which reads it for
 * counts, cells and taps.
 */
#include "home/BTHomeView.h"

#include "data/GameModel.h"
#include "data/UserDefaultKey.h"
#include "home/GameCell.h"
#include "home/WillPlayGameCell.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"

namespace {
double W() { return ui::Screen::width(); }

// A free function, because the traits go to the base constructor before any member of this class
// exists.
HomeListPage::Traits btTraits() {
    HomeListPage::Traits t;
    t.gameKind = 1;
    t.maxGameidKey = UserDefaultKey::btMaxGameid;
    t.dot = HomeListPage::DotRule::UnlessEmpty;
    t.toastRefusals = false;
    t.searchId = "bt_search";
    t.dotId = "new_dot";
    t.festivalId = "festival";
    return t;
}
}  // namespace

// The featured strip's source: the page's games, one item each.
class BTHomeView::Strip : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    // The page owns this object through strip_, so a strong pointer back would keep both alive for
    // good.
    explicit Strip(std::weak_ptr<BTHomeView> page) : page_(std::move(page)) {}
    int numberOfItems(ui::CollectionView&, int) override {
        auto p = page_.lock();
        // Once the page is gone the strip counts as empty.
        return p ? static_cast<int>(p->willPlayGameAry.size()) : 0;
    }
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath path) override {
        auto cell = cv.dequeueReusableCell<WillPlayGameCell>("cellId", path);
        auto p = page_.lock();
        // Tests the index against the list as it is now; a cell outside it is returned without new
        // data. The cast turns a negative item into a huge number, which fails the same test.
        if (cell && p && static_cast<std::size_t>(path.item()) < p->willPlayGameAry.size()) {
            cell->setCellData(p->willPlayGameAry[static_cast<std::size_t>(path.item())]);
        }
        return cell;
    }
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override {
        auto p = page_.lock();
        // The locked pointer also keeps the page alive while the delegate handles the tap.
        if (!p || static_cast<std::size_t>(path.item()) >= p->willPlayGameAry.size()) return;
        if (auto d = p->target()) d->to_gameDetail(p->willPlayGameAry[static_cast<std::size_t>(path.item())]);
    }

private:
    std::weak_ptr<BTHomeView> page_;
};

BTHomeView::BTHomeView(ui::Rect frame) : HomeListPage(frame, btTraits()) {}

std::shared_ptr<BTHomeView> BTHomeView::create(ui::Rect frame) {
    auto v = std::make_shared<BTHomeView>(frame);
    ui::ProgressHUD::show("加载中...");
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    // Comes last because readStrips() uses the strip's views unchecked, so they have to exist
    // before a reply can arrive.
    v->getAllData();
    return v;
}

BTHomeView::~BTHomeView() = default;

void BTHomeView::requestPage(std::int32_t page, Success ok, Failure fail) {
    ServerController::getHomeBTAllData(page, std::move(ok), std::move(fail));
}

// For a 345-point screen this is 150 + 316 + 50 = 516. readStrips() uses the same first two terms,
// so change them together.
double BTHomeView::fullHeadHeight() const { return W() / 2.3 + 316 + W() / 6.9; }

double BTHomeView::buildStrips(double top) {
    // weakSelf() is taken here rather than in the constructor, as a weak pointer to the page needs
    // an owner that already exists.
    strip_ = std::make_shared<Strip>(weakSelf<BTHomeView>());
    // 202 is the 45-point heading plus the 157-point collection; readStrips() sets the frame again
    // when data comes.
    willPlayView = std::make_shared<ui::View>(ui::Rect{0, top + 10, W(), 202});
    willPlayView->setClipsToBounds(true);
    auto heading = Kit::label({20, 0, 200, 45}, 16, 0x333333, true);
    heading->setText("精品BT游戏 · 火爆");
    willPlayView->addSubview(heading);
    willPlayView->addSubview(Kit::line({0, heading->frame().maxY() - 0.5, W(), 0.5}, 0xEEEEEE));
    willPlayCollectView = ui::CollectionView::create({0, 45, W(), 157});
    auto& layout = willPlayCollectView->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    // Only one row of 140-point items fits into the 157-point height, so the strip runs sideways
    // in a single line.
    layout.itemSize = {90, 140};
    layout.sectionInset = {0, 5, 0, 5};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    willPlayCollectView->setBackgroundColor(ui::Color::white());
    willPlayCollectView->setShowsHorizontalScrollIndicator(false);
    // The identifier has to equal the one Strip::cellForItem() dequeues with.
    willPlayCollectView->registerCell("cellId", [] { return WillPlayGameCell::create(); });
    willPlayCollectView->setDataSource(strip_);
    willPlayCollectView->setDelegate(strip_);
    willPlayView->addSubview(willPlayCollectView);
    headView->addSubview(willPlayView);
    return willPlayView->frame().maxY();
}

// The featured strip shows only when the reply has its list; without it only its title row stays.
HomeListPage::Strips BTHomeView::readStrips(const Json& data) {
    const double top = banner->frame().maxY();
    const Json& jingpin = foundation::member(data, "jingpin");
    // An empty array still counts as a list: the strip stays visible with no items.
    if (jingpin.is_array()) {
        willPlayGameAry = GameModel::recordsOf(jingpin, true);  // no blank card for a non-dictionary
        // Reordering comes before reloadData(), so the cells drawn and the index of a later tap
        // refer to the same order.
        shuffle(willPlayGameAry);
        willPlayCollectView->reloadData();
        willPlayCollectView->setHidden(false);
        willPlayView->setFrame({0, top, W(), 201});
        return {willPlayView->frame().maxY(), W() / 2.3 + 316};
    }
    // Only the collection is hidden; willPlayGameAry keeps its earlier games.
    willPlayCollectView->setHidden(true);
    willPlayView->setFrame({0, top, W(), 45});
    // Takes the collection's 157 points off the second value: on a 345-point screen 466 becomes
    // 309.
    return {willPlayView->frame().maxY(), W() / 2.3 + 316 - 157};
}

ui::TableViewCellPtr BTHomeView::gameRow(ui::TableView& tv, const std::shared_ptr<GameModel>& game) {
    auto c = tv.dequeueReusableCell<GameCell>("gameCell");
    // With no cell to reuse, a new one is made under the same identifier, so it can be dequeued
    // later.
    if (!c) c = GameCell::create("gameCell");
    c->setCellData(game);
    return c;
}

// ---- Taps, all handed to the delegate

void BTHomeView::openHall(std::int32_t show) {
    // 1 ends in to_hotGame(1); every other value goes through to_search() to to_hotGame(0).
    if (show == 1) {
        to_game();
    } else {
        to_search();
    }
}

void BTHomeView::openDetail(std::shared_ptr<GameModel> game) {
    // target() returns a strong pointer, so the delegate lives through the call; if it is already
    // gone, the tap does nothing.
    if (auto d = target()) d->to_gameDetail(std::move(game));
}

void BTHomeView::openLink(const std::string& pageType, const Json& param) {
    if (auto d = target()) d->to_btOther(pageType, param);
}

void BTHomeView::openGenre(std::shared_ptr<GenreModel> genre, std::int32_t index) {
    if (auto d = target()) d->to_gameCenterClassify(std::move(genre), index);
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
