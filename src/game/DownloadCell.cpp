/*
 * Shows one download item as a table row and passes its button taps on to the download manager.
 * updateCell binds the item and draws the bar, the sizes and the one button that fits its status.
 * Apart from that, a one-second timer, started in create and cancelled in the destructor, rewrites
 * the speed text from the growth of the file. The taps do not redraw the row: a new status shows
 * its button at the next updateCell.
 */
#include "game/DownloadCell.h"

#include <algorithm>
#include <cstdio>

#include "game/DownloadTool/DownloadManager.h"
#include "game/ZYProGressView.h"
#include "kit/Kit.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// Also centres the buttons: (85 - 50) / 2 puts them 17.5 from the top.
constexpr double kRowHeight = 85;

std::shared_ptr<ui::Button> roundButton(double x, const std::string& title, bool filled) {
    auto b = Kit::button({x, (kRowHeight - 50) / 2, 50, 50}, title, 13, filled ? 0xFFFFFF : 0xFF982C,
                         filled ? 0xFF982C : 0xFFFFFF, 25);
    if (!filled) b->setBorder(1, ui::Color::fromHex(0xFF982C));
    // Hidden from the start; updateCell decides which one shows.
    b->setHidden(true);
    return b;
}

}  // namespace

std::shared_ptr<DownloadCell> DownloadCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<DownloadCell>(reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->initSubviews();
    // A strong capture would let the timer keep the row alive, and the destructor that cancels the
    // timer would not run.
    std::weak_ptr<DownloadCell> weak = cell;
    cell->timer_ = foundation::MainLoop::main().every(1.0, [weak] {
        if (auto self = weak.lock()) self->caculateSpeed();
    });
    return cell;
}

DownloadCell::~DownloadCell() {
    // The row's tick goes with the row.
    foundation::MainLoop::main().cancel(timer_);
}

void DownloadCell::initSubviews() {
    const double w = ui::Screen::width();
    setFrame({0, 0, w, kRowHeight});
    contentView()->setFrame({0, 0, w, kRowHeight});
    icon_ = Kit::imageView({15, 15, 55, 55});
    icon_->setCornerRadius(12);
    icon_->setClipsToBounds(true);
    contentView()->addSubview(icon_);

    // The text column ends 10 before the buttons: at a width of 375 it runs from 80 to 300, and
    // the buttons start at 310.
    const double left = 80, right = w - 75;
    name_ = Kit::label({left, 15, right - left, 20}, 14, 0x000000);
    contentView()->addSubview(name_);
    progress_ = ZYProGressView::create({left, 42, right - left, 4});
    progress_->setBottomColor(ui::Color::fromHex(0xF2F2F2));
    progress_->setProgressColor(ui::Color::fromHex(0xFF982C));
    contentView()->addSubview(progress_);
    const double third = (right - left) / 3;
    sizes_ = Kit::label({left, 52, third * 2, 18}, 12, 0x999999);
    contentView()->addSubview(sizes_);
    speed_ = Kit::label({left + third * 2, 52, third, 18}, 12, 0x999999);
    speed_->setTextAlignment(ui::TextAlignment::Right);
    speed_->setText("加载中");
    contentView()->addSubview(speed_);

    const double x = w - 65;
    // All four share one place, so no more than one may be visible at a time.
    continueBtn_ = roundButton(x, "继续", false);
    pauseBtn_ = roundButton(x, "暂停", false);
    installBtn_ = roundButton(x, "安装", false);
    deleteBtn_ = roundButton(x, "删除", true);
    auto self = std::static_pointer_cast<DownloadCell>(shared_from_this());
    continueBtn_->addTarget(self, &DownloadCell::startDownload, ui::TouchUpInside);
    pauseBtn_->addTarget(self, &DownloadCell::btnPauseDownload, ui::TouchUpInside);
    installBtn_->addTarget(self, &DownloadCell::installHanler, ui::TouchUpInside);
    deleteBtn_->addTarget(self, &DownloadCell::deleteItem, ui::TouchUpInside);
    for (auto& b : {continueBtn_, pauseBtn_, installBtn_, deleteBtn_}) contentView()->addSubview(b);
}

void DownloadCell::updateCell(const std::shared_ptr<OneDownloadItem>& item) {
    myDownloadItem = item;
    icon_->setImageURL(item->headURL.value_or(""), "bt_place_head");
    // Cleared first: a reused row would otherwise keep the previous game's figures while the new
    // item's total is still zero.
    progress_->setProgressValue("0");
    sizes_->setText("");
    name_->setText(item->gameName);
    if (item->totalBytesWritten > 0) {
        // Capped at 1, so a file longer than the expected total cannot overfill the bar; 50 of 200
        // bytes is passed on as "0.250000".
        double f = std::min(1.0, static_cast<double>(item->currentBytesWritten) / static_cast<double>(item->totalBytesWritten));
        char value[32];
        std::snprintf(value, sizeof value, "%f", f);
        progress_->setProgressValue(value);
        sizes_->setText(fileSize(item->currentBytesWritten) + "/" + fileSize(item->totalBytesWritten));
    }
    for (auto& b : {continueBtn_, pauseBtn_, installBtn_, deleteBtn_}) b->setHidden(true);
    // Edit mode goes before the status: only the delete button shows, whatever the download is
    // doing.
    if (item->deleteState != 0) {
        deleteBtn_->setHidden(false);
        return;
    }
    switch (item->downloadStatus) {
        case OneDownloadItem::kDownloading:
        case OneDownloadItem::kWaiting: pauseBtn_->setHidden(false); break;
        case OneDownloadItem::kPaused: continueBtn_->setHidden(false); break;
        case OneDownloadItem::kFinished: installBtn_->setHidden(false); break;
        // A status not named above leaves the row without a button.
        default: break;
    }
}

void DownloadCell::setNetState(const std::optional<std::string>& state) {
    netState = state;
    foundation::logf("net %s", state ? state->c_str() : "(null)");
}

void DownloadCell::caculateSpeed() {
    if (!myDownloadItem) return;
    std::int64_t now = DownloadManager::getAlreadyDownloadLength(myDownloadItem->saveName);
    speed_->setText("");
    // The growth since the last tick is the speed, as ticks are one second apart: from 5000000 to
    // 6500000 bytes reads "1.50MB/s". A file shorter than at the last tick counts as 0, not as a
    // negative speed.
    std::string perSecond = fileSize(std::max<std::int64_t>(now - downData, 0));
    switch (myDownloadItem->downloadStatus) {
        case OneDownloadItem::kWaiting: speed_->setText("等待中"); break;
        case OneDownloadItem::kPaused: speed_->setText("暂停中"); break;
        case OneDownloadItem::kDownloading: speed_->setText(perSecond + "/s"); break;
        case OneDownloadItem::kFinished: speed_->setText("下载完成"); break;
        default: break;
    }
    // Stored in every status, not only while downloading, so the first reading after a pause
    // covers one tick and not the whole gap.
    downData = now;
}

std::string DownloadCell::fileSize(std::int64_t n) {
    char text[48];
    // The unit is chosen before rounding, so 999999 bytes falls in the KB branch and prints as
    // "1000.00KB".
    if (n >= 1000000000) {
        std::snprintf(text, sizeof text, "%.2fGB", static_cast<double>(n) / 1e9);
    } else if (n >= 1000000) {
        std::snprintf(text, sizeof text, "%.2fMB", static_cast<double>(n) / 1e6);
    } else if (n >= 1000) {
        std::snprintf(text, sizeof text, "%.2fKB", static_cast<double>(n) / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%lldB", static_cast<long long>(n));
    }
    return text;
}

void DownloadCell::startDownload() {
    if (myDownloadItem) DownloadManager::manager()->startDownload(myDownloadItem);
}

void DownloadCell::btnPauseDownload() {
    if (myDownloadItem) DownloadManager::manager()->pauseDownload(myDownloadItem);
}

void DownloadCell::deleteItem() {
    if (!myDownloadItem) return;
    // Removed before the callback runs, so the owner can reload from a list that no longer has the
    // item.
    DownloadManager::manager()->removeItem(myDownloadItem);
    if (deleItem) deleItem();
}

void DownloadCell::installHanler() {
    foundation::logf("netState %s", netState ? netState->c_str() : "(null)");
    // A copy of its own: the row may be bound to another item while the alert is open, and the
    // install must still go to the one that was tapped.
    auto item = myDownloadItem;
    if (!item) return;
    // An unset state does not equal "wifi", so an unknown network also leads to the question.
    if (netState == "wifi") {
        DownloadManager::manager()->installIpaWithDownloadItem(item);
        return;
    }
    auto alert = ui::AlertController::create(
        "温馨提示", "由于苹果系统限制，超过100MB的文件可能无法在2G/3G/4G网络环境安装，建议使用WiFi或者个人热点进行安装。");
    alert->addAction("暂不安装", ui::AlertAction::Style::Cancel);
    alert->addAction("继续安装", ui::AlertAction::Style::Default, [item](const ui::AlertAction&) {
        DownloadManager::manager()->installIpaWithDownloadItem(item);
    });
    // With no current screen the alert is not shown and nothing is installed.
    if (auto vc = ToolClass::getCurrentVC()) vc->present(alert, true);
}
