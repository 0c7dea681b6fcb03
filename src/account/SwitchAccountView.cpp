/*
 * Builds the modal prompt that names the signed-in account and the game's account, and acts on the
 * chosen button. The factory makes the view and then lays out its panel, with the message measured
 * first because the panel's height depends on it. Cancelling removes the prompt and opens the
 * game's scheme. Switching removes it too, asks the server for the game's account and, if the
 * reply matches, hands the data to the sign-in bookkeeping, which answers the delegate on the way.
 */
#include "account/SwitchAccountView.h"

#include <algorithm>

#include "account/SignInBookkeeping.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr std::uint32_t kAccent = 0xFF982C;
const char* const kBefore = "App当前登录的账号（";
const char* const kBetween = "）与游戏内账号（";
const char* const kAfter = "）不一致，是否切换为游戏登录账号？";

// Cuts a range to a text of `total` units: location 12 and length 5 in 14 units give {12, 2}, and
// a location past the end gives {total, 0}. Location is limited first so that the unsigned total -
// location can't wrap around.
std::pair<std::size_t, std::size_t> clamp(std::size_t location, std::size_t length, std::size_t total) {
    location = std::min(location, total);
    return {location, std::min(length, total - location)};
}
}  // namespace

// Positions are summed from the lengths of the pieces instead of searched for, so a name that also
// occurs elsewhere in the sentence can't mislead them. The opening piece has 11 UTF-16 units and
// the middle one 8: for "ab" and "xyz" the ranges are {11, 2} and {21, 3}.
SwitchAccountView::Message SwitchAccountView::message(const std::string& current, const std::string& incoming) {
    Message m;
    m.text = std::string(kBefore) + current + kBetween + incoming + kAfter;
    const std::size_t total = ui::utf16Length(m.text);
    const std::size_t firstAt = ui::utf16Length(kBefore);
    const std::size_t firstLen = ui::utf16Length(current);
    const std::size_t secondAt = firstAt + firstLen + ui::utf16Length(kBetween);
    m.first = clamp(firstAt, firstLen, total);
    m.second = clamp(secondAt, ui::utf16Length(incoming), total);
    return m;
}

std::shared_ptr<SwitchAccountView> SwitchAccountView::create(ui::Rect frame, Json dic, const std::string& scheme) {
    // Anything but an object becomes an empty one, so the lookups in `dict` and the payload given
    // to the delegate can rely on an object.
    if (!dic.is_object()) dic = Json::object();
    auto v = std::make_shared<SwitchAccountView>(frame, std::move(dic), scheme);
    v->initSubview();
    return v;
}

void SwitchAccountView::initSubview() {
    setBackgroundColor(ui::Color::black(0.4));
    // The dimmed cover keeps taps from the screen below.
    onTap([] {});
    const double width = frame().width() - 60;
    auto user = TempData::getuserdata();
    auto m = message(user ? user->username : std::string(), foundation::toText(foundation::member(dict, "username")));
    ui::TextAttributes whole;
    whole.font = ui::Font::system(14);
    whole.color = ui::Color::fromHex(0x666666);
    ui::AttributedString text(m.text, whole);
    text.setColor(ui::Color::fromHex(kAccent), m.first.first, m.first.second);
    text.setColor(ui::Color::fromHex(kAccent), m.second.first, m.second.second);
    auto msg = std::make_shared<ui::Label>(ui::Rect{20, 58, width - 40, 86});
    msg->setNumberOfLines(0);
    msg->setAttributedText(text);
    msg->setIdentifier("SwitchAccountView.message");
    // 200 high; long names make the message and the panel taller (never past the status bar), so the
    // question is not hidden under the buttons.
    const double room = frame().height() - 2 * (ui::Screen::statusBarHeight() + 10);
    // 114 is the panel's height without the message (200 - 86), so a message of room - 114 makes
    // the panel exactly `room` high. Text that needs 120 gives a panel of 234; short text keeps 86
    // and 200. The second max keeps the upper limit from falling below 86 on a very low view.
    const double msgH = std::min(std::max(86.0, msg->sizeThatFits({width - 40, 0}).height), std::max(86.0, room - 114));
    msg->setFrame({20, 58, width - 40, msgH});
    const double height = 200 + (msgH - 86);
    auto panel = std::make_shared<ui::View>(ui::Rect{30, (frame().height() - height) / 2, width, height});
    panel->setBackgroundColor(ui::Color::white());
    panel->setCornerRadius(8);
    panel->setClipsToBounds(true);
    addSubview(panel);

    auto title = std::make_shared<ui::Label>(ui::Rect{0, 0, width, 48});
    title->setText("切换账号");
    title->setTextColor(ui::Color::fromHex(kAccent));
    title->setFont(ui::Font::system(17));
    title->setTextAlignment(ui::TextAlignment::Center);
    panel->addSubview(title);
    auto line = std::make_shared<ui::View>(ui::Rect{0, 48, width, 0.5});
    line->setBackgroundColor(ui::Color::fromHex(0xEEEEEE));
    panel->addSubview(line);

    panel->addSubview(msg);

    // The view owns the panel and the panel its buttons, so a strong pointer in their handlers
    // would form a cycle and keep the prompt alive.
    std::weak_ptr<SwitchAccountView> weak = std::static_pointer_cast<SwitchAccountView>(sharedView());
    // The 60 is a 20 margin on each side and a 20 gap: a panel 315 wide gets buttons of 127.5,
    // starting at 20 and 167.5.
    const double bw = (width - 60) / 2;
    auto cancel = std::make_shared<ui::Button>(ui::Rect{20, height - 52, bw, 38});
    cancel->setTitle("取消");
    cancel->setTitleColor(ui::Color::white());
    cancel->setBackgroundColor(ui::Color::fromHex(0xABABAB));
    cancel->setCornerRadius(4);
    cancel->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->cancelClick();
    });
    panel->addSubview(cancel);
    auto change = std::make_shared<ui::Button>(ui::Rect{width - 20 - bw, height - 52, bw, 38});
    change->setTitle("切换");
    change->setTitleColor(ui::Color::white());
    change->setBackgroundColor(ui::Color::fromHex(kAccent));
    change->setCornerRadius(4);
    change->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->switchClick();
    });
    panel->addSubview(change);
}

void SwitchAccountView::cancelClick() {
    // Leaving the superview may drop the last reference to this view, and urlScheme is still read
    // afterwards.
    auto keep = sharedView();
    removeFromSuperview();
    ui::Application::shared().openURL(urlScheme + "://");
}

void SwitchAccountView::switchClick() {
    auto keep = sharedView();
    const std::string username = foundation::toText(foundation::member(dict, "username"));
    const std::string token = foundation::toText(foundation::member(dict, "token"));
    removeFromSuperview();
    // The prompt is gone by the reply: what the reply needs travels with it.
    ServerController::getUserInfo(
        username, token,
        [payload = dict, username, d = delegate](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) return;
            // A record of someone else than the game's account signs nobody in: the jump ends here.
            if (foundation::toText(foundation::member(foundation::member(reply, "data"), "username")) != username) return;
            SignInBookkeeping::Path path;
            // The check above made the reply's name equal to `username`, so remembering the
            // model's name as well would insert the same account twice.
            path.rememberModelName = false;
            path.accounts = {username};
            // By now the new user is in the session store but `login` is not yet posted. The
            // delegate gets the game's dictionary, not the server's reply, and is skipped if it no
            // longer exists.
            path.beforeLogin = [payload, d](const std::shared_ptr<UserModel>&) {
                if (auto delegate = d.lock()) delegate->reloginSuccess(payload);
            };
            path.then = [](const std::shared_ptr<UserModel>&) { ToolClass::showMessage("切换账号成功"); };
            SignInBookkeeping::run(foundation::member(reply, "data"), path);
        },
        {});
}
