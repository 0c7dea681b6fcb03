/*
 * Shows one user's comments page by page under a header about that user, with a PagedList driving
 * the paging. viewDidLoad builds the table, header and top bar, then attaches the list and asks
 * for page 1. Replies feed two places: rows go through addRows into commentAry, which the table
 * methods read, and page 1's data goes to setViewData. Rows call back through the cell delegate
 * methods, and the avatar opens a photo browser that asks this screen for its picture. uid has to
 * be set before the view loads, because the first request leaves from there.
 */
#include "community/CommentIncomeVC.h"

#include "community/CommentDetailVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"

namespace {

// Full height of the table header. The row of counts ends at 196 and the 5-point line at the foot
// takes 205 to 210, so a taller row needs a larger value here.
constexpr double headerHeight = 210;

// Reads one text field of the signed-in user, picked by member pointer, or gives nullopt when
// nobody is signed in. It asks TempData on each call, so a request made after a login carries the
// new name and token.
std::optional<std::string> userField(const std::string UserModel::*field) {
    auto user = TempData::getuserdata();
    if (!user) return std::nullopt;
    return (*user).*field;
}

}  // namespace

CommentIncomeVC::CommentIncomeVC() { hidesBottomBarWhenPushed = true; }

// Before viewDidLoad there is no paging_ and the answer is 1. A list that still reports page 0 is
// also read as 1.
int CommentIncomeVC::page() const { return paging_ ? std::max(paging_->page(), 1) : 1; }

// ---- building

void CommentIncomeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto self = std::static_pointer_cast<CommentIncomeVC>(shared_from_this());
    std::weak_ptr<CommentIncomeVC> weak = self;

    // The table goes in first: buildHeader hangs the header on it, and buildNavView adds its bar
    // afterwards so that the bar lies above the rows.
    tableView = ui::TableView::create({0, 0, W, H}, ui::TableView::Style::Plain);
    tableView->setBackgroundColor(ui::Color::white());
    tableView->setSeparatorInset({0, 70, 0, 0});
    tableView->setIdentifier("CommentIncomeVC.table");
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
    buildHeader();
    buildNavView();

    PagedList::Options o;
    o.listKey = "list";
    o.emptyPicture = "zrv_none1";
    o.pictureTop = 50;
    o.footerHeight = 300;
    o.screen = weak;
    o.reply.toastNoLogin = true;
    // The callbacks hold the screen weakly because the screen owns paging_; strong pointers would
    // form a cycle and neither would be freed. Once the screen is gone they do nothing, and the
    // count is 0.
    paging_ = PagedList::attach(
        tableView,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 ServerController::getCommentIncome(userField(&UserModel::username), userField(&UserModel::token), page,
                                                    count, s->uid, std::string("1"), std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 if (auto s = weak.lock()) s->addRows(list, replace);
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->commentAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int page) {
                 auto s = weak.lock();
                 // Later pages leave the header alone: it is filled from a good reply to page 1,
                 // which a refresh brings again.
                 if (s && page == 1 && ReplyCheck::isOk(reply)) s->setViewData(foundation::member(reply, "data"));
             },
         .ended = {},
         .received = {}},
        o);
    // Has to follow the attach, since getCommentIncome does nothing while paging_ is null.
    getCommentIncome();
}

void CommentIncomeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Done on each appearance, not once at load, because a screen pushed from here may have shown
    // the system bar again. navView stands in its place.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void CommentIncomeVC::buildHeader() {
    const double W = ui::Screen::width();
    std::weak_ptr<CommentIncomeVC> weak = std::static_pointer_cast<CommentIncomeVC>(shared_from_this());
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, W, headerHeight});
    header->setBackgroundColor(ui::Color::white());

    // Order matters here: the blur is added after the picture to cover it, and the avatar after
    // both so that it stays sharp.
    bgImg = Kit::imageView({0, 0, W, 100});
    bgImg->setContentMode(ui::ContentMode::AspectFill);
    bgImg->setClipsToBounds(true);
    header->addSubview(bgImg);
    blur_ = std::make_shared<ui::BlurView>(ui::Rect{0, 0, W, 100}, ui::BlurView::Style::Light);
    header->addSubview(blur_);

    // Centred across the width: on a 375-wide screen x is (375 - 67) / 2 = 154. From 69 to 136 it
    // hangs 36 points below the 100-high background. The image is headBg's one subview, and
    // placeholderImageForIndex relies on that to find it as index 0.
    headBg = std::make_shared<ui::View>(ui::Rect{(W - 67) / 2, 69, 67, 67});
    // The corner radius 33.5 is half of 67, which makes the avatar round.
    headImg = Kit::imageView({0, 0, 67, 67}, "", 33.5);
    headImg->setBorder(5, ui::Color::white());
    headImg->setIdentifier("CommentIncomeVC.avatar");
    headImg->onTap([weak] {
        if (auto s = weak.lock()) s->to_head();
    });
    headBg->addSubview(headImg);
    header->addSubview(headBg);

    nameLab = Kit::label({0, 141, W, 25}, 16, 0x333333, true);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setIdentifier("CommentIncomeVC.name");
    header->addSubview(nameLab);

    // The icons and counts share this y of 176. Their x and the label widths are placeholders
    // until setViewData has measured the texts.
    const double y = 141 + 25 + 10;
    zanImg = Kit::imageView({0, y, 20, 20}, "zrv_home_zan");
    header->addSubview(zanImg);
    zanNumLab = Kit::label({0, y, 0, 20}, 12, 0x666666);
    zanNumLab->setIdentifier("CommentIncomeVC.likes");
    header->addSubview(zanNumLab);
    commentImg = Kit::imageView({0, y, 20, 20}, "zrv_home_msg");
    header->addSubview(commentImg);
    commentNumLab = Kit::label({0, y, 0, 20}, 12, 0x666666);
    commentNumLab->setIdentifier("CommentIncomeVC.quality");
    header->addSubview(commentNumLab);
    header->addSubview(Kit::line({0, headerHeight - 5, W, 5}));
    tableView->setTableHeaderView(header);
}

void CommentIncomeVC::buildNavView() {
    const double W = ui::Screen::width();
    navView = NavView::create({0, 0, W, navHeight});
    // The bar starts with a fully clear background, so the header shows through until
    // scrollViewDidScroll passes on an offset.
    navView->setBackgroundColor(ui::Color::white(0));
    navView->limitHeight = 260;
    std::weak_ptr<CommentIncomeVC> weak = std::static_pointer_cast<CommentIncomeVC>(shared_from_this());
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    navView->shareBtn->setHidden(true);
    navView->downBtn->setHidden(true);
    view()->addSubview(navView);
}

// ---- data

void CommentIncomeVC::getCommentIncome() {
    if (paging_) paging_->refresh();
}

void CommentIncomeVC::setViewData(const Json& data) {
    const double W = ui::Screen::width();
    // The same avatar address serves the blurred background and the round picture, and the
    // nickname goes both under the avatar and into the top bar.
    const Json& uc = foundation::member(data, "uc");
    const std::string icon = foundation::str(uc, "user_icon");
    bgImg->setImageURL(icon, "bt_place_head");
    headImg->setImageURL(icon, "bt_place_head");
    const std::string nickname = foundation::str(uc, "user_nickname");
    nameLab->setText(nickname);
    navView->titleLab->setText(nickname);

    const std::string likes = "累计被赞" + foundation::str(data, "like_count") + "次";
    const std::string quality = "共有" + foundation::str(data, "hq_comment_count") + "个优质点评";
    const ui::Font font = ui::Font::system(12);
    // Measured with the labels' font size of 12, within a width of 200. A change of font in
    // buildHeader has to be made here too, or the centring drifts.
    const double u = ToolClass::getSpaceLabelHeight(likes, font, 200, 0, 0).width;
    const double w = ToolClass::getSpaceLabelHeight(quality, font, 200, 0, 0).width;
    zanNumLab->setText(likes);
    commentNumLab->setText(quality);
    const double y = zanImg->frame().y();
    // Centres icon, text, icon, text as one group. The 60 is two 20-point icons, a 5-point gap
    // after each and 10 between the pairs. With W 375, u 80 and w 95, x is 70; the second icon
    // stands at 185, its text runs from 210 to 305, and 70 points remain on the right.
    const double x = (W - u - w - 60) / 2;
    zanImg->setFrame({x, y, 20, 20});
    zanNumLab->setFrame({x + 25, y, u, 20});
    commentImg->setFrame({x + 25 + u + 10, y, 20, 20});
    commentNumLab->setFrame({x + 25 + u + 10 + 25, y, w, 20});
}

void CommentIncomeVC::addRows(const Json& list, bool replace) {
    // A refresh empties the old rows first, while a later page is added at the end. Entries that
    // are not objects are skipped, so commentAry can be shorter than the list received.
    if (replace) commentAry.clear();
    for (const Json& entry : list) {
        if (entry.is_object()) commentAry.push_back(CommentModel::modelWithDict(entry));
    }
}

// The request carries the user's name and token, so the list is fetched again from page 1 under
// the new login.
void CommentIncomeVC::loginSuccess() { getCommentIncome(); }

// ---- the table

int CommentIncomeVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(commentAry.size()); }

ui::TableViewCellPtr CommentIncomeVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<CommentIncomeCell>("CommentIncomeCell");
    if (!cell) {
        cell = std::make_shared<CommentIncomeCell>("CommentIncomeCell");
        // Set once, when the cell is made: a reused cell already has its delegate. The index path
        // and model below are given each time, because a reused cell last showed another row.
        cell->setDelegate(std::static_pointer_cast<CommentIncomeVC>(shared_from_this()));
    }
    cell->setIndexPath(p);
    cell->setCommentModel(commentAry[static_cast<std::size_t>(p.row)]);
    return cell;
}

// Works from the model alone, so no cell is needed to measure a row. The row must be one that
// numberOfRows counted from the current commentAry.
double CommentIncomeVC::heightForRow(ui::TableView&, ui::IndexPath p) {
    return CommentIncomeCell::rowHeight(*commentAry[static_cast<std::size_t>(p.row)]);
}

void CommentIncomeVC::didSelectRow(ui::TableView&, ui::IndexPath p) {
    if (p.row < 0 || p.row >= static_cast<int>(commentAry.size())) return;
    const auto& m = commentAry[static_cast<std::size_t>(p.row)];
    // Comments with status 0 or 1 open their detail screen; a tap on a row with another status
    // does nothing.
    if (m->verify_status != 0 && m->verify_status != 1) return;
    auto detail = std::make_shared<CommentDetailVC>();
    detail->setCid(m->cid);
    if (auto nav = navigationController()) nav->push(detail, true);
}

void CommentIncomeVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // The table has its delegate before buildNavView runs, so a scroll event could arrive while
    // navView is still null.
    if (navView) navView->setNavAlpha(sv.contentOffset().y);
}

// ---- what the rows ask for

void CommentIncomeVC::commentIncomeCell_login() { LoginVC::presentFrom(std::static_pointer_cast<ui::ViewController>(shared_from_this()), false); }

// The reply names its comment by cid: after a refresh the row's position may hold another comment,
// or none.
void CommentIncomeVC::commentIncomeCell_success(std::shared_ptr<CommentModel> model, ui::IndexPath) {
    if (!model) return;
    for (std::size_t i = 0; i < commentAry.size(); ++i) {
        auto& record = commentAry[i];
        if (record->cid != model->cid) continue;
        // The same object already carries the like, so nothing is copied. Say comment 7 was liked
        // in row 0 and a refresh put a new record of it in row 2: that record takes the count and
        // the flag, and row 2 is redrawn.
        if (record != model) {
            // A refreshed list holds a new record of the comment: it takes the like and is shown.
            record->like_count = model->like_count;
            record->me_like = model->me_like;
            tableView->reloadRows({ui::IndexPath{0, static_cast<int>(i)}});
        }
        return;
    }
}

void CommentIncomeVC::to_gameDetail(std::shared_ptr<CommentModel> model) {
    if (!model) return;
    // The three detail screens are handled through MobGameDetailVC, so one setGameid and one push
    // serve them all. Types other than 1 and 2, including 0, open the H5 screen.
    std::shared_ptr<MobGameDetailVC> detail;
    if (model->game_type == 1) {
        detail = std::make_shared<GameDetailVC>();
    } else if (model->game_type == 2) {
        detail = std::make_shared<MobGameDetailVC>();
    } else {
        detail = std::make_shared<H5GameDetailVC>();
    }
    detail->setGameid(model->gameid);
    if (auto nav = navigationController()) nav->push(detail, true);
}

void CommentIncomeVC::to_refuseCommentReason() {
    auto web = std::make_shared<ZRVWebGameVC>();
    web->setWebURL("http://" + foundation::Settings::shared().text("maker_web_host") + "/index.php/gf/comment");
    if (auto nav = navigationController()) nav->push(web, true);
}

// ---- the avatar's browser

void CommentIncomeVC::to_head() {
    // A browser of one picture. It calls back to this screen for the placeholder and for the view
    // it opens from, both based on headBg.
    auto b = ui::PhotoBrowser::create();
    b->imageCount = 1;
    b->currentImageIndex = 0;
    b->sourceImagesContainerView = headBg;
    b->setDelegate(std::static_pointer_cast<CommentIncomeVC>(shared_from_this()));
    b->show();
}

ui::ImagePtr CommentIncomeVC::placeholderImageForIndex(ui::PhotoBrowser&, int index) {
    // The index counts headBg's subviews, so 0 is the avatar. An index outside them, or a subview
    // that is not an image view, gives null.
    const auto& views = headBg->subviews();
    if (index < 0 || index >= static_cast<int>(views.size())) return nullptr;
    auto image = std::dynamic_pointer_cast<ui::ImageView>(views[static_cast<std::size_t>(index)]);
    return image ? image->image() : nullptr;
}

// With a single picture the index makes no difference.
std::shared_ptr<ui::View> CommentIncomeVC::sourceViewForIndex(ui::PhotoBrowser&, int) { return headBg; }
