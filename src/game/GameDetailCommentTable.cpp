/*
 * Shows a game's comments in a paged table nested in a scrolling page. PagedList decides when a
 * page is needed and calls back into the view to request it, store its rows and adjust background
 * and footer. Row heights are measured once, as models arrive, and read back during layout. Taps
 * and cell events are passed on to a weakly held delegate. Scrolling is shared with the
 * surrounding page through vcCanScroll and the leaveTop notification.
 */
#include "game/GameDetailCommentTable.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace {

// The 100-wide label is centred and a 30-wide picture touches each side of it. For W = 375, x is
// 137.5 and the pictures start at 107.5 and 237.5.
std::shared_ptr<ui::View> endOfList(double W) {
    auto v = std::make_shared<ui::View>(ui::Rect{0, 0, W, 100});
    v->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    const double x = (W - 100) / 2;
    auto label = Kit::label({x, 50, 100, 30}, 12, 0x999999);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText("我是有底线的");
    v->addSubview(label);
    v->addSubview(Kit::imageView({x - 30, 62, 30, 6}, "zrv_h5_left"));
    v->addSubview(Kit::imageView({x + 100, 62, 30, 6}, "zrv_h5_right"));
    return v;
}

}  // namespace

std::shared_ptr<GameDetailCommentTable> GameDetailCommentTable::create(ui::Rect frame) {
    auto v = std::make_shared<GameDetailCommentTable>(frame);
    // Setup needs a shared pointer to the view itself, for the table's data source and delegate,
    // so it runs after make_shared and not in the constructor.
    v->initSubview();
    return v;
}

void GameDetailCommentTable::initSubview() {
    const double W = ui::Screen::width();
    setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tableView = ui::TableView::create({0, 0, frame().width(), frame().height() - 40}, ui::TableView::Style::Plain);
    tableView->setSeparatorInset({0, 20, 0, 20});
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setIdentifier("GameDetailCommentTable.table");
    auto self = std::static_pointer_cast<GameDetailCommentTable>(sharedView());
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    addSubview(tableView);

    tableFooter1 = endOfList(W);

    // The view owns paging_, and paging_ keeps these callbacks. Strong pointers in them would form
    // a cycle and the view would never be freed.
    std::weak_ptr<GameDetailCommentTable> weak = self;
    PagedList::Options o;
    o.pullDown = false;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::HideFooter;
    // A game without comments keeps its load-more footer: a pull asks page 2, whose empty answer
    // changes nothing in the table and hides the footer.
    o.firstPageEnds = false;
    o.emptyPicture = "bt_none13";
    o.pictureTop = 20;
    // Half the screen width: 187.5 for a width of 375. W is a double, so the division keeps its
    // fraction.
    o.pictureHeight = W * 375 / 750;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    paging_ = PagedList::attach(
        tableView,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 // Once the view is gone no request is sent, and neither ok nor fail is called.
                 if (!s) return;
                 // Missing user data does not stop the request; the name and token are just sent
                 // blank.
                 auto user = TempData::getuserdata();
                 ServerController::getCommentList(s->gameid, page, count, user ? user->username : "",
                                                  user ? user->token : "", std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 if (auto s = weak.lock()) s->addRows(list, replace);
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->commentAry.size() : 0;
         },
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->received(page, data);
             }},
        o);
}

double GameDetailCommentTable::getCellHeight(const CommentModel& model) { return CommentCell::rowHeight(model); }

// A replacing page clears the old rows first, other pages are appended. The height is stored on
// the model here so that heightForRow need not measure the text again.
void GameDetailCommentTable::addRows(const Json& list, bool replace) {
    if (replace) commentAry.clear();
    for (const Json& item : list) {
        auto model = CommentModel::modelWithDict(item);
        model->cellHeight = static_cast<float>(getCellHeight(*model));
        commentAry.push_back(model);
    }
}

void GameDetailCommentTable::received(int page, const Json& data) {
    // The first page only sets the background and leaves the footer to the paging.
    if (page == 1) {
        if (data.is_array()) {
            tableView->setBackgroundColor(ui::Color::clear());
        } else {
            tableView->setBackgroundColor(ui::Color::white());  // the picture's footer shows
        }
        return;
    }
    if (data.is_array()) {
        // Ten or more rows suggest another page and remove the footer, while nine or fewer, even
        // none, put up the end-of-list view.
        tableView->setTableFooterView(data.size() >= 10 ? nullptr : tableFooter1);
    } else if (!commentAry.empty()) {
        tableView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
        tableView->setTableFooterView(tableFooter1);
    }
}

// Can be called repeatedly: it loads only when there are no rows and no load is under way.
// tableRefresh has neither condition.
void GameDetailCommentTable::getData() {
    if (commentAry.empty() && !paging_->isLoading()) paging_->refresh();
}

void GameDetailCommentTable::tableRefresh() { paging_->refresh(); }

void GameDetailCommentTable::setVcCanScroll(bool can) {
    vcCanScroll = can;
    if (!can) tableView->setContentOffset({0, 0}, false);
}

int GameDetailCommentTable::numberOfRows(ui::TableView&, int) { return static_cast<int>(commentAry.size()); }

ui::TableViewCellPtr GameDetailCommentTable::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<CommentCell>("CommentCell");
    if (!cell) {
        cell = std::make_shared<CommentCell>("CommentCell");
        // The delegate is set once, at creation, and stays with the cell through reuse. The index
        // path and model change with each use and are set below for new and reused cells alike.
        cell->setDelegate(std::static_pointer_cast<GameDetailCommentTable>(sharedView()));
    }
    cell->setIndexPath(p);
    cell->setCommentModel(commentAry[p.row]);
    return cell;
}

double GameDetailCommentTable::heightForRow(ui::TableView&, ui::IndexPath p) {
    const auto& m = commentAry[p.row];
    // commentCell_success can put in a model that did not pass through addRows and may have no
    // stored height, so it is measured here.
    return m->cellHeight ? static_cast<float>(*m->cellHeight) : getCellHeight(*m);
}

void GameDetailCommentTable::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (auto d = delegate.lock()) d->gameDetailCommentTable_toCommentDetail(commentAry[p.row], 0);
}

// While vcCanScroll is false the table is held at the top. Reaching the top, for example at offset
// -3, pins it to 0, clears the flag and posts leaveTop. Nothing here sets the flag again: the
// table scrolls once setVcCanScroll(true) is called.
void GameDetailCommentTable::scrollViewDidScroll(ui::ScrollView& sv) {
    if (!vcCanScroll) sv.setContentOffset({0, 0}, false);
    if (sv.contentOffset().y <= 0) {
        vcCanScroll = false;
        sv.setContentOffset({0, 0}, false);
        foundation::NotificationCenter::defaultCenter().post("leaveTop");
    }
}

void GameDetailCommentTable::commentCell_login() {
    if (auto d = delegate.lock()) d->gameDetailCommentTable_toLogin();
}

void GameDetailCommentTable::commentCell_addComment(std::shared_ptr<CommentModel> model) {
    if (auto d = delegate.lock()) d->gameDetailCommentTable_addComment(std::move(model));
}

void GameDetailCommentTable::commentCell_success(std::shared_ptr<CommentModel> model, ui::IndexPath index) {
    // The position may name another comment after a refresh: only the same comment is replaced.
    if (!model || index.row < 0 || index.row >= static_cast<int>(commentAry.size())) return;
    // Only the stored model changes. The table is not reloaded here, so the row shows it when its
    // cell is next built.
    if (commentAry[index.row]->cid == model->cid) commentAry[index.row] = std::move(model);
}

void GameDetailCommentTable::commentCell_toCommentIncome(std::shared_ptr<CommentModel> model, std::int32_t type) {
    if (auto d = delegate.lock()) d->gameDetailCommentTable_toCommentIncome(std::move(model), type);
}

void GameDetailCommentTable::commentCell_toCommentDetail(std::shared_ptr<CommentModel> model, std::int32_t move) {
    if (auto d = delegate.lock()) d->gameDetailCommentTable_toCommentDetail(std::move(model), move);
}
