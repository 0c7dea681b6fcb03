/*
 * Builds a pop-up card with a phone row, a code row and a claim button, and runs the requests
 * behind them. getCode() keeps the number it asked a code for in `mobile`, and testPhone() later
 * binds that kept number with the typed code; when phoneNum is set, it asks for a check and sends
 * neither. Both replies end in succeeded(), which closes the pop-up and tells the delegate, while
 * the close button only dismisses. setPhoneNum() writes to fields that initSubview() makes, so it
 * works only on a view that came from create().
 */
#include "welfare/MobTestPhoneView.h"

#include "account/UserHelper.h"
#include "data/CardModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/CodeCountdown.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
// Each pop-up counts down on its own: two at once never share a lock.
std::string nextPurpose() {
    static int n = 0;
    // The increment comes first, so the first pop-up gets "MobTestPhoneView#1" and the next "#2".
    return "MobTestPhoneView#" + std::to_string(++n);
}
}  // namespace

std::shared_ptr<MobTestPhoneView> MobTestPhoneView::create(ui::Rect frame) {
    auto v = std::make_shared<MobTestPhoneView>(frame);
    // Built after make_shared, not in the constructor, because the button callbacks need a weak
    // pointer taken from an owning one.
    v->initSubview();
    return v;
}

MobTestPhoneView::~MobTestPhoneView() = default;

// Adds one grey band with caption and field to the card and returns the field. The caller reaches
// the band again through the field's superview, as the code row does to place its button.
std::shared_ptr<ui::TextField> MobTestPhoneView::addRow(double y, const std::string& caption,
                                                        const std::string& placeholder, double fieldWidth) {
    auto box = card();
    const double w = box->frame().width();
    auto band = Kit::line({15, y, w - 30, 40}, 0xF2F2F2);
    band->setCornerRadius(5);
    band->setUserInteractionEnabled(true);  // it holds the field and the code button
    box->addSubview(band);
    auto label = Kit::label({10, 0, 60, 40}, 13, 0x666666);
    label->setText(caption);
    band->addSubview(label);
    auto field = std::make_shared<ui::TextField>(ui::Rect{75, 0, fieldWidth, 40});
    field->setPlaceholder(placeholder);
    field->setFont(ui::Font::system(13));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    band->addSubview(field);
    return field;
}

void MobTestPhoneView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 280;
    // The card is made here, so card() is read only after this call.
    build(o);
    auto box = card();
    const double w = box->frame().width();

    auto head = Kit::imageView({0, 0, w, 60}, "bt_mob_nav1");
    box->addSubview(head);
    auto title = Kit::label({0, 0, w, 60}, 18, 0xFFFFFF, true);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("领首充，只差一步");
    box->addSubview(title);

    auto note = Kit::label({0, 68, w, 20}, 14, 0x999999);
    note->setTextAlignment(ui::TextAlignment::Center);
    ui::AttributedString text("立即绑定手机，即可享受免费首充福利");
    text.setFont(ui::Font::system(14), 0, text.length());
    text.setColor(ToolClass::colorWithHex(0x999999), 0, text.length());
    // Counted from 0, the characters 13 to 16 are "首充福利", the end of the 17-character line. A
    // changed text needs a new range.
    text.setColor(ToolClass::colorWithHex(0xFF8F19), 13, 4);
    note->setAttributedText(text);
    box->addSubview(note);

    phoneText = addRow(98, "手机号码", "请输入绑定手机号", w - 30 - 85);
    phoneText->setIdentifier("MobTestPhoneView.phone");
    // The field starts at 75 in a band w - 30 wide, so this width ends it at w - 30 - 80, just
    // where the upright rule before the code button stands.
    codeText = addRow(148, "验  证  码", "请输入短信验证码", w - 30 - 75 - 80);
    codeText->setIdentifier("MobTestPhoneView.code");
    auto codeBand = codeText->superview();
    codeBand->addSubview(Kit::line({w - 30 - 80, 10, 0.5, 20}));
    codeBtn = Kit::button({w - 30 - 75, 0, 70, 40}, "获取验证码", 12, 0xFF8F19, 0xF2F2F2);
    codeBtn->setIdentifier("MobTestPhoneView.getCode");
    codeBand->addSubview(codeBtn);
    countdown_ = CodeCountdown::attach(codeBtn, CodeCountdown::Options::plain(nextPurpose()));

    auto claim = Kit::button({(w - 170) / 2, 208, 170, 44}, "领取", 16, 0xFFFFFF, 0xFF8F19, 22);
    box->addSubview(claim);

    const double H = frame().height();
    // Placed on the overlay itself, below the card, with its bottom edge 140 above the overlay's:
    // a height of 667 gives y = 472.
    auto closeBtn = std::make_shared<ui::Button>(ui::Rect{(frame().width() - 55) / 2, H - 140 - 55, 55, 55});
    closeBtn->setImageNamed("bt_mob_close");
    closeBtn->setIdentifier("MobTestPhoneView.close");
    addSubview(closeBtn);

    // The buttons belong to this view, so a strong pointer in their callbacks would keep it alive
    // in a cycle.
    std::weak_ptr<MobTestPhoneView> weak = std::static_pointer_cast<MobTestPhoneView>(sharedView());
    codeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->getCode();
    });
    claim->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->testPhone();
    });
    closeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->dismiss();
    });
}

// Assigning phoneNum directly would leave the field unchanged; this also fills and locks it. An
// empty number clears the field and opens it for typing.
void MobTestPhoneView::setPhoneNum(const std::string& phone) {
    phoneNum = phone;
    // A bound number is shown masked and is not typed over.
    phoneText->setText(phoneNum.empty() ? "" : ToolClass::getjiamiphonenum(phoneNum));
    phoneText->setEnabled(phoneNum.empty());
}

void MobTestPhoneView::dismiss() {
    // The keyboard goes with the pop-up.
    phoneText->resignFirstResponder();
    codeText->resignFirstResponder();
    close();
}

void MobTestPhoneView::getCode() {
    phoneText->resignFirstResponder();
    codeText->resignFirstResponder();
    // The full number is taken from phoneNum, since the field then shows only the masked form.
    // Keeping it in `mobile` ties the later bind to the number that was asked for, even if the
    // field is edited meanwhile.
    mobile = phoneNum.empty() ? phoneText->text() : phoneNum;
    // The countdown's own handler takes the reply; a network error does nothing here.
    ServerController::getMobCode(mobile, "1", countdown_->onReply(), [](const NetError&) {});
}

void MobTestPhoneView::testPhone() {
    auto user = TempData::getuserdata();
    // Signed out, there is no username or token to send, so the tap does nothing.
    if (!user) return;
    std::weak_ptr<MobTestPhoneView> weak = std::static_pointer_cast<MobTestPhoneView>(sharedView());
    auto done = [weak](const Json& reply) {
        if (auto s = weak.lock()) s->succeeded(reply);
    };
    if (!phoneNum.empty()) ServerController::getMobPhoneTest(user->username, user->token, done, [](const NetError&) {});
    else ServerController::bondMobile(user->username, user->token, codeText->text(), mobile, done, [](const NetError&) {});
}

// Any state but "ok" shows the server's message and leaves the pop-up open for another try.
void MobTestPhoneView::succeeded(const Json& reply) {
    if (foundation::str(reply, "state") != "ok") {
        ToolClass::showMessage(foundation::str(reply, "msg"));
        return;
    }
    UserHelper::getUserInfo();
    // Dismissing may drop the last outside reference, so the view is held, and the delegate and
    // coupon are copied out, before it closes. The delegate is called last, when the pop-up is
    // already gone.
    auto keep = sharedView();
    auto d = delegate.lock();
    auto card = cardModel;
    dismiss();
    if (d) d->bondMobileSuccess(card);
}
