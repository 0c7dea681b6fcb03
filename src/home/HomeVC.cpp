/*
 * Runs the home tab from start-up to the routing of taps. viewDidLoad makes the top bar and sends
 * the requests; the settings reply, or its failure, triggers initSubview, which builds the titles
 * and the pager once. Page changes from code pass through selectPage to the tab strip, whose
 * callback showPage records the page in TempData and creates its view on first need. Skins and
 * prompts are laid over these views later, as replies arrive. Taps inside the pages come back as
 * delegate calls and end in a pushed screen or a jump.
 */
#include "home/HomeVC.h"

#include <cstdio>

#include "data/GameModel.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/InstallToolView.h"
#include "game/MobGameDetailVC.h"
#include "home/GameVC.h"
#include "home/GenreModel.h"
#include "home/OpenServerVC.h"
#include "home/RankVC.h"
#include "kit/Kit.h"
#include "net/DeviceInfo.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ImageCodec.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/CenterView.h"
#include "shell/JumpToAppointVC.h"
#include "shell/KBTabbarController.h"
#include "shell/ToolClass.h"

namespace {
// The build that counts failed updates in the analytics.
constexpr std::int64_t kCountedBuild = 252;
// Zero means no override, so buildNumber then reads the device's build; a nonzero value wins over
// it.
std::int64_t buildOverride = 0;

// A page has two numbers that must not be mixed up: `code` is what settings, notifications and
// TempData carry, `position` is its place in the strip and pager. Code 4 sits at position 2 and
// code 3 at position 3.
struct Page {
    std::int32_t code;
    const char* title;
    int position;
};
// Codes follow the kinds, positions the titles from left to right.
const Page kPages[] = {{1, "BT版", 0}, {2, "折扣", 1}, {4, "精品", 2}, {3, "H5", 3}};

// Turns a code into its page, or null for a code outside the table; callers taking codes from
// elsewhere must test for that.
const Page* pageFor(std::int32_t code) {
    for (const auto& p : kPages) {
        if (p.code == code) return &p;
    }
    return nullptr;
}

// Settings are kept as text, so the number is parsed on each read. A key that was never written
// gives 0, which the callers treat as a real value in their comparisons.
std::int64_t storedInt(const char* key) {
    auto v = foundation::UserDefaults::standard().stringForKey(key);
    return v ? foundation::toInt(Json(*v)) : 0;
}

// A title's colour from the skin's text; one that is no colour draws black.
ui::Color titleColour(const std::string& text) {
    return ToolClass::colorWithHexString(text).value_or(ui::Color::black());
}

bool isWebAddress(const std::string& url) {
    // rfind with start 0 can match only at the beginning, which makes it a prefix test. It is
    // case-sensitive, so the scheme must be in lower case.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A skin picture from the Caches folder, else fetched, written there in one atomic write and read back.
// `done` gets null when there is no cache name or the write failed.
void cachedSkinPicture(const std::string& url, std::function<void(ui::ImagePtr)> done) {
    // An address without a usable name ends here, before any file or network access. In this case
    // and on a cache hit `done` runs before the function returns, so callers cannot count on it
    // being called later.
    auto name = HomeVC::skinCacheName(url);
    if (!name) return done(nullptr);
    const auto path = foundation::Paths::caches() / *name;
    // A file that decodes to no width is treated as absent, so a damaged cache entry is fetched
    // again and overwritten.
    if (auto img = ui::ImageSource::file(path.string()); img && img->width > 0) return done(img);
    // Path and callback are captured by value because the load may finish after this function has
    // returned.
    ui::ImageSource::load(url, [path, done](ui::ImagePtr img) {
        if (!img || img->width <= 0) return done(nullptr);
        // The error-code form does not throw when the folder cannot be made; the write below then
        // fails and reports null.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!foundation::writeFileAtomically(path, render::encodePng(*img))) return done(nullptr);
        // The picture handed on is the one decoded from the file, so the first use and later
        // cached uses show the same data.
        auto back = ui::ImageSource::file(path.string());
        done(back && back->width > 0 ? back : nullptr);
    });
}
}  // namespace

HomeVC::~HomeVC() { foundation::NotificationCenter::defaultCenter().removeObserversOf(this); }

std::int64_t HomeVC::buildNumber() {
    return buildOverride != 0 ? buildOverride : foundation::toInt(Json(DeviceInfo::buildVersion()));
}

void HomeVC::setBuildNumber(std::int64_t number) { buildOverride = number; }

// ---- Screen life

void HomeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // The port is chosen before anything else in the start-up sequence, ahead of the requests and
    // of any page view.
    pickLocalPort();
    defaultColor = "#666666";
    selectedColor = "#ff982c";
    showType = 1;
    TempData::setShowInvitationData(1);
    ui::ProgressHUD::show("加载中...");

    auto& center = foundation::NotificationCenter::defaultCenter();
    // The observers capture only a weak pointer, so the notification centre does not keep this
    // controller alive. Each handler locks it first and does nothing once the controller is gone.
    std::weak_ptr<HomeVC> weak = self<HomeVC>();
    std::weak_ptr<void> owner = self<HomeVC>();
    center.addObserver("switchHomeShowView", [weak](const foundation::Notification& n) {
        if (auto s = weak.lock()) s->switchHomeShowView(n.userInfo);
    }, owner);
    center.addObserver("login", [weak](const foundation::Notification&) {
        if (auto s = weak.lock()) s->login();
    }, owner);
    center.addObserver("loginOut", [weak](const foundation::Notification&) {
        if (auto s = weak.lock()) s->loginOut();
    }, owner);
    center.addObserver("homeTabbarClick", [weak](const foundation::Notification&) {
        if (auto s = weak.lock()) s->homeTabbarClick();
    }, owner);
    center.addObserver("checkCenterButton", [weak](const foundation::Notification&) {
        if (auto s = weak.lock()) s->checkCenterButton();
    }, owner);

    // The bar must exist before the requests below are sent: initSubview adds the titles to it and
    // applyHeaderSkin sets its picture, and both run from replies.
    navView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, ui::Screen::width(), navHeight});
    navView->setUserInteractionEnabled(true);
    navView->setBackgroundColor(ui::Color::white());
    view()->addSubview(navView);

    // The two requests are independent. The first one builds the screen when it ends; the second
    // may bring up the update prompt before or after that.
    getShowStatus();
    getVersion();
}

void HomeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

double HomeVC::bottomGap() const {
    // Testing both sides covers an 812-point screen in either orientation. The sign-in button and
    // the guide picture are raised by this amount.
    return ui::Screen::height() == 812 || ui::Screen::width() == 812 ? 34 : 0;
}

std::shared_ptr<ui::View> HomeVC::tabView() const {
    // Overlays are added to the tab controller's view so that they cover the tab bar too. When
    // this controller is not inside a tab controller, the app delegate's one is used; with
    // neither, callers get null and skip the overlay.
    if (auto tabs = tabBarController()) return tabs->view();
    if (auto app = AppDelegate::shared(); app && app->kbVC) return app->kbVC->view();
    return nullptr;
}

void HomeVC::initSubview() {
    // The flag keeps a second call from adding another set of titles, pager and buttons to the
    // same view.
    if (built_) return;
    built_ = true;
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    // The session store gets the starting page before any page view is created; showPage writes it
    // again on each change.
    TempData::setViewShowTypeData(showType);
    std::weak_ptr<HomeVC> weak = self<HomeVC>();

    // The 30-point strip is centred in the part of the bar below the status area: with a
    // navigationHeight of 44 it would start (44 - 30) / 2 = 7 points down.
    titleStrip_ = std::make_shared<ui::View>(ui::Rect{0, statusHeight + (navigationHeight - 30) / 2, W, 30});
    navView->addSubview(titleStrip_);
    std::vector<std::shared_ptr<ui::Button>> titles;  // by position
    double x = 20;
    // Going through kPages in order makes the index in `titles` equal to the page's position,
    // which the strip's callback relies on. Each title starts 10 points after the previous one
    // ends, so 50-point buttons stand at 20, 80, 140 and 200.
    for (const auto& page : kPages) {
        auto btn = Kit::button({x, 0, 50, 30}, page.title, 16, 0x666666);
        btn->setTitleColor(titleColour(defaultColor));
        titleStrip_->addSubview(btn);
        titles.push_back(btn);
        if (page.code == 1) btBtn = btn;
        if (page.code == 2) cpsBtn = btn;
        if (page.code == 4) jpBtn = btn;
        if (page.code == 3) h5Btn = btn;
        x = btn->frame().maxX() + 10;
    }

    const double barH = navView->frame().height();
    // The underline starts below the first title, filling the lowest 4 points of the bar; the tab
    // strip receives it below and takes over from there.
    greenLineView = std::make_shared<ui::View>(ui::Rect{btBtn->frame().x(), barH - 4, 50, 4});
    greenLineView->setBackgroundColor(ToolClass::colorWithHexString(selectedColor).value_or(ui::Color::clear()));
    greenLineView->setCornerRadius(2);
    greenLineView->setClipsToBounds(true);
    navView->addSubview(greenLineView);

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight - tabHeight});
    mainScroll->setPagingEnabled(true);
    mainScroll->setShowsHorizontalScrollIndicator(false);
    // One screen width for each of the four pages. Adding a page means changing this factor,
    // kPages and the switch in showPage together.
    mainScroll->setContentSize({4 * W, mainScroll->frame().height()});
    view()->addSubview(mainScroll);

    // A title tap, a swipe that comes to rest on a page, or a selection from code.
    const std::int32_t first = showType == 3 || showType == 2 || showType == 1 ? showType : 4;
    TabStrip::Options options;
    options.selectedColor = titleColour(selectedColor);
    options.normalColor = titleColour(defaultColor);
    options.selectedFont = ui::Font::boldSystem(18);
    options.normalFont = ui::Font::system(16);
    options.glide = 0.25;
    options.swipeAt = TabStrip::SwipeAt::DecelerationEnd;
    options.outside = TabStrip::Outside::Ignore;
    // The callback receives a position and turns it back into a code by indexing kPages, so the
    // table must stay sorted by position. pageFor cannot return null here because `first` is
    // between 1 and 4.
    titleTabs_ = TabStrip::attach(titles, greenLineView, mainScroll, options,
                                  [weak](int index, bool) {
                                      if (auto s = weak.lock()) s->showPage(kPages[index].code);
                                  },
                                  pageFor(first)->position);
    // This has to follow the assignment above, since selectPage returns at once while titleTabs_
    // is empty.
    selectPage(first);

    // The hairline is added after the underline and shares the bar's last point with it.
    auto separator = std::make_shared<ui::View>(ui::Rect{0, barH - 1, W, 1});
    separator->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    navView->addSubview(separator);

    const double b = bottomGap();
    // The bottom gap lifts the button: on an 812-point-high screen its top is at 812 - 34 - 139 =
    // 639, on a 667-point one at 667 - 139 = 528.
    signBtn = std::make_shared<ui::Button>(ui::Rect{W - 90, H - b - 139, 80, 80});
    signBtn->setBackgroundImageNamed("zrv_home_sign");
    signBtn->setIdentifier("zrv_home_sign");
    signBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->home_to_sign();
    });
    view()->addSubview(signBtn);

    // The value comes from the settings reply, which must therefore be stored before initSubview
    // runs. After a failed request it is still 0 and no prompt appears.
    if (ios_xiufu == 1) {
        // Two seconds later the controller may be gone or may have no host view, so both are
        // looked up again when the timer fires rather than captured now.
        foundation::MainLoop::main().after(2, [weak] {
            auto s = weak.lock();
            auto host = s ? s->tabView() : nullptr;
            if (host) host->addSubview(InstallToolView::create(host->bounds()));
        });
    }

    auto& defaults = foundation::UserDefaults::standard();
    // A missing key reads as empty text and so counts as not yet shown.
    if (defaults.stringForKey(UserDefaultKey::is_yd).value_or("") != "1") {
        // Without a host view nothing is shown and the key stays unwritten, so the guide is still
        // due the next time a home screen is built.
        if (auto host = tabView()) {
            mask = std::make_shared<ui::View>(host->bounds());
            mask->setBackgroundColor(ui::Color::black(0.8));
            // The height keeps the picture's 750 to 947 proportions at full width: 375 points wide
            // gives 473.5 points high. It rests on the bottom gap.
            auto guide = std::make_shared<ui::ImageView>(ui::Rect{0, H - W * 947 / 750 - b, W, W * 947 / 750});
            guide->setImageNamed("bt_home_yd");
            mask->addSubview(guide);
            auto ok = std::make_shared<ui::Button>(ui::Rect{W - 130, H - 150, 100, 35});
            ok->setTitle("朕知道了");
            ok->setTitleColor(ui::Color::white());
            ok->setFont(ui::Font::system(18));
            ok->setCornerRadius(17.5);
            ok->setClipsToBounds(true);
            ok->setBorder(1, ui::Color::white());
            ok->addAction(ui::TouchUpInside, [weak](ui::Control&) {
                if (auto s = weak.lock()) s->know();
            });
            mask->addSubview(ok);
            host->addSubview(mask);
            // Shown once per installation, even when the user leaves without tapping.
            defaults.setObject("1", UserDefaultKey::is_yd);
        }
    }
}

void HomeVC::know() {
    // The mask also holds the guide picture and the button, so removing it takes all three away.
    // The reset then drops this controller's own reference.
    if (mask) mask->removeFromSuperview();
    mask.reset();
}

// ---- Pages

void HomeVC::to_bt() { selectPage(1); }
void HomeVC::to_discountGame() { selectPage(2); }
void HomeVC::to_boutiqueGame() { selectPage(4); }
void HomeVC::to_h5Game() { selectPage(3); }

void HomeVC::selectPage(std::int32_t code) {
    const Page* page = pageFor(code);
    // An unknown code, or a call before initSubview has built the strip, is ignored and not
    // remembered for later.
    if (!page || !titleTabs_) return;
    titleTabs_->select(page->position);
}

// The page of `code` is the one shown: the session store learns it, and its view is made once.
void HomeVC::showPage(std::int32_t code) {
    const Page* page = pageFor(code);
    if (!page || !mainScroll) return;
    // Recorded before the view is created, so code that runs during creation already finds the new
    // page in TempData. homeTabbarClick and applyHeaderSkin read it back.
    TempData::setViewShowTypeData(code);
    const double W = ui::Screen::width();
    // The page lies at its position, not its code: on a 375-point-wide screen code 4 has position
    // 2 and so starts at x = 750.
    const ui::Rect frame{page->position * W, 0, W, mainScroll->frame().height()};
    switch (code) {
    case 1:
        // A page is built on its first visit and kept, so coming back to it neither creates a
        // second view nor discards its contents. The delegate is weak because this controller owns
        // the view; a strong one would form a cycle.
        if (!homeView) {
            homeView = BTHomeView::create(frame);
            homeView->setDelegate(std::weak_ptr<BTHomeViewDelegate>(self<HomeVC>()));
            mainScroll->addSubview(homeView);
        }
        break;
    case 2:
        if (!mobView) {
            mobView = MobHomeView::create(frame);
            mobView->setDelegate(std::weak_ptr<MobHomeViewDelegate>(self<HomeVC>()));
            mainScroll->addSubview(mobView);
        }
        break;
    case 4:
        if (!boutiqueView) {
            boutiqueView = BoutiqueGameView::create(frame);
            boutiqueView->setDelegate(std::weak_ptr<BoutiqueGameViewDelegate>(self<HomeVC>()));
            mainScroll->addSubview(boutiqueView);
        }
        break;
    case 3:
        if (!h5View) {
            h5View = H5HomeView::create(frame);
            h5View->setDelegate(std::weak_ptr<H5HomeViewDelegate>(self<HomeVC>()));
            mainScroll->addSubview(h5View);
        }
        break;
    default: break;
    }
}

void HomeVC::home_to_sign() {
    // Signing in for the day is another tab's screen; the index depends on the order of the tab
    // controller's children.
    if (auto tabs = tabBarController()) tabs->setSelectedIndex(3);
}

// ---- Notifications

void HomeVC::switchHomeShowView(const Json& userInfo) {
    const auto show = foundation::toInt(foundation::member(userInfo, "show"));
    // The range is tested before the narrowing cast, so only the four known codes go on to
    // selectPage.
    if (show < 1 || show > 4) return;
    selectPage(static_cast<std::int32_t>(show));
}

void HomeVC::reloadSignedPages() {
    // Only the H5 and discount pages are reloaded, and only if they have been visited. The page
    // number goes back to 1 before the request so that the list starts from its beginning.
    if (h5View) {
        h5View->setPage(1);
        h5View->getH5AllData();
    }
    if (mobView) {
        mobView->setPage(1);
        mobView->getAllData();
    }
    refreshInvitation();
}

void HomeVC::login() { reloadSignedPages(); }
void HomeVC::loginOut() { reloadSignedPages(); }

void HomeVC::refreshInvitation() {
    // This is the same request as in getShowStatus, but only the two invitation values are taken
    // from it. The first page and the install mode stay as they are, so signing in or out does not
    // change them. A network failure leaves the old values in place.
    ServerController::getNavAndInvitationShowStatus(
        [](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) {
                ToolClass::showMessage(ReplyCheck::msg(reply));
                return;
            }
            const Json& data = foundation::member(reply, "data");
            TempData::setInvitationData(static_cast<int>(foundation::integer(data, "invite_type")));
            TempData::setShowInvitationData(static_cast<int>(foundation::integer(data, "show_invite")));
        },
        {});
}

void HomeVC::homeTabbarClick() {
    // The tap concerns the page last recorded by showPage. If its view does not exist yet, there
    // is nothing to scroll.
    switch (TempData::getViewShowTypeData()) {
    case 1: if (homeView) homeView->upToTop(); break;
    case 2: if (mobView) mobView->upToTop(); break;
    case 3: if (h5View) h5View->upToTop(); break;
    case 4: if (boutiqueView) boutiqueView->upToTop(); break;
    default: break;
    }
}

void HomeVC::checkCenterButton() {
    std::weak_ptr<HomeVC> weak = self<HomeVC>();
    // The work is queued on the main loop, so the host, the delegate and the window are looked up
    // when it runs and not when the notification arrives.
    foundation::MainLoop::main().post([weak] {
        auto s = weak.lock();
        auto host = s ? s->tabView() : nullptr;
        auto app = AppDelegate::shared();
        if (!host || !app || !app->window) return;
        auto hub = CenterView::create(host->bounds());
        // The hub keeps this block, so a weak pointer lets the controller go even while the hub is
        // on screen.
        std::weak_ptr<HomeVC> again = s;
        hub->setSwitchblock([again] {
            if (auto h = again.lock(); h && h->tabBarController()) h->tabBarController()->setSelectedIndex(0);
        });
        // The hub must be transparent before it joins the window; otherwise it would appear at
        // full strength ahead of the 0.15-second fade.
        hub->setAlpha(0);
        app->window->addSubview(hub);
        ui::Animation::animate(0.15, [hub] { hub->setAlpha(1); });
    });
}

// ---- Settings

const std::vector<std::int32_t>& HomeVC::getLocalPortAry() {
    // Filled from the rule's port list on first use; later calls return the same vector, including
    // changes made to the public field. pickLocalPort does not read it.
    if (localPortAry.empty()) localPortAry.assign(LocalPortRule::kPorts.begin(), LocalPortRule::kPorts.end());
    return localPortAry;
}

void HomeVC::pickLocalPort() { LocalPortRule::choose(); }

void HomeVC::normaliseDownloadType() {
    // Brings the stored mode down to 1 or 2: a missing value reads as 0 and becomes 1, while a
    // stored 3 becomes 2. The result goes to both the defaults and TempData so that the two agree.
    const int mode = storedInt(UserDefaultKey::downloadType) > 1 ? 2 : 1;
    foundation::UserDefaults::standard().setObject(std::to_string(mode), UserDefaultKey::downloadType);
    TempData::setDownTypeNum(mode);
}

void HomeVC::applyInstallType(const Json& data) {
    const auto server = foundation::integer(data, "ios_download_type");
    // The server's setting takes effect only when it differs from the one remembered last time.
    // While it is unchanged the locally stored mode stands: with 1 remembered, 1 received and a
    // local mode of 2, the mode remains 2.
    if (server == storedInt(UserDefaultKey::default_ios_download_type)) {
        normaliseDownloadType();
        return;
    }
    // The server's numbers are not the stored modes: its 1 and 3 both mean mode 1, and other
    // values mean mode 2. A stored 3, by contrast, would be normalised to 2.
    const int mode = server == 1 || server == 3 ? 1 : 2;
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(std::to_string(mode), UserDefaultKey::downloadType);
    TempData::setDownTypeNum(mode);
    // Remembering the raw server value, not the derived mode, is what lets the next start
    // recognise it as unchanged.
    defaults.setObject(std::to_string(server), UserDefaultKey::default_ios_download_type);
}

void HomeVC::getShowStatus() {
    std::weak_ptr<HomeVC> weak = self<HomeVC>();
    ServerController::getNavAndInvitationShowStatus(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                const Json& data = foundation::member(reply, "data");
                foundation::UserDefaults::standard().setObject(foundation::member(data, "receive_intergral"),
                                                               UserDefaultKey::receive_intergral);
                const std::string first = foundation::str(foundation::member(data, "menu_data"), "index_page");
                // Any text other than the two known words, a missing one included, opens the H5
                // page. The reply therefore never selects code 4 as the first page.
                s->showType = first == "bt" ? 1 : first == "normal" ? 2 : 3;
                s->ios_xiufu = static_cast<std::int32_t>(foundation::integer(data, "ios_xiufu"));
                TempData::setInvitationData(static_cast<int>(foundation::integer(data, "invite_type")));
                TempData::setShowInvitationData(static_cast<int>(foundation::integer(data, "show_invite")));
                s->applyInstallType(data);
            } else {
                ToolClass::showMessage(ReplyCheck::msg(reply));
            }
            // Runs for accepted and refused replies alike, so a refusal still gives a working
            // screen with the default first page. It must come after the fields above are set,
            // since it reads showType and ios_xiufu, and before getViewData, whose skin recolours
            // the titles built here.
            s->initSubview();
            s->getViewData();
        },
        [weak](const NetError&) {
            auto s = weak.lock();
            if (!s) return;
            // Without a reply the screen is built from the defaults and the stored install mode is
            // kept. The skin is not requested in this case.
            s->initSubview();
            s->normaliseDownloadType();
        });
}

void HomeVC::getViewData() {
    std::weak_ptr<HomeVC> weak = self<HomeVC>();
    ServerController::getViewData(
        [weak](const Json& reply) {
            const Json& data = foundation::member(reply, "data");
            if (!ReplyCheck::isOk(reply) || !data.is_object()) return;
            const Json& festival = foundation::member(data, "interstitial");
            // Both the switch and a proper object are needed; otherwise the festival data already
            // in TempData is left alone. openFestival reads it when a page reports the tap.
            if (foundation::integer(data, "interstitial_switch") == 1 && festival.is_object()) {
                TempData::setFestivalData(festival);
            }
            // The closure takes its own copy of `data`, because the reference points into a reply
            // that need not outlive this callback.
            foundation::MainLoop::main().post([weak, data] {
                if (auto s = weak.lock()) s->setViewStyle(data);
            });
        },
        {});
}

std::optional<std::string> HomeVC::skinCacheName(const std::string& url) {
    const auto slash = url.rfind('/');
    std::string base = slash == std::string::npos ? url : url.substr(slash + 1);
    base = base.substr(0, base.find('.'));
    // A base name must stay inside the Caches folder.
    if (base.empty() || base == "." || base == ".." || base.find('\\') != std::string::npos) return std::nullopt;
    return base + "@2x.jpg";
}

void HomeVC::setViewStyle(const Json& data) {
    // Each half of the skin has its own switch, so the server can change the tab bar without the
    // header or the other way round.
    const Json& bottom = foundation::member(data, "app_bottom_info");
    if (foundation::integer(data, "app_bottom_info_switch") == 1 && bottom.is_object()) applyTabSkin(bottom);
    const Json& header = foundation::member(data, "app_header_info");
    if (foundation::integer(data, "app_header_info_switch") == 1 && header.is_object()) applyHeaderSkin(header);
}

void HomeVC::applyTabSkin(const Json& info) {
    auto app = AppDelegate::shared();
    auto tabs = app ? app->kbVC : nullptr;
    if (!tabs) return;
    struct Slot {
        const char* selected;
        const char* normal;
    };
    // The rows follow the order of the tab controller's children. The middle row has no second
    // picture because that tab is drawn by a separate centre button.
    static const Slot slots[] = {
        {"index_button_selecte_icon", "index_button_default_icon"},
        {"server_button_selected_icon", "server_button_default_icon"},
        {"center_button_icon", nullptr},
        {"message_button_selected_icon", "message_button_default_icon"},
        {"mine_button_selected_icon", "mine_button_default_icon"},
    };
    const auto selectedColour = ToolClass::colorWithHexString(foundation::member(info, "button_selected_color"));
    const auto defaultColour = ToolClass::colorWithHexString(foundation::member(info, "button_default_color"));
    const auto controllers = tabs->viewControllers();
    // Pictures may arrive long after this call, so the callbacks hold the tab controller and its
    // children weakly and skip the update if either has gone.
    std::weak_ptr<KBTabbarController> weakTabs = tabs;
    // Stops at the shorter of the two lists, so extra tabs keep their look and missing ones are
    // not touched.
    for (std::size_t i = 0; i < controllers.size() && i < std::size(slots); ++i) {
        std::weak_ptr<ui::ViewController> slot = controllers[i];
        cachedSkinPicture(foundation::str(info, slots[i].selected), [weakTabs, slot, i, selectedColour,
                                                                     defaultColour](ui::ImagePtr img) {
            auto t = weakTabs.lock();
            auto vc = slot.lock();
            if (!img || !t || !vc) return;
            // The centre picture goes to the raised button and not to a tab item; the title
            // colours do not apply to it.
            if (i == 2) {
                if (t->kbTabbar && t->kbTabbar->centerBtn) t->kbTabbar->centerBtn->setImage(img);
                return;
            }
            auto& item = vc->tabBarItem();
            // The colours are applied together with the selected picture, so a tab whose picture
            // fails keeps its old colours as well. A colour that cannot be parsed leaves the
            // current one.
            item.selectedImage = img;
            if (selectedColour) item.selectedTitleColor = *selectedColour;
            if (defaultColour) item.titleColor = *defaultColour;
            // Each picture arrives on its own, so the bar is redrawn after each one and not once
            // at the end.
            t->tabBar()->reloadItems();
        });
        if (!slots[i].normal) continue;
        cachedSkinPicture(foundation::str(info, slots[i].normal), [weakTabs, slot](ui::ImagePtr img) {
            auto t = weakTabs.lock();
            auto vc = slot.lock();
            if (!img || !t || !vc) return;
            vc->tabBarItem().image = img;
            t->tabBar()->reloadItems();
        });
    }
}

void HomeVC::applyHeaderSkin(const Json& info) {
    defaultColor = foundation::str(info, "default_color");
    selectedColor = foundation::str(info, "selected_color");
    navView->setImageURL(foundation::str(info, "ios_header_bg1"), "");
    const double W = ui::Screen::width();
    const double width = foundation::number(info, "header_bg_width");
    const double height = foundation::number(info, "header_bg_height");
    // The picture view is made once and reused when a skin is applied again. It lies over the bar,
    // so it takes no touches and leaves them to the titles below.
    if (!headerPicture) {
        headerPicture = std::make_shared<ui::ImageView>(ui::Rect{});
        headerPicture->setUserInteractionEnabled(false);
    }
    // The height follows the server's proportions at full screen width: 750 by 180 on a 375-point
    // screen gives 90. A width of 0 or less gives height 0 and avoids the division.
    headerPicture->setFrame({0, 0, W, width > 0 ? W * height / width : 0});
    headerPicture->setImageURL(foundation::str(info, "ios_header_bg2"), "");
    view()->addSubview(headerPicture);
    // The underline and the strip exist only after initSubview. If the skin comes first, the
    // colours stored above are picked up when they are built.
    if (greenLineView) {
        greenLineView->setBackgroundColor(ToolClass::colorWithHexString(selectedColor).value_or(ui::Color::clear()));
    }
    if (titleTabs_) titleTabs_->setColors(titleColour(selectedColor), titleColour(defaultColor));
    // Selects the page on show once more after the colour change, taking it from TempData because
    // showType holds only the starting page.
    selectPage(TempData::getViewShowTypeData());
}

// ---- Version check

void HomeVC::getVersion() {
    std::weak_ptr<HomeVC> weak = self<HomeVC>();
    ServerController::getVersion(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s || !ReplyCheck::isOk(reply)) return;
            const Json& data = foundation::member(reply, "data");
            const auto installed = buildNumber();
            const auto offered = foundation::integer(data, "vercode");
            // An equal or older build ends the check here, so neither the prompt, the stored time
            // nor the analytics event is touched.
            if (offered <= installed) return;
            // Kept before the prompt can appear, because updateRightNow reads the download address
            // from it when the user accepts.
            s->versionDic = data;
            const Json& content = foundation::member(data, "updateContent");
            // Update notes that are not text give an empty list, and the prompt is still shown.
            const auto lines = content.is_string() ? UpdateView::splitContent(content.get<std::string>()) : std::vector<std::string>{};
            const auto force = static_cast<std::int32_t>(foundation::integer(data, "isforce"));
            // A forced update is shown on each check and leaves lastTime alone. Others are limited
            // by time; with no stored time the 0 from storedInt makes the first one appear.
            if (force == 1) {
                s->showUpdate(lines, 1);
            } else {
                const auto now = ToolClass::getCurrentTime();
                if (now - storedInt(UserDefaultKey::lastTime) > 86400) s->showUpdate(lines, force);
                // Written on each unforced check, whether or not the prompt appeared, so the gap
                // is measured from the previous check.
                foundation::UserDefaults::standard().setObject(std::to_string(now), UserDefaultKey::lastTime);
            }
            if (installed == kCountedBuild) {
                char label[64];
                // The cast is required because %f reads a double. An offered build of 260 is
                // reported as "260.00".
                std::snprintf(label, sizeof label, "%.2f", static_cast<double>(offered));
                services::Analytics::shared().event("updateFailedCount", label);
            }
        },
        [](const NetError& error) { foundation::log("error " + std::to_string(error.code)); });
}

void HomeVC::showUpdate(const std::vector<std::string>& lines, std::int32_t force) {
    auto host = tabView();
    // With no view to cover, the prompt is dropped until the next check.
    if (!host) return;
    updateView = UpdateView::create(host->bounds(), lines, force);
    updateView->setDelegate(std::weak_ptr<UpdateViewDelegate>(self<HomeVC>()));
    host->addSubview(updateView);
}

void HomeVC::updateRightNow() {
    const std::string url = foundation::str(versionDic, "appdir");
    // The address comes from the server's reply and is handed to the system only if it starts with
    // http or https; anything else is logged and ignored.
    if (!isWebAddress(url)) {
        foundation::log("update address is not a web address; nothing opened");
        return;
    }
    ui::Application::shared().openURL(url);
}

// ---- Routes of the pages' taps

void HomeVC::push(const std::shared_ptr<ui::ViewController>& vc) {
    // Without a navigation controller the new screen is simply released and nothing opens.
    if (auto nav = navigationController()) nav->push(vc, true);
}

void HomeVC::openDetail(std::int32_t kind, const std::string& gameid) {
    // Each kind has its own detail screen, and the id is set before the push so that the screen
    // has it when it loads. A kind outside 1 to 3 opens nothing.
    switch (kind) {
    case 1: {
        auto vc = std::make_shared<GameDetailVC>();
        vc->setGameid(gameid);
        push(vc);
        break;
    }
    case 2: {
        auto vc = std::make_shared<MobGameDetailVC>();
        vc->setGameid(gameid);
        push(vc);
        break;
    }
    case 3: {
        auto vc = std::make_shared<H5GameDetailVC>();
        vc->setGameid(gameid);
        push(vc);
        break;
    }
    default: break;
    }
}

void HomeVC::home_to_gameCenter(std::int32_t kind, std::int32_t show) {
    auto vc = std::make_shared<GameVC>();
    vc->setGameType(kind);
    // This route passes a number to the game centre, while openGameCenterAt passes its index as
    // text through a different setter; the two are not interchangeable.
    vc->setClassifyShow(show);
    push(vc);
}

void HomeVC::openGameCenterAt(std::int32_t kind, std::int32_t index) {
    auto vc = std::make_shared<GameVC>();
    vc->setGameType(kind);
    vc->setClassifyIndex(std::to_string(index));
    push(vc);
}

void HomeVC::openRank(std::int32_t kind) {
    auto vc = std::make_shared<RankVC>();
    vc->setGameType(kind);
    push(vc);
}

void HomeVC::openServerList(std::int32_t kind) {
    auto vc = std::make_shared<OpenServerVC>();
    vc->setGameType(kind);
    push(vc);
}

void HomeVC::openFestival() {
    // The local copy keeps the data alive during the jump, even if TempData is changed by the
    // screen that opens.
    const Json festival = TempData::getFestivalData();
    JumpToAppointVC::jumpToAppointVC(foundation::str(festival, "page_type"), foundation::member(festival, "param"));
}

void HomeVC::to_hotGame(std::int32_t show) { home_to_gameCenter(1, show); }
void HomeVC::to_rank() { openRank(1); }
void HomeVC::to_gameDetail(std::shared_ptr<GameModel> model) {
    if (model) openDetail(1, model->gameid);
}
void HomeVC::to_festival() { openFestival(); }
void HomeVC::to_btKFB() { openServerList(1); }
void HomeVC::to_btOther(const std::string& pageType, const Json& param) { JumpToAppointVC::jumpToAppointVC(pageType, param); }
// The genre object is ignored here and in the two sister methods; only its index decides what the
// game centre shows.
void HomeVC::to_gameCenterClassify(std::shared_ptr<GenreModel>, std::int32_t index) { openGameCenterAt(1, index); }

void HomeVC::to_mobGame(std::int32_t show) { home_to_gameCenter(2, show); }
void HomeVC::to_mobGameDetail(std::shared_ptr<GameModel> model) {
    if (model) openDetail(2, model->gameid);
}
void HomeVC::to_mobFestival() { openFestival(); }
void HomeVC::to_mobGameCenterClassify(std::shared_ptr<GenreModel>, std::int32_t index) { openGameCenterAt(2, index); }
void HomeVC::to_mobOther(const std::string& pageType, const Json& param) {
    foundation::log("page " + pageType + "  param " + foundation::dumpJson(param));
    JumpToAppointVC::jumpToAppointVC(pageType, param);
}
void HomeVC::to_mobRank() { openRank(2); }
void HomeVC::to_mobKFB() { openServerList(2); }
void HomeVC::to_pointShop() { push(std::make_shared<PointShopVC>()); }

void HomeVC::to_h5Classify(std::int32_t show) { home_to_gameCenter(3, show); }
void HomeVC::to_h5GameDetail(std::shared_ptr<GameModel> model) {
    if (model) openDetail(3, model->gameid);
}
void HomeVC::to_h5Festival() { openFestival(); }
void HomeVC::to_h5Other(const std::string& pageType, const Json& param) { JumpToAppointVC::jumpToAppointVC(pageType, param); }
void HomeVC::to_h5GameCenterClassify(std::shared_ptr<GenreModel>, std::int32_t index) { openGameCenterAt(3, index); }
void HomeVC::to_h5Rank() { openRank(3); }
void HomeVC::to_h5KFB() { openServerList(3); }

void HomeVC::boutiqueGameView_toGamedetail(std::shared_ptr<GameModel> model) {
    // The boutique list can mix kinds, so the detail screen follows the game's own type, whereas
    // the other pages pass a fixed kind.
    if (model) openDetail(model->game_type, model->gameid);
}
