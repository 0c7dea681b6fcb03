/*
 * Shows one ranking board: a table whose cover lies in its top inset, a spinner above it and, for
 * a signed-in user, a footer with their own place. The owner sets the type and then hands over the
 * reply through setDict, which refills rows, cover and footer together. Rows stay as Json and
 * become models when asked for. Taps, pulls and scroll offsets go to the delegate, which is held
 * weakly and does the loading.
 */
#include "community/UserRankView.h"

#include "community/RankModel.h"
#include "community/RefreshView.h"
#include "community/UserRankAlertView.h"
#include "community/UserRankCell.h"
#include "data/ModelRule.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "shell/ToolClass.h"

namespace {

bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

}  // namespace

// Building is a separate step after construction, because build needs shared_from_this, which does
// not work inside a constructor. The signed-in user is read once here and decides whether there is
// a footer.
std::shared_ptr<UserRankView> UserRankView::create(ui::Rect frame) {
    auto v = std::make_shared<UserRankView>(frame);
    v->userModel = TempData::getuserdata();
    v->build();
    return v;
}

void UserRankView::build() {
    const double W = ui::Screen::width();
    const double H = frame().height();
    auto self = std::static_pointer_cast<UserRankView>(shared_from_this());

    rankTable = ui::TableView::create({0, 0, W, H});
    rankTable->setRowHeight(85);
    rankTable->setSeparatorInset({0, 51, 0, 0});
    rankTable->setBackgroundColor(ui::Color::white());
    rankTable->setContentInset({kCover, 0, 0, 0});
    // The offset is set before the delegate, so this change cannot reach scrollViewDidScroll,
    // which needs the head and spinner views created further down.
    rankTable->setContentOffset({0, -kCover});
    // As high as the footer bar, so the last row can be scrolled clear of it.
    rankTable->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, W, notched() ? 94.0 : 60.0}));
    rankTable->setDataSource(self);
    rankTable->setDelegate(self);
    addSubview(rankTable);

    // A subview of the table at a negative y, it fills the inset above the first row and scrolls
    // away with the rows.
    headView = std::make_shared<ui::View>(ui::Rect{0, -kCover, W, 254});
    // Cuts off the backdrop, whose aspect fill can reach beyond its frame. The avatar stays
    // outside the clip, since it straddles the cover's lower edge: from 156 to 244 around 200.
    auto clip = std::make_shared<ui::View>(ui::Rect{0, 0, W, 200});
    clip->setClipsToBounds(true);
    backImg = Kit::imageView({0, 0, W, 200});
    backImg->setContentMode(ui::ContentMode::AspectFill);
    clip->addSubview(backImg);
    maskImg = Kit::imageView({0, 0, W, 200});
    clip->addSubview(maskImg);
    headView->addSubview(clip);
    headImg = Kit::imageView({(W - 88) / 2, 156, 88, 88}, "", 44);
    headImg->setClipsToBounds(true);
    headImg->setBorder(5, ui::Color::white());
    headView->addSubview(headImg);
    headTipLab = Kit::label({0, 126, W, 20}, 14, 0xFFFFFF, true);
    headTipLab->setTextAlignment(ui::TextAlignment::Center);
    headView->addSubview(headTipLab);
    rankTable->addSubview(headView);

    if (userModel) buildFoot();

    // Above the table, so it stays put while the rows scroll.
    refreshView = RefreshView::create({(W - 30) / 2, notched() ? 98.0 : 74.0, 30, 30});
    addSubview(refreshView);
    refreshView->setRefreshStyle(RefreshView::Loading);
    refreshView->refreshOffset = 100;
    std::weak_ptr<UserRankView> weak = self;
    refreshView->startAnimation([weak] {
        if (auto s = weak.lock()) s->stopSpinnerLater();
    });
    refreshView->removeAnimation();
}

// Called only when userModel is set. The bar stays fixed at the bottom, because it is added to
// this view and not to the table.
void UserRankView::buildFoot() {
    const double W = ui::Screen::width();
    const double H = frame().height();
    const double h = notched() ? 94 : 60;
    footView = std::make_shared<ui::View>(ui::Rect{0, H - h, W, h});
    footView->setBackgroundColor(ui::Color::rgba(246 / 255.0, 244 / 255.0, 254 / 255.0, 0.8));
    footView->setIdentifier("UserRankView.foot");
    myHeadImg = Kit::imageView({15, 10, 40, 40}, "bt_place_head", 20);
    myHeadImg->setClipsToBounds(true);
    footView->addSubview(myHeadImg);
    rankLab = Kit::label({65, 10, 120, 20}, 14, 0x333333, true);
    rankLab->setText("我的排名：未上榜");
    footView->addSubview(rankLab);
    helpBtn = std::make_shared<ui::Button>(ui::Rect{195, 10, 20, 20});
    helpBtn->setImageNamed("zrv_ser_help");
    helpBtn->setIdentifier("UserRankView.help");
    helpBtn->addAction(ui::TouchUpInside, [](ui::Control&) { UserRankView::showExplanation(); });
    footView->addSubview(helpBtn);
    footTipLab1 = Kit::label({65, 35, 100, 15}, 11, 0x999999);
    footView->addSubview(footTipLab1);
    footTipLab2 = Kit::label({W - 95, 10, 80, 15}, 10, 0xFF982C);
    footTipLab2->setTextAlignment(ui::TextAlignment::Center);
    footTipLab2->setText("累计获得积分");
    footView->addSubview(footTipLab2);
    pointLab = Kit::label({W - 95, 30, 80, 20}, 11, 0xFF982C);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    pointLab->setBorder(1, ui::Color::fromHex(0xFF982C));
    pointLab->setCornerRadius(10);
    pointLab->setClipsToBounds(true);
    pointLab->setAdjustsFontSizeToFitWidth(true);
    footView->addSubview(pointLab);
    addSubview(footView);
}

// Uses the current screen's view rather than this one as the host, so the pop-up covers the whole
// screen, tabs and bar included.
void UserRankView::showExplanation() {
    auto vc = ToolClass::getCurrentVC();
    if (!vc || !vc->view()) return;
    auto host = vc->view();
    host->addSubview(UserRankAlertView::create(host->bounds()));
}

void UserRankView::setRankType(const std::string& type) {
    rankType = type;
    rankTable->setIdentifier("UserRankView.table." + type);
}

// Entries that are not objects are dropped, and a missing or wrong "list" leaves the board empty.
// Places are counted over the entries kept, so row 0, the first of them, also supplies the cover.
void UserRankView::setDict(const Json& data) {
    rankAry.clear();
    const Json& list = foundation::member(data, "list");
    if (list.is_array())
        for (const Json& row : list)
            if (row.is_object()) rankAry.push_back(row);
    rankTable->reloadData();

    // The cover shows the first place; an empty board shows none (no backdrop, the plain avatar).
    if (auto first = model(0)) {
        headTipLab->setText("恭喜“" + first->user_nickname + "”占领了封面");
        headImg->setImageURL(first->user_icon, "bt_head");
        backImg->setImageURL(first->user_icon);
    } else {
        headTipLab->setText("");
        headImg->setImageNamed("bt_head");
        backImg->setImage(nullptr);
    }

    // No footer means that nobody was signed in when the view was created. Past this point
    // userModel is set, because the footer is built only with it.
    if (!footView) return;
    myHeadImg->setImageURL(userModel->user_icon, "bt_head");
    // A missing or unreadable place becomes 0, which reads as not listed. Place 12 shows "NO.12",
    // while 31 shows "未上榜", since only places up to 30 count.
    const int place = ModelRule::toInt32(foundation::member(data, "my_ranking")).value_or(0);
    if (place != 0 && place <= 30) {
        rankLab->setText("我的排名：NO." + std::to_string(place));
        footTipLab1->setText("恭喜榜上有名");
    } else {
        rankLab->setText("我的排名：未上榜");
        footTipLab1->setText("请再接再厉哦~");
    }
    // The spending boards hide the measure at the right of the footer, just as their rows do.
    const bool points = rankType == "intergral", sign = rankType == "sign";
    footTipLab2->setHidden(!points && !sign);
    pointLab->setHidden(!points && !sign);
    if (points || sign) {
        footTipLab2->setText(points ? "累计获得积分" : "累签(天)");
        pointLab->setText(ModelRule::toText(foundation::member(data, points ? "got_intergral" : "signed_days")).value_or(""));
    }
}

// Builds a new model on each call, so callers share none. A row past the end gives null, and so
// does a negative row, which turns into a huge number when cast to size_t.
std::shared_ptr<RankModel> UserRankView::model(std::size_t row) const {
    if (row >= rankAry.size()) return nullptr;
    return RankModel::modelWithDict(rankAry[row]);
}

int UserRankView::numberOfRows(ui::TableView&, int) { return static_cast<int>(rankAry.size()); }

ui::TableViewCellPtr UserRankView::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<UserRankCell>("UserRankCell");
    if (!cell) cell = std::make_shared<UserRankCell>("UserRankCell");
    auto m = model(static_cast<std::size_t>(path.row));
    if (!m) return cell;
    cell->setCellData(m, path, rankType);
    const bool own = userModel && m->uid == userModel->uid;
    // Set for both cases, because a reused row may still have the grey that marks the signed-in
    // user's own.
    cell->contentView()->setBackgroundColor(ui::Color::fromHex(own ? 0xF2F2F2 : 0xFFFFFF));
    return cell;
}

double UserRankView::heightForRow(ui::TableView&, ui::IndexPath) { return 85; }

void UserRankView::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    auto m = model(static_cast<std::size_t>(path.row));
    if (!m) return;
    if (auto d = delegate.lock()) d->rankTableClick(m);
}

void UserRankView::scrollViewDidScroll(ui::ScrollView& sv) {
    const double W = ui::Screen::width();
    const double y = sv.contentOffset().y;
    // Pulled beyond the rest position, the head is stretched to fill the gap: it starts at the
    // visible top and still ends at the first row. For an offset of -300 the head is 300 high, the
    // cover 260, the avatar starts at 216 and the text at 186. The last 40 stay free for the lower
    // part of the avatar.
    if (y < -kCover) {
        headView->setFrame({0, y, W, -y});
        auto clip = backImg->superview();
        if (clip) clip->setFrame({0, 0, W, -40 - y});
        backImg->setFrame({backImg->frame().x(), 0, backImg->frame().width(), -40 - y});
        // Follows the backdrop's new size, so it has to come after the backdrop's frame is set.
        maskImg->setFrame(backImg->bounds());
        headImg->setFrame({(W - 88) / 2, backImg->frame().maxY() - 44, 88, 88});
        headTipLab->setFrame({0, headImg->frame().y() - 30, W, 20});
    }
    std::weak_ptr<UserRankView> weak = std::static_pointer_cast<UserRankView>(shared_from_this());
    // The first argument is the distance pulled beyond rest: zero at rest, positive when pulled
    // down and negative once the rows move up. The callback holds the view weakly, since the view
    // owns the spinner.
    refreshView->contentOffsetY(-kCover - y, sv.isDragging(), [weak] {
        auto s = weak.lock();
        if (!s) return;
        if (auto d = s->delegate.lock()) d->rankTableRefresh();
        s->stopSpinnerLater();
    });
    // Reported on each scroll step, whichever way it goes, because the owner switches its bar by
    // the offset.
    if (auto d = delegate.lock()) d->rankTableContentOffset(*this, sv.contentOffset());
}

// The spinner stops one second after a load starts, whether the reply came or not.
void UserRankView::stopSpinnerLater() {
    std::weak_ptr<UserRankView> weak = std::static_pointer_cast<UserRankView>(shared_from_this());
    // The timer may fire after the board is gone, so it holds it weakly and then does nothing.
    foundation::MainLoop::main().after(1.0, [weak] {
        if (auto s = weak.lock()) s->refreshView->removeAnimation();
    });
}
