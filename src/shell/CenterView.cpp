/*
 * Builds the whole hub from top to bottom in one pass and then answers taps. create() calls
 * initSubview(), which reads the session user and festival data and passes a running y through the
 * scrolling sections, each returning where the next one starts; the last value becomes the scroll
 * height. Taps go through weak pointers to member functions that may ask for a login first, then
 * typically open a screen with push() and fade the hub out with blackViewClick(). share() can
 * instead ask the server and keep the hub open under the invitation panel until maskClick() closes
 * both.
 */
#include "shell/CenterView.h"

#include "account/AccountSafeVC.h"
#include "account/SettingVC.h"
#include "account/UserManagerVC.h"
#include "account/LoginVC.h"
#include "data/DBHelper.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "home/OpenServerVC.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/InvitePanel.h"
#include "shell/JumpToAppointVC.h"
#include "shell/KBTabbarController.h"
#include "home/GameCollectVC.h"
#include "home/GameVC.h"
#include "shell/StandIns.h"
#include "welfare/PlatGoldChargeVC.h"
#include "shell/ToolClass.h"
#include "shell/YQView.h"
#include "shell/ZRVWebGameVC.h"

namespace {
constexpr double kBarHeight = 55;
constexpr std::uint32_t kLine = 0xEEEEEE;
// Shown at the head of the signed-out welcome line.
constexpr const char* kPlatformName = "趣玩";

// A kit label that starts with its text.
std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, std::uint32_t colour, const std::string& text) {
    auto l = Kit::label(frame, font, colour);
    l->setText(text);
    return l;
}

// Measured in a box 1000 wide so that a short caption stays on one line; buildBox() uses the
// result to set a value directly behind its caption.
double textWidth(const std::string& text, const ui::Font& font) {
    return ui::TextLayout::measure(text, font, {1000, 100}).width;
}

std::string today() { return ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd"); }

// True unless one side measures 812 points, in either orientation. buildHeader() then uses 180 and
// 36 instead of 204 and 60, which moves everything below up by 24 points.
bool shortScreen() { return ui::Screen::height() != 812 && ui::Screen::width() != 812; }
}  // namespace

// Works only once a shared_ptr owns the view, so the building has to happen in initSubview(),
// after construction, and not in the constructor.
std::weak_ptr<CenterView> CenterView::weakSelf() { return std::static_pointer_cast<CenterView>(sharedView()); }

std::shared_ptr<CenterView> CenterView::create(ui::Rect frame) {
    auto v = std::make_shared<CenterView>(frame);
    v->initSubview();
    return v;
}

// ---- building

void CenterView::initSubview() {
    setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // Both are read once here and kept: a login or new festival data while the hub is open doesn't
    // change what is already drawn.
    userModel = TempData::getuserdata();
    festival_ = TempData::getFestivalData();
    // buildTiles() lays its grid out with this width, so it has to be set before the sections are
    // built.
    btnw = ui::Screen::width() / 3;

    const double W = ui::Screen::width();
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, ui::Screen::height() - kBarHeight});
    scroll->setBackgroundColor(ui::Color::white());
    scroll->setAlwaysBounceVertical(true);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setIdentifier("CenterView.scroll");
    addSubview(scroll);

    // The order of calls is the order on screen, and countUnread() further down writes to the
    // label made in buildShortcuts(). On a 375 x 667 screen without a festival y runs 180, 290,
    // 290, 377, 577, and 577 becomes the content height.
    double y = buildHeader(*scroll);
    y = buildBox(*scroll, y);
    y = buildBanner(*scroll, y);
    y = buildShortcuts(*scroll, y);
    y = buildTiles(*scroll, y);
    scroll->setContentSize({W, y});
    buildBottomBar();

    auto& defaults = foundation::UserDefaults::standard();
    // Added last, so it lies over everything built so far. The flag is written as soon as the view
    // is added, whether or not the user does anything with it, so later hubs skip this.
    if (defaults.stringForKey(UserDefaultKey::is_install).value_or("") != "yes") {
        addSubview(InstallToolView::create(bounds()));
        defaults.setObject("yes", UserDefaultKey::is_install);
    }
    countUnread();
}

// Returns the height of the background picture, not the end of the note: on a short screen the
// card ends at 114, the note runs from 126 to 159, and the next section starts at 180.
double CenterView::buildHeader(ui::View& content) {
    const double W = ui::Screen::width();
    const double headerH = shortScreen() ? 180 : 204;
    content.addSubview(Kit::imageView({0, 0, W, headerH}, "zrv_cen_bg"));

    const bool signedIn = userModel != nullptr;
    auto card = std::make_shared<ui::View>(ui::Rect{15, shortScreen() ? 36.0 : 60.0, W - 30, 78});
    card->setIdentifier("CenterView.card");
    std::weak_ptr<CenterView> weak = weakSelf();
    // The hub owns the card and the card owns this closure, so a strong capture would keep the hub
    // alive after it is removed. The other taps below follow the same rule.
    card->onTap([weak] {
        if (auto self = weak.lock()) self->to_person();
    });
    content.addSubview(card);

    auto avatar = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 78, 78});
    avatar->setCornerRadius(39);
    avatar->setClipsToBounds(true);
    avatar->setBorder(5, ui::Color::white());
    avatar->setContentMode(ui::ContentMode::AspectFill);
    avatar->setImageURL(signedIn ? userModel->user_icon : std::string(), "bt_head");
    card->addSubview(avatar);

    const double textX = 90, textW = card->frame().width() - textX - 20;
    card->addSubview(label({textX, 8, textW, 22}, ui::Font::boldSystem(15), 0xFFFFFF,
                           signedIn ? userModel->user_nickname : "点击登录"));
    std::string second;
    if (signedIn) {
        second = "用户名：" + userModel->username + "\n绑定手机：" + (userModel->mob.empty() ? "未绑定" : userModel->mob);
    } else {
        second = std::string(kPlatformName) + "，欢迎您的到来~";
    }
    auto secondLab = label({textX, 32, textW, 40}, ui::Font::system(13), 0xC1D5FF, second);
    // The signed-in text has a line break, user name above phone number, so a single line would
    // lose the phone.
    secondLab->setNumberOfLines(0);
    card->addSubview(secondLab);
    if (signedIn) card->addSubview(Kit::imageView({card->frame().width() - 10, 31, 10, 16}, "bt_right_white"));

    const double noteY = card->frame().maxY() + 12;
    auto note = std::make_shared<ui::View>(ui::Rect{15, noteY, W - 30, 33});
    note->setBackgroundColor(ui::Color{34 / 255.0, 65 / 255.0, 194 / 255.0, 0.16});
    note->setCornerRadius(16.5);
    content.addSubview(note);
    auto noteLab = label({15, 0, W - 60, 33}, ui::Font::system(12), 0xFFE554, "");
    noteLab->setAttributedText(ToolClass::labelColor(
        signedIn ? "注：若未绑定手机，则用户名为唯一登陆凭证，请牢记!" : "注：用户名、绑定手机号均可用于登录哦!",
        ui::Color::white(), 2, 0));
    noteLab->setAdjustsFontSizeToFitWidth(true);
    noteLab->setMinimumScaleFactor(0.8);
    note->addSubview(noteLab);
    return headerH;
}

double CenterView::buildBox(ui::View& content, double y) {
    const double W = ui::Screen::width();
    const bool signedIn = userModel != nullptr;
    std::weak_ptr<CenterView> weak = weakSelf();
    // Builds one tappable 55-point row and returns it, so that the caller can add to it, as the
    // red dot does. The lambda captures by reference and is used only during the build; the tap
    // closure copies weak and action because it outlives this call.
    auto row = [&](double rowY, const std::string& name, const std::string& value, const std::string& hint,
                   void (CenterView::*action)()) {
        auto r = std::make_shared<ui::View>(ui::Rect{0, rowY, W, 55});
        r->setBackgroundColor(ui::Color::white());
        r->onTap([weak, action] {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        const ui::Font font = ui::Font::system(14);
        const double nameW = textWidth(name, font);
        r->addSubview(label({15, 0, nameW, 55}, font, 0x666666, name));
        r->addSubview(label({15 + nameW, 0, W / 2 - nameW, 55}, font, 0xFF0000, value));
        r->addSubview(Kit::imageView({W - 23, 20, 8, 15}, "bt_right"));
        auto hintLab = label({W / 2, 0, W / 2 - 45, 55}, ui::Font::system(12), 0x999999, hint);
        hintLab->setTextAlignment(ui::TextAlignment::Right);
        r->addSubview(hintLab);
        content.addSubview(r);
        content.addSubview(Kit::line({0, rowY + 54.5, W, 0.5}, kLine));
        return r;
    };
    row(y, "金币余额：", signedIn ? userModel->pingtaibi : "0", "金币充值", &CenterView::to_goldCharge);

    std::string waiting;
    if (signedIn) {
        waiting = userModel->receive_intergral;
    } else {
        waiting = foundation::UserDefaults::standard().stringForKey(UserDefaultKey::receive_intergral).value_or("");
        if (waiting.empty()) waiting = "1800";
    }
    auto points = row(y + 55, "我的积分：", signedIn ? userModel->intergral : "0", "您有" + waiting + "积分未领取",
                      &CenterView::to_signTask);
    // Fits the gap between hint and arrow: the hint ends at W - 45, the dot covers W - 38 to W -
    // 30, and the arrow starts at W - 23.
    pointTipLab = std::make_shared<ui::Label>(ui::Rect{W - 38, 23.5, 8, 8});
    pointTipLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
    pointTipLab->setCornerRadius(4);
    pointTipLab->setClipsToBounds(true);
    pointTipLab->setIdentifier("CenterView.pointTip");
    // With nothing saved the optional is empty and differs from any string, so the dot shows until
    // to_signTask() has stored today's date.
    pointTipLab->setHidden(foundation::UserDefaults::standard().stringForKey(UserDefaultKey::dataTime) == today());
    points->addSubview(pointTipLab);
    return y + 110;
}

double CenterView::buildBanner(ui::View& content, double y) {
    // Returning y unchanged leaves no gap: the shortcuts then follow the points row directly.
    if (!festival_.is_object() || festival_.empty()) return y;
    const double W = ui::Screen::width();
    auto banner = std::make_shared<ui::ImageView>(ui::Rect{0, y, W, W / 5.6});
    banner->setContentMode(ui::ContentMode::AspectFill);
    banner->setClipsToBounds(true);
    banner->setImageURL(foundation::toText(foundation::member(festival_, "pic")), "bt_place_horizon");
    banner->setIdentifier("CenterView.festival");
    std::weak_ptr<CenterView> weak = weakSelf();
    banner->onTap([weak] {
        if (auto self = weak.lock()) self->festivalClick();
    });
    content.addSubview(banner);
    return y + W / 5.6;
}

// Takes 14 + btnh points, 87 with the default 73: a 7-point band, the row of cells and another
// band.
double CenterView::buildShortcuts(ui::View& content, double y) {
    const double W = ui::Screen::width();
    struct Shortcut {
        const char* name;
        const char* icon;
        void (CenterView::*action)();
    };
    static const Shortcut shortcuts[] = {
        {"省钱攻略", "bt_cen_guide", &CenterView::to_btGuide}, {"消息", "zrv_cen_msg", &CenterView::to_msg},
        {"货币明细", "zrv_cen_detail", &CenterView::to_detail}, {"防闪修复", "zrv_cen_fix", &CenterView::installTool},
        {"设置", "zrv_cen_set", &CenterView::to_set},
    };
    content.addSubview(Kit::line({0, y, W, 7}, kLine));
    const double cellW = W / 5;
    std::weak_ptr<CenterView> weak = weakSelf();
    for (int i = 0; i < 5; ++i) {
        const auto& s = shortcuts[i];
        auto cell = std::make_shared<ui::View>(ui::Rect{cellW * i, y + 7, cellW, btnh});
        cell->setBackgroundColor(ui::Color::white());
        cell->onTap([weak, action = s.action] {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        cell->addSubview(Kit::imageView({(cellW - 26) / 2, 14, 26, 26}, s.icon));
        auto name = label({0, 46, cellW, 17}, ui::Font::system(12), 0x666666, s.name);
        name->setTextAlignment(ui::TextAlignment::Center);
        cell->addSubview(name);
        // Index 1 is the message entry; if it moves in the table, this test has to move too, or
        // the badge lands on another shortcut. The badge starts hidden, and countUnread() reveals
        // it.
        if (i == 1) {
            msgNumLab = label({cellW / 2 + 7, 8, 20, 12}, ui::Font::system(9), 0xFFFFFF, "");
            msgNumLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
            msgNumLab->setCornerRadius(5);
            msgNumLab->setClipsToBounds(true);
            msgNumLab->setTextAlignment(ui::TextAlignment::Center);
            msgNumLab->setAdjustsFontSizeToFitWidth(true);
            msgNumLab->setMinimumScaleFactor(0.5);
            msgNumLab->setIdentifier("CenterView.msgNum");
            msgNumLab->setHidden(true);
            cell->addSubview(msgNumLab);
        }
        content.addSubview(cell);
    }
    content.addSubview(Kit::line({0, y + 7 + btnh, W, 7}, kLine));
    return y + 14 + btnh;
}

double CenterView::buildTiles(ui::View& content, double y) {
    struct Tile {
        const char* title;
        const char* subtitle;
        const char* icon;
        void (CenterView::*action)();
    };
    static const Tile tiles[] = {
        {"我的游戏", "游戏/礼包/优惠券", "zrv_cen_mygame", &CenterView::to_managerDownload},
        {"奖励申请", "BT/折扣/H5游戏", "zrv_h5_prize", &CenterView::to_applyPrize},
        {"转游福利", "游戏停运补偿", "zrv_cen_turn", &CenterView::to_turn},
        {"开服表", "最新服，找游戏", "zrv_cen_kfb", &CenterView::to_kfb},
        {"活动&公告", "活动/公告/通知", "zrv_cen_act", &CenterView::to_act},
        {"敬请期待", "", "zrv_cen_wait", &CenterView::to_webGame},
    };
    std::weak_ptr<CenterView> weak = weakSelf();
    // Three to a row: i = 4 gives column 1, row 1, so with 125-point tiles it sits at x 125, 100
    // points below y.
    for (int i = 0; i < 6; ++i) {
        const auto& t = tiles[i];
        auto tile = std::make_shared<ui::View>(ui::Rect{btnw * (i % 3), y + quickBtnh * (i / 3), btnw, quickBtnh});
        tile->setBackgroundColor(ui::Color::white());
        tile->onTap([weak, action = t.action] {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        tile->addSubview(Kit::imageView({(btnw - 27) / 2, 18, 27, 27}, t.icon));
        auto title = label({0, 52, btnw, 20}, ui::Font::boldSystem(14), 0x333333, t.title);
        title->setTextAlignment(ui::TextAlignment::Center);
        tile->addSubview(title);
        auto subtitle = label({0, 74, btnw, 14}, ui::Font::system(10), 0x999999, t.subtitle);
        subtitle->setTextAlignment(ui::TextAlignment::Center);
        tile->addSubview(subtitle);
        content.addSubview(tile);
    }
    const double W = ui::Screen::width();
    // The rules go in after the tiles, whose white backgrounds would otherwise cover them. The
    // first straddles the border between the rows; the second stays inside the grid.
    content.addSubview(Kit::line({0, y + quickBtnh - 0.25, W, 0.5}, kLine));
    content.addSubview(Kit::line({0, y + 2 * quickBtnh - 0.5, W, 0.5}, kLine));
    for (int c = 1; c < 3; ++c) content.addSubview(Kit::line({btnw * c - 0.25, y, 0.5, 2 * quickBtnh}, kLine));
    return y + 2 * quickBtnh;
}

void CenterView::buildBottomBar() {
    const double W = ui::Screen::width();
    auto bar = std::make_shared<ui::View>(ui::Rect{0, ui::Screen::height() - kBarHeight, W, kBarHeight});
    bar->setBackgroundColor(ui::Color::white());
    bar->addSubview(Kit::line({0, 0, W, 0.5}, 0xEFEFEF));
    addSubview(bar);
    std::weak_ptr<CenterView> weak = weakSelf();
    auto pill = [&](double x, const std::string& title, void (CenterView::*action)()) {
        auto b = Kit::button({x, 15, 90, 25}, title, 13, 0x666666, std::nullopt, 12.5);
        b->setBorder(1, ToolClass::colorWithHex(kLine));
        b->addAction(ui::TouchUpInside, [weak, action](ui::Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        bar->addSubview(b);
    };
    // Only the caption depends on this: both captions lead to to_invite(), and share() reads the
    // user and the invitation type again at the tap.
    const bool invite = TempData::getInvitationData() != 0 && userModel != nullptr;
    pill(15, invite ? "邀请好友" : "邀请赚钱", &CenterView::to_invite);
    pill(W - 105, "联系客服", &CenterView::to_service);
    auto close = std::make_shared<ui::Button>(ui::Rect{(W - 40) / 2, 7.5, 40, 40});
    close->setImageNamed("bt_down1");
    close->setIdentifier("CenterView.close");
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->blackViewClick();
    });
    bar->addSubview(close);
}

void CenterView::countUnread() {
    // Counts the stored messages whose read column is 0. With none the badge stays hidden; 99
    // shows as a number, 100 and more as 99+.
    int unread = 0;
    {
        DBHelper db;
        auto rows = db.getallmsg();
        while (rows.next()) unread += rows.intForColumn("read") == 0;
        db.close();
    }
    if (unread <= 0) return;
    msgNumLab->setText(unread >= 100 ? "99+" : std::to_string(unread));
    msgNumLab->setHidden(false);
}

// ---- opening and closing

void CenterView::blackViewClick() {
    // closing_ is set once and not cleared, so further calls do nothing while the fade runs, and a
    // hub that has been closed can't be closed a second time.
    if (closing_) return;
    closing_ = true;
    std::weak_ptr<CenterView> weak = weakSelf();
    ui::Animation::animate(
        0.25, [weak] { if (auto self = weak.lock()) self->setAlpha(0); },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void CenterView::push(const std::shared_ptr<ui::ViewController>& vc) {
    ToolClass::pushVC(vc);
    blackViewClick();
}

void CenterView::to_login() {
    std::weak_ptr<CenterView> weak = weakSelf();
    // Nothing closes the hub here: that is left to the callback, so the hub stays up as long as
    // LoginVC doesn't call it. The tapped action isn't resumed afterwards.
    LoginVC::presentFrom(ToolClass::getCurrentVC(), false, {}, [weak] {
        if (auto self = weak.lock()) self->blackViewClick();
    });
}

// ---- the controls

void CenterView::to_person() {
    // Checks the user the hub was built with, as do the game, prize and transfer tiles; gold,
    // messages and details ask TempData again at the tap.
    if (!userModel) return to_login();
    push(std::make_shared<AccountSafeVC>());
}

void CenterView::to_goldCharge() {
    if (!TempData::getuserdata()) return to_login();
    push(std::make_shared<PlatGoldChargeVC>());
}

void CenterView::to_signTask() {
    // Saving the day keeps the dot hidden in hubs built later today; hiding the label covers the
    // one on screen. No login is asked for.
    foundation::UserDefaults::standard().setObject(today(), UserDefaultKey::dataTime);
    pointTipLab->setHidden(true);
    if (auto app = AppDelegate::shared(); app && app->kbVC) app->kbVC->setSelectedIndex(3);
    blackViewClick();
}

void CenterView::festivalClick() {
    // The removal comes 0.25 s later, and the tap closure holds the hub meanwhile, so festival_
    // can still be read below.
    blackViewClick();
    JumpToAppointVC::jumpToAppointVC(foundation::toText(foundation::member(festival_, "page_type")),
                                     foundation::member(festival_, "param"));
}

void CenterView::to_btGuide() { push(std::make_shared<GameGuideVC>()); }

void CenterView::to_msg() {
    if (!TempData::getuserdata()) return to_login();
    push(MessageVC::create());
}

void CenterView::to_detail() {
    if (!TempData::getuserdata()) return to_login();
    push(std::make_shared<OrderVC>());
}

void CenterView::installTool() {
    // This one is added to the tab controller's view, while the first-run one in initSubview()
    // goes on the hub. The hub stays open, and without a tab controller nothing happens.
    auto app = AppDelegate::shared();
    if (!app || !app->kbVC) return;
    auto host = app->kbVC->view();
    host->addSubview(InstallToolView::create(host->bounds()));
}

void CenterView::to_set() { push(std::make_shared<SettingVC>()); }

void CenterView::to_managerDownload() {
    if (!userModel) return to_login();
    push(std::make_shared<UserManagerVC>());
}

void CenterView::to_applyPrize() {
    if (!userModel) return to_login();
    push(std::make_shared<ChooseApplyGameTypeVC>());
}

void CenterView::to_turn() {
    if (!userModel) return to_login();
    push(std::make_shared<MoveGameVC>());
}

void CenterView::to_kfb() { push(std::make_shared<OpenServerVC>()); }

void CenterView::to_act() { push(std::make_shared<ActVC>()); }

void CenterView::to_webGame() { ToolClass::showMessage("敬请期待"); }

void CenterView::to_invite() { share(); }

void CenterView::to_service() { push(std::make_shared<ServiceVC>()); }

// ---- the invitation flow

void CenterView::share() {
    auto user = TempData::getuserdata();
    if (!user) return to_login();
    const int inviteType = TempData::getInvitationData();
    // Type 0 has its own screen and needs no server call; any other type goes on to the panel.
    if (inviteType == 0) return push(std::make_shared<InviteVC>());
    auto tabs = ToolClass::getTabCurrentVC();
    std::weak_ptr<CenterView> weak = weakSelf();
    std::weak_ptr<ui::ViewController> weakTabs = tabs;
    ServerController::getShareData(
        user->username, user->token, inviteType,
        [weak, weakTabs](const Json& reply) {
            auto self = weak.lock();
            if (foundation::toText(foundation::member(reply, "state")) == "ok") {
                // Laid on the view holding the hub, above it; the hub opened over the app window
                // would otherwise cover the panel and its mask.
                std::shared_ptr<ui::View> host = self ? self->superview() : nullptr;
                if (!host) {
                    if (auto tabs = weakTabs.lock()) host = tabs->view();
                }
                // The hub is needed as well as a host, because the mask and panel are stored in
                // its fields for maskClick().
                if (!host || !self) return;
                const Json info = foundation::member(foundation::member(reply, "data"), "invite_info");
                InvitePanel::show(host, info, self->mask, self->yqView, [weak] {
                    if (auto s = weak.lock()) s->maskClick();
                });
                return;
            }
            ToolClass::showMessage(foundation::toText(foundation::member(reply, "msg")));
            const Json& data = foundation::member(reply, "data");
            // A data field with the text no_login ends the session locally and offers the login;
            // other refusals just show the message and leave the hub open.
            if (data.is_string() && data.get<std::string>() == "no_login") {
                TempData::setuserdata(nullptr);
                if (self) self->to_login();
            }
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void CenterView::maskClick() {
    // Both closings run side by side: the hub fades in 0.25 s, while the panel takes 0.25 s to
    // slide down and the mask 0.15 s more to fade. Mask and panel sit beside the hub, not in it,
    // so removing the hub alone would leave them on screen.
    blackViewClick();
    InvitePanel::close(mask, yqView, {});
}

// ---- operations no control reaches

void CenterView::to_gameHall(std::int32_t kind) {
    // A kind from 1 to 3 is used as given; anything else falls back to the stored type, and if
    // that is out of range too, no game type is set on GameVC. With 2 stored, kind 0 opens type 2
    // and kind 3 opens type 3.
    const std::int32_t k = (kind >= 1 && kind <= 3) ? kind : TempData::getViewShowTypeData();
    auto vc = std::make_shared<GameVC>();
    vc->setClassifyShow(1);
    if (k >= 1 && k <= 3) vc->setGameType(k);
    push(vc);
}

void CenterView::to_askAndQuestion() {
    if (!userModel) return to_login();
    auto vc = std::make_shared<UserAskQuestionVC>();
    vc->setUid(userModel->uid);
    push(vc);
}

void CenterView::to_gameDetail(std::int32_t kind, const Json& gameid) {
    std::shared_ptr<BaseVC> vc;
    const std::string id = foundation::toText(gameid);
    if (kind == 1) {
        auto d = std::make_shared<GameDetailVC>();
        d->setGameid(id);
        vc = d;
    } else if (kind == 2) {
        auto d = std::make_shared<MobGameDetailVC>();
        d->setGameid(id);
        vc = d;
    } else if (kind == 3) {
        auto d = std::make_shared<H5GameDetailVC>();
        d->setGameid(id);
        vc = d;
    } else {
        return;
    }
    // The screen becomes the root of a fresh container, where BaseNavVC adds no back button; flag
    // 1 makes back() dismiss it.
    vc->setBackFlag("1");
    if (auto current = ToolClass::getCurrentVC()) current->present(std::make_shared<BaseNavVC>(vc), true);
    blackViewClick();
}

void CenterView::to_webVC(const std::string& url) {
    auto vc = std::make_shared<ZRVWebGameVC>();
    vc->setWebURL(url);
    push(vc);
}

void CenterView::to_gameCollect(const std::string& allId) {
    auto vc = std::make_shared<GameCollectVC>();
    vc->setAllId(allId);
    push(vc);
}

void CenterView::to_submitSuggest() {
    if (!TempData::getuserdata()) return to_login();
    push(std::make_shared<AppSuggestVC>());
}

std::shared_ptr<ui::View> CenterView::createBtn1(const std::string& icon, const std::string& name,
                                                 const std::string& type) {
    // The cell comes back at the origin with no tap action and no parent; the caller has to place
    // it, add it and wire it.
    const double cellW = ui::Screen::width() / 5;
    auto cell = std::make_shared<ui::View>(ui::Rect{0, 0, cellW, btnh});
    cell->addSubview(Kit::imageView({(cellW - 30) / 2, 12, 30, 30}, icon));
    auto nameLab = label({0, 48, cellW, 17}, ui::Font::system(12), 0x666666, name);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    cell->addSubview(nameLab);
    if (!type.empty()) {
        const ui::Font font = ui::Font::system(9);
        // The extra 8 leaves four points on each side of the text. In a 75-point cell the icon
        // ends at 52.5 and the tag starts at 49.5, so it overlaps the icon's corner by 3.
        auto tag = label({cellW / 2 + 12, 6, textWidth(type, font) + 8, 12}, font, 0xFF982C, type);
        tag->setBackgroundColor(ui::Color::white());
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setCornerRadius(6);
        tag->setBorder(1, ToolClass::colorWithHex(0xFF982C));
        cell->addSubview(tag);
    }
    return cell;
}
