/*
 * Runs an account page: a table whose header holds the user name, nickname and avatar, and whose
 * rows hold the account's state. rows_ keeps the four row dictionaries and safeAry is the part of
 * them the table draws; a reply edits rows_, then showRows copies it over and reloads. Loading is
 * a chain: getSafeInfo goes first, and only a reply accepted by safeInfoReply starts the bank read
 * and the user refresh. Screens opened from a row report success through a delegate or a callback,
 * which starts the chain again. Requests hold the screen weakly, since a reply may arrive after it
 * has gone.
 */
#include "account/AccountSafeVC.h"

#include <functional>
#include <map>

#include "account/AccountSafeCell.h"
#include "account/BindMobVC.h"
#include "account/ModifyLoginPsdVC.h"
#include "account/ModifyPayPsdVC.h"
#include "account/SignInBookkeeping.h"
#include "account/VerifyRealNameVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "points/BankCardLine.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageCropController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

namespace {

// The header parts must add up to this: 50 for the first caption, 3 x 48 for the rows and 5 for
// the band make 199, which leaves 46 for the second caption. A change to kRowHeight needs a
// matching change here.
constexpr double kHeaderHeight = 245;
constexpr double kRowHeight = 48;
const char* kCellId = "MineCell";

// Type "0" is what didSelectRow demands before it opens anything, and vc is the name it compares
// to choose the screen.
Json safeRow(const std::string& title, const std::string& msg, const std::string& vc) {
    return Json{{"title", title}, {"msg", msg}, {"type", "0"}, {"vc", vc}};
}

// Reads the session at each call, so a refreshed user counts from the next request on. With no
// session user the request gets an empty optional, not an empty string.
OptText username() {
    auto u = TempData::getuserdata();
    return u ? OptText(u->username) : std::nullopt;
}
OptText token() {
    auto u = TempData::getuserdata();
    return u ? OptText(u->token) : std::nullopt;
}

void logError(const NetError& error) { foundation::logf("error %s", error.message.c_str()); }

// The screens a row opens by the name it carries; BindMobVC is made directly.
const std::map<std::string, std::function<std::shared_ptr<BaseVC>()>>& screensByName() {
    // Built on first use and kept. It stores factories rather than screens, so each tap pushes a
    // fresh instance.
    static const std::map<std::string, std::function<std::shared_ptr<BaseVC>()>> screens{
        {"VerifyRealNameVC", [] { return std::make_shared<VerifyRealNameVC>(); }},
        {"ModifyLoginPsdVC", [] { return std::make_shared<ModifyLoginPsdVC>(); }},
        {"ModifyPayPsdVC", [] { return std::make_shared<ModifyPayPsdVC>(); }},
        {"BindBankCardVC", [] { return std::make_shared<BindBankCardVC>(); }},
    };
    return screens;
}

// An unknown name gives a null pointer, so callers test the result before pushing. "BindMobVC" is
// such a name, as it is not in the map.
std::shared_ptr<BaseVC> screenNamed(const std::string& name) {
    auto it = screensByName().find(name);
    return it == screensByName().end() ? nullptr : it->second();
}

}  // namespace

// ---- building

void AccountSafeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    rows_[Mobile] = safeRow("手机绑定", "未设置", "BindMobVC");
    rows_[RealName] = safeRow("实名认证", "未设置", "VerifyRealNameVC");
    rows_[LoginPassword] = safeRow("修改登录密码", "", "ModifyLoginPsdVC");
    rows_[BankCard] = safeRow("我的银行卡", "未绑定", "BindBankCardVC");
    // All four rows with their starting texts are listed at first; the first safety reply then
    // cuts the list to three until the bank read has answered.
    safeAry.assign(std::begin(rows_), std::end(rows_));
    initSubview();
    // The same flag decides in exit() whether the screen is dismissed or the stack popped. The
    // button belongs to this screen's navigation item, so its action holds the screen weakly to
    // avoid an ownership cycle.
    if (backFlag == "1") {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto vc = weak.lock()) vc->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
    // Comes last so that the table already exists when a reply asks for a reload.
    getSafeInfo();
}

void AccountSafeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Declared as a plain view, but the object is always a ui::Button; initSubview relies on that when
// it casts the result back to add a target. The caption and arrow refuse touches so that a tap on
// them still counts for the row.
std::shared_ptr<ui::View> AccountSafeVC::createBtn(double y, const std::string& caption, bool noArrow) {
    const double W = view()->frame().width();
    auto row = std::make_shared<ui::Button>(ui::Rect{0, y, W, kRowHeight});
    // The font size follows the screen width: 15 at 375 points wide, 16.56 at 414.
    auto label = Kit::label({20, 0, 100, kRowHeight}, 15 * W / 375, 0x333333);
    label->setText(caption);
    label->setUserInteractionEnabled(false);
    row->addSubview(label);
    if (!noArrow) {
        // Centred in the row at y = (48 - 12) / 2 = 18; its right edge is at W - 27 + 7 = W - 20,
        // the same margin as the caption has on the left.
        auto arrow = Kit::imageView({W - 27, (kRowHeight - 12) / 2, 7, 12}, "bt_right");
        arrow->setUserInteractionEnabled(false);
        row->addSubview(arrow);
    }
    row->addSubview(Kit::line({0, kRowHeight - 0.5, W, 0.5}));
    return row;
}

void AccountSafeVC::initSubview() {
    // The local variable hides the member template of the same name, hence the explicit this-> in
    // its own initializer.
    auto self = this->self<AccountSafeVC>();
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    auto user = TempData::getuserdata();

    table_ = ui::TableView::create({0, navHeight, W, H - navHeight});
    table_->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    table_->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    table_->setSeparatorInset({0, 20, 0, 0});
    table_->setRowHeight(kRowHeight);
    table_->setDataSource(self);
    table_->setDelegate(self);
    table_->setIdentifier("AccountSafeVC.table");
    view()->addSubview(table_);

    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, W, kHeaderHeight});
    header->setBackgroundColor(ui::Color::white());
    auto info = Kit::label({20, 0, 200, 50}, 16, 0x333333, true);
    info->setText("资料信息");
    header->addSubview(info);

    auto nameRow = createBtn(50, "用户名", true);
    auto name = Kit::label({120, 0, W - 140, kRowHeight}, 12, 0x999999);
    name->setTextAlignment(ui::TextAlignment::Right);
    name->setText(user ? user->username : "");
    nameRow->addSubview(name);
    header->addSubview(nameRow);

    // createBtn always makes a ui::Button, so the static cast is valid; addTarget needs the button
    // type.
    auto nickRow = std::static_pointer_cast<ui::Button>(createBtn(50 + kRowHeight, "昵称", false));
    // Ends at 120 + W - 155 = W - 35, which leaves 8 points before the arrow at W - 27. The user
    // name row has no arrow, so its value runs on to W - 20.
    nickLabel_ = Kit::label({120, 0, W - 155, kRowHeight}, 12, 0x999999);
    nickLabel_->setTextAlignment(ui::TextAlignment::Right);
    nickLabel_->setUserInteractionEnabled(false);
    nickLabel_->setText(user ? user->user_nickname : "");
    nickLabel_->setIdentifier("AccountSafeVC.nickLabel");
    nickRow->addSubview(nickLabel_);
    nickRow->setIdentifier("AccountSafeVC.nickname");
    nickRow->addTarget(self, &AccountSafeVC::modifyName, ui::TouchUpInside);
    header->addSubview(nickRow);

    auto iconRow = std::static_pointer_cast<ui::Button>(createBtn(50 + 2 * kRowHeight, "头像", false));
    // A 30 point square with corner radius 15, clipped, shows the picture as a circle. It ends at
    // W - 35 like the nickname, clear of the arrow.
    iconView_ = Kit::imageView({W - 35 - 30, (kRowHeight - 30) / 2, 30, 30});
    iconView_->setCornerRadius(15);
    iconView_->setClipsToBounds(true);
    iconView_->setUserInteractionEnabled(false);
    iconView_->setIdentifier("AccountSafeVC.icon");
    // Must follow the creation of iconView_, which restoreIcon uses without a null check.
    restoreIcon();
    iconRow->addSubview(iconView_);
    iconRow->setIdentifier("AccountSafeVC.avatar");
    iconRow->addTarget(self, &AccountSafeVC::chooseImage, ui::TouchUpInside);
    header->addSubview(iconRow);

    header->addSubview(Kit::line({0, 50 + 3 * kRowHeight, W, 5}));
    // Starts at 50 + 144 + 5 = 199 and takes the 46 points that remain of the header.
    auto safe = Kit::label({20, 50 + 3 * kRowHeight + 5, 200, kHeaderHeight - (50 + 3 * kRowHeight + 5)}, 16,
                           0x333333, true);
    safe->setText("安全信息");
    header->addSubview(safe);
    table_->setTableHeaderView(header);

    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, 100});
    footer->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    exitBtn_ = Kit::button({20, 30, W - 40, 44}, "退出登录", 15, 0x999999, 0xFFFFFF, 3);
    exitBtn_->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    exitBtn_->addTarget(self, &AccountSafeVC::exit, ui::TouchUpInside);
    // Decided when the view is built: without a session user there is nobody to sign out.
    exitBtn_->setHidden(!user);
    footer->addSubview(exitBtn_);
    table_->setTableFooterView(footer);
}

// The avatar of the session user as the screen first showed it.
void AccountSafeVC::restoreIcon() {
    // Looks up the session user at the time of the call, so after a successful getUserInfo it
    // shows the refreshed picture. With no user or no address, the bundled head image stands in.
    auto user = TempData::getuserdata();
    if (user && !user->user_icon.empty()) {
        iconView_->setImageURL(user->user_icon, "bt_head");
    } else {
        iconView_->setImageNamed("bt_head");
    }
}

// ---- the list

void AccountSafeVC::showRows(bool withBank) {
    // Copies the rows, so an edit to rows_ stays invisible until the next call. BankCard has to
    // remain the last value of Row, because leaving out the bank row means taking only the first
    // three.
    safeAry.assign(std::begin(rows_), std::begin(rows_) + (withBank ? 4 : 3));
    if (table_) table_->reloadData();
}

int AccountSafeVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(safeAry.size()); }

ui::TableViewCellPtr AccountSafeVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    // A recycled cell may still show another row, so setCellData runs for new and reused cells
    // alike.
    auto cell = tv.dequeueReusableCell<AccountSafeCell>(kCellId);
    if (!cell) cell = AccountSafeCell::create(kCellId);
    cell->setCellData(safeAry.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

// ---- loading

void AccountSafeVC::getSafeInfo() {
    // The two follow-up requests start only when the screen still exists and the safety reply was
    // accepted; a refused reply ends the chain here.
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    ServerController::getAccountSafeInfo(
        username(), token(),
        [weak](const Json& reply) {
            auto self = weak.lock();
            if (self && self->safeInfoReply(reply)) {
                self->getBankCardInfo();
                self->getUserInfo();
            }
        },
        logError);
}

// Returns whether the reply was accepted, not whether it carried data: an accepted reply whose
// data is not an object leaves the texts and infoDic alone and still returns true. The list is
// redrawn with three rows in either case.
bool AccountSafeVC::safeInfoReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    o.clearUser = false;
    const bool ok = ReplyCheck::check(reply, self<AccountSafeVC>(), o) == ReplyCheck::Outcome::Ok;
    if (ok) {
        const Json& data = foundation::member(reply, "data");
        if (data.is_object()) {
            // Kept whole for didSelectRow, which reads the mobile and the payment password state
            // from it.
            infoDic = data;
            const std::string mob = foundation::str(data, "mob");
            rows_[Mobile]["msg"] = mob.empty() ? "未设置（不安全）" : mob;
            // Both the name and the number must be filled; with just one of them the row keeps the
            // text it had.
            if (!foundation::str(data, "sfzname").empty() && !foundation::str(data, "sfzid").empty()) {
                rows_[RealName]["msg"] = "已验证";
            }
        }
    }
    showRows(false);
    return ok;
}

void AccountSafeVC::getBankCardInfo() {
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    ServerController::getBankCardInfo(
        [weak](const Json& reply) {
            if (auto self = weak.lock()) self->bankCardReply(reply);
        },
        [](const NetError&) {});
}

// Any reply, even a refused one, ends with all four rows on show. A network error never gets here,
// so the list then stays as the safety reply left it.
void AccountSafeVC::bankCardReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<AccountSafeVC>(), o) == ReplyCheck::Outcome::Ok) {
        const Json& data = foundation::member(reply, "data");
        is_bindBank = data.is_object();
        if (data.is_object()) {
            rows_[BankCard]["msg"] = BankCardLine::text(data);
            // didSelectRow opens only rows of type "0", so a bound card can no longer be tapped
            // open.
            rows_[BankCard]["type"] = "1";
        }
    }
    showRows(true);
}

void AccountSafeVC::getUserInfo() {
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    ServerController::getUserInfo(
        username(), token(),
        [weak](const Json& reply) { userInfoReply(reply, weak); },
        [](const NetError&) {});
}

// Static, with a weak screen, so the session user is updated even if the screen has closed
// meanwhile. It touches neither labels nor rows, and a reply that is neither ok nor "no login" is
// dropped silently.
void AccountSafeVC::userInfoReply(const Json& reply, const std::weak_ptr<AccountSafeVC>& screen) {
    if (ReplyCheck::isOk(reply)) {
        const Json& data = foundation::member(reply, "data");
        if (data.is_object()) TempData::setuserdata(UserModel::modelWithDict(data));
    } else if (ReplyCheck::isNoLogin(reply)) {
        ReplyOptions o;
        o.asDelegate = false;
        ReplyCheck::check(reply, screen, o);
    }
}

// ---- header edits

void AccountSafeVC::modifyName() {
    auto alert = ui::AlertController::create("", "修改昵称");
    auto field = ui::TextField::create({0, 0, 240, 30});
    field->setPlaceholder("修改昵称");
    field->setIdentifier("AccountSafeVC.nickField");
    alert->addTextField(field);
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    // The text is read when the button is tapped and that copy travels with the request, so the
    // label later shows exactly the name that was sent.
    alert->addAction("确定", ui::AlertAction::Style::Destructive, [weak, field](const ui::AlertAction&) {
        const std::string nick = field->text();
        ServerController::changeNickname(
            username(), token(), nick,
            [weak, nick](const Json& reply) {
                auto self = weak.lock();
                // The result is announced before the screen is checked, so the user learns of it
                // even after leaving.
                if (!ReplyCheck::isOk(reply)) {
                    ReplyCheck::showToast(ReplyCheck::msg(reply));
                    return;
                }
                ToolClass::showMessage("修改成功");
                if (!self) return;
                // The label changes at once, while getUserInfo brings the stored session user up
                // to date behind it.
                self->nickLabel_->setText(nick);
                self->getUserInfo();
            },
            [](const NetError&) {});
    });
    alert->addAction("取消", ui::AlertAction::Style::Cancel);
    present(alert, true);
}

void AccountSafeVC::chooseImage() {
    auto sheet = ui::AlertController::create("", "头像选择", ui::AlertController::Style::ActionSheet);
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    sheet->addAction("拍照", ui::AlertAction::Style::Destructive, [](const ui::AlertAction&) {
        // No camera on this platform.
        foundation::log("模拟器中无法打开照相机,请在真机中使用");
    });
    sheet->addAction("从相册选择", ui::AlertAction::Style::Destructive, [weak](const ui::AlertAction&) {
        auto self = weak.lock();
        if (!self) return;
        auto picker = ui::PhotoPickerController::create(1, 4, weak);
        picker->showSelectButton = true;
        self->present(picker, true);
    });
    sheet->addAction("取消", ui::AlertAction::Style::Cancel);
    present(sheet, true);
}

void AccountSafeVC::didFinishPicking(ui::PhotoPickerController&, const std::vector<ui::ImagePtr>& photos,
                                     const std::vector<ui::PhotoAsset>&) {
    // A pick without a usable first image ends here. Only the first photo is used.
    if (photos.empty() || !photos.front()) return;
    // The avatar is square: the user chooses the part to keep; cancelling keeps the old one.
    auto crop = ui::ImageCropController::create(photos.front());
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    crop->onFinish = [weak](ui::ImagePtr square) {
        // A null square image uploads nothing and leaves the avatar untouched.
        if (auto self = weak.lock(); self && square) self->uploadIcon(square);
    };
    present(crop, true);
}

// Shows the new picture before the server has agreed to it. Both the refused reply and the network
// error therefore call restoreIcon to go back to the session user's picture.
void AccountSafeVC::uploadIcon(const ui::ImagePtr& image) {
    iconView_->setImage(image);
    ui::ProgressHUD::show("上传中...");
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    ServerController::changeUsericon(
        username(), token(), image,
        [weak](const Json& reply) {
            // Runs before the screen is looked at, here and in the error callback, because the
            // progress display must go away even if the screen already has.
            ui::ProgressHUD::dismiss();
            auto self = weak.lock();
            if (ReplyCheck::isOk(reply)) {
                ToolClass::showMessage("修改成功");
                // Without this refresh the session user would keep the old address, and a later
                // restoreIcon would bring the old picture back.
                if (self) self->getUserInfo();
                return;
            }
            ReplyCheck::showToast(ReplyCheck::msg(reply));
            // The server kept the old picture: show it again.
            if (self) self->restoreIcon();
        },
        [weak](const NetError&) {
            ui::ProgressHUD::dismiss();
            if (auto self = weak.lock()) self->restoreIcon();
        });
}

// ---- sign-out

void AccountSafeVC::exit() {
    auto alert = ui::AlertController::create("提示", "确认退出吗？");
    alert->addAction("取消", ui::AlertAction::Style::Cancel);
    std::weak_ptr<AccountSafeVC> weak = self<AccountSafeVC>();
    alert->addAction("确认", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        // Without a session user (a "no_login" here cleared it) nothing is written.
        SignInBookkeeping::signOut();
        // Looked up only after signing out, so the session ends even if the screen is gone; just
        // the navigation below depends on it.
        auto self = weak.lock();
        if (!self) return;
        // A screen opened with backFlag "1" is dismissed; otherwise its navigation stack goes back
        // to the root.
        if (self->backFlag == "1") {
            self->dismiss(true);
        } else if (auto nav = self->navigationController()) {
            nav->popToRoot(true);
        }
    });
    present(alert, true);
}

// ---- taps

void AccountSafeVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    // The list changes between three and four rows as replies come in, so the index is checked
    // against its present length.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= safeAry.size()) return;
    // A copy, so a later showRows that refills safeAry cannot change the row in use here.
    const Json row = safeAry[static_cast<std::size_t>(indexPath.row)];
    if (foundation::str(row, "type") != "0") return;
    const std::string vc = foundation::str(row, "vc");
    // True only when the server has reported an empty mobile: {"mob": ""} gives true, while the
    // initial {} gives false, so a state not yet read does not count as unset.
    const bool noMobile = infoDic.is_object() && infoDic.contains("mob") && foundation::str(infoDic, "mob").empty();
    auto nav = navigationController();
    if (!nav) return;
    auto self = this->self<AccountSafeVC>();
    if (vc == "BindMobVC") {
        auto bind = std::make_shared<BindMobVC>();
        bind->setDelegete(self);
        // BindMobVC reads the flag once, in its viewDidLoad, so it is set before the push. "1"
        // selects the binding view and "2" the unbinding view.
        bind->setFlag(noMobile ? "1" : "2");
        nav->push(bind, true);
    } else if (vc == "VerifyRealNameVC") {
        auto verify = std::dynamic_pointer_cast<VerifyRealNameVC>(screenNamed(vc));
        if (!verify) return;
        nav->push(verify, true);
        std::weak_ptr<AccountSafeVC> weak = self;
        verify->setBindSuccessClick([weak] {
            if (auto s = weak.lock()) s->getSafeInfo();
        });
    } else if (vc == "ModifyLoginPsdVC") {
        if (noMobile) {
            ToolClass::showMessage("您还未绑定手机号");
        } else if (auto screen = screenNamed(vc)) {
            nav->push(screen, true);
        }
    } else if (vc == "BindBankCardVC") {
        // Set by bankCardReply along with the row's type, so a bound card is stopped by this test
        // as well.
        if (is_bindBank) return;
        if (auto bank = std::dynamic_pointer_cast<BindBankCardVC>(screenNamed(vc))) {
            bank->setDelegate(self);
            nav->push(bank, true);
        }
    } else if (vc == "ModifyPayPsdVC") {
        if (noMobile) {
            ToolClass::showMessage("您还未绑定手机号");
        } else if (auto pay = std::dynamic_pointer_cast<ModifyPayPsdVC>(screenNamed(vc))) {
            pay->setFlag(foundation::str(infoDic, "paypassword") == "ok" ? "2" : "1");
            pay->setDelegete(self);
            nav->push(pay, true);
        }
    }
}
