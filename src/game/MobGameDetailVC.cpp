/*
 * Runs a game's detail page: a header above a sideways pager of welfare, comment and trade pages,
 * with a bar at the top and a download bar at the bottom. viewDidLoad makes the scrollers and
 * pages empty and asks for the game; a good reply sets gameModel, from which initSubview builds
 * the header, tabs and bottom bar and sizes the pager. canScroll decides whether the outer scroll
 * or the inner pages move, and scrollViewDidScroll and changeScrollStatus pass that right between
 * them. The rest answers requests from the pages by pushing screens, asking for sign-in or calling
 * the server.
 */
#include "game/MobGameDetailVC.h"

#include "account/BindMobVC.h"
#include "account/UserManagerVC.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "game/DownloadTool/DownloadManager.h"
#include "game/GameDetailVC.h"
#include "kit/Kit.h"
#include "kit/TabStrip.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "shell/BaseNavVC.h"
#include "shell/InvitePanel.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"

namespace {

// On the notched phone (exactly 812 high) the bars are taller.
double navH() { return ui::Screen::height() == 812 ? 88 : 64; }
// The strip below the bottom bar. It must be taken off wherever a height reaches down to the bar,
// and added to the bar's own height so that its ground fills the strip.
double bottomB() { return ui::Screen::height() == 812 ? 34 : 0; }

const std::string kCollected = "收藏成功！可在十字键[我的游戏]处查看";

// What of a reply may go to the console: the envelope's texts; a payload that is not a text is
// named by its kind only, so nothing the server put in it (a token, an account) is written out.
Json consoleCopy(const Json& reply) {
    Json out = Json::object();
    out["state"] = foundation::str(reply, "state");
    out["msg"] = foundation::str(reply, "msg");
    const Json& data = foundation::member(reply, "data");
    // A payload of some other kind, such as a number, becomes an empty text.
    out["data"] = data.is_string() ? data : Json(data.is_object() ? "<dictionary>" : data.is_array() ? "<array>" : "");
    return out;
}

// The half of a bottom-bar button: icon over a small orange caption.
std::shared_ptr<ui::Button> barButton(ui::Rect frame, const std::string& image, const std::string& text,
                                      std::shared_ptr<ui::ImageView>& icon, std::shared_ptr<ui::Label>& label) {
    // The icon and the caption go back through the references so that the caller can change them
    // later: setCollected does this with the collect button's pair, while the write button's pair
    // is dropped after building.
    auto btn = std::make_shared<ui::Button>(frame);
    icon = Kit::imageView({15, 10, 25, 25}, image);
    btn->addSubview(icon);
    label = Kit::label({0, 35, 55, 20}, 11, 0xFF982C);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(text);
    btn->addSubview(label);
    return btn;
}

}  // namespace

// ---- building ----

void MobGameDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(pageGround()));
    ui::ProgressHUD::show("加载中...");
    auto me = self<MobGameDetailVC>();

    mainScroll = std::make_shared<BaseScrollView>(ui::Rect{0, 0, W, H});
    mainScroll->setDelegate(me);
    mainScroll->setBackgroundColor(ui::Color::clear());
    mainScroll->setShowsVerticalScrollIndicator(false);
    mainScroll->setIdentifier("MobGameDetailVC.mainScroll");
    view()->addSubview(mainScroll);

    subMainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    subMainScroll->setDelegate(me);
    subMainScroll->setPagingEnabled(true);
    subMainScroll->setShowsHorizontalScrollIndicator(false);
    // Three screens wide with no height of its own, so the pager moves sideways only.
    subMainScroll->setContentSize({W * 3, 0});
    subMainScroll->setIdentifier("MobGameDetailVC.pager");
    mainScroll->addSubview(subMainScroll);

    const double listH = H - navH() - bottomB() - 64;
    contentScroll = makeWelfareTab({0, 0, W, H});
    subMainScroll->addSubview(contentScroll);
    commentTableView = GameDetailCommentTable::create({W, 0, W, listH});
    commentTableView->setDelegate(me);
    subMainScroll->addSubview(commentTableView);
    tradeTable = TradeTableView::create({W * 2, 0, W, listH});
    tradeTable->setDelegate(me);
    subMainScroll->addSubview(tradeTable);

    // The outer scroll starts with the right to move; the inner pages get it when the header has
    // gone up.
    canScroll = true;
    std::weak_ptr<MobGameDetailVC> weak = me;
    foundation::NotificationCenter::defaultCenter().addObserver(
        "leaveTop",
        [weak](const foundation::Notification&) {
            if (auto s = weak.lock()) s->changeScrollStatus();
        },
        me);

    // The bar comes after the scroller so that it lies on top of it, and before the request
    // because initSubview uses navView without a check.
    initBarManager();
    getInfo();
}

void MobGameDetailVC::initBarManager() {
    navView = NavView::create({0, 0, ui::Screen::width(), navH()});
    navView->setBackgroundColor(ui::Color::white().withAlpha(0));
    navView->limitHeight = 230;
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    // The bar belongs to the screen and keeps these handlers, so they hold the screen weakly;
    // otherwise neither would be freed.
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    navView->shareClick = [weak] {
        if (auto s = weak.lock()) s->share();
    };
    navView->downManagerClick = [weak] {
        if (auto s = weak.lock()) s->push(std::make_shared<ManagerDownloadVC>());
    };
    if (navView->shareBtn) navView->shareBtn->setHidden(TempData::getShowInvitationData() == 0);
    // The red dot that the download button switches sits in this same bar, but the button to the
    // download list appears in mode 1 only.
    if (navView->downBtn) navView->downBtn->setHidden(!showsDownloadManager());
    // Until the page is built there is no picture behind the bar: its opaque look keeps the back
    // arrow dark on the empty page (a refused or failed load leaves only that way out).
    navView->setNavAlpha(navView->limitHeight);
    view()->addSubview(navView);
}

std::shared_ptr<WelfareTabScroll> MobGameDetailVC::makeWelfareTab(ui::Rect frame) {
    auto tab = GameWelfareScroll::create(frame);
    tab->setDelegate(self<MobGameDetailVC>());
    return tab;
}

namespace {
// The port the game-detail request carries, and the manifest in its reply names. In mode 1 the
// engine, and with it the local server, is made first: a stored port that another program took has
// then been replaced by the one served.
std::uint16_t portToSend() {
    if (TempData::getDownTypeNum() == 1) DownloadManager::manager();
    return TempData::getLocalPortNum();
}
}  // namespace

bool MobGameDetailVC::showsDownloadManager() const { return TempData::getDownTypeNum() == 1; }

// Loads the game and builds the page. A refusal by the server shows its message and leaves the
// page empty, while a failed request puts up the picture that can be tapped to try again. Without
// a signed-in user the name and token are sent as absent.
void MobGameDetailVC::getInfo() {
    auto user = TempData::getuserdata();
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    ServerController::getGameInfo(
        gameid, "1", "1", "1", "1", "1", portToSend(), user ? OptText(user->username) : std::nullopt,
        user ? OptText(user->token) : std::nullopt,
        [weak](const Json& reply) {
            auto s = weak.lock();
            // The callers put the progress sign up and this takes it down, ahead of the check on
            // the screen, so that it also goes when the screen was closed during the request.
            ui::ProgressHUD::dismiss();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            // The model must be in place before initSubview, which reads it throughout.
            s->gameModel = GameModel::modelWithDict(foundation::member(reply, "data"));
            s->setTitle(s->gameModel->gamename);
            s->initSubview();
        },
        [weak](const NetError&) {
            ui::ProgressHUD::dismiss();
            if (auto s = weak.lock()) s->showRetry();
        });
}

void MobGameDetailVC::showRetry() {
    const double W = ui::Screen::width();
    // The tag marks the picture, so a second failure does not stack another one on the first.
    if (view()->viewWithTag(1000)) return;
    // The height keeps the proportions 750 to 271: at a width of 375 it is 135.5.
    auto img = Kit::imageView({0, 150, W, W * 271 / 750}, "bt_none5.png");
    img->setTag(1000);
    img->setIdentifier("MobGameDetailVC.retry");
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    img->onTap([weak] {
        if (auto s = weak.lock()) s->imgClick();
    });
    view()->addSubview(img);
}

void MobGameDetailVC::imgClick() {
    ui::ProgressHUD::show("加载中...");
    // The old picture goes before the new request; if it stayed, showRetry would find its tag and
    // a page built by a good reply would lie under it.
    if (auto img = view()->viewWithTag(1000)) img->removeFromSuperview();
    getInfo();
}

// Builds what depends on the game and fits the scrollers to it. The scrollers, the pages and the
// top bar come from viewDidLoad and are reused, so a repeated call has to remove just the header,
// tabs, bottom bar and write tip.
void MobGameDetailVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    const double N = navH();
    const double B = bottomB();
    // A second build (a retry after a failed sign-in reload) replaces the first one.
    if (headView) headView->removeFromSuperview();
    if (btnView) btnView->removeFromSuperview();
    if (bottomBar) bottomBar->removeFromSuperview();
    downloadButton.reset();
    if (writeTipBtn) writeTipBtn->removeFromSuperview();
    headView.reset();
    commentNumLab.reset();
    tradeNumLab.reset();
    writeTipBtn.reset();

    navView->title = gameModel->gamename;
    if (navView->titleLab) navView->titleLab->setText(gameModel->gamename);
    addDownView();

    // The header runs up behind the top bar, so the bar's height is part of it: with a bar of 88
    // and no extra it is 358 high.
    const double headH = N + 270 + headExtra();
    headView = GameHeadView::create({0, 0, W, headH}, gameModel);
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    headView->setAskClick([weak](std::shared_ptr<GameModel> game) {
        auto s = weak.lock();
        if (!s) return;
        auto ask = std::make_shared<AskQuestionVC>();
        ask->setGameid(game->gameid);
        s->push(ask);
    });
    mainScroll->addSubview(headView);

    btnView = std::make_shared<ui::View>(ui::Rect{0, headH, W, 40});
    btnView->setBackgroundColor(ui::Color::white());
    btnView->setIdentifier("MobGameDetailVC.tabs");
    // Three equal tabs between margins of 20: at a width of 375 each is about 111.7 wide, starting
    // at 20, 131.7 and 243.3.
    const double tabW = (W - 40) / 3;
    auto tab = [&](int i, const std::string& title) {
        auto b = Kit::button({20 + tabW * i, 0, tabW, 40}, title, 16, i == 0 ? 0xFF5400 : 0x333333);
        b->setFont(ui::Font::boldSystem(16));
        btnView->addSubview(b);
        return b;
    };
    gameWelfareBtn = tab(0, "福利");
    commentBtn = tab(1, "点评");
    tradeBtn = tab(2, "交易");
    btnView->addSubview(Kit::line({0, 39.5, W, 0.5}));
    orangeLine = Kit::line({20, 38, tabW, 2}, 0xFF5400);
    orangeLine->setIdentifier("MobGameDetailVC.underline");
    btnView->addSubview(orangeLine);
    mainScroll->addSubview(btnView);

    if (gameModel->comment_count != "0") {
        const std::string& c = gameModel->comment_count;
        // The count is a text, compared with "0" and turned into a number just for the limit:
        // "999" is shown as it is, "1000" as "999+".
        addBadge(*commentBtn, foundation::toInt(Json(c)) < 1000 ? c : "999+", "MobGameDetailVC.commentNum");
        // Relies on addBadge adding its label as the last subview of the tab.
        commentNumLab = std::static_pointer_cast<ui::Label>(commentBtn->subviews().back());
    }
    if (gameModel->goods_count != 0) {
        addBadge(*tradeBtn, std::to_string(gameModel->goods_count), "MobGameDetailVC.tradeNum");
        tradeNumLab = std::static_pointer_cast<ui::Label>(tradeBtn->subviews().back());
    }

    mainScroll->setFrame({0, 0, W, H - 64 - B});
    // The content is taller than the frame by exactly the header, so headH is the furthest the
    // outer scroll can rest.
    mainScroll->setContentSize({W, H - 64 - B + headH});
    // What remains between the tabs and the bottom bar once the header is scrolled up. At 812 high
    // it is 812 - 88 - 64 - 40 - 34 = 586; scrolled by headH - N, the tabs stand right under the
    // top bar and the page ends at 88 + 40 + 586 = 714, where the bottom bar begins.
    const double pageH = H - N - 64 - 40 - B;
    subMainScroll->setFrame({0, headH + 40, W, pageH});
    contentScroll->setPageSize({W, pageH});
    contentScroll->setGameModel(gameModel);

    TabStrip::Options o;
    o.selectedColor = ui::Color::fromHex(0xFF5400);
    o.normalColor = ui::Color::fromHex(0x333333);
    o.glide = 0.15;
    o.swipeAt = TabStrip::SwipeAt::DecelerationEnd;
    // Keeps the line on the bottom 2 points of the chosen tab. For a 40 high tab that is y 38, the
    // place orangeLine is given above, so it does not jump on the first change.
    o.underlineFrame = [](int, const ui::Button& tab, const ui::View& line) {
        return ui::Rect{tab.frame().origin.x, tab.frame().maxY() - 2, tab.frame().width(), line.frame().height()};
    };
    // Re-attaching (a second build) takes the delegate back from the strip that held it.
    subMainScroll->setDelegate(self<MobGameDetailVC>());
    // The strip must be attached after the tabs and the line exist, and again on each build, as
    // the earlier buttons have been thrown away.
    tabStrip_ = TabStrip::attach({gameWelfareBtn, commentBtn, tradeBtn}, orangeLine, subMainScroll, o,
                                 [weak](int index, bool) {
                                     if (auto s = weak.lock()) s->chooseTab(index);
                                 });
    // The header's picture is behind the bar now: it fades in with the scroll again.
    navView->setNavAlpha(mainScroll->contentOffset().y);
}

// Adds a small rounded count at a fixed place in the tab. The radius is half the height of 16, and
// the text may shrink to half its size so that "999+" fits the width of 25.
void MobGameDetailVC::addBadge(ui::Button& tab, const std::string& text, const std::string& id) {
    auto lab = Kit::label({80, 5, 25, 16}, 10, 0x666666);
    lab->setCornerRadius(8);
    lab->setClipsToBounds(true);
    lab->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setAdjustsFontSizeToFitWidth(true);
    lab->setMinimumScaleFactor(0.5);
    lab->setText(text);
    lab->setIdentifier(id);
    tab.addSubview(lab);
}

// Makes the bottom bar and, until it has been dismissed once, the tip above the write button. It
// needs gameModel, as the collect button starts from is_favorite; setCollected later swaps the
// same two pictures and captions.
void MobGameDetailVC::addDownView() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    const double B = bottomB();
    bottomBar = std::make_shared<ui::View>(ui::Rect{0, H - 64 - B, W, 64 + B});
    bottomBar->setBackgroundColor(ui::Color::white());
    bottomBar->setIdentifier("MobGameDetailVC.bar");
    view()->addSubview(bottomBar);
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();

    const bool fav = gameModel->is_favorite != 0;
    auto collect = barButton({5, 4, 55, 60}, fav ? "zrv_home_collect2" : "zrv_home_collect1", fav ? "已收藏" : "收藏",
                             collectImg, collectLab);
    collect->setIdentifier("MobGameDetailVC.collect");
    collect->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->gameCollect();
    });
    bottomBar->addSubview(collect);

    addMiddleButton(*bottomBar);

    std::shared_ptr<ui::ImageView> writeImg;
    std::shared_ptr<ui::Label> writeLab;
    writebtn = barButton({W - 60, 4, 55, 60}, "zrv_home_write", "点评", writeImg, writeLab);
    writebtn->setIdentifier("MobGameDetailVC.write");
    writebtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_writeComment();
    });
    bottomBar->addSubview(writebtn);

    // The stored "yes" means the tip has been dismissed; nothing stored counts as not dismissed.
    if (foundation::UserDefaults::standard().stringForKey(UserDefaultKey::showWriteTip).value_or("") != "yes") {
        // The tip reaches 4 points into the bar: at 812 high it spans 678 to 718 and the bar
        // starts at 714. It is added to the page's view after the bar, so it lies over it.
        writeTipBtn = std::make_shared<ui::Button>(ui::Rect{W - 172, H - 100 - B, 169, 40});
        writeTipBtn->setImageNamed("zrv_home_writeTip");
        writeTipBtn->setIdentifier("MobGameDetailVC.writeTip");
        writeTipBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->removeWriteTip();
        });
        view()->addSubview(writeTipBtn);
    }
}

// The download button: it asks the screen for sign-in, the silent collect, the red dot and pushes.
void MobGameDetailVC::addMiddleButton(ui::View& bar) {
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    DownloadButton::Host host;
    host.screen = weak;
    // The download button can outlive a moment in which the screen closes, so each of these
    // handlers locks the weak pointer first.
    host.to_login = [weak] {
        if (auto s = weak.lock()) s->to_login();
    };
    host.collectGame = [weak](int type) {
        if (auto s = weak.lock()) s->collectGame(type);
    };
    host.redDot = [weak](bool shown) {
        auto s = weak.lock();
        // The flag is turned round, since the button speaks of showing the dot and the label of
        // hiding it.
        if (s && s->navView && s->navView->pointLab) s->navView->pointLab->setHidden(!shown);
    };
    host.logsPackageUrl = logsPackageUrl();
    // Fills the gap between the side buttons: the collect button ends at 60 and the write button
    // starts at W - 60, which leaves 5 free on either side.
    downloadButton = DownloadButton::create({65, 12, ui::Screen::width() - 130, 40}, gameModel, host);
    downBtn = downloadButton->downBtn;
    bar.addSubview(downloadButton);
}

void MobGameDetailVC::downGame() {
    // There is no button before the first good reply and then the call does nothing.
    if (downloadButton) downloadButton->downGame();
}

void MobGameDetailVC::removeWriteTip() {
    // The flag is stored for the app, not for this game, so the tip stays away on the other detail
    // pages as well.
    foundation::UserDefaults::standard().setObject("yes", UserDefaultKey::showWriteTip);
    if (writeTipBtn) writeTipBtn->removeFromSuperview();
    writeTipBtn.reset();
}

// ---- appearing ----

void MobGameDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The page draws its own bar, so the container's is hidden while it shows; viewWillDisappear
    // brings it back for the next screen.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    // Held only while the page is showing: each engage here is matched by the release in
    // viewWillDisappear.
    keyboardOff_.engage();
    if (downloadButton) downloadButton->viewWillAppear();
}

void MobGameDetailVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    keyboardOff_.release();
}

// ---- tabs and the nested scroll ----

void MobGameDetailVC::to_gameWelfare() {
    // The strip exists only after a build, so before that the three tab calls do nothing.
    if (tabStrip_) tabStrip_->select(0);
}
void MobGameDetailVC::to_comment() {
    if (tabStrip_) tabStrip_->select(1);
}
void MobGameDetailVC::to_trade() {
    if (tabStrip_) tabStrip_->select(2);
}

// Loads a page when its tab is chosen. The comments are asked for on each visit, the goods only
// while the list is empty; the welfare page already has its model from initSubview.
void MobGameDetailVC::chooseTab(int index) {
    if (index == 1) {
        commentTableView->setGameid(gameid);
        commentTableView->getData();
    } else if (index == 2 && tradeTable->goodsAry.empty()) {
        tradeTable->setGameid(gameid);
        tradeTable->tableRefresh();
    }
    // The header is still in view: the welfare page starts from its top again.
    if (mainScroll->contentOffset().y < pinOffset()) contentScroll->mainScroll->setContentOffset({0, 0}, false);
}

// Decides which scroll may move. With the pin at 270, a pull to 300 is set back to 270, canScroll
// turns false and the inner pages are released. A pull back to 250 is then also returned to 270,
// so the header stays up until changeScrollStatus gives the right back.
void MobGameDetailVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // The pager reports here too, but its sideways moves must not touch the pin.
    if (&sv != subMainScroll.get()) {
        const double P = pinOffset();
        const double y = sv.contentOffset().y;
        if (y >= P) {
            sv.setContentOffset({0, P}, false);
            // The pages are released once, on the change, not on each report while the header is
            // held up.
            if (canScroll) {
                canScroll = false;
                contentScroll->setVcCanScroll(true);
                commentTableView->setVcCanScroll(true);
                tradeTable->setVcCanScroll(true);
            }
        } else if (!canScroll) {
            sv.setContentOffset({0, P}, false);
        }
    }
    // Reads the outer scroll whichever scroll reported, so a sideways swipe leaves the bar's look
    // as it was.
    navView->setNavAlpha(mainScroll->contentOffset().y);
}

// The pager's swipe is read by the tab strip.
void MobGameDetailVC::scrollViewDidEndDecelerating(ui::ScrollView&) {}

// The way back on "leaveTop": the outer scroll may move again and all three pages are stopped,
// since they share one header and any of them may be shown next.
void MobGameDetailVC::changeScrollStatus() {
    canScroll = true;
    contentScroll->setVcCanScroll(false);
    commentTableView->setVcCanScroll(false);
    tradeTable->setVcCanScroll(false);
}

// ---- collecting, writing, signing in ----

void MobGameDetailVC::setCollected(bool collected) {
    if (gameModel) gameModel->is_favorite = collected ? 1 : 0;
    if (collectImg) collectImg->setImageNamed(collected ? "zrv_home_collect2" : "zrv_home_collect1");
    if (collectLab) collectLab->setText(collected ? "已收藏" : "收藏");
}

void MobGameDetailVC::gameCollect() {
    if (!gameModel) return;
    // Where collecting needs a user, sign-in is asked for and the press is not repeated by itself
    // afterwards.
    if (collectNeedsUser() && !TempData::getuserdata()) return to_login();
    if (gameModel->is_favorite != 0) cancelCollectGame();
    else collectGame(2);
}

// Collects the game for the button on this page (type 2) and for the download button, which passes
// its own type. The type goes to the server and also decides whether success is announced: with
// another type than 2 only the button changes. A refusal other than "no_login" is silent.
void MobGameDetailVC::collectGame(int type) {
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    GameApi::userCollectGame(
        gameModel->gameid, type,
        [weak, type](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Goes through consoleCopy, so that a payload from the server is not written out.
            if (s->logsCollectReply()) foundation::logf("dic %s", foundation::dumpJson(consoleCopy(reply)).c_str());
            if (ReplyCheck::isOk(reply)) {
                s->setCollected(true);
                if (type == 2) ToolClass::showMessage(kCollected);
            } else if (foundation::str(reply, "data") == "no_login") {
                // Under the H5 player the login screen cannot show; the player stays.
                if (!s->presentedViewController()) s->to_login();
            }
        },
        {});
}

// Takes the game out of the collection. The button changes after the server agrees, so a refusal
// leaves it as it was; unlike in collectGame, the refusal is shown.
void MobGameDetailVC::cancelCollectGame() {
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    GameApi::userCancelCollectGame(
        gameModel->gameid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                s->setCollected(false);
                ToolClass::showMessage("已取消收藏");
                return;
            }
            ToolClass::showMessage(ReplyCheck::msg(reply));
            if (foundation::str(reply, "data") == "no_login") s->to_login();
        },
        {});
}

// Opens the comment writer for a signed-in user once the game has opened. The user is checked
// first, so a visitor is sent to sign in before hearing about the opening time.
void MobGameDetailVC::to_writeComment() {
    if (!gameModel) return;
    if (!TempData::getuserdata()) return to_login();
    const std::int64_t T = foundation::toInt(Json(gameModel->online_time));
    // At exactly the opening time writing is allowed; the message comes only while the present
    // time is below it.
    if (ToolClass::getCurrentTime() < T) {
        ToolClass::showMessage("该游戏将于" + ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(T), "yyyy-MM-dd HH:mm") +
                               "开启，先体验游戏再来点评哦~");
        return;
    }
    auto writer = std::make_shared<WriteCommentVC>();
    writer->setGamename(gameModel->gamename);
    writer->setGameid(gameModel->gameid);
    writer->setDelegate(self<MobGameDetailVC>());
    // The writer is presented in a navigation container of its own, apart from the stack this page
    // is on.
    present(std::make_shared<BaseNavVC>(writer), true, {});
}

// Fetches the comments again so that the new one can appear.
void MobGameDetailVC::publishSuccess() { commentTableView->tableRefresh(); }

void MobGameDetailVC::to_login() { LoginVC::presentFrom(self<MobGameDetailVC>()); }

// Asks for the game again as the signed-in user, because the collected state depends on the
// account. A good reply replaces the model and the collect button's look without building the page
// anew, so the chosen tab and the scroll place stay.
void MobGameDetailVC::loginSuccess() {
    auto user = TempData::getuserdata();
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    ServerController::getGameInfo(
        gameid, "1", "1", "1", "1", "1", portToSend(), user ? OptText(user->username) : std::nullopt,
        user ? OptText(user->token) : std::nullopt,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            s->gameModel = GameModel::modelWithDict(foundation::member(reply, "data"));
            s->setCollected(s->gameModel->is_favorite != 0);
        },
        [weak](const NetError& error) {
            auto s = weak.lock();
            if (!s) return;
            if (s->logsReloadFailure()) foundation::logf("error %s", error.message.c_str());
            // The page may be standing already. A tap on the picture then goes through getInfo,
            // which builds everything a second time.
            s->showRetry();
        });
    // An empty list is left alone: the comments are fetched when their tab is chosen.
    if (!commentTableView->commentAry.empty()) commentTableView->tableRefresh();
}

// ---- sharing ----

void MobGameDetailVC::share() {
    auto user = TempData::getuserdata();
    if (!user) return to_login();
    const int type = TempData::getInvitationData();
    // The id is kept as a text here, but the invite screen and the panel take a number.
    const int id = static_cast<int>(foundation::toInt(Json(gameid)));
    if (type == 0) {
        auto invite = std::make_shared<InviteVC>();
        invite->setGameid(id);
        invite->hidesBottomBarWhenPushed = true;
        push(invite);
        return;
    }
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    ServerController::getShareData(
        user->username, user->token, type,
        [weak, id](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                if (s->mask) return;  // one panel at a time
                // Over whatever is on screen: under a presented container the tab bar's view lies beneath.
                std::shared_ptr<ui::View> host;
                if (auto tabs = s->tabBarController()) host = tabs->view();
                else if (auto nav = s->navigationController()) host = nav->view();
                else host = s->view();
                Json info = foundation::object(foundation::member(reply, "data"), "invite_info");
                // mask and yqView are filled by this call and stay set while the panel is open;
                // the check on mask above depends on it.
                InvitePanel::show(host, info, s->mask, s->yqView, [weak] {
                    if (auto p = weak.lock()) p->maskClick();
                });
                // The panel's view exists only after show, so the id is given to it here.
                if (s->yqView) s->yqView->setGameid(id);
                return;
            }
            if (s->toastsShareRefusal()) ToolClass::showMessage(ReplyCheck::msg(reply));
            if (foundation::str(reply, "data") == "no_login") {
                // The stored user is dropped before sign-in, so if the login screen is left
                // without signing in, the next press on share asks for it again.
                TempData::setuserdata(nullptr);
                s->to_login();
            }
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

// Closes the share panel once. closingShare_ covers the time until the closing has ended, so
// further taps on the mask are ignored. mask is cleared at the end and not before, which also
// keeps share from opening a new panel over one that is still leaving.
void MobGameDetailVC::maskClick() {
    if (closingShare_ || !mask) return;
    closingShare_ = true;
    std::weak_ptr<MobGameDetailVC> weak = self<MobGameDetailVC>();
    InvitePanel::close(mask, yqView, [weak] {
        if (auto s = weak.lock()) {
            s->mask.reset();
            s->yqView.reset();
            s->closingShare_ = false;
        }
    });
}

// Opens the reply field for a comment. The view is made on first use and kept, so later calls only
// show it and give it the new comment.
void MobGameDetailVC::addReplyView(std::shared_ptr<CommentModel> model) {
    if (!sendReplyView) {
        sendReplyView = SendReplyView::create(view()->bounds());
        view()->addSubview(sendReplyView);
    }
    sendReplyView->setHidden(false);
    // The bottom bar and the write tip may have been added after this view and would otherwise
    // cover it.
    view()->bringSubviewToFront(sendReplyView);
    sendReplyView->setCommentModel(std::move(model));
    sendReplyView->replyText->becomeFirstResponder();
}

// ---- what the pages ask for ----

void MobGameDetailVC::push(const std::shared_ptr<ui::ViewController>& vc) {
    // Without a navigation container the request is dropped.
    if (auto nav = navigationController()) nav->push(vc, true);
}

// Makes the page for another game. Only game_type 2 gets one here; for other types the result is
// null and gameWelfareScroll_toGameDetail pushes nothing.
std::shared_ptr<ui::ViewController> MobGameDetailVC::detailFor(const GameModel& game) const {
    if (game.game_type != 2) return nullptr;
    auto vc = std::make_shared<MobGameDetailVC>();
    vc->setGameid(game.gameid);
    return vc;
}

void MobGameDetailVC::gameWelfareScroll_toTask(std::shared_ptr<GameModel>) { push(std::make_shared<TimeLimitTaskVC>()); }
void MobGameDetailVC::gameWelfareScroll_toIntroduceDiscount() { push(std::make_shared<GameGuideVC>()); }
// The game handed in is ignored here and in the prize request below: both take their data from
// this page's gameModel, which is set before the welfare page gets its content.
void MobGameDetailVC::gameWelfareScroll_toAccountRecovery(std::shared_ptr<GameModel>) {
    auto vc = std::make_shared<AccountRecoveryVC>();
    vc->setGameid(gameModel->gameid);
    vc->setGamename(gameModel->gamename);
    vc->setRecycle_discount(gameModel->recycle_discount);
    push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toApplyPrize(std::shared_ptr<GameModel>) {
    auto vc = std::make_shared<H5ApplyPrizeVC>();
    vc->setGame_type(gameModel->game_type);
    push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toActDetail(std::shared_ptr<ActModel> act) {
    auto vc = std::make_shared<ZRVWebGameVC>();
    vc->setWebURL(act->url);
    push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toLogin() { to_login(); }
void MobGameDetailVC::gameWelfareScroll_toBindMobile() {
    auto vc = std::make_shared<BindMobVC>();
    vc->setFlag("1");
    push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toMyGift(std::shared_ptr<GameModel>) {
    auto vc = std::make_shared<UserManagerVC>();
    vc->setShowType(1);
    push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> gift) {
    auto vc = std::make_shared<GiftDetailVC>();
    vc->setGiftModel(std::move(gift));
    push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toGameDetail(std::shared_ptr<GameModel> game) {
    if (!game) return;
    if (auto vc = detailFor(*game)) push(vc);
}
void MobGameDetailVC::gameWelfareScroll_toGameVochers(std::shared_ptr<GameModel> game) {
    auto vc = std::make_shared<MobVouchersVC>();
    // Without a game the voucher screen gets an empty id.
    vc->setGameid(game ? game->gameid : "");
    push(vc);
}

void MobGameDetailVC::gameDetailCommentTable_toLogin() { to_login(); }
void MobGameDetailVC::gameDetailCommentTable_toCommentIncome(std::shared_ptr<CommentModel> model, std::int32_t type) {
    auto user = TempData::getuserdata();
    auto vc = std::make_shared<UserHomeVC>();
    vc->setOtherUser(user && user->uid == model->uid ? 1 : 2);
    // Type 1 opens the home page of the comment's uid, any other type that of its touid.
    vc->setUid(type == 1 ? model->uid : model->touid);
    push(vc);
}
void MobGameDetailVC::gameDetailCommentTable_toCommentDetail(std::shared_ptr<CommentModel> model, std::int32_t move) {
    auto vc = std::make_shared<CommentDetailVC>();
    vc->setCid(model->cid);
    vc->setIs_move(move);
    push(vc);
}
void MobGameDetailVC::gameDetailCommentTable_addComment(std::shared_ptr<CommentModel> model) {
    addReplyView(std::move(model));
}

void MobGameDetailVC::tradeTableView_toDetail(std::shared_ptr<GoodsModel> goods) {
    // Without goods there is no id to open, so no screen is pushed.
    if (!goods) return;
    auto vc = std::make_shared<TradeGoodsDetailVC>();
    vc->setGid(goods->gid);
    vc->setGoods_pic(goods->goods_pic);
    push(vc);
    vc->setMoreGameGoodsClick([](const std::string&, const std::string&) {});
}
