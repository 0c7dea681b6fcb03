/*
 * Shows the invitation page: the reward rules, the user's income and invited count, and a button
 * that opens the share panel. viewDidLoad builds the page and then calls getShare, whose reply
 * fills the two figures and stores shareDic, which the panel needs. mask and yqView together tell
 * whether the panel is up: invite opens it, and maskClick closes it and empties both. A
 * "gameShareSuccess" notification closes the panel too and, when the page was opened for a game,
 * leaves the page.
 */
#include "community/InviteVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/InvitePanel.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

constexpr std::uint32_t pageGround = 0xFDE1B0;
constexpr std::uint32_t boxBorder = 0xEFC582;
constexpr std::uint32_t panelGround = 0xFEF7EB;

// A system font of size n on the 375-wide phone, scaled with the screen's width.
ui::Font scaled(double n, bool bold = false) {
    // Size 20 stays 20 on a 375-wide screen and becomes 22.08 on one 414 wide.
    const double size = ui::Screen::width() * n / 375;
    return bold ? ui::Font::boldSystem(size) : ui::Font::system(size);
}

std::shared_ptr<ui::View> box(ui::Rect frame) {
    auto v = std::make_shared<ui::View>(frame);
    v->setCornerRadius(5);
    v->setBorder(5, ui::Color::fromHex(boxBorder));
    return v;
}

std::shared_ptr<ui::View> panel(ui::Rect frame) {
    auto v = std::make_shared<ui::View>(frame);
    v->setBackgroundColor(ui::Color::fromHex(panelGround));
    v->setCornerRadius(5);
    return v;
}

// One statistics panel: the number over its unit.
std::shared_ptr<ui::Label> addFigure(ui::View& into, const std::string& unit, const std::string& id) {
    // The width comes from the panel's frame, so the panel must have its final size before the
    // call. The label is returned so that getShare can replace the "0" it starts with.
    const double w = into.frame().size.width;
    auto figure = Kit::label({0, 10, w, 30}, scaled(20, true), 0xFF0000);
    figure->setTextAlignment(ui::TextAlignment::Center);
    figure->setText("0");
    figure->setIdentifier(id);
    into.addSubview(figure);
    auto unitLab = Kit::label({0, 40, w, 20}, scaled(13), 0xFF0000);
    unitLab->setTextAlignment(ui::TextAlignment::Center);
    unitLab->setText(unit);
    into.addSubview(unitLab);
    return figure;
}

}  // namespace

// Every opener pushes it with the tab bar hidden.
InviteVC::InviteVC() {
    hidesBottomBarWhenPushed = true;
    setTitle("邀请好友");
}

InviteVC::~InviteVC() {
    // observer_ is set in viewDidLoad, so a page whose view never loaded has nothing to remove.
    if (observer_) foundation::NotificationCenter::defaultCenter().removeObserver(observer_);
}

void InviteVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(pageGround));
    // The notification block holds the page weakly; a strong pointer there would keep the page
    // alive, and the destructor that removes the observer would not run.
    std::weak_ptr<InviteVC> weak = std::static_pointer_cast<InviteVC>(shared_from_this());
    observer_ = foundation::NotificationCenter::defaultCenter().addObserver(
        "gameShareSuccess",
        [weak](const foundation::Notification&) {
            if (auto self = weak.lock()) self->gameShareSuccess();
        },
        weak);
    // The page comes before the request, because the reply writes into labels that buildPage
    // makes. The bottom bar comes after the scroll view so that it lies over it.
    buildPage();
    buildBottomBar();
    getShare();
}

void InviteVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The page draws its own back button on the header picture, so the system bar is hidden each
    // time the page appears.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void InviteVC::buildPage() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto self = std::static_pointer_cast<InviteVC>(shared_from_this());
    std::weak_ptr<InviteVC> weak = self;

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    mainScroll->setBackgroundColor(ui::Color::fromHex(pageGround));
    mainScroll->setIdentifier("InviteVC.scroll");
    mainScroll->setDelegate(self);
    view()->addSubview(mainScroll);

    // The height follows the screen's width so that the picture keeps its proportions: about 324.6
    // on a 375-wide screen. The boxes below are placed from it and move along.
    const double headerH = W * 1075 / 1242;
    mainScroll->addSubview(Kit::imageView({0, 0, W, headerH}, "bt_invite_bg"));

    // The back and detail buttons are added after the header picture, which would otherwise cover
    // them. They sit in the scroll view and move with it.
    auto backBtn = std::make_shared<ui::Button>(ui::Rect{0, statusHeight, 50, 50});
    backBtn->setIdentifier("InviteVC.back");
    backBtn->addSubview(Kit::imageView({10, 12, 20, 20}, "bt_back_white"));
    backBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    mainScroll->addSubview(backBtn);

    auto detailBtn = Kit::button({W - 80, statusHeight + 10, 70, 24}, "奖励明细", 13, 0xFFFFFF, std::nullopt, 3);
    detailBtn->setBorder(1, ui::Color::white());
    detailBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_detail();
    });
    mainScroll->addSubview(detailBtn);

    auto rules = box({10, headerH, W - 20, 120});
    auto rulesPanel = panel({15, 15, W - 50, 90});
    auto rulesLab = Kit::label({10, 5, W - 60, 80}, scaled(13), 0xEC2D23);
    rulesLab->setNumberOfLines(0);
    rulesLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(
        4, 0, scaled(13),
        "        邀请好友在本APP充值游戏，您可以获得充值金额5%的金币奖励。单个好友奖励100金币封顶，"
        "邀请人数不限（1元=1金币）。"));
    rulesPanel->addSubview(rulesLab);
    rules->addSubview(rulesPanel);
    mainScroll->addSubview(rules);

    // The rules box is 120 high, and the 30 below it leaves room for the tags that stand out above
    // the statistics box.
    const double statsTop = headerH + 120 + 30;
    auto stats = box({10, statsTop, W - 20, 100});
    // The 60 is the box's 10-point margins, 15 inside each edge and 10 between the panels. At W
    // 375 each panel is 157.5 wide; the right one starts at 182.5 and ends at 340, 15 short of the
    // box's 355.
    const double pw = (W - 60) / 2;
    auto left = panel({15, 15, pw, 70});
    auto right = panel({15 + pw + 10, 15, pw, 70});
    incomeLab = addFigure(*left, "（金币）", "InviteVC.income");
    numLab = addFigure(*right, "（人）", "InviteVC.count");
    stats->addSubview(left);
    stats->addSubview(right);
    mainScroll->addSubview(stats);

    // The tags belong to the scroll view, not to the boxes, and are added after them so that they
    // lie over the borders.
    auto tag = [&](const std::string& text, double x, double y) {
        auto lab = createLab(text);
        lab->setOrigin({x, y});
        mainScroll->addSubview(lab);
    };
    // A tag is 25 high and starts 15 above its box, so it sits across the top edge. At W - 105 an
    // 80-wide tag ends 25 from the right, mirroring the 25 on the left.
    tag("奖励规则", 25, headerH - 15);
    tag("累计收入", 25, statsTop - 15);
    tag("邀请人数", W - 105, statsTop - 15);

    mainScroll->setContentSize({W, 600});
}

void InviteVC::buildBottomBar() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    // The notched phone keeps its home indicator clear.
    const bool notched = ui::Screen::height() == 812 || ui::Screen::width() == 812;
    // The button keeps its place 15 below the bar's top, so the taller bar adds 34 points of free
    // space beneath it. On an 812-high screen the bar starts at 708, and the button runs from 723
    // to 767.
    const double barH = notched ? 104 : 70;
    auto bar = std::make_shared<ui::View>(ui::Rect{0, H - barH, W, barH});
    bar->setBackgroundColor(ui::Color::fromHex(pageGround));
    bar->setIdentifier("InviteVC.bottom");
    std::weak_ptr<InviteVC> weak = std::static_pointer_cast<InviteVC>(shared_from_this());
    auto inviteBtn = Kit::button({10, 15, W - 20, 44}, "立即邀请好友", 15, 0xFFFFFF, 0xFF0000, 3);
    inviteBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->invite();
    });
    bar->addSubview(inviteBtn);
    view()->addSubview(bar);
}

std::shared_ptr<ui::Label> InviteVC::createLab(const std::string& text) {
    // The tag has a fixed size at the origin; the caller places it.
    auto lab = Kit::label({0, 0, 80, 25}, 14, 0xFFFFFF, true);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setBackgroundColor(ui::Color::fromHex(0xFF0000));
    lab->setCornerRadius(3);
    lab->setClipsToBounds(true);
    lab->setText(text);
    return lab;
}

// ---- data

void InviteVC::getShare() {
    auto user = TempData::getuserdata();
    // With nobody signed in nothing is sent: the figures keep their values and shareDic stays as
    // it was. loginSuccess asks again.
    if (!user) return;
    std::weak_ptr<InviteVC> weak = std::static_pointer_cast<InviteVC>(shared_from_this());
    ReplyCheck::Options options;
    options.toastNoLogin = true;
    ServerController::getShareData(
        user->username, user->token, TempData::getInvitationData(),
        ReplyCheck::handle(
            weak,
            [weak](const Json& reply) {
                // The page may have been closed while the request was under way; the reply is then
                // dropped.
                auto s = weak.lock();
                if (!s) return;
                const Json& data = foundation::member(reply, "data");
                const Json& info = foundation::member(data, "invite_info");
                // Only a dictionary can feed the panel; anything else leaves it waiting.
                if (info.is_object()) s->shareDic = info;
                // The figures are updated even if invite_info was unusable, so the page can show
                // numbers while the panel still has to wait.
                s->incomeLab->setText(foundation::toText(foundation::member(data, "sum")));
                s->numLab->setText(foundation::toText(foundation::member(data, "count")));
            },
            options),
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// Brings the figures and the share data of the user who has just signed in.
void InviteVC::loginSuccess() { getShare(); }

// ---- actions

void InviteVC::invite() {
    // The checks run in this order: login first, since getShare sends nothing without a user, then
    // the share data, then a panel already open.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
        return;
    }
    // shareDic stays null until a reply has brought an object, so a tap before that shows a short
    // notice and no panel.
    if (shareDic.is_null()) {
        ReplyCheck::showToast("数据获取中，请稍候");
        return;
    }
    if (mask) return;  // the panel is already up
    std::weak_ptr<InviteVC> weak = std::static_pointer_cast<InviteVC>(shared_from_this());
    // The close callback holds the page weakly and leads to maskClick, the same way out that a
    // finished share takes.
    InvitePanel::show(view(), shareDic, mask, yqView, [weak] {
        if (auto s = weak.lock()) s->maskClick();
    });
    // The panel gets the page's game number after it has been made, and the check covers the case
    // where there is no panel view.
    if (yqView) yqView->setGameid(gameid);
}

void InviteVC::maskClick() {
    if (!mask || !yqView) return;
    // Both members are emptied before the panel is closed, so a second tap or a share notice
    // arriving meanwhile finds nothing to close, and invite can open a new panel.
    auto m = std::move(mask);
    auto p = std::move(yqView);
    InvitePanel::close(m, p, {});
}

void InviteVC::to_detail() {
    // The reward details belong to a signed-in user, so without one the login screen comes up and
    // a second tap is needed afterwards.
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
        return;
    }
    if (auto nav = navigationController()) nav->push(std::make_shared<OrderVC>(), true);
}

void InviteVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // Stops the page from being pulled down past its top: an offset of (0, -30) is put back to (0,
    // 0). The second test leaves an offset already at zero alone, so the correction does not set
    // itself off again.
    if (sv.contentOffset().y <= 0 && sv.contentOffset() != ui::Point{0, 0}) sv.setContentOffset({0, 0}, false);
}

// Only a share from this page's own panel is this page's: a share made elsewhere while the page
// waits under another screen must not pop that screen.
void InviteVC::gameShareSuccess() {
    // Has to be tested before maskClick, which empties both members.
    if (!mask || !yqView) return;
    maskClick();
    // With gameid 0 there is no game to go back to, so the panel closes and the page stays.
    if (gameid == 0) return;
    // Pops only while this page is on top; otherwise the pop would remove the screen above it.
    if (auto nav = navigationController(); nav && nav->topViewController() == shared_from_this()) nav->pop(true);
}
