/*
 * Builds the sign-in screen in code and fills it from one server reply. viewDidLoad lays out the
 * header with its calendar, the hidden ad card and the bar, then asks for the data; signReply
 * turns the answer into signAry and isSign and hands the rest to setViewData, which fills the
 * labels, reloads the calendar and shows or hides the ad. A successful sign runs the same load
 * again, so the server's list decides what is shown. The arrows count pages from the calendar's
 * right end, through page and calendarOffset.
 */
#include "points/SignTaskVC.h"

#include <algorithm>

#include "data/TempData.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DashedLineView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/SignCollectionCell.h"
#include "shell/JumpToAppointVC.h"
#include "shell/StandIns.h"

namespace {
// An exact match on 812 points: the picture then grows by 24 and the calendar starts 24 lower (135
// instead of 111). Other heights, taller ones included, take the plain layout.
bool tallPhone() { return ui::Screen::height() == 812; }
// Keeps a 1125 by 951 shape at full width: a 375-point screen gives 375 * 951 / 1125 = 317, or 341
// when tallPhone holds.
double pictureHeight() { return ui::Screen::width() * 951 / 1125 + (tallPhone() ? 24 : 0); }
// The card stands 15 points in on both sides, so a 375-point screen gives (375 - 30) / 2.3 = 150.
double adPictureHeight() { return (ui::Screen::width() - 30) / 2.3; }
}  // namespace

// ---- building ----

void SignTaskVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    const double w = ui::Screen::width();
    // The container's bar is hidden: the own bar covers the status bar and 44 points below it.
    navHeight = statusHeight + ui::Screen::navigationBarHeight();
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();

    mainScroll = std::make_shared<ui::ScrollView>(view()->bounds());
    mainScroll->setIdentifier("SignTaskVC.scroll");
    mainScroll->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(weak));
    view()->addSubview(mainScroll);

    // The header comes first because buildAdCard places its card from headView's frame, and the
    // content size below needs both frames.
    buildHeader();
    buildAdCard();
    // The ad card starts 40 points below the header, so 60 leaves 20 under it. Its height counts
    // even while it is hidden, so showing an ad needs no new content size.
    mainScroll->setContentSize({w, headView->frame().height() + adView->frame().height() + 60});

    navView = NavView::create({0, 0, w, navHeight});
    navView->setBackgroundColor(ui::Color::clear());
    navView->shareBtn->setHidden(true);
    navView->downBtn->setHidden(true);
    navView->titleLab->setHidden(false);
    navView->titleLab->setTextColor(ui::Color::white());
    navView->titleLab->setText("签到");
    navView->limitHeight = kFadeHeight;
    // Weak, because the screen owns navView and navView keeps this closure: a strong pointer would
    // make a cycle that keeps both alive. The other click handlers follow the same rule.
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    // Added after mainScroll, so the bar lies over the scrolling content.
    view()->addSubview(navView);

    // Last, when the views that setViewData writes to exist.
    getSignData();
}

void SignTaskVC::buildHeader() {
    const double w = ui::Screen::width(), pic = pictureHeight();
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    // The sign card reaches 20 points past this frame: it starts at pic - 40 and is 180 high, so
    // it ends at pic + 140.
    headView = TaskPointView::create({0, 0, w, pic + 120});
    headView->bgImg->setFrame({0, 0, w, pic});
    headView->bgImg->setImageNamed("zrv_task_bg6");
    headView->taskBgView->setBackgroundColor(ui::Color{115 / 255.0, 159 / 255.0, 248 / 255.0, 0.54});
    headView->taskImg->setImageNamed("zrv_task_logo4");
    headView->taskLab->setText("每日签到");
    headView->pointLab->setTextColor(ui::Color::fromHex(0x007AFF));
    headView->refreshBtn->setImageNamed("zrv_task_fresh4");
    headView->shopBtn->setTitleColor(ui::Color::fromHex(0x007AFF));
    headView->shopImg->setImageNamed("zrv_task_shop4");
    headView->desLab->setHidden(true);
    headView->setRefreshClick([weak] {
        if (auto s = weak.lock()) s->refreshPoint();
    });
    headView->setShopClick([weak] {
        auto s = weak.lock();
        if (s && s->navigationController()) s->navigationController()->push(std::make_shared<PointShopVC>(), true);
    });
    mainScroll->addSubview(headView);

    // The sign card, with the header's points box moved into its foot.
    const double cardW = w - 30;
    signView = std::make_shared<ui::View>(ui::Rect{15, pic - 40, cardW, 180});
    signView->setBackgroundColor(ui::Color::white());
    signView->setCornerRadius(5);
    signView->setShadow({ui::Color::fromHex(0x8CAFFF), {0, 0}, 0.3, 3});
    headView->addSubview(signView);
    // Left of the sign button, which stands over the card's upper right (70 wide, 20 in from the
    // card's right edge): up to 5 points before it.
    signDayLab = Kit::label({15, 12, cardW - 110, 20}, 13, 0x333333);
    signDayLab->setIdentifier("SignTaskVC.days");
    signDayLab->setAdjustsFontSizeToFitWidth(true);
    signDayLab->setMinimumScaleFactor(0.7);
    signView->addSubview(signDayLab);
    auto ruleTitle = Kit::label({15, 40, cardW - 30, 20}, 14, 0x333333, true);
    ruleTitle->setText("签到规则");
    signView->addSubview(ruleTitle);
    auto rule = Kit::label({15, 62, cardW - 30, 40}, 13, 0x333333);
    rule->setNumberOfLines(0);
    rule->setText("每日签到获得10积分，连续签到翻倍，单日签到50积分封顶。");
    signView->addSubview(rule);
    signView->addSubview(Kit::line({15, 110, cardW - 30, 0.5}));
    // Frames are relative to the parent, so the box is placed anew in the card's coordinates: 115
    // + 65 = 180, the card's full height.
    headView->pointView->removeFromSuperview();
    headView->pointView->setFrame({0, 115, cardW, 65});
    signView->addSubview(headView->pointView);

    // Centred on the card's top edge: it starts at pic - 75 and is 70 high, so its middle is at
    // pic - 40. It joins the header after signView to be drawn over the card.
    signBtn = std::make_shared<ui::Button>(ui::Rect{w - 105, pic - 40 - 35, 70, 70});
    signBtn->setBackgroundImageNamed("zrv_task_sign");
    signBtn->setIdentifier("SignTaskVC.sign");
    signBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->signToday();
    });
    headView->addSubview(signBtn);
    // Over the button's upper right corner, but never over the calendar's days on a short header.
    const double calendarTop = tallPhone() ? 135 : 111;
    // On a 375-point width with top 111 this is max(317 - 75 - 10, 208) = 232, set by the button;
    // on a 320-point width it is about max(185.5, 208) = 208, set by the calendar's foot.
    auto badge = Kit::imageView({w - 35 - 25, std::max(signBtn->frame().y() - 10, calendarTop + 95 + 2), 47, 23},
                                "zrv_task_kuang3");
    badge->setIdentifier("SignTaskVC.badgeImage");
    badgeLab = Kit::label({0, 0, 47, 23}, 8, 0xFFFFFF);
    badgeLab->setTextAlignment(ui::TextAlignment::Center);
    badgeLab->setIdentifier("SignTaskVC.badge");
    badge->addSubview(badgeLab);
    headView->addSubview(badge);

    buildCalendar(calendarTop);
}

void SignTaskVC::buildCalendar(double top) {
    const double w = ui::Screen::width();
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    // Across the strip, behind the days' state marks.
    auto dashed = std::make_shared<ui::DashedLineView>(ui::Rect{30, top + 40, w - 60, 1});
    dashed->lineColor = ui::Color::fromHex(0xEEEEEE);
    dashed->dash = {3, 2};
    headView->addSubview(dashed);

    collection = ui::CollectionView::create({30, top, w - 60, 95});
    collection->setIdentifier("SignTaskVC.calendar");
    auto& layout = collection->flowLayout();
    layout.scrollDirection = ui::FlowLayout::Direction::Horizontal;
    // Five cells and four gaps of 10 fill the strip of w - 60 only if cellWidth() is (w - 100) /
    // 5, or 55 on a 375-point screen. A change to the strip's width or the spacing must be matched
    // there.
    layout.itemSize = {SignCollectionCell::cellWidth(), 95};
    layout.minimumLineSpacing = 10;
    layout.minimumInteritemSpacing = 10;
    layout.sectionInset = {0, 0, 0, 0};
    // A swipe leaves page as it is, so the next arrow goes on from the page the arrows last
    // reached.
    collection->setPagingEnabled(true);
    collection->setBackgroundColor(ui::Color::clear());
    collection->setShowsHorizontalScrollIndicator(false);
    collection->setShowsVerticalScrollIndicator(false);
    collection->registerCell(SignCollectionCell::kReuseIdentifier, [] { return SignCollectionCell::create(); });
    collection->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(weak));
    collection->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(weak));
    headView->addSubview(collection);

    auto left = std::make_shared<ui::Button>(ui::Rect{0, top + 25, 30, 30});
    left->setImageNamed("zrv_task_traL");
    left->setIdentifier("SignTaskVC.left");
    left->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->leftClick();
    });
    headView->addSubview(left);
    auto right = std::make_shared<ui::Button>(ui::Rect{w - 30, top + 25, 30, 30});
    right->setImageNamed("zrv_task_traR");
    right->setIdentifier("SignTaskVC.right");
    right->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->rightClick();
    });
    headView->addSubview(right);
}

void SignTaskVC::buildAdCard() {
    const double w = ui::Screen::width(), pic = adPictureHeight();
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    // The sign card hangs 20 points below the header, so 40 here leaves a gap of 20 between the
    // two cards.
    adView = std::make_shared<ui::View>(ui::Rect{15, headView->frame().maxY() + 40, w - 30, pic + 65});
    adView->setBackgroundColor(ui::Color::white());
    adView->setCornerRadius(5);
    adView->setClipsToBounds(true);
    adView->setHidden(true);
    adView->setIdentifier("SignTaskVC.adCard");
    adImg = Kit::imageView({0, 0, w - 30, pic}, "bt_place_horizon");
    adImg->setContentMode(ui::ContentMode::AspectFill);
    adImg->setClipsToBounds(true);
    adView->addSubview(adImg);
    adTitle2Lab = Kit::label({10, pic + 8, w - 50, 20}, 13, 0x818181);
    adView->addSubview(adTitle2Lab);
    adTitleLab = Kit::label({10, pic + 33, w - 50, 22}, 14, 0x333333, true);
    adView->addSubview(adTitleLab);
    // Covers the whole card and is added last, so it lies over the picture and the labels and
    // takes a tap on either.
    auto tap = std::make_shared<ui::Button>(adView->bounds());
    tap->setIdentifier("SignTaskVC.ad");
    tap->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->adClick();
    });
    adView->addSubview(tap);
    mainScroll->addSubview(adView);
}

void SignTaskVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Repeated at each appearance, so the container's bar is hidden again on return from a screen
    // that showed it.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

// Only the page's own scrolling drives the bar, never the calendar's.
void SignTaskVC::scrollViewDidScroll(ui::ScrollView& sv) {
    if (&sv != mainScroll.get()) return;
    const double offset = sv.contentOffset().y;
    navView->setNavAlpha(offset);
    // Follows setNavAlpha, so the title is visible whatever that call does to it.
    navView->titleLab->setHidden(false);
    // The change comes past 0.3 * 50 = 15 points: an offset of 10 gives 0.2 and white, 20 gives
    // 0.4 and grey.
    navView->titleLab->setTextColor(offset / kFadeHeight > 0.3 ? ui::Color::fromHex(0x666666) : ui::Color::white());
}

// ---- the calendar ----

int SignTaskVC::numberOfItems(ui::CollectionView&, int) { return static_cast<int>(signAry.size()); }

ui::CollectionViewCellPtr SignTaskVC::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    auto cell = cv.dequeueReusableCell<SignCollectionCell>(SignCollectionCell::kReuseIdentifier, p);
    // Should the strip ask for an item beyond the current signAry, the cell goes back without a
    // new model instead of reading past the end.
    if (cell && p.item() >= 0 && static_cast<std::size_t>(p.item()) < signAry.size()) cell->setTaskModel(signAry[p.item()]);
    return cell;
}

// With fewer days than pages the plain arithmetic would scroll into blank space: the offset stays
// between the strip's two ends.
double SignTaskVC::calendarOffset(int forPage) {
    const double width = collection->frame().width();
    // Zero when there are no days or they are narrower than the strip. It also keeps the upper
    // bound of std::clamp from falling below the lower one, which would be undefined behaviour.
    const double end = std::max(0.0, collection->contentSize().width - width);
    // With 55-point cells and a 315-point strip, 7 days are 445 wide: page 1 gives 130, the right
    // end, and page 2 gives 445 - 630 = -185, raised to 0.
    return std::clamp(collection->contentSize().width - width * forPage, 0.0, end);
}

void SignTaskVC::leftClick() {
    // Moving left means a smaller offset, and since pages are counted from the right end, the
    // number goes up.
    page = std::min(page + 1, 4);
    collection->setContentOffset({calendarOffset(page), 0}, true);
}

void SignTaskVC::rightClick() {
    // Page 1 is already the right end; page 0 would ask for an offset past the last day.
    page = std::max(page - 1, 1);
    collection->setContentOffset({calendarOffset(page), 0}, true);
}

// ---- loading ----

void SignTaskVC::getSignData() {
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    // The second handler is empty, so after a failed request the screen keeps what it showed.
    ServerController::getSignTaskData(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->signReply(reply);
        },
        {});
}

void SignTaskVC::signReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::check(reply, self<SignTaskVC>(),
                          {.toastNoLogin = false, .asDelegate = true, .clearUser = true, .loginFlag = false});
        return;
    }
    const Json& data = foundation::member(reply, "data");
    const Json& list = foundation::member(data, "sign_list");
    // Without an array the earlier days stay, while setViewData still shows the reply's other
    // values.
    if (list.is_array()) {
        signAry.clear();
        for (const Json& item : list) {
            if (!item.is_object()) continue;
            auto day = TaskModel::modelWithDict(item);
            // Has to be settled before setViewData runs, which picks the badge's text and the
            // button's picture by it.
            if (day->is_today == 1 && day->is_sign == 1) isSign = true;
            signAry.push_back(day);
        }
    }
    setViewData(data);
}

void SignTaskVC::setViewData(const Json& data) {
    const std::string continued = foundation::str(data, "continued_days");
    const std::string total = foundation::str(data, "signed_days");
    const std::string text = "已连续签到" + continued + "天，累计签到" + total + "天";
    // The label's own font (13 points), so a long run of days shrinks to fit beside the sign button.
    ui::AttributedString days(text, {.color = ui::Color::fromHex(0x333333)});
    const std::size_t firstLength = ui::AttributedString(continued).length();
    const ui::Color blue = ui::Color::fromHex(0x007AFF);
    // 5 and 11 count characters, not bytes: five stand before the first number and six between the
    // two. With "12" and "30" the blue runs start at 5 and at 11 + 2 = 13, each 2 long. A change
    // to the wording must be carried over to both positions.
    days.setColor(blue, 5, firstLength);
    days.setColor(blue, 11 + firstLength, ui::AttributedString(total).length());
    signDayLab->setAttributedText(days);

    // A sign_intergral of 20 reads "今日+20" before the sign and "明日+20" after it; the figure is the
    // server's and is not worked out here.
    badgeLab->setText((isSign ? "明日+" : "今日+") + foundation::str(data, "sign_intergral"));
    showPoints(foundation::str(data, "intergral"));
    signBtn->setBackgroundImageNamed(isSign ? "zrv_task_sign1" : "zrv_task_sign");

    // The new days are laid out on the next turn of the loop; then the right end shows.
    collection->reloadData();
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    foundation::MainLoop::main().post([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->page = 1;
        // calendarOffset reads the content size, so the layout must be brought up to date first,
        // or the offset would be worked out from the old days. page is back at 1 to match the
        // right end shown here.
        s->collection->layoutIfNeeded();
        s->collection->setContentOffset({s->calendarOffset(1), 0}, false);
    });

    const Json& ads = foundation::member(data, "sign_ad_list");
    if (ads.is_array() && !ads.empty()) {
        // A copy that outlives the reply, for adClick to read later. Only the first ad of the list
        // is used.
        adDic = ads[0];
        adView->setHidden(false);
        adImg->setImageURL(foundation::str(adDic, "ad_pic"), "bt_place_horizon");
        adTitle2Lab->setText(foundation::str(adDic, "title2"));
        adTitleLab->setText(foundation::str(adDic, "title"));
    } else {
        adView->setHidden(true);
    }
}

void SignTaskVC::showPoints(const std::string& points) {
    headView->pointLab->setText(points);
    headView->setPoint(points);
}

// ---- signing ----

// No check of the flag: a repeated sign is the server's to refuse.
void SignTaskVC::signToday() {
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    ServerController::userSignToday(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->signTodayReply(reply);
        },
        {});
}

void SignTaskVC::signTodayReply(const Json& reply) {
    if (ReplyCheck::isOk(reply)) {
        // The picture changes at once, but isSign does not: the load that follows sets it from the
        // new list, and setViewData then chooses the picture again, together with the badge, the
        // days and the points.
        signBtn->setBackgroundImageNamed("zrv_task_sign1");
        getSignData();
        return;
    }
    ReplyCheck::check(reply, self<SignTaskVC>(),
                      {.toastNoLogin = false, .asDelegate = false, .clearUser = true, .loginFlag = false});
}

void SignTaskVC::refreshPoint() {
    std::weak_ptr<SignTaskVC> weak = self<SignTaskVC>();
    ServerController::refreshRestOfPoint(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->refreshReply(reply);
        },
        {});
}

void SignTaskVC::refreshReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::check(reply, self<SignTaskVC>(),
                          {.toastNoLogin = true, .asDelegate = true, .clearUser = true, .loginFlag = false});
        return;
    }
    // Only the points are replaced; the calendar, the badge and the run of days wait for the next
    // full load.
    showPoints(foundation::str(foundation::member(reply, "data"), "intergral"));
}

void SignTaskVC::adClick() {
    // Until a reply has brought an ad there is no object to read the target from, and the tap does
    // nothing.
    if (!adDic.is_object()) return;
    JumpToAppointVC::jumpToAppointVC(foundation::str(adDic, "page_type"), foundation::member(adDic, "param"));
}
