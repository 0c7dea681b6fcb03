/*
 * Shows a form that can be sent once two states known to the server and two typed accounts are in
 * place. viewDidLoad builds the rows and then starts a chain in which each step starts the next:
 * getNewTaskInfo, taskReply, getUserInfo, userReply. The replies set newTask and realNameVerify
 * together with the text of the matching row, and saveInfo tests those flags, not the texts.
 * loginSuccess runs the chain again, while the real-name page sets its flag through a callback. An
 * accepted application calls saveClick and pops the page.
 */
#include "service/UpdateVIPServiceVC.h"

#include "account/VerifyRealNameVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/TapField.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "net/UserApi.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/NoviceTaskVC.h"
#include "shell/ToolClass.h"

namespace {

// The rows are placed at multiples of this height and their controls are centred by it, so a
// change moves the whole form together.
constexpr double kRowH = 60;
constexpr double kNoticeH = 50;

// Gives the typed fields and the tap-only ones the same look, and returns the field it was given
// so that a create call can be wrapped directly.
std::shared_ptr<ui::TextField> styled(std::shared_ptr<ui::TextField> f, const std::string& placeholder,
                                      const std::string& id) {
    f->setFont(ui::Font::system(13));
    f->setTextColor(ToolClass::colorWithHex(0x666666));
    f->setTextAlignment(ui::TextAlignment::Right);
    f->setPlaceholder(placeholder);
    f->setIdentifier(id);
    return f;
}

}  // namespace

// ---- building

void UpdateVIPServiceVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    newTask = 0;
    realNameVerify = 0;
    // The rows must exist before the request goes out, because the replies write into taskText and
    // birthText.
    initSubview();
    getNewTaskInfo();
}

void UpdateVIPServiceVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Human service hides the bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void UpdateVIPServiceVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    // The navigation bar is visible on this page, so the content starts beneath it. On a screen
    // 812 high the notice begins at 88 and the scroll view at 138.
    const double top = (W == 812 || H == 812) ? 88 : 64;

    auto notice = std::make_shared<ui::View>(ui::Rect{0, top, W, kNoticeH});
    notice->setBackgroundColor(ToolClass::colorWithHex(0xFFF3E8));
    auto noticeLab = Kit::label({20, 0, W - 40, kNoticeH}, 14, 0xFF982C);
    noticeLab->setNumberOfLines(0);
    noticeLab->setText("请完善一下VIP资料，即可升级VIP服务，开启一对一专属VIP客服。（一旦设定不予修改）");
    notice->addSubview(noticeLab);
    view()->addSubview(notice);

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, top + kNoticeH, W, H - top - kNoticeH});
    view()->addSubview(mainScroll);

    auto nameRow = createView("您的用户名", 0);
    auto user = TempData::getuserdata();
    auto name = Kit::label({W - 215, (kRowH - 40) / 2, 200, 40}, 13, 0x666666);
    name->setTextAlignment(ui::TextAlignment::Right);
    name->setText(user ? user->username : "");
    nameRow->addSubview(name);

    std::weak_ptr<UpdateVIPServiceVC> weak = self<UpdateVIPServiceVC>();
    // Ends 45 points from the right edge, which leaves room for the arrow that starts at W - 29.
    // The typed fields further down have no arrow and run on to W - 15.
    const ui::Rect linkFrame{W - 245, (kRowH - 40) / 2, 200, 40};
    auto birthRow = createView("实名验证", kRowH);
    birthText = styled(TapField::create(linkFrame,
                                        [weak] {
                                            if (auto s = weak.lock()) s->toRealName();
                                        }),
                       "实名制设置", "UpdateVIPServiceVC.realName");
    birthRow->addSubview(birthText);
    addArrow(birthRow);

    auto taskRow = createView("新手任务", kRowH * 2);
    taskText = styled(TapField::create(linkFrame,
                                       [weak] {
                                           if (auto s = weak.lock()) s->toNoviceTask();
                                       }),
                      "去完成", "UpdateVIPServiceVC.task");
    taskRow->addSubview(taskText);
    addArrow(taskRow);

    const ui::Rect fieldFrame{W - 215, (kRowH - 40) / 2, 200, 40};
    auto wxRow = createView("您的微信", kRowH * 3);
    wxText = styled(ui::TextField::create(fieldFrame), "请填写您的微信号", "UpdateVIPServiceVC.weixin");
    wxRow->addSubview(wxText);
    auto qqRow = createView("您的QQ", kRowH * 4);
    qqText = styled(ui::TextField::create(fieldFrame), "请填写您的QQ号", "UpdateVIPServiceVC.qq");
    qqText->setKeyboardType(ui::KeyboardType::NumberPad);
    qqRow->addSubview(qqText);

    // Five rows of 60 and a gap of 30 put the button at 330. It ends at 370, which makes the
    // content 400 high.
    auto save = Kit::button({35, kRowH * 5 + 30, W - 70, 40}, "提交保存", 15, 0xFFFFFF, 0xFF982C, 20);
    save->setIdentifier("UpdateVIPServiceVC.save");
    save->addTarget(self<UpdateVIPServiceVC>(), &UpdateVIPServiceVC::saveInfo, ui::TouchUpInside);
    mainScroll->addSubview(save);
    mainScroll->setContentSize({W, save->frame().maxY() + 30});
}

// Adds the row to mainScroll itself, so the scroll view must exist by then. The caller places its
// controls in the returned row, in the row's own coordinates.
std::shared_ptr<ui::View> UpdateVIPServiceVC::createView(const std::string& label, double y) {
    const double W = ui::Screen::width();
    auto row = std::make_shared<ui::View>(ui::Rect{0, y, W, kRowH});
    row->setBackgroundColor(ui::Color::white());
    auto lab = Kit::label({15, 0, 100, kRowH}, 14, 0x666666);
    lab->setText(label);
    row->addSubview(lab);
    // Drawn inside the row's last half point, so that rows can follow each other without a gap.
    row->addSubview(Kit::line({15, kRowH - 0.5, W - 15, 0.5}));
    mainScroll->addSubview(row);
    return row;
}

void UpdateVIPServiceVC::addArrow(const std::shared_ptr<ui::View>& row) {
    const double W = ui::Screen::width();
    row->addSubview(Kit::imageView({W - 15 - 14, (kRowH - 14) / 2, 14, 14}, "bt_right"));
}

// ---- loading

void UpdateVIPServiceVC::getNewTaskInfo() {
    // A reply may come after the page has gone, and the weak pointer then turns it into nothing. A
    // network error changes nothing either; since taskReply is what starts getUserInfo, the chain
    // ends there.
    std::weak_ptr<UpdateVIPServiceVC> weak = self<UpdateVIPServiceVC>();
    UserApi::getVIPServiceInfo(
        1,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->taskReply(reply);
        },
        [](const NetError&) {});
}

void UpdateVIPServiceVC::taskReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    // A reply that fails the check ends the chain, with flags and rows left as they were.
    if (ReplyCheck::check(reply, self<UpdateVIPServiceVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    if (data.is_object() && foundation::integer(data, "is_nt_finished") == 1) {
        taskText->setText("已完成");
        newTask = 1;
    }
    // Asked for whether or not the tasks are finished, since the real-name row has a state of its
    // own.
    getUserInfo();
}

void UpdateVIPServiceVC::getUserInfo() {
    // The user may be null when nobody is signed in; name and token then go out as empty strings.
    auto user = TempData::getuserdata();
    std::weak_ptr<UpdateVIPServiceVC> weak = self<UpdateVIPServiceVC>();
    ServerController::getUserInfo(
        user ? user->username : "", user ? user->token : "",
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->userReply(reply);
        },
        [](const NetError&) {});
}

void UpdateVIPServiceVC::userReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<UpdateVIPServiceVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    // Without a data object the row keeps its placeholder and realNameVerify its value.
    if (!data.is_object()) return;
    // Only whether both are there is kept; the values themselves go no further.
    if (!foundation::str(data, "sfzname").empty() && !foundation::str(data, "sfzid").empty()) {
        // Text and flag change together. saveInfo looks at the flag, so the text alone would not
        // let the form through.
        birthText->setText("已设置");
        realNameVerify = 1;
    }
}

// ---- what taps do

void UpdateVIPServiceVC::toRealName() {
    auto vc = std::make_shared<VerifyRealNameVC>();
    std::weak_ptr<UpdateVIPServiceVC> weak = self<UpdateVIPServiceVC>();
    // Has the same effect as a userReply that finds both values, but needs no further request, so
    // the form can be sent as soon as the user is back.
    vc->setBindSuccessClick([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->birthText->setText("已设置");
        s->realNameVerify = 1;
    });
    if (auto nav = navigationController()) nav->push(vc, true);
}

void UpdateVIPServiceVC::toNoviceTask() {
    if (auto nav = navigationController()) nav->push(std::make_shared<NoviceTaskVC>(), true);
}

void UpdateVIPServiceVC::saveInfo() {
    // Either field may hold the keyboard, so both give it up before a message appears or the page
    // is popped.
    wxText->resignFirstResponder();
    qqText->resignFirstResponder();
    const std::string qq = qqText->text();
    const std::string weixin = wxText->text();
    // All four are required and one message covers every gap. A flag that is still 0 because its
    // reply has not arrived counts as missing too.
    if (newTask == 0 || realNameVerify == 0 || qq.empty() || weixin.empty()) {
        ToolClass::showMessage("以上信息未完成，请完成后提交哦！");
        return;
    }
    std::weak_ptr<UpdateVIPServiceVC> weak = self<UpdateVIPServiceVC>();
    UserApi::userApplyVIPService(
        qq, weixin,
        [weak](const Json& reply) {
            // Held as a strong pointer from here on, which keeps the page alive through the
            // callback and the pop.
            auto s = weak.lock();
            if (!s) return;
            ReplyOptions o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            if (ReplyCheck::check(reply, s, o) != ReplyCheck::Outcome::Ok) return;
            ToolClass::showMessage("成功升级VIP服务！");
            // Runs a copy, so the block stays alive even if it replaces saveClick while running.
            // Clearing the member afterwards releases what the block captured and keeps a later
            // reply from calling it again. The opener hears of the success before the page leaves.
            if (auto f = s->saveClick) f();
            s->saveClick = nullptr;
            if (auto nav = s->navigationController()) nav->pop(true);
        },
        [](const NetError&) {});
}
