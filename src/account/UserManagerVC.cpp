/*
 * Shows three list screens as pages of one horizontal scroller under a row of tabs. All three
 * child controllers are created at load, but a page's view is built and placed only when its index
 * is first shown. The tab strip ties buttons, underline and scroller together and calls back with
 * the index to show; the outside shortcuts go through the same strip.
 */
#include "account/UserManagerVC.h"

#include "home/MyGameVC.h"
#include "kit/Kit.h"
#include "kit/TabStrip.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/StandIns.h"
#include "welfare/MobCouponVC.h"
#include "welfare/MyGiftVC.h"

namespace {
constexpr double kStripHeight = 50;
// Where each child's list starts below its page's top.
constexpr double kListTop[3] = {30, 0, 65};
}  // namespace

void UserManagerVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = view()->frame().width();
    const double H = view()->frame().height();

    auto strip = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, kStripHeight});
    strip->setBackgroundColor(ui::Color::white());
    std::vector<std::shared_ptr<ui::Button>> tabs;
    const char* titles[3] = {"我的游戏", "我的礼包", "我的礼券"};
    for (int i = 0; i < 3; ++i) {
        auto tab = Kit::button({W / 3 * i, 0, W / 3, kStripHeight}, titles[i], 14, 0x666666);
        tab->setIdentifier(std::string("UserManagerVC.tab") + std::to_string(i));
        strip->addSubview(tab);
        tabs.push_back(tab);
    }
    // Centred under the first tab: at a width of 375 a tab is 125 wide, so the line starts at
    // 27.5. Its top of 47 plus 3 ends at the strip's lower edge.
    auto underline = Kit::line({(W / 3 - 70) / 2, 47, 70, 3}, 0xFF982C);
    underline->setIdentifier("UserManagerVC.underline");
    strip->addSubview(underline);
    strip->addSubview(Kit::line({0, kStripHeight - 0.5, W, 0.5}));
    view()->addSubview(strip);

    const double top = navHeight + kStripHeight;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, top, W, H - top});
    mainScroll->setPagingEnabled(true);
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setContentSize({W * 3, H - top});
    mainScroll->setIdentifier("UserManagerVC.pager");
    view()->addSubview(mainScroll);

    children_[0] = std::make_shared<MyGameVC>();
    children_[1] = std::make_shared<MyGiftVC>();
    children_[2] = std::make_shared<MobCouponVC>();
    // The children are attached before the strip, because showing a page needs its entry in
    // children_.
    for (auto& child : children_) addChild(child);

    TabStrip::Options o;
    o.glide = 0.15;
    o.noneOutside = true;
    // The strip is held by this controller, so its callback keeps only a weak pointer back.
    std::weak_ptr<UserManagerVC> weak = self<UserManagerVC>();
    strip_ = TabStrip::attach(tabs, underline, mainScroll, o,
                              [weak](int index, bool) {
                                  if (auto self = weak.lock()) self->showPage(index);
                              },
                              showType);
    // Prepares the starting page directly. Showing a page twice does no harm, as it is only framed
    // again; a showType outside 0 to 2 prepares none here.
    if (showType >= 0 && showType < 3) showPage(showType);
}

void UserManagerVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void UserManagerVC::showPage(int index) {
    if (index < 0 || index > 2) return;
    auto& child = children_[index];
    // The child's view (and with it its list) is made here, the first time.
    auto page = child->view();
    const double W = mainScroll->frame().width();
    const double H = mainScroll->frame().height();
    // Pages lie side by side: with W 375, index 2 starts at 750. Framing on each call follows the
    // scroller's present size.
    page->setFrame({W * index, 0, W, H});
    // Must come after child->view(), which creates the list. With H 500, the third list starts at
    // 65 and is 435 high.
    if (auto list = listOf(index)) list->setFrame({0, kListTop[index], W, H - kListTop[index]});
    if (!page->superview()) mainScroll->addSubview(page);
}

// The list member differs by class, so the child's real type picks it. The result is null for
// another type or a list not yet made, and the caller then skips the framing.
std::shared_ptr<ui::View> UserManagerVC::listOf(int index) const {
    const auto& child = children_[index];
    if (auto gifts = std::dynamic_pointer_cast<MyGiftVC>(child)) return gifts->giftTable;
    if (auto coupons = std::dynamic_pointer_cast<MobCouponVC>(child)) return coupons->couponTable;
    if (auto games = std::dynamic_pointer_cast<MyGameVC>(child)) return games->gameTable;
    return nullptr;
}

// These three need strip_, which exists only after viewDidLoad has run.
void UserManagerVC::to_myGame() { strip_->select(0); }
void UserManagerVC::to_myGift() { strip_->select(1); }
void UserManagerVC::to_myCard() { strip_->select(2); }
