/*
 * Drives the settings list from JSON rows, each with its texts and a key under "vc" by which
 * didSelectRow picks the action, whatever the row's position. rows_ holds the full set and setAry
 * copies of the rows on show, so a changed text goes into rows_ and showRows then refreshes the
 * table. The download mode is kept in user defaults, TempData and downloadType, which
 * switchIsChanged changes together. checkUpdate stores the version data that updateRightNow later
 * reads.
 */
#include "account/SettingVC.h"

#include <cstdio>

#include "account/AccountSafeCell.h"
#include "account/CooperateVC.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "net/DeviceInfo.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/web/WebView.h"
#include "game/ManagerDownloadVC.h"
#include "game/TrustVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

const char* kCellId = "SetCell";
const char* kDownloadFirst = "先下载,后安装(推荐)";
const char* kOnline = "在线安装";

// vc is a dispatch key and has to match a branch in didSelectRow; a tap on a row with an unknown
// key does nothing.
Json setRow(const std::string& title, const std::string& msg, const std::string& vc) {
    return Json{{"title", title}, {"msg", msg}, {"type", "0"}, {"vc", vc}};
}

}  // namespace

std::string SettingVC::cacheText(std::uint64_t bytes) {
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    char buf[64];
    // 1,572,864 bytes are 1.5 and give "1.50M"; 524,288 bytes are 0.5, fall below one and give
    // "512.00K"; an empty cache gives "0.00K".
    if (mb >= 1) {
        std::snprintf(buf, sizeof buf, "%.2fM", mb);
    } else {
        std::snprintf(buf, sizeof buf, "%.2fK", mb * 1024);
    }
    return buf;
}

// ---- building

void SettingVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // Has to be set before the rows are made, because the text of the Mode row depends on it.
    downloadType = TempData::getDownTypeNum() == 1;
    rows_[Trust] = setRow("设备信任", "提示未信任怎么办", "trust");
    rows_[Cooperate] = setRow("商务合作", "", "cooperate");
    rows_[Line] = setRow("切换线路", "优选", "changeLine");
    rows_[Cache] = setRow("清理缓存", cacheText(render::ImageLoader::shared().diskSize()), "cleanCache");
    rows_[Update] = setRow("检查更新", DeviceInfo::shortVersion(), "checkUpdate");
    rows_[Mode] = setRow("游戏下载方式", downloadType ? kDownloadFirst : kOnline, "downloadType");
    rows_[Manager] = setRow("下载管理", "查看下载进度", "managerDownLoad");

    const double W = view()->frame().width();
    table_ = ui::TableView::create({0, navHeight, W, view()->frame().height() - navHeight});
    table_->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    table_->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    table_->setSeparatorInset({0, 20, 0, 0});
    table_->setRowHeight(48);
    table_->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, W, 0.01}));
    auto self = this->self<SettingVC>();
    table_->setDataSource(self);
    table_->setDelegate(self);
    view()->addSubview(table_);
    showRows();

    // Read once while the view loads, so the opener must set backFlag before that; a later change
    // has no effect on the button.
    if (backFlag == "1") {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        std::weak_ptr<SettingVC> weak = self;
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto vc = weak.lock()) vc->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
}

void SettingVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void SettingVC::showRows() {
    // Rows with an index below Manager are always listed, and Manager itself follows only when the
    // download number is 1. A new row numbered after Manager would not appear.
    setAry.assign(std::begin(rows_), std::begin(rows_) + Manager);
    if (TempData::getDownTypeNum() == 1) setAry.push_back(rows_[Manager]);
    table_->reloadData();
}

int SettingVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(setAry.size()); }

ui::TableViewCellPtr SettingVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    auto cell = tv.dequeueReusableCell<AccountSafeCell>(kCellId);
    if (!cell) cell = AccountSafeCell::create(kCellId);
    // A reused cell still carries the row it showed before, so the data is set for new and reused
    // cells alike.
    cell->setCellData(setAry.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

// ---- taps

void SettingVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    // The list can shrink by a row when the mode changes, so an index outside it is ignored. The
    // negative test comes first because the cast would turn such an index into a huge number.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= setAry.size()) return;
    // The key is copied out, since several actions below call showRows, which replaces the
    // contents of setAry.
    const std::string vc = foundation::str(setAry[static_cast<std::size_t>(indexPath.row)], "vc");
    auto nav = navigationController();
    if (vc == "changeLine") {
        changeLine();
    } else if (vc == "cleanCache") {
        clean();
    } else if (vc == "checkUpdate") {
        checkUpdate();
    } else if (vc == "downloadType") {
        switchIsChanged();
    } else if (vc == "trust") {
        if (nav) nav->push(std::make_shared<TrustVC>(), true);
    } else if (vc == "cooperate") {
        if (nav) nav->push(std::make_shared<CooperateVC>(), true);
    } else if (vc == "managerDownLoad") {
        if (nav) nav->push(std::make_shared<ManagerDownloadVC>(), true);
    } else if (vc == "kwmprax") {
        openCompanionInstall();
    }
}

void SettingVC::changeLine() {
    // This display stays up until a callback ends it: success replaces it for a second, failure
    // just takes it away.
    ui::ProgressHUD::show("切换中...");
    // Any line that answers is a success, whatever its state; the fallback toasts when none does.
    ServerController::changeNetLine(
        [](const Json&) {
            ui::ProgressHUD::showSuccess("切换成功");
            ui::ProgressHUD::dismissAfter(1);
        },
        [](const NetError&) { ui::ProgressHUD::dismiss(); });
}

void SettingVC::clean() {
    // Measured before the clearing starts, so the toast names what is being removed.
    auto& loader = render::ImageLoader::shared();
    ToolClass::showMessage("清理缓存(" + cacheText(loader.diskSize()) + ")");
    loader.clearDisk();
    // A fixed text, not a new measurement; the size is read for this row only when the view loads.
    rows_[Cache]["msg"] = "0";
    showRows();
}

void SettingVC::checkUpdate() {
    std::weak_ptr<SettingVC> weak = self<SettingVC>();
    ServerController::getVersion(
        [weak](const Json& reply) {
            auto self = weak.lock();
            // A failed reply ends here without a message, as does one that arrives after the
            // screen is gone.
            if (!self || !ReplyCheck::isOk(reply)) return;
            const Json& data = foundation::member(reply, "data");
            // Both sides are compared as integers; as text, "9" would rank above "10".
            const auto build = foundation::toInt(Json(DeviceInfo::buildVersion()));
            // An equal number counts as up to date: with build 120, a vercode of 120 gives the
            // toast and 121 the prompt.
            if (foundation::integer(data, "vercode") <= build) {
                ToolClass::showMessage("已是最新版本");
                return;
            }
            // Stored before the prompt appears, because its update action takes the address from
            // here.
            self->versionDic = data;
            auto tabs = self->tabBarController();
            // The tab controller's view is preferred so that the prompt spans the tab bar too;
            // without tabs the screen's own view hosts it.
            auto host = tabs ? tabs->view() : self->view();
            auto prompt = UpdateView::create(host->bounds(), UpdateView::splitContent(foundation::str(data, "updateContent")),
                                             static_cast<std::int32_t>(foundation::integer(data, "isforce")));
            prompt->setDelegate(self);
            host->addSubview(prompt);
            self->updateView = prompt;
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

void SettingVC::updateRightNow() {
    const std::string url = foundation::str(versionDic, "appdir");
    // Without an address in the stored version data the tap does nothing.
    if (!url.empty()) ui::Application::shared().openURL(url);
}

void SettingVC::switchIsChanged() {
    auto& defaults = foundation::UserDefaults::standard();
    const auto server = foundation::toInt(defaults.objectForKey(UserDefaultKey::default_ios_download_type));
    // The mode can be switched only while the stored server value is 1 or 2; with another value it
    // stays as it is.
    if (server == 1 || server == 2) {
        // downloadType still holds the old mode here. From true, the code stores "2" in the
        // defaults and 2 in TempData and changes the row text, after which showRows drops the
        // Manager row.
        if (downloadType) {
            defaults.setObject("2", UserDefaultKey::downloadType);
            TempData::setDownTypeNum(2);
            rows_[Mode]["msg"] = kOnline;
        } else {
            defaults.setObject("1", UserDefaultKey::downloadType);
            TempData::setDownTypeNum(1);
            rows_[Mode]["msg"] = kDownloadFirst;
        }
        downloadType = !downloadType;
    }
    // Must follow the TempData update, since showRows reads the mode from there and not from
    // downloadType.
    showRows();
    // Called on every tap of the row, whether or not the mode changed.
    if (auto d = delegate.lock()) d->settingVC_changeDownType();
}

void SettingVC::openCompanionInstall() {
    // The web view has no size and is hidden, as it serves only to load the configured address.
    // Adding it to the view keeps it owned after this function returns.
    auto web = web::WebView::create({0, 0, 0, 0});
    web->setHidden(true);
    view()->addSubview(web);
    web->loadURL(foundation::Settings::shared().text("companion_install_url"));
}
