/*
 * Loads four texts about a user, lists them under a profile header and turns the whole list into
 * one picture for sharing. viewDidLoad builds the table and requests the data; shareReply stores
 * the texts and has addHeadAndFootView make the header, the footer and the share button, so
 * nothing can be shared before a good reply. shareUserHome renders the table with its footer and
 * opens the share panel. A finished share comes back through the notification centre to
 * gameShareSuccess. The header is filled from userModel, which the opener provides.
 */
#include "community/ShareUserHomeVC.h"

#include "community/ShareUserHomeCell.h"
#include "community/ShareUserHomeView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/QRCode.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// Compares both sides with 812, so the answer is the same in portrait and landscape. It moves the
// close button from 20 down to 44.
bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

// A text of the reply; a missing value or one of another kind is empty, a number its decimal text.
std::string textOf(const Json& data, const char* key) {
    const Json& v = foundation::member(data, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return foundation::toText(v);
    return {};
}

}  // namespace

// Matches the owner given to addObserver in viewDidLoad.
ShareUserHomeVC::~ShareUserHomeVC() { foundation::NotificationCenter::defaultCenter().removeObserversOf(this); }

// ---- building

void ShareUserHomeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    std::weak_ptr<ShareUserHomeVC> weak = self<ShareUserHomeVC>();
    foundation::NotificationCenter::defaultCenter().addObserver(
        "gameShareSuccess",
        [weak](const foundation::Notification& n) {
            if (auto s = weak.lock()) s->gameShareSuccess(n.userInfo);
        },
        self<ShareUserHomeVC>());
    // The table fills the screen, so it goes in before the close button; added later, it would
    // cover the button.
    initTable();

    closeBtn = std::make_shared<ui::Button>(ui::Rect{0, notched() ? 44.0 : 20.0, 40, 44});
    closeBtn->setIdentifier("ShareUserHomeVC.close");
    closeBtn->addSubview(Kit::imageView({15, 12, 20, 20}, "zrv_user_close"));
    closeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    view()->addSubview(closeBtn);
    getShareInfo();
}

void ShareUserHomeVC::initTable() {
    userTable = ui::TableView::create({0, 0, ui::Screen::width(), ui::Screen::height()}, ui::TableView::Style::Plain);
    userTable->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    userTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    userTable->setShowsVerticalScrollIndicator(false);
    userTable->setIdentifier("ShareUserHomeVC.table");
    auto me = self<ShareUserHomeVC>();
    userTable->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    userTable->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    view()->addSubview(userTable);
}

// ---- loading

void ShareUserHomeVC::getShareInfo() {
    std::weak_ptr<ShareUserHomeVC> weak = self<ShareUserHomeVC>();
    // A network error is dropped here and the page keeps what it has, which on the first load is
    // an empty table and the close button.
    ServerController::getShareUserHomeInfo(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->shareReply(reply);
        },
        [](const NetError&) {});
}

void ShareUserHomeVC::shareReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.loginFlag = true;
    // The screen itself goes into the check. A login that ends in loginSuccess requests the info
    // again, and the new reply comes back through this method.
    if (ReplyCheck::check(reply, self<ShareUserHomeVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    // Gives four entries whatever the reply holds, since textOf turns a missing value into an
    // empty text; such a text still gets a row. Must be filled before addHeadAndFootView, which
    // reloads the table from it.
    dataAry = {textOf(data, "reg_info"), textOf(data, "user_level_info"), textOf(data, "medal_info"),
               textOf(data, "count_info")};
    addHeadAndFootView(data);
}

void ShareUserHomeVC::addHeadAndFootView(const Json& data) {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    std::weak_ptr<ShareUserHomeVC> weak = self<ShareUserHomeVC>();

    // Another login's reply builds the page again.
    if (headView) headView->removeFromSuperview();
    // Starts without a size; the height arrives later through userHeaderView_bgHeight.
    headView = UserHeaderView::create({0, 0, 0, 0}, 2);
    // Set before setUserModel below, so a height reported while the header is being filled isn't
    // lost.
    headView->setDelegate(std::static_pointer_cast<UserHeaderViewDelegate>(self<ShareUserHomeVC>()));
    headView->mineBtn->setHidden(true);
    userTable->setTableHeaderView(headView);
    headView->setUserModel(userModel);

    // Built anew for each reply, because the QR code comes from that reply's url. It is only kept
    // here; shareUserHome puts it on the table.
    footView = std::make_shared<ui::View>(ui::Rect{0, 0, W, 118});
    footView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    footView->setIdentifier("ShareUserHomeVC.footer");
    qrImgView = Kit::imageView({50, 20, 80, 80});
    qrImgView->setIdentifier("ShareUserHomeVC.qr");
    // Without a code the image view stays blank and the rest of the footer is built all the same.
    if (auto qr = logoQrCode(textOf(data, "url"))) qrImgView->setImage(qr);
    footView->addSubview(qrImgView);
    auto scan = Kit::label({140, 20, W - 145, 25}, 14, 0x666666);
    scan->setText("长按识别（扫描）二维码");
    footView->addSubview(scan);
    auto download = Kit::label({140, 45, W - 145, 15}, 14, 0x999999);
    download->setText("下载游戏APP");
    footView->addSubview(download);
    shareImg = Kit::imageView({140, 80, 170, 13}, "zrv_user_word");
    footView->addSubview(shareImg);

    // Made once, as a second reply would otherwise stack another button on the first. It sits on
    // the screen's view and not in the table, so it doesn't scroll with the list and stays out of
    // the picture.
    if (!shareBtn) {
        shareBtn = Kit::button({(W - 140) / 2, H - 40, 140, 30}, "立即分享", 15, 0xFFFFFF, 0xFF982C, 15);
        shareBtn->setIdentifier("ShareUserHomeVC.share");
        shareBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->shareUserHome();
        });
        view()->addSubview(shareBtn);
    }
    userTable->reloadData();
}

ui::ImagePtr ShareUserHomeVC::logoQrCode(const std::string& text) {
    // Level H under the logo, as the invitation panel draws its code: the default level may not
    // scan with a hundred pixels of logo over the middle.
    return render::makeLogoQRImage(text, 10, ui::ImageSource::named("bt_mine_logo"), 100);
}

void ShareUserHomeVC::userHeaderView_bgHeight(double height) {
    if (!headView) return;
    headView->setFrame({0, 0, ui::Screen::width(), height});
    // Setting the header again after the frame change lets the table place its rows below the new
    // height.
    userTable->setTableHeaderView(headView);
}

void ShareUserHomeVC::loginSuccess() { getShareInfo(); }

// ---- the journey

int ShareUserHomeVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(dataAry.size()); }

ui::TableViewCellPtr ShareUserHomeVC::cellForRow(ui::TableView& tableView, ui::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCell<ShareUserHomeCell>("ShareUserHomeCell");
    if (!cell) cell = std::make_shared<ShareUserHomeCell>("ShareUserHomeCell");
    // setCellData overwrites text, frames and point image, so a cell last used at another position
    // needs no reset.
    cell->setCellData(dataAry[static_cast<std::size_t>(indexPath.row)],
                      ShareUserHomeCell::positionOf(indexPath.row, static_cast<int>(dataAry.size())));
    return cell;
}

double ShareUserHomeVC::heightForRow(ui::TableView&, ui::IndexPath indexPath) {
    // Uses the cell's own measuring, so the row fits the bubble that setCellData draws for the
    // same text.
    return ShareUserHomeCell::cellHeight(dataAry[static_cast<std::size_t>(indexPath.row)]);
}

void ShareUserHomeVC::didSelectRow(ui::TableView& tableView, ui::IndexPath indexPath) {
    tableView.deselectRow(indexPath, true);
}

// ---- sharing

ui::ImagePtr ShareUserHomeVC::captureScrollView(ui::ScrollView& scrollView) {
    return render::Renderer::renderContent(scrollView);
}

void ShareUserHomeVC::shareUserHome() {
    // The footer has to be on the table before the capture, which draws only what the table holds
    // at that moment.
    userTable->setTableFooterView(footView);
    userImg = captureScrollView(*userTable);
    // One turn later, so the footer is in the picture but never stays on the screen.
    std::weak_ptr<ShareUserHomeVC> weak = self<ShareUserHomeVC>();
    foundation::MainLoop::main().post([weak] {
        auto s = weak.lock();
        if (!s) return;
        // The picture travels in userImg, so the posted step needs no capture of its own. It may
        // be null; the panel checks for that before encoding or saving.
        auto panel = ShareUserHomeView::create(s->view()->bounds(), s->userImg);
        s->view()->addSubview(panel);
        // footView still holds the footer, so the next share can put the same one back.
        s->userTable->setTableFooterView(nullptr);
    });
}

// Reads the flag through textOf, so the string "3" and the integer 3 both pass, while a missing
// flag reads as empty and ends the call.
void ShareUserHomeVC::gameShareSuccess(const Json& info) {
    // Only the snapshot's own shares carry its mark.
    if (textOf(info, "flag") != "3") return;
    // The share is reported without a login too, with nullopt in place of the name and the token.
    auto user = TempData::getuserdata();
    ServerController::shareGameSuccess(
        user ? std::optional<std::string>(user->username) : std::nullopt,
        user ? std::optional<std::string>(user->token) : std::nullopt, std::string(), 3,
        [](const Json& reply) {
            // A successful report stays silent; a refused one shows the server's message.
            if (!ReplyCheck::isOk(reply)) ToolClass::showMessage(ReplyCheck::msg(reply));
        },
        [](const NetError&) {});
}
