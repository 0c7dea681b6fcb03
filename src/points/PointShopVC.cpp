/*
 * Runs the points shop: a two-column grid of items under a header with a banner, the balance and
 * two entries. viewDidLoad builds the grid and starts two reads, the shop data and the balance,
 * whose replies may arrive in either order and both end in showPoints. The header is built only
 * when the grid asks for it, so the replies also keep their results in members for it to pick up.
 * Tapping an item opens a PointExchangeView, whose success reads the balance and the user again.
 */
#include "points/PointShopVC.h"

#include "account/UserManagerVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/PointExchangeView.h"
#include "points/PointShopCell.h"
#include "points/PointsPill.h"
#include "points/UserTaskCenterVC.h"
#include "shell/JumpToAppointVC.h"
#include "shell/StandIns.h"

namespace {
const char* kHeaderId = "PointShopHeader";
constexpr double kRowHeight = 50;  // the points row under the banner

double W() { return ui::Screen::width(); }
// One point goes to the spacing between the two columns: a width of 375 gives 187 each.
double itemWidth() { return (W() - 1) / 2; }
}  // namespace

PointShopVC::PointShopVC() {
    setTitle("积分商城");
    // Only the button is made here. Its action is added in initSubview, because a weak pointer to
    // this screen cannot be had during construction.
    detailBtn = Kit::button({0, 0, 65, 25}, "收支明细", 13, 0x999999, std::nullopt, 12.5);
    detailBtn->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    detailBtn->setIdentifier("PointShopVC.detail");
    navigationItem().setRightItem(ui::BarButtonItem::withView(detailBtn));
}

void PointShopVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    goodsAry.clear();
    bannerAry.clear();
    initSubview();
    getPointData();
    getMyPoint();
}

void PointShopVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void PointShopVC::initSubview() {
    std::weak_ptr<PointShopVC> weak = self<PointShopVC>();
    detailBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_orderDetail();
    });

    const double top = navHeight;
    collectionView = ui::CollectionView::create({0, top, W(), view()->frame().height() - top});
    collectionView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    collectionView->setIdentifier("PointShopVC.grid");
    auto& layout = collectionView->flowLayout();
    layout.minimumLineSpacing = 1;
    layout.minimumInteritemSpacing = 1;
    layout.sectionInset = {};
    collectionView->registerCell(PointShopCell::reuseId, [] { return std::make_shared<PointShopCell>(); });
    collectionView->registerSupplementaryView(ui::CollectionViewDataSource::headerKind, kHeaderId,
                                              [] { return ui::CollectionViewCell::create(); });
    auto self = this->self<PointShopVC>();
    collectionView->setDataSource(self);
    collectionView->setDelegate(self);
    view()->addSubview(collectionView);
}

std::shared_ptr<ui::View> PointShopVC::buildHeadView() {
    std::weak_ptr<PointShopVC> weak = self<PointShopVC>();
    const double bannerH = W() / 3;
    // Must stay equal to the height in referenceSizeForHeader, W / 3 + 50, which is 175 on a
    // 375-wide screen; otherwise the header would overlap the items or leave a gap.
    auto head = std::make_shared<ui::View>(ui::Rect{0, 0, W(), bannerH + kRowHeight});
    head->setBackgroundColor(ui::Color::white());

    banner = ui::BannerCarousel::create({0, 0, W(), bannerH});
    banner->setPlaceholder("bt_place_horizon");
    banner->setImageContentMode(ui::ContentMode::AspectFill);
    banner->setAutoScrollInterval(3);
    banner->setInfiniteLoop(true);
    banner->setIdentifier("PointShopVC.banner");
    banner->onSelect = [weak](int index) {
        auto s = weak.lock();
        // The index is a position in bannerAry, because reloadBanner hands over the pictures in
        // that order; one outside the array is ignored.
        if (!s || index < 0 || static_cast<std::size_t>(index) >= s->bannerAry.size()) return;
        const auto& ad = s->bannerAry[static_cast<std::size_t>(index)];
        JumpToAppointVC::jumpToAppointVC(ad->page_type, ad->param);
    };
    head->addSubview(banner);
    // Ads that arrived before the header existed are still waiting in bannerAry, as reloadBanner
    // does nothing without a banner.
    reloadBanner();

    // The points pill, then "积分提现" | "我的礼券".
    const double rowY = bannerH;
    const double pillW = W() / 2 - 20;
    pill = PointsPill::create({10, rowY + 10, pillW, 30}, "PointShopVC.refresh", [weak] {
        if (auto s = weak.lock()) s->getMyPoint();
    });
    pill->pointLab->setIdentifier("PointShopVC.points");
    // Likewise shows the points from a reply that came before the pill was built.
    pill->setPoints(shownPoints_);
    head->addSubview(pill);

    // The right half less 10 is split in two: a width of 375 gives 88.75 for each button, with the
    // one-point line between them.
    const double btnW = (W() / 2 - 10) / 2;
    auto withdraw = Kit::button({W() / 2, rowY, btnW, kRowHeight}, "积分提现", 13, 0x666666);
    withdraw->setIdentifier("PointShopVC.withdraw");
    withdraw->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_withdraw();
    });
    head->addSubview(withdraw);
    head->addSubview(Kit::line({W() / 2 + btnW, rowY + 17, 1, 16}));
    auto coupons = Kit::button({W() / 2 + btnW + 1, rowY, btnW, kRowHeight}, "我的礼券", 13, 0x666666);
    coupons->setIdentifier("PointShopVC.coupons");
    coupons->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_myCard();
    });
    head->addSubview(coupons);
    return head;
}

// ---- loading

void PointShopVC::getPointData() {
    std::weak_ptr<PointShopVC> weak = self<PointShopVC>();
    // The empty failure handler means that a failed request leaves the grid, the banner and the
    // points as they were.
    ServerController::getPointShopData(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->shopReply(reply);
        },
        {});
}

void PointShopVC::shopReply(const Json& reply) {
    if (ReplyCheck::isOk(reply)) {
        const Json& data = foundation::member(reply, "data");
        // Emptied before the list is looked at, so an ok reply without a goods list leaves an
        // empty grid.
        goodsAry.clear();
        if (const Json& goods = foundation::member(data, "goods_list"); goods.is_array()) {
            for (const Json& item : goods)
                if (item.is_object()) goodsAry.push_back(PointModel::modelWithDict(item));
        }
        // Banners are only ever added.
        if (const Json& ads = foundation::member(data, "goods_ad_list"); ads.is_array()) {
            for (const Json& item : ads)
                if (item.is_object()) bannerAry.push_back(ImageModel::modelWithDict(item));
        }
        // This only changes what is shown; myPoint, which the exchange sheet compares with prices,
        // is set in pointReply.
        showPoints(foundation::str(data, "intergral"));
    } else {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
    }
    // Done after a refusal too, which simply redraws what is already held.
    reloadBanner();
    collectionView->reloadData();
}

void PointShopVC::getMyPoint() {
    std::weak_ptr<PointShopVC> weak = self<PointShopVC>();
    ServerController::refreshRestOfPoint(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->pointReply(reply);
        },
        {});
}

void PointShopVC::pointReply(const Json& reply) {
    if (ReplyCheck::isOk(reply)) {
        // Kept as text and handed over like that; the exchange sheet turns it into a number
        // itself.
        myPoint = foundation::str(foundation::member(reply, "data"), "intergral");
        showPoints(*myPoint);
        return;
    }
    // A refused reply puts 0 on the pill, while myPoint keeps its last value.
    showPoints("0");
    ReplyCheck::check(reply, std::weak_ptr<ui::ViewController>(self<PointShopVC>()), {.toastNoLogin = true});
}

// Only the balance depends on the new sign-in here; the goods and banners are not read again.
void PointShopVC::loginSuccess() { getMyPoint(); }

void PointShopVC::getUserInfo() {
    auto user = TempData::getuserdata();
    if (!user) return;
    // Held weakly so that a pending request does not keep the record of a user who has signed out.
    std::weak_ptr<UserModel> asked = user;
    ServerController::getUserInfo(
        user->username, user->token,
        [asked](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) return;
            // Only while the user asked about is still the one signed in.
            auto now = TempData::getuserdata();
            // Compares the records themselves, not the user names. If the old record is gone, lock
            // gives null, and the test of now before it keeps two nulls from passing as the same
            // user.
            if (!now || now != asked.lock()) return;
            TempData::setuserdata(UserModel::modelWithDict(foundation::member(reply, "data")));
        },
        {});
}

void PointShopVC::showPoints(const std::string& points) {
    // Kept for the header, which is built when the grid first asks for it.
    shownPoints_ = points;
    if (pill) pill->setPoints(points);
}

void PointShopVC::reloadBanner() {
    if (!banner) return;
    std::vector<std::string> urls;
    urls.reserve(bannerAry.size());
    // The order must stay that of bannerAry, since a banner tap comes back as an index into it.
    for (const auto& ad : bannerAry) urls.push_back(ad->ad_pic);
    banner->setImageURLs(std::move(urls));
    banner->reloadData();
}

// ---- the grid

int PointShopVC::numberOfItems(ui::CollectionView&, int) { return static_cast<int>(goodsAry.size()); }

ui::CollectionViewCellPtr PointShopVC::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    auto cell = cv.dequeueReusableCell<PointShopCell>(PointShopCell::reuseId, p);
    // An index past the end of goodsAry returns the cell without filling it.
    if (cell && static_cast<std::size_t>(p.item()) < goodsAry.size())
        cell->setPointModel(goodsAry[static_cast<std::size_t>(p.item())]);
    return cell;
}

ui::CollectionViewCellPtr PointShopVC::viewForSupplementaryElement(ui::CollectionView& cv, const std::string& kind,
                                                                   ui::IndexPath p) {
    auto header = cv.dequeueReusableSupplementaryView(kind, kHeaderId, p);
    if (!header) return header;
    // Built once and kept, so that the banner and the pill survive a reload of the grid.
    if (!headView) headView = buildHeadView();
    // The grid may hand out a different header view than before; headView is attached again only
    // in that case.
    if (headView->superview() != header->contentView()) header->contentView()->addSubview(headView);
    return header;
}

std::optional<ui::Size> PointShopVC::sizeForItem(ui::CollectionView&, ui::IndexPath) {
    // The extra 60 make room for the title and the price: at 187 wide the cell is 247 high, and
    // the price ends at 15 + 157 + 8 + 18 + 4 + 20 = 222.
    return ui::Size{itemWidth(), itemWidth() + 60};
}

std::optional<ui::Size> PointShopVC::referenceSizeForHeader(ui::CollectionView&, int) {
    return ui::Size{W(), W() / 3 + kRowHeight};
}

void PointShopVC::didSelectItem(ui::CollectionView& cv, ui::IndexPath p) {
    cv.deselectItem(p, false);
    to_exchange(static_cast<std::size_t>(p.item()));
}

// ---- taps

void PointShopVC::pushSignedIn(const std::shared_ptr<ui::ViewController>& vc) {
    // The caller has built the page by now; without a signed-in user it is just dropped.
    if (!TempData::getuserdata()) {
        // Nothing follows this sign-in: the entry is not opened afterwards.
        LoginVC::presentFrom(self<PointShopVC>(), false);
        return;
    }
    if (auto nav = navigationController()) nav->push(vc, true);
}

void PointShopVC::to_orderDetail() {
    auto vc = std::make_shared<OrderVC>();
    vc->setGoldOrPoint(1);
    pushSignedIn(vc);
}

void PointShopVC::to_withdraw() { pushSignedIn(std::make_shared<PointWihtDrawVC>()); }

void PointShopVC::to_myCard() {
    auto vc = std::make_shared<UserManagerVC>();
    vc->setShowType(2);
    pushSignedIn(vc);
}

void PointShopVC::to_exchange(std::size_t index) {
    auto nav = navigationController();
    // Without a navigation controller there is no view to lay the sheet over, and an index past
    // the goods has no item to show.
    if (!nav || index >= goodsAry.size()) return;
    // Covers the navigation controller's whole view, bar included. myPoint has no value until a
    // balance reply was ok, and the sheet then counts 0 points.
    auto sheet = PointExchangeView::create(nav->view()->bounds(), myPoint);
    // Added before setPointModel, which starts the slide-in.
    nav->view()->addSubview(sheet);
    sheet->setPointModel(goodsAry[index]);
    std::weak_ptr<PointShopVC> weak = self<PointShopVC>();
    // Setting the two callbacks after the sheet has begun to slide in is early enough, because
    // they run only after later taps. They hold this screen weakly, since the sheet hangs on the
    // navigation controller's view and not on this one.
    sheet->toUserTaskCenterClick = [weak] {
        auto s = weak.lock();
        if (!s) return;
        if (auto n = s->navigationController()) n->push(std::make_shared<UserTaskCenterVC>(), true);
    };
    sheet->pointExchangeSuccess = [weak] {
        auto s = weak.lock();
        if (!s) return;
        // Refreshes the pill and also myPoint, so that the next sheet compares prices with the
        // points left after this exchange.
        s->getMyPoint();
        s->getUserInfo();
    };
}
