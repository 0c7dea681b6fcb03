/*
 * Shows the points records as a paged table, with the balance in its header and a footer that
 * doubles as the empty state. viewDidLoad builds the views, attaches the paging helper to the
 * table and then starts two independent reads, one for the records and one for the balance. Pages
 * come back through the callbacks given to PagedList, which fill pointAry, the array the table's
 * row methods read, and adjust the footer. The balance goes straight to the pill and touches no
 * rows.
 */
#include "points/PointDetailVC.h"

#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/PointDetailCell.h"
#include "points/UserTaskCenterVC.h"

namespace {

constexpr double kHeaderHeight = 55, kFooterText = 50;

// A refused read: the message, and on an expired login the prompt without a delegate.
ReplyOptions promptWithoutDelegate() {
    // Used by both the paged list and the balance read, so that a refusal is handled alike in
    // either.
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    return o;
}

// The height follows the screen width: 375 wide gives 375 * 271 / 750 = 135.5.
double pictureHeight() { return ui::Screen::width() * 271 / 750; }

}  // namespace

// ---- building

void PointDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("收支明细");
    if (auto nav = navigationController()) nav->updateNavigationBar();
    // Comes before the attach, which needs tableView, and before the reads, whose replies write to
    // the pill and the footer.
    initSubview();

    auto self = this->self<PointDetailVC>();
    // The callbacks hold the screen weakly because the screen owns paging_; a strong capture would
    // close a cycle.
    std::weak_ptr<PointDetailVC> weak = self;
    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::NoMoreData;
    o.screen = self;
    o.reply = promptWithoutDelegate();
    paging_ = PagedList::attach(
        tableView,
        {.request = [](int page, int count, const std::string&, Success ok,
                       Failure fail) { ServerController::getPointDetail(page, count, std::move(ok), std::move(fail)); },
         .rows =
             [weak](const Json& list, bool replace) {
                 if (auto s = weak.lock()) s->addRows(list, replace);
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             // Counts the rows kept, not the rows received, and gives 0 once the screen is gone.
             return s ? s->pointAry.size() : 0;
         },
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->showFooter(page, data);
             }},
        o);
    // getDetail goes through paging_, so it can run only after the attach above.
    getDetail();
    getMyPoint();
}

void PointDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void PointDetailVC::initSubview() {
    const double W = ui::Screen::width();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tableView = ui::TableView::create({0, navHeight, W, view()->frame().height() - navHeight});
    tableView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tableView->setRowHeight(PointDetailCell::kHeight);
    tableView->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    tableView->setSeparatorInset({0, 15, 0, 15});
    tableView->setIdentifier("PointDetailVC.table");
    auto self = this->self<PointDetailVC>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    std::weak_ptr<PointDetailVC> weak = self;

    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, W, kHeaderHeight});
    header->setBackgroundColor(ui::Color::white());
    // The pill ends at W - 155 and the button below starts at W - 120, which leaves 35 points
    // between them.
    pointPill = PointsPill::create({15, 10, W - 170, 30}, "PointDetailVC.refresh", [weak] {
        if (auto s = weak.lock()) s->refreshPoint();
    });
    header->addSubview(pointPill);
    auto earn = Kit::button({W - 120, 10, 105, 30}, "赚积分>", 15, 0xFFFFFF, 0xFF982C, 15);
    earn->setImageNamed("zrv_task_jf");
    earn->setIdentifier("PointDetailVC.earn");
    earn->addTarget(self, &PointDetailVC::earnPoint, ui::TouchUpInside);
    header->addSubview(earn);
    header->addSubview(Kit::line({0, kHeaderHeight - 5, W, 5}));
    tableView->setTableHeaderView(header);

    footView = std::make_shared<ui::View>(ui::Rect{0, 0, W, kFooterText});
    footLab = Kit::label({0, 0, W, kFooterText}, 14, 0x666666);
    footLab->setTextAlignment(ui::TextAlignment::Center);
    footLab->setText("只保留最近30天积分收支记录哦~");
    footView->addSubview(footLab);
    // The picture starts below the text's 50 points and stays hidden until showFooter meets an
    // empty first page.
    noneImg = Kit::imageView({0, kFooterText, W, pictureHeight()}, "bt_none2");
    noneImg->setIdentifier("PointDetailVC.none");
    noneImg->setHidden(true);
    footView->addSubview(noneImg);
    tableView->setTableFooterView(footView);
    view()->addSubview(tableView);
}

// ---- loading

void PointDetailVC::getDetail() { paging_->refresh(); }

void PointDetailVC::addRows(const Json& list, bool replace) {
    // Clearing comes first, so a replacing list that is empty leaves no rows. Entries that are not
    // objects are skipped, and pointAry may end up shorter than the list.
    if (replace) pointAry.clear();
    for (const Json& item : list)
        if (item.is_object()) pointAry.push_back(PointModel::modelWithDict(item));
}

void PointDetailVC::showFooter(int page, const Json& data) {
    const double W = ui::Screen::width();
    // An empty array still counts as a list: the text stays and no picture shows. The picture
    // needs both page 1 and data that is not an array.
    if (data.is_array()) {
        footLab->setHidden(false);
        noneImg->setHidden(true);
        footView->setFrame({0, 0, W, kFooterText});
    } else if (page == 1) {
        footLab->setHidden(true);
        noneImg->setHidden(false);
        // On a 375-wide screen the footer is 285.5 high: 50 for the hidden text's place, 135.5 for
        // the picture and 100 free below it.
        footView->setFrame({0, 0, W, pictureHeight() + 150});
    } else {
        // A later page without a list changes nothing, as the rows and the text of earlier pages
        // still hold.
        return;
    }
    // Assigned again after the frame change so that the table takes up the new footer height.
    tableView->setTableFooterView(footView);
}

void PointDetailVC::getMyPoint() {
    std::weak_ptr<PointDetailVC> weak = self<PointDetailVC>();
    // The empty failure handler means that a failed request leaves the pill's number as it was.
    ServerController::refreshRestOfPoint(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->pointReply(reply);
        },
        {});
}

void PointDetailVC::pointReply(const Json& reply) {
    // Any outcome but Ok ends here, after the check has dealt with it, and the pill keeps its last
    // number.
    if (ReplyCheck::check(reply, self<PointDetailVC>(), promptWithoutDelegate()) != ReplyCheck::Outcome::Ok) return;
    pointPill->setPoints(foundation::str(foundation::member(reply, "data"), "intergral"));
}

// ---- taps and rows

void PointDetailVC::earnPoint() {
    if (auto nav = navigationController()) nav->push(std::make_shared<UserTaskCenterVC>(), true);
}

int PointDetailVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(pointAry.size()); }

ui::TableViewCellPtr PointDetailVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<PointDetailCell>(PointDetailCell::kReuseIdentifier);
    if (!cell) cell = PointDetailCell::create(PointDetailCell::kReuseIdentifier);
    // at() throws on a row outside pointAry instead of reading past its end, so the table must be
    // reloaded whenever the array shrinks.
    cell->setPointModel(*pointAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

void PointDetailVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
