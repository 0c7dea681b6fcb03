/*
 * Supplies the H5 parts of a home list page: the request, two horizontal strips in the head, the
 * row cell and the delegate calls for taps. The strips are built empty, then each reading of a
 * reply replaces both game arrays, reloads the strips and moves their frames to fit. Both strips
 * share one source class that reads the page's arrays directly, so array and strip must change
 * together. Taps end at the delegate, and are dropped when there is none.
 */
#include "home/H5HomeView.h"

#include "data/GameModel.h"
#include "data/UserDefaultKey.h"
#include "home/H5GameCell.h"
#include "home/H5PlayedGameCell.h"
#include "home/H5RecoCell.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
double W() { return ui::Screen::width(); }
constexpr double kPlayedHeight = 110;

HomeListPage::Traits h5Traits() {
    HomeListPage::Traits t;
    t.gameKind = 3;
    t.maxGameidKey = UserDefaultKey::h5MaxGameid;
    t.dot = HomeListPage::DotRule::TextOrAbsent;
    t.toastRefusals = true;
    t.searchId = "h5_search";
    t.dotId = "h5_new_dot";
    t.festivalId = "h5_festival";
    return t;
}

// Sets what the two strips have in common; only the item size and the ground colour differ between
// them.
void stripLayout(ui::CollectionView& cv, ui::Size item, std::uint32_t ground) {
    auto& layout = cv.flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    layout.itemSize = item;
    layout.sectionInset = {0, 5, 0, 5};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    cv.setBackgroundColor(ToolClass::colorWithHex(ground));
    cv.setShowsHorizontalScrollIndicator(false);
}
}  // namespace

// Either strip's source: the played games or the boutique games, one item each.
class H5HomeView::Strip : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    // The page holds its strips, so they point back weakly to avoid an ownership cycle.
    Strip(std::weak_ptr<H5HomeView> page, bool played) : page_(std::move(page)), played_(played) {}
    int numberOfItems(ui::CollectionView&, int) override { return static_cast<int>(games().size()); }
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath path) override {
        const auto& list = games();
        const auto i = static_cast<std::size_t>(path.item());
        if (played_) {
            auto cell = cv.dequeueReusableCell<H5PlayedGameCell>("H5PlayedGameCell", path);
            if (cell && i < list.size()) cell->setCellData(list[i]);
            return cell;
        }
        auto cell = cv.dequeueReusableCell<H5RecoCell>("H5RecoCell", path);
        if (cell && i < list.size()) cell->setGameModel(list[i]);
        return cell;
    }
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override {
        auto p = page_.lock();
        const auto& list = games();
        // The index is checked again at tap time because the page may be gone or the list shorter
        // than when the cell was shown.
        if (!p || static_cast<std::size_t>(path.item()) >= list.size()) return;
        p->openDetail(list[static_cast<std::size_t>(path.item())]);
    }

private:
    // Returns a reference into the page rather than a copy, so it holds only while the page lives
    // and the array is unchanged. The static empty list gives a strip without a page zero items.
    const std::vector<std::shared_ptr<GameModel>>& games() const {
        static const std::vector<std::shared_ptr<GameModel>> none;
        auto p = page_.lock();
        if (!p) return none;
        return played_ ? p->playedAry : p->recoAry;
    }
    std::weak_ptr<H5HomeView> page_;
    bool played_;
};

H5HomeView::H5HomeView(ui::Rect frame) : HomeListPage(frame, h5Traits()) {}

std::shared_ptr<H5HomeView> H5HomeView::create(ui::Rect frame) {
    auto v = std::make_shared<H5HomeView>(frame);
    ui::ProgressHUD::show("加载中...");
    // From here the order matters: the object already has its shared owner, which weakSelf needs,
    // and the views must exist before a reply is asked for, since readStrips uses them unchecked.
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    v->getAllData();
    return v;
}

H5HomeView::~H5HomeView() = default;

void H5HomeView::requestPage(std::int32_t page, Success ok, Failure fail) {
    ServerController::getHomeH5AllData(page, std::move(ok), std::move(fail));
}

// Assumes the played strip is showing. At a width of 345 this is 150 + 316 + 110 + 50 = 626.
double H5HomeView::fullHeadHeight() const { return W() / 2.3 + 316 + kPlayedHeight + W() / 6.9; }

// Stacks the two strips from `top` and returns the bottom edge, top + 312. The played strip gets
// its full height here, as the history is not known until readStrips runs.
double H5HomeView::buildStrips(double top) {
    auto weak = weakSelf<H5HomeView>();
    played_ = std::make_shared<Strip>(weak, true);
    reco_ = std::make_shared<Strip>(weak, false);

    playedView = std::make_shared<ui::View>(ui::Rect{0, top, W(), kPlayedHeight});
    playedView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    playedView->setClipsToBounds(true);  // no room without history
    auto mark = Kit::imageView({15, 15, 29, 80}, "zrv_h5_bg1");
    auto markLab = Kit::label({0, 0, 25, 80}, 12, 0xFFFFFF);
    markLab->setTextAlignment(ui::TextAlignment::Center);
    markLab->setNumberOfLines(0);
    markLab->setText("近\n期\n玩\n过");
    mark->addSubview(markLab);
    playedView->addSubview(mark);
    playedCollectView = ui::CollectionView::create({55, 11, W() - 55, 88});
    stripLayout(*playedCollectView, {73, 92}, 0xF2F2F2);
    playedCollectView->registerCell("H5PlayedGameCell", [] { return H5PlayedGameCell::create(); });
    playedCollectView->setDataSource(played_);
    playedCollectView->setDelegate(played_);
    playedView->addSubview(playedCollectView);
    headView->addSubview(playedView);

    recoView = std::make_shared<ui::View>(ui::Rect{0, playedView->frame().maxY(), W(), 202});
    recoView->setBackgroundColor(ui::Color::white());
    auto title = Kit::label({20, 0, 200, 45}, 16, 0x333333, true);
    title->setText("精品H5游戏 · 火爆");
    recoView->addSubview(title);
    recoView->addSubview(Kit::line({0, 44.5, W(), 0.5}, 0xEEEEEE));
    // Starts under the 45-point title, and 45 + 157 fills the 202 of recoView.
    recoCollectView = ui::CollectionView::create({0, 45, W(), 157});
    stripLayout(*recoCollectView, {90, 140}, 0xFFFFFF);
    recoCollectView->registerCell("H5RecoCell", [] { return H5RecoCell::create(); });
    recoCollectView->setDataSource(reco_);
    recoCollectView->setDelegate(reco_);
    recoView->addSubview(recoCollectView);
    headView->addSubview(recoView);
    return recoView->frame().maxY();
}

// Both arrays are emptied first, so a reply lacking a list clears that strip instead of leaving
// the former games. The result pairs the bottom of the strips with a head height that counts the
// played strip only when it has games.
HomeListPage::Strips H5HomeView::readStrips(const Json& data) {
    playedAry.clear();
    recoAry.clear();
    // Only dictionaries make games: the strips show no blank card, and a history of none takes no room.
    playedAry = GameModel::recordsOf(foundation::member(data, "game_history"), true);
    const double played = playedAry.empty() ? 0 : kPlayedHeight;
    playedCollectView->reloadData();

    const Json& jingpin = foundation::member(data, "jingpin");
    if (jingpin.is_array()) {
        recoAry = GameModel::recordsOf(jingpin, true);
        // Shuffled before the reload, so the cells shown and the positions tapped refer to the
        // same order.
        shuffle(recoAry);
    }
    recoCollectView->reloadData();

    // The played frame must be set first, because the next line reads its bottom edge. With the
    // banner ending at 200, an empty history puts recoView at 200 and its bottom at 402; otherwise
    // they are 310 and 512.
    playedView->setFrame({0, banner->frame().maxY(), W(), played});
    recoView->setFrame({0, playedView->frame().maxY(), W(), 202});
    return {recoView->frame().maxY(), W() / 2.3 + 316 + played};
}

ui::TableViewCellPtr H5HomeView::gameRow(ui::TableView& tv, const std::shared_ptr<GameModel>& game) {
    auto c = tv.dequeueReusableCell<H5GameCell>("H5GameCell");
    if (!c) c = H5GameCell::create("H5GameCell");
    // Filled on every call, since a dequeued cell may still hold another row's game.
    c->setCellData(game);
    return c;
}

// ---- Taps, handed to the delegate

void H5HomeView::openHall(std::int32_t show) {
    if (auto d = target()) d->to_h5Classify(show);
}

// Also the end point of both strips' taps. The pointer comes by value, so the move gives up this
// call's share and the arrays keep theirs.
void H5HomeView::openDetail(std::shared_ptr<GameModel> game) {
    if (auto d = target()) d->to_h5GameDetail(std::move(game));
}

void H5HomeView::openLink(const std::string& pageType, const Json& param) {
    if (auto d = target()) d->to_h5Other(pageType, param);
}

void H5HomeView::openFestival() {
    if (auto d = target()) d->to_h5Festival();
}

void H5HomeView::openGenre(std::shared_ptr<GenreModel> genre, std::int32_t index) {
    if (auto d = target()) d->to_h5GameCenterClassify(std::move(genre), index);
}

void H5HomeView::openRank() {
    if (auto d = target()) d->to_h5Rank();
}

void H5HomeView::openKFB() {
    if (auto d = target()) d->to_h5KFB();
}
