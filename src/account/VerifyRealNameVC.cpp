/*
 * Fetches the stored real name and ID number and builds one of two views from them: an entry form
 * with a submit button, or the same card alone once both are known. Nothing is built until a reply
 * has been accepted, so the building methods can rely on name and idstr being current. The read
 * can be repeated, for example after a login, and each build replaces the previous one. Submitting
 * prefers the stored values to the fields' text, and success runs the callback and closes the
 * screen.
 */
#include "account/VerifyRealNameVC.h"

#include "account/RealNameMask.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "net/UserApi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kCardRow = 50;
const std::string kNotice =
    "根据《网络游戏管理暂行办法》，请登记本人实名信息。未进行实名认证，将无法进入游戏，请认真填写提交。";

// An empty stored value gives an editable field showing the placeholder; any other gives a
// disabled field showing the mask. Each row decides for itself: with a name stored but no ID
// number, the name row is locked and the ID row is open for typing.
std::shared_ptr<ui::TextField> rowField(double x, double y, double w, const std::string& placeholder,
                                        const std::string& stored, const std::string& masked, const std::string& id) {
    auto field = ui::TextField::create({x, y, w, kCardRow});
    field->setPlaceholder(placeholder);
    field->setFont(ui::Font::system(15));
    field->setTextColor(ui::Color::fromHex(0x666666));
    field->setIdentifier(id);
    if (!stored.empty()) {
        // The full value never enters the view tree.
        field->setText(masked);
        field->setEnabled(false);
    }
    return field;
}

}  // namespace

// ---- building

void VerifyRealNameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    name.clear();
    idstr.clear();
    getUserInfo();
}

void VerifyRealNameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Must run before buildCard, which adds to content_. Dropping the whole container removes the
// earlier card, notice and button together, so a second reply does not stack a new view on the old
// one.
void VerifyRealNameVC::clearViews() {
    if (content_) content_->removeFromSuperview();
    const double W = view()->frame().width();
    content_ = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, view()->frame().height() - navHeight});
    view()->addSubview(content_);
}

// top and the result are in content_'s coordinates. With kCardRow at 50, a top of 15 returns 115.
double VerifyRealNameVC::buildCard(double top) {
    const double W = view()->frame().width();
    auto card = std::make_shared<ui::View>(ui::Rect{15, top, W - 30, 2 * kCardRow});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    ui::Shadow shadow;
    shadow.color = ui::Color::fromHex(0x999999);
    shadow.offset = {0, 4};
    shadow.opacity = 0.4;
    shadow.radius = 5;
    card->setShadow(shadow);
    // 90 is the fields' left edge and 10 the margin at their right. On a view 375 wide the card is
    // 345 and the field 245, ending at 335.
    const double fieldW = card->frame().width() - 90 - 10;
    auto nameCaption = Kit::label({0, 0, 80, kCardRow}, 15, 0x666666);
    nameCaption->setText("真实姓名");
    nameCaption->setTextAlignment(ui::TextAlignment::Center);
    card->addSubview(nameCaption);
    nameText_ = rowField(90, 0, fieldW, "请输入真实姓名", name, RealNameMask::name(name), "VerifyRealNameVC.name");
    card->addSubview(nameText_);
    // The line takes the last half point of the first row, 49.5 to 50, so it does not cut into the
    // second.
    card->addSubview(Kit::line({0, kCardRow - 0.5, card->frame().width(), 0.5}));
    auto idCaption = Kit::label({0, kCardRow, 80, kCardRow}, 15, 0x666666);
    idCaption->setText("身份证号");
    idCaption->setTextAlignment(ui::TextAlignment::Center);
    card->addSubview(idCaption);
    idText_ = rowField(90, kCardRow, fieldW, "请输入身份证号码", idstr, RealNameMask::idNumber(idstr),
                       "VerifyRealNameVC.id");
    card->addSubview(idText_);
    content_->addSubview(card);
    return top + 2 * kCardRow;
}

void VerifyRealNameVC::initSubview1() {
    clearViews();
    const double W = view()->frame().width();
    auto font = ui::Font::system(12);
    // Measured with the same font and width as the label below; if one changes, the other must
    // too, or the text wraps differently from what was measured. A measured 30 gives noticeH 34,
    // the card's top at 54, its bottom at 154 and the button at 184.
    const double noticeH = ToolClass::getSpaceLabelHeight(kNotice, font, W - 30, 0, 0).height + 4;
    auto notice = Kit::label({15, 10, W - 30, noticeH}, font, 0xFF8173);
    notice->setNumberOfLines(0);
    notice->setText(kNotice);
    content_->addSubview(notice);
    const double bottom = buildCard(10 + noticeH + 10);
    auto submitBtn = Kit::button({15, bottom + 30, W - 30, 44}, "提交", 15, 0xFFFFFF, 0xFF982C, 5);
    submitBtn->addTarget(self<VerifyRealNameVC>(), &VerifyRealNameVC::submit, ui::TouchUpInside);
    content_->addSubview(submitBtn);
}

void VerifyRealNameVC::initSubview2() {
    clearViews();
    buildCard(15);
}

// ---- loading

void VerifyRealNameVC::getUserInfo() {
    // With no signed-in user, both the name and the token go out as nullopt and the reply check
    // deals with the answer.
    auto user = TempData::getuserdata();
    std::weak_ptr<VerifyRealNameVC> weak = self<VerifyRealNameVC>();
    ServerController::getUserInfo(
        user ? OptText(user->username) : std::nullopt, user ? OptText(user->token) : std::nullopt,
        [weak](const Json& reply) {
            if (auto self = weak.lock()) self->userInfoReply(reply);
        },
        [](const NetError&) {});
}

void VerifyRealNameVC::userInfoReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    // Any other outcome leaves the screen as it was: blank on the first read, the earlier view on
    // a repeat.
    if (ReplyCheck::check(reply, self<VerifyRealNameVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    if (!data.is_object()) return;
    // Both are overwritten by every accepted reply, so a value from an earlier account does not
    // linger after a new login.
    name = foundation::str(data, "sfzname");
    idstr = foundation::str(data, "sfzid");
    // One missing value is enough for the form, since only the form has a submit button.
    if (name.empty() || idstr.empty()) {
        initSubview1();
    } else {
        initSubview2();
    }
}

// ---- submitting

void VerifyRealNameVC::submit() {
    // A stored value must win here because its field holds the mask, which would otherwise be sent
    // as the real name or number. Both fields are null until buildCard has run; the button that
    // calls this is created after it.
    const std::string sfzname = !name.empty() ? name : nameText_->text();
    const std::string sfzid = !idstr.empty() ? idstr : idText_->text();
    nameText_->resignFirstResponder();
    idText_->resignFirstResponder();
    std::weak_ptr<VerifyRealNameVC> weak = self<VerifyRealNameVC>();
    UserApi::verifyUserRealName(
        sfzname, sfzid,
        [weak](const Json& reply) {
            ReplyOptions o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            // Judged before the weak pointer is locked, so the check sees the reply even when the
            // screen has gone.
            if (ReplyCheck::check(reply, weak, o) != ReplyCheck::Outcome::Ok) return;
            auto self = weak.lock();
            if (!self) return;
            // The callback runs before the pop, and the strong self keeps the screen alive through
            // both.
            if (self->bindSuccessClick) self->bindSuccessClick();
            if (auto nav = self->navigationController()) nav->pop(true);
        },
        [](const NetError&) {});
}
