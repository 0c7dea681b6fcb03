/*
 * Builds a form with a single ID number field and saves the entry through the general
 * account-safety request. bindName sends the number with the stored user's name and token and
 * leaves the other text arguments empty. An accepted reply brings a toast, the delegate call and
 * the pop, while any other reply goes to ReplyCheck. The screen is held weakly while the request
 * runs.
 */
#include "account/SetIDCardVC.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

std::shared_ptr<ui::View> SetIDCardVC::createView(double y, const std::string& caption) {
    const double W = view()->frame().width();
    auto row = std::make_shared<ui::View>(ui::Rect{15, y, W - 30, 44});
    row->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    row->setCornerRadius(3);
    auto label = Kit::label({10, 0, 80, 44}, 13, 0x666666);
    label->setText(caption);
    row->addSubview(label);
    return row;
}

void SetIDCardVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = view()->frame().width();
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, view()->frame().height() - navHeight});
    view()->addSubview(scroll);
    auto row = createView(20, "身份证号码");
    // The field starts where the caption ends, at 10 + 80, and leaves 10 points on the right: a
    // screen 375 wide gives a row of 345 and a field of 245.
    idText_ = ui::TextField::create({90, 0, row->frame().width() - 100, 44});
    idText_->setFont(ui::Font::system(13));
    idText_->setPlaceholder("请填写身份证号码");
    idText_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    idText_->setIdentifier("SetIDCardVC.id");
    row->addSubview(idText_);
    scroll->addSubview(row);
    // The button's top is the row's top, its height and a gap of 30, so 94; it must move if the
    // row does.
    auto save = Kit::button({15, 20 + 44 + 30, W - 30, 44}, "保存", 15, 0xFFFFFF, 0xFF982C, 3);
    save->addTarget(self<SetIDCardVC>(), &SetIDCardVC::bindName, ui::TouchUpInside);
    scroll->addSubview(save);
}

void SetIDCardVC::bindName() {
    auto user = TempData::getuserdata();
    std::weak_ptr<SetIDCardVC> weak = self<SetIDCardVC>();
    // Without a stored user, name and token are passed as absent values, not as empty strings. The
    // number goes out as typed.
    ServerController::setAccountSafeInfo(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt, "",
        idText_->text(), "", "",
        [weak](const Json& reply) {
            auto self = weak.lock();
            if (ReplyCheck::isOk(reply)) {
                // The toast comes before the test for the screen, so the user learns of the
                // success even after leaving.
                ToolClass::showMessage("绑定成功");
                if (!self) return;
                // The delegate is told before the pop, while the locked pointer still holds the
                // screen.
                if (auto d = self->delegete.lock()) d->bindIDSuccess();
                if (auto nav = self->navigationController()) nav->pop(true);
                return;
            }
            ReplyOptions o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            o.clearUser = false;
            // The weak pointer is passed on as it is, so check can receive one whose screen is
            // already gone.
            ReplyCheck::check(reply, weak, o);
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}
