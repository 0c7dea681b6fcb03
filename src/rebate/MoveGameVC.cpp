/*
 * Runs the transfer home: a two-column grid of games whose section header holds the introduction,
 * the points card and a horizontal strip of the user's applications. One request fills everything;
 * it is sent on load, on pull, after login and when an application succeeds, and listReply
 * replaces both lists and reloads both collections. This object is data source and delegate for
 * the grid and the strip alike, so the callbacks tell them apart by address. The header is a
 * single view built once, and showStrip alone decides its height.
 */
#include "rebate/MoveGameVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "rebate/MoveGameCollectionCell.h"
#include "rebate/MoveGameModel.h"
#include "rebate/MyGameCollectionCell.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MovePointDetailVC.h"
#include "shell/ToolClass.h"

namespace {
const char* const kIntro =
    "        为了给玩家提供更好的服务体验，特推出游戏停运转游服务，如果您玩过的某游戏停运了，即可按照充值金额1:1"
    "自动获得转游点数，消耗转游点数可在指定游戏内获得奖励。";
// buildHeader and showStrip both compute positions from these heights, so the two stay in step
// only while they share them.
constexpr double kCardH = 75;
constexpr double kStripH = 105;
constexpr double kTitleH = 45;
constexpr double kGap = 10;
}  // namespace

void MoveGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    canMoveGameAry.clear();
    myMoveGameAry.clear();
    std::weak_ptr<MoveGameVC> weak = self<MoveGameVC>();
    // The notification center outlives the screen, so the callback holds it weakly and does
    // nothing once it is gone.
    foundation::NotificationCenter::defaultCenter().addObserver(
        "applyMoveGameSuccess",
        [weak](const foundation::Notification&) {
            if (auto s = weak.lock()) s->applyMoveGameSuccess();
        },
        weak);
    // The views come before the request, because the reply writes to the labels and collections
    // without checking them.
    initSubview();
    getMoveGameList();
}

void MoveGameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Shown again on every appearance, whatever state the previous screen left the bar in.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void MoveGameVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    // Comes before the grid, which takes its header height from headerH_ and its header content
    // from headerView.
    buildHeader();

    gameCollection = ui::CollectionView::create({0, navHeight, W, H - navHeight});
    gameCollection->setIdentifier("MoveGameVC.grid");
    gameCollection->setBackgroundColor(ui::Color::clear());
    gameCollection->setAlwaysBounceVertical(true);
    auto& layout = gameCollection->flowLayout();
    // On a screen 375 wide an item is 172.5: 10 + 172.5 + 10 + 172.5 + 10 fills the row exactly.
    // MoveGameCollectionCell repeats this formula for its own layout, so both must change
    // together.
    layout.itemSize = {(W - 30) / 2, 60};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    layout.sectionInset = {5, 10, 5, 10};
    gameCollection->registerCell("MoveGameCollectionCell", [] { return std::make_shared<MoveGameCollectionCell>(); });
    // The reusable header is an empty shell; viewForSupplementaryElement puts the one headerView
    // into it.
    gameCollection->registerSupplementaryView(ui::CollectionViewDataSource::headerKind, "MoveGameHeader",
                                              [] { return ui::CollectionViewCell::create(); });
    gameCollection->setDataSource(self<MoveGameVC>());
    gameCollection->setDelegate(self<MoveGameVC>());
    std::weak_ptr<MoveGameVC> weak = self<MoveGameVC>();
    // The grid owns this callback and the screen owns the grid, hence the weak reference.
    gameCollection->setRefreshHeader(ui::RefreshHeader::create([weak] {
        if (auto s = weak.lock()) s->getMoveGameList();
    }));
    view()->addSubview(gameCollection);
}

// The section header: introduction, points card, the strip of the user's applications, the grid's title.
void MoveGameVC::buildHeader() {
    const double W = ui::Screen::width();
    std::weak_ptr<MoveGameVC> weak = self<MoveGameVC>();
    // The height stays 0 until showStrip sets it at the end.
    headerView = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    headerView->setIdentifier("MoveGameVC.header");

    const ui::Font introFont = ui::Font::system(13);
    // Measured at the label's own width and font, and kept in a member because showStrip needs it
    // on every later layout.
    introH_ = ToolClass::getSpaceLabelHeight(std::string(kIntro), introFont, W - 30, 0.5, 1).height;
    auto band = Kit::line({0, 0, W, introH_ + 20}, 0xFFF3E6);
    auto intro = Kit::label({15, 10, W - 30, introH_}, introFont, 0xFF982C);
    intro->setNumberOfLines(0);
    intro->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, introFont, kIntro));
    band->addSubview(intro);
    headerView->addSubview(band);

    // The band is the text plus 10 above and 10 below, and the card follows after a gap. showStrip
    // repeats this sum.
    double y = introH_ + 20 + kGap;
    auto card = Kit::line({0, y, W, kCardH}, 0xFFFFFF);
    card->setUserInteractionEnabled(true);
    auto icon = Kit::imageView({15, 15, 45, 45}, "bt_head", 22.5);
    if (auto user = TempData::getuserdata(); user && !user->user_icon.empty()) icon->setImageURL(user->user_icon, "bt_head");
    card->addSubview(icon);
    pointLab = Kit::label({70, 16, W - 160, 20}, 14, 0x666666, true);
    pointLab->setText("我的转游点数：0");
    pointLab->setIdentifier("MoveGameVC.points");
    card->addSubview(pointLab);
    auto sub = Kit::label({70, 40, W - 160, 17}, 12, 0x999999);
    sub->setText("游戏停运后，可获得转游点数喔！");
    card->addSubview(sub);
    auto more = Kit::button({W - 75, 22.5, 60, 30}, "明细", 14, 0xFFFFFF, 0xFF982C, 15);
    more->setIdentifier("MoveGameVC.more");
    more->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_pointDetail();
    });
    card->addSubview(more);
    headerView->addSubview(card);

    y += kCardH + kGap;
    myGameView = Kit::line({0, y, W, kStripH}, 0xFFFFFF);
    myGameView->setUserInteractionEnabled(true);
    myGameView->setIdentifier("MoveGameVC.strip");
    myGameView->addSubview(Kit::imageView({10, 15, 30, 75}, "zrv_move_myGame"));
    myCollection = ui::CollectionView::create({45, 0, W - 45, kStripH});
    myCollection->setIdentifier("MoveGameVC.myGames");
    myCollection->setBackgroundColor(ui::Color::clear());
    myCollection->setShowsHorizontalScrollIndicator(false);
    auto& layout = myCollection->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    layout.itemSize = {240, 75};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    // 15 above and below a 75-high item make 105, the strip's height, so the strip holds a single
    // row.
    layout.sectionInset = {15, 10, 15, 10};
    myCollection->registerCell("MyGameCollectionCell", [] { return std::make_shared<MyGameCollectionCell>(); });
    myCollection->setDataSource(self<MoveGameVC>());
    myCollection->setDelegate(self<MoveGameVC>());
    myGameView->addSubview(myCollection);
    headerView->addSubview(myGameView);

    // The top of 0 is provisional; showStrip puts the title in place.
    sectionTitle = Kit::label({15, 0, W - 30, kTitleH}, 16, 0x333333, true);
    sectionTitle->setText("领取转游奖励，开始新的征程");
    sectionTitle->setAdjustsFontSizeToFitWidth(true);
    sectionTitle->setMinimumScaleFactor(0.5);
    headerView->addSubview(sectionTitle);
    // The strip counts as shown until a reply says otherwise, and this call gives the header its
    // first real height.
    showStrip(true);
}

// Without the strip the title moves up under the card and the header is the strip's height shorter.
void MoveGameVC::showStrip(bool shown) {
    const double W = ui::Screen::width();
    // With an introduction 60 high this is 60 + 20 + 10 + 75 + 10 = 175. With the strip the title
    // is at 280 and the header 325 high; without it, 175 and 220.
    const double stripTop = introH_ + 20 + kGap + kCardH + kGap;
    myGameView->setHidden(!shown);
    myGameView->setFrame({0, stripTop, W, shown ? kStripH : 0});
    const double titleTop = stripTop + (shown ? kStripH : 0);
    sectionTitle->setFrame({15, titleTop, W - 30, kTitleH});
    // The grid learns of a new height only when it asks referenceSizeForHeader again, so a later
    // change needs a reload after it.
    headerH_ = titleTop + kTitleH;
    headerView->setFrame({0, 0, W, headerH_});
}

// ---- loading

void MoveGameVC::getMoveGameList() {
    std::weak_ptr<MoveGameVC> weak = self<MoveGameVC>();
    auto user = TempData::getuserdata();
    ServerController::getMoveGameList(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->listReply(reply);
        },
        [weak](const NetError&) {
            // A failed request keeps the lists on screen and only stops the pull indicator.
            if (auto s = weak.lock()) s->endPull();
        });
}

void MoveGameVC::listReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    // On any other outcome the old lists and points remain, but the reloads and endPull below
    // still run, so the indicator cannot hang.
    if (ReplyCheck::check(reply, self<MoveGameVC>(), o) == ReplyCheck::Outcome::Ok) {
        const Json& data = foundation::member(reply, "data");
        // Every load brings the full lists, so the old rows go first; otherwise a pull would
        // double them.
        canMoveGameAry.clear();
        myMoveGameAry.clear();
        const Json& games = foundation::member(data, "transfer_reward_list");
        if (games.is_array())
            for (const Json& g : games) canMoveGameAry.push_back(MoveGameModel::modelWithDict(g));
        // A null log hides the strip; an empty or missing one shows it empty.
        const bool nullLog = data.is_object() && data.contains("apply_log") && data["apply_log"].is_null();
        showStrip(!nullLog);
        const Json& log = foundation::member(data, "apply_log");
        // A null log skips this and leaves the list empty behind the hidden strip.
        if (log.is_array())
            for (const Json& a : log) myMoveGameAry.push_back(MoveGameModel::modelWithDict(a));
        pointLab->setText("我的转游点数：" + ModelRule::toText(foundation::member(data, "user_points")).value_or(""));
    }
    myCollection->reloadData();
    // Follows showStrip, so that the grid picks up the new header height along with the new games.
    gameCollection->reloadData();
    endPull();
}

void MoveGameVC::endPull() {
    // Also reached after loads that no pull started, such as the first one or the one after login.
    if (gameCollection && gameCollection->refreshHeader()) gameCollection->refreshHeader()->endRefreshing();
}

void MoveGameVC::loginSuccess() { getMoveGameList(); }
// An accepted application can change both the points and the log, so everything is fetched again
// instead of patched locally.
void MoveGameVC::applyMoveGameSuccess() { getMoveGameList(); }

// ---- the grid and the strip

int MoveGameVC::numberOfItems(ui::CollectionView& cv, int) {
    // The strip counts the user's applications; any other collection view counts as the grid.
    return static_cast<int>(&cv == myCollection.get() ? myMoveGameAry.size() : canMoveGameAry.size());
}

ui::CollectionViewCellPtr MoveGameVC::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    const auto i = static_cast<std::size_t>(p.row);
    if (&cv == myCollection.get()) {
        auto cell = cv.dequeueReusableCell<MyGameCollectionCell>("MyGameCollectionCell", p);
        if (cell && i < myMoveGameAry.size()) cell->setMoveGameModel(myMoveGameAry[i]);
        return cell;
    }
    auto cell = cv.dequeueReusableCell<MoveGameCollectionCell>("MoveGameCollectionCell", p);
    if (cell && i < canMoveGameAry.size()) cell->setMoveGameModel(canMoveGameAry[i]);
    return cell;
}

ui::CollectionViewCellPtr MoveGameVC::viewForSupplementaryElement(ui::CollectionView& cv, const std::string& kind,
                                                                  ui::IndexPath p) {
    // Only the grid has a header; the strip gets no view here and a zero size in
    // referenceSizeForHeader.
    if (&cv != gameCollection.get() || kind != ui::CollectionViewDataSource::headerKind) return nullptr;
    auto header = cv.dequeueReusableSupplementaryView(kind, "MoveGameHeader", p);
    // The grid may hand out a different reusable view each time. headerView is attached only when
    // it is not already inside this one, so its labels and the strip's collection survive reloads.
    if (header && headerView->superview() != header->contentView()) header->contentView()->addSubview(headerView);
    return header;
}

std::optional<ui::Size> MoveGameVC::referenceSizeForHeader(ui::CollectionView& cv, int) {
    if (&cv != gameCollection.get()) return ui::Size{0, 0};
    // Uses the height last set by showStrip, not a fresh measurement.
    return ui::Size{ui::Screen::width(), headerH_};
}

void MoveGameVC::didSelectItem(ui::CollectionView& cv, ui::IndexPath p) {
    const auto i = static_cast<std::size_t>(p.row);
    auto nav = navigationController();
    // Both branches end in a push, so without a navigation controller a tap does nothing.
    if (!nav) return;
    if (&cv == myCollection.get()) {
        if (i >= myMoveGameAry.size()) return;
        auto result = std::make_shared<ApplyMoveSuccessVC>();
        // An application is identified by index_id, while a game in the grid goes by its gameid.
        result->setIndex_id(myMoveGameAry[i]->index_id);
        nav->push(result, true);
        return;
    }
    // Guards against a tap on an item the current list no longer has.
    if (i >= canMoveGameAry.size()) return;
    auto detail = std::make_shared<MoveGameDetailVC>();
    detail->setGameid(canMoveGameAry[i]->gameid);
    nav->push(detail, true);
}

void MoveGameVC::to_pointDetail() {
    if (auto nav = navigationController()) nav->push(std::make_shared<MovePointDetailVC>(), true);
}
