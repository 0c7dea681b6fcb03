/*
 * Shows the download engine's items in a table and keeps the rows in step with it. The screen
 * holds its own copy of the item list, taken at load and again on progress and after a deletion,
 * and the table counts its rows from that copy. Progress repaints cells in place, while a
 * deletion, a switch of edit mode or a "netChange" notification reloads the table. The network
 * state lives in netChange and is handed to a cell whenever it is filled. Edit mode is the
 * selected flag of managerBtn, changed together with the engine's item states.
 */
#include "game/ManagerDownloadVC.h"

#include "game/DownloadCell.h"
#include "game/DownloadTool/DownloadManager.h"
#include "game/InstallTexts.h"
#include "game/TrustVC.h"
#include "kit/Kit.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "platform/services/Reachability.h"
#include "shell/ToolClass.h"

namespace {

constexpr const char* kCellId = "DownloadCell";
// Holds the two tip lines, 22 high at 10 and 38, with 10 left below the second. The table starts
// right under it, so a third line needs a larger value here.
constexpr double kTipHeight = 70;

}  // namespace

ManagerDownloadVC::ManagerDownloadVC() {
    // The bar shows the title and the button from the push on; the button acts from the load on.
    setTitle("下载管理");
    managerBtn = Kit::button({0, 0, 44, 30}, "管理", 16, 0x000000);
    managerBtn->setTimeInterval(-1);
    navigationItem().setRightItem(ui::BarButtonItem::withView(managerBtn));
}

// The engine's progress handler and the reachability handler are not taken back here, which is why
// both lock a weak pointer and return when the screen has gone.
ManagerDownloadVC::~ManagerDownloadVC() { foundation::NotificationCenter::defaultCenter().removeObserversOf(this); }

void ManagerDownloadVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    addOwnBackButton();
    auto manager = DownloadManager::manager();
    // The vector is the screen's own, though the items in it are shared: an item added to the
    // engine later gets no row until the list is assigned again.
    allItemModelArr = manager->allItemArray;

    auto self = std::static_pointer_cast<ManagerDownloadVC>(shared_from_this());
    std::weak_ptr<ManagerDownloadVC> weak = self;
    managerBtn->addTarget(self, &ManagerDownloadVC::managerAction, ui::TouchUpInside);
    addTipView(navHeight);

    const double top = navHeight + kTipHeight;
    allGameTableView = ui::TableView::create({0, top, ui::Screen::width(), ui::Screen::height() - top});
    allGameTableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    allGameTableView->registerCell(kCellId, [] { return DownloadCell::create(kCellId); });
    allGameTableView->setDataSource(self);
    allGameTableView->setDelegate(self);
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::width(), 0.01});
    footer->setBackgroundColor(ui::Color::white());
    allGameTableView->setTableFooterView(footer);
    view()->addSubview(allGameTableView);

    foundation::NotificationCenter::defaultCenter().addObserver(
        "netChange",
        [weak](const foundation::Notification& note) {
            auto s = weak.lock();
            if (!s) return;
            // A note without a text under "gameid" gives an empty id. The handler still runs, so
            // the table is reloaded in that case too.
            const Json& info = note.userInfo;
            std::string gameid = info.is_object() && info.contains("gameid") && info["gameid"].is_string()
                                     ? info["gameid"].get<std::string>()
                                     : "";
            s->netChangeNotification(gameid);
        },
        std::weak_ptr<void>(self));

    manager->progressBlock([weak](const std::vector<std::shared_ptr<OneDownloadItem>>& list) {
        auto s = weak.lock();
        if (!s) return;
        // The copy is replaced before the cells are touched, so a row scrolled in afterwards is
        // filled from the same list. Updating cells one by one avoids a full reload on each
        // progress report; a row without a cell is skipped and filled by cellForRow later.
        s->allItemModelArr = list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto cell = std::dynamic_pointer_cast<DownloadCell>(
                s->allGameTableView->cellForRow({0, static_cast<int>(i)}));
            if (!cell) continue;
            cell->setNetState(s->netChange);
            cell->updateCell(list[i]);
        }
    });

    ToolClass::reachability([weak](int status) {
        auto s = weak.lock();
        if (!s) return;
        // Anything but WiFi counts as "other", a lost connection included. Until the first report
        // netChange holds no value, and cells are given that empty state.
        s->netChange = status == services::Reachability::ViaWiFi ? "wifi" : "other";
        s->passNetState();
    });

    // Stays with the engine after the screen has gone: every later download installs by itself.
    manager->completeBlock([](const std::shared_ptr<OneDownloadItem>& item) {
        DownloadManager::manager()->installIpaWithDownloadItem(item);
    });
}

void ManagerDownloadVC::addTipView(double top) {
    auto tip = std::make_shared<ui::View>(ui::Rect{0, top, ui::Screen::width(), kTipHeight});
    tip->setBackgroundColor(ui::Color::fromHex(0xFDECDA));
    const double w = ui::Screen::width() - 30;
    auto first = Kit::label({15, 10, w, 22}, 14, 0x333333);
    first->setAdjustsFontSizeToFitWidth(true);
    first->setText(InstallTexts::managerTipInstall);
    tip->addSubview(first);

    auto second = Kit::label({15, 38, w, 22}, 14, 0x333333);
    second->setAdjustsFontSizeToFitWidth(true);
    ui::AttributedString text(InstallTexts::managerTipTrust, {ui::Font::system(14), ui::Color::fromHex(0x333333)});
    // "如何设置信任？": seven characters from the twenty-first on.
    text.setColor(ui::Color::fromHex(0x009BF8), 20, 7);
    // Offsets count from 0, so the link begins at index 20, right after the arrow. A change to the
    // wording in InstallTexts must move both the colour and the underline.
    text.setUnderline(20, 7);
    second->setAttributedText(text);
    second->setUserInteractionEnabled(true);
    std::weak_ptr<ManagerDownloadVC> weak = std::static_pointer_cast<ManagerDownloadVC>(shared_from_this());
    // The whole label takes the tap, not just the coloured part.
    second->onTap([weak] {
        auto s = weak.lock();
        if (!s || !s->navigationController()) return;
        s->navigationController()->push(TrustVC::create(), true);
    });
    tip->addSubview(second);
    view()->addSubview(tip);
}

void ManagerDownloadVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ManagerDownloadVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    // Edit mode does not outlive the screen.
    if (managerBtn && managerBtn->isSelected()) {
        DownloadManager::manager()->changeDownloadStatusToDown();
        managerBtn->setSelected(false);
        managerBtn->setTitle("管理");
    }
}

int ManagerDownloadVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(allItemModelArr.size()); }

double ManagerDownloadVC::heightForRow(ui::TableView&, ui::IndexPath) { return 85; }

// Fills a reused or new cell for one row. Each call sets the delete handler again, so a recycled
// cell reports to this screen.
ui::TableViewCellPtr ManagerDownloadVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    auto cell = tv.dequeueReusableCell<DownloadCell>(kCellId);
    if (!cell) cell = DownloadCell::create(kCellId);
    std::weak_ptr<ManagerDownloadVC> weak = std::static_pointer_cast<ManagerDownloadVC>(shared_from_this());
    cell->setDeleItem([weak] {
        // The reload waits for a later turn of the main loop, so the table is not rebuilt while
        // the cell is still inside its own handler. The list is read again at that moment, not
        // when the handler was called.
        foundation::MainLoop::main().post([weak] {
            auto s = weak.lock();
            if (!s) return;
            s->allItemModelArr = DownloadManager::manager()->allItemArray;
            s->allGameTableView->reloadData();
        });
    });
    // The bound check keeps the index inside the copy should the table ask for a row that the list
    // no longer has.
    if (indexPath.row < static_cast<int>(allItemModelArr.size())) cell->updateCell(allItemModelArr[indexPath.row]);
    cell->setNetState(netChange);
    return cell;
}

// Switches edit mode both ways. The engine's item states change first and the reload follows, so
// the rows are drawn from the new states. viewWillDisappear does the same way back without the
// reload.
void ManagerDownloadVC::managerAction() {
    auto manager = DownloadManager::manager();
    if (managerBtn->isSelected()) {
        manager->changeDownloadStatusToDown();
        managerBtn->setSelected(false);
        managerBtn->setTitle("管理");
    } else {
        manager->changeDownloadStatusToDelete();
        managerBtn->setSelected(true);
        managerBtn->setTitle("取消");
    }
    allGameTableView->reloadData();
}

void ManagerDownloadVC::netChangeNotification(const std::string& gameid) {
    auto manager = DownloadManager::manager();
    // An id the engine does not know starts nothing.
    if (auto item = manager->itemForGameId(gameid)) manager->startDownload(item);
    allGameTableView->reloadData();
}

// Covers the cells on screen; the others get the state from cellForRow when they scroll in.
void ManagerDownloadVC::passNetState() {
    for (auto& c : allGameTableView->visibleCells()) {
        if (auto cell = std::dynamic_pointer_cast<DownloadCell>(c)) cell->setNetState(netChange);
    }
}
