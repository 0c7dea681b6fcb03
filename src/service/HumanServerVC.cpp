/*
 * Builds the customer service page from two chained replies and runs the scoring of staff on it.
 * The VIP level is asked for first, and whether or not that works the service data follows; its
 * first good reply builds the strip, the contact rows, the mail row and, for a signed-in user, the
 * scoring card. The card keeps its resting layout in each button's rect and in backView1Rect,
 * while the frames move when the answer panel opens. Closing the panel copies the resting values
 * back. After a score is sent the staff list is fetched again and only the marks on the existing
 * buttons change.
 */
#include "service/HumanServerVC.h"

#include <algorithm>

#include "account/BindMobVC.h"
#include "community/SendQuestionOrAnswerView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "net/ReplyCheck.h"
#include "net/RequestRoad.h"
#include "net/ServerController.h"
#include "net/UserApi.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "service/ScoreButton.h"
#include "service/ServiceCallView.h"
#include "service/ServiceLinkQQView.h"
#include "service/UpdateVIPServiceVC.h"
#include "shell/ToolClass.h"

namespace {

constexpr double kVipH = 70;
constexpr double kRowH = 60;
// A row of 60 and the 5 high line that addMobile draws beneath it.
constexpr double kMailH = 65;
// The room the answer panel needs: its height of 50 and the gap of 10 above it, as set in
// addScoreView. Change them together.
constexpr double kPanelRise = 60;
// The card has space for three rows of three, so eight buttons fit whatever the length of the
// list.
constexpr std::size_t kMaxStaff = 8;

// Server values go into the outside links percent-encoded, so none can add to the link.
std::string enc(const Json& obj, const char* key) { return RequestRoad::URLEncodedString(foundation::str(obj, key)); }

// Anything but an object becomes an empty one, so the later lookups by key need no test of their
// own.
Json objectOr(const Json& v) { return v.is_object() ? v : Json::object(); }

void logError(const NetError& e) { foundation::logf("error %s", e.message.c_str()); }

// No user counts as no mobile. The null test comes first and keeps the second half from reading
// through an empty pointer.
bool noMobile(const std::shared_ptr<UserModel>& user) { return !user || user->mob.empty(); }

}  // namespace

// ---- building

void HumanServerVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    mainScroll = std::make_shared<ui::ScrollView>(view()->bounds());
    mainScroll->setIdentifier("HumanServerVC.scroll");
    mainScroll->setContentSize({W, view()->bounds().height()});
    view()->addSubview(mainScroll);

    // The height keeps the 750 by 217 proportion at any width: 375 wide gives 108.5.
    auto header = Kit::imageView({0, 0, W, W * 217 / 750}, "bt_ser_bg");
    header->setContentMode(ui::ContentMode::ScaleToFill);
    mainScroll->addSubview(header);
    // The page hides the navigation bar, so it draws its own back button and title over the header
    // image.
    auto backBtn = std::make_shared<ui::Button>(ui::Rect{0, statusHeight, 50, 50});
    backBtn->setImageNamed("bt_back_white");
    backBtn->setIdentifier("HumanServerVC.back");
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    backBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    mainScroll->addSubview(backBtn);
    auto title = Kit::label({60, statusHeight, W - 120, 44}, 16, 0xFFFFFF, true);
    title->setText("人工客服");
    title->setTextAlignment(ui::TextAlignment::Center);
    mainScroll->addSubview(title);

    // These values stand when the VIP request fails or carries no data, and the strip is then left
    // out.
    is_vip = 0;
    vip_qq.clear();
    // The 60 is 20 for the card's side margins and 40 for four gaps of 10 inside it. At 375 wide a
    // button is 105, and 3 × 105 + 40 fills the card's 355.
    scoreBtnw = (W - 60) / 3;
    // Read before the requests start, because their replies use it to decide on the strip and the
    // scoring card.
    userModel = TempData::getuserdata();
    getVipServiceInfo();
}

void HumanServerVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    // A mobile bound meanwhile counts at the next tap.
    userModel = TempData::getuserdata();
    avoidance_.engage();
}

void HumanServerVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    avoidance_.release();
}

// Both sides are compared, so the result is the same in either orientation. The value is the top
// of the first block and also the free space below the last one.
double HumanServerVC::contentTop() const {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    return (W == 812 || H == 812) ? 88 : 64;
}

// ---- loading

void HumanServerVC::getVipServiceInfo() {
    // Both handlers end in getService, so trouble with the VIP request cannot stop the page from
    // being built. The order matters: initSubview needs is_vip to place everything under the
    // strip.
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    UserApi::getVIPServiceInfo(
        0,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Only the data counts here; a refusal just leaves the strip out.
            const Json& data = foundation::member(reply, "data");
            if (data.is_object()) {
                s->is_vip = static_cast<std::int32_t>(foundation::integer(data, "level"));
                s->vip_qq = foundation::str(data, "vip_qq_url");
            }
            s->getService();
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->getService();
        });
}

void HumanServerVC::getService() {
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    ServerController::getService(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->serviceReply(reply);
        },
        logError);
}

// A refused reply shows its message and leaves only the header. Otherwise the data is stored
// first, since the building steps read it from dict and btdict.
void HumanServerVC::serviceReply(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        ToolClass::showMessage(ReplyCheck::msg(reply));
        return;
    }
    // backView exists once the page is built. Without this test a second reply would stack another
    // set of views on the first.
    if (backView) return;  // built once
    dict = objectOr(foundation::member(reply, "data"));
    btdict = objectOr(foundation::member(dict, "zrv_kf"));
    // initSubview makes the empty backView and mobView that addBtn and addMobile then fill, so it
    // has to run before them.
    initSubview();
    addBtn();
    addMobile();
    // Only a signed-in user has the scoring card, so without one there is nothing to put the staff
    // on.
    if (userModel) getNeedScoreService();
}

void HumanServerVC::initSubview() {
    const double W = ui::Screen::width();
    double y = contentTop();
    if (userModel && is_vip != 0) {
        vipView = std::make_shared<ui::View>(ui::Rect{0, y, W, kVipH});
        vipView->setIdentifier("HumanServerVC.vipView");
        mainScroll->addSubview(vipView);
        addVipView();
        // Everything below moves down by the strip: the rows start at 134 instead of 64.
        y += kVipH;
    }
    // Three rows of 60 with a group, two without. addBtn tests the same field, and the two must
    // agree or the last row would fall outside the card.
    const bool group = !foundation::str(btdict, "qq_qun").empty();
    backView = std::make_shared<ui::View>(ui::Rect{10, y, W - 20, group ? 180.0 : 120.0});
    backView->setBackgroundColor(ui::Color::white());
    backView->setCornerRadius(5);
    ui::Shadow shadow;
    shadow.color = ToolClass::colorWithHex(0xFF982C);
    shadow.offset = {0, 4};
    shadow.opacity = 0.3;
    shadow.radius = 5;
    backView->setShadow(shadow);
    backView->setIdentifier("HumanServerVC.channels");
    mainScroll->addSubview(backView);

    mobView = std::make_shared<ui::View>(ui::Rect{0, backView->frame().maxY() + 10, W, kMailH});
    mobView->setBackgroundColor(ui::Color::white());
    mobView->setIdentifier("HumanServerVC.mail");
    mainScroll->addSubview(mobView);

    // The card goes under the mail row and is still empty here; addServiceView adds the buttons
    // when the staff list arrives.
    if (userModel) addScoreCard(mobView->frame().maxY() + 10);
    updateContentHeight();
}

void HumanServerVC::addVipView() {
    const double W = ui::Screen::width();
    vipBg = Kit::imageView({0, 0, W, kVipH}, "zrv_ser_vipbg");
    vipBg->setContentMode(ui::ContentMode::ScaleToFill);
    vipView->addSubview(vipBg);
    vipView->addSubview(Kit::imageView({15, (kVipH - 20) / 2, 20, 20}, "zrv_ser_vip"));
    vipLab = Kit::label({45, 0, W - 45 - 100, kVipH}, 13, 0x73600B);
    // Level 1 is the offer to upgrade and any other level shown here is the contact text. The
    // button image below follows the same test, and linkVip later switches both.
    vipLab->setText(is_vip == 1 ? "免排队VIP服务，邀您升级开通" : "尊敬的VIP用户，有问题请联系");
    vipView->addSubview(vipLab);
    vipLinkBtn = std::make_shared<ui::Button>(ui::Rect{W - 90, (kVipH - 30) / 2, 75, 30});
    vipLinkBtn->setImageNamed(is_vip == 1 ? "zrv_ser_vipbtn1" : "zrv_ser_vipbtn");
    vipLinkBtn->setIdentifier("HumanServerVC.vipLinkBtn");
    vipLinkBtn->addTarget(self<HumanServerVC>(), &HumanServerVC::linkVip, ui::TouchUpInside);
    vipView->addSubview(vipLinkBtn);
}

// Makes one contact row and adds it to backView, which must exist. The tag says which channel the
// button opens, not where the row stands.
std::shared_ptr<ui::View> HumanServerVC::createView(const std::string& icon, const std::string& text,
                                                    const std::string& name, int tag, double y) {
    const double w = backView->frame().width();
    auto row = std::make_shared<ui::View>(ui::Rect{0, y, w, kRowH});
    row->addSubview(Kit::imageView({15, (kRowH - 20) / 2, 20, 20}, icon));
    auto lab = Kit::label({45, 0, w - 45 - 95, kRowH}, 13, 0x666666);
    // Five characters are recoloured, the length of each caption used here, as in "客服QQ：", so the
    // value after it keeps the label's colour.
    auto att = ToolClass::labelColor(text, ToolClass::colorWithHex(0x999999), 5, 0);
    lab->setAttributedText(att);
    row->addSubview(lab);
    auto btn = Kit::button({w - 90, (kRowH - 30) / 2, 75, 30}, name, 14, 0xFFA200, std::nullopt, 15);
    btn->setBorder(1, ToolClass::colorWithHex(0xFFA200));
    btn->setTag(tag);
    btn->setIdentifier("HumanServerVC.row" + std::to_string(tag));
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    // The tag is read from the tapped control, which lets all rows share one kind of action and
    // leaves the choice to btnClick.
    btn->addAction(ui::TouchUpInside, [weak](ui::Control& c) {
        if (auto s = weak.lock()) s->btnClick(c.tag());
    });
    row->addSubview(btn);
    backView->addSubview(row);
    return row;
}

void HumanServerVC::addBtn() {
    double y = 0;
    // Takes y by reference and so draws at the top of the row about to be added; call it after y
    // has moved on. The line is centred on the edge, for example at 59.5.
    auto divider = [&] { backView->addSubview(Kit::line({15, y - 0.5, backView->frame().width() - 30, 1})); };
    createView("zrv_ser_link1", "客服QQ：" + foundation::str(btdict, "qq_num"), "联系我", 1, y);
    y += kRowH;
    const std::string group = foundation::str(btdict, "qq_qun");
    if (!group.empty()) {
        divider();
        createView("zrv_ser_qq", "玩家Q群：" + group, "加入", 2, y);
        y += kRowH;
    }
    // The phone row keeps tag 3 even when there is no group row and it is the second one.
    divider();
    createView("bt_ser_mob", "客服电话：" + foundation::str(dict, "kefu_phone"), "拨打", 3, y);
}

void HumanServerVC::addMobile() {
    const double W = ui::Screen::width();
    // The row's contents are centred in the upper 60, which leaves the last 5 for the grey line.
    const double h = kMailH - 5;
    mobView->addSubview(Kit::imageView({15, (h - 20) / 2, 20, 20}, "bt_ser_mail"));
    auto lab = Kit::label({45, 0, W - 45 - 95, h}, 13, 0x666666);
    lab->setText("投诉邮箱 " + foundation::str(dict, "ts_email"));
    mobView->addSubview(lab);
    auto copy = Kit::button({W - 85, (h - 30) / 2, 70, 30}, "复制", 14, 0xFF982C, std::nullopt, 15);
    copy->setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
    copy->setIdentifier("HumanServerVC.copy");
    copy->addTarget(self<HumanServerVC>(), &HumanServerVC::copyEmail, ui::TouchUpInside);
    mobView->addSubview(copy);
    mobView->addSubview(Kit::line({0, h, W, 5}));
}

// Needed after every change to the card's height, or the end of the page could not be scrolled to.
void HumanServerVC::updateContentHeight() {
    double bottom = mobView ? mobView->frame().maxY() : 0;
    // The scoring card lies below the mail row, so its lower edge counts when it exists.
    if (backView1) bottom = backView1->frame().maxY();
    // The view's own height is the least allowed, so a short page still fills the screen.
    mainScroll->setContentSize({ui::Screen::width(), std::max(bottom + contentTop(), view()->bounds().height())});
}

// ---- the channels

void HumanServerVC::btnClick(int tag) {
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    auto host = OverlayView::hostFor(*this);
    switch (tag) {
        case 1: {
            auto popup = ServiceLinkQQView::create(host->bounds());
            // The popup only reports the tap. It holds the page weakly, so an open popup does not
            // keep a closed page alive.
            popup->linkClick = [weak] {
                if (auto s = weak.lock()) s->to_chat();
            };
            host->addSubview(popup);
            break;
        }
        case 2: to_join(); break;
        case 3: {
            auto popup = ServiceCallView::create(host->bounds());
            popup->callClick = [weak] {
                if (auto s = weak.lock()) s->to_call();
            };
            host->addSubview(popup);
            break;
        }
        // A tag without a channel does nothing.
        default: break;
    }
}

void HumanServerVC::open(const std::string& url) { ui::Application::shared().openURL(url); }

void HumanServerVC::to_chat() {
    if (foundation::integer(btdict, "is_yinxiao") != 0) {
        // This is a complete address and is opened as it came; encoding it like a single value
        // would break its separators.
        open(foundation::str(btdict, "yinxiao_url"));
        return;
    }
    open("mqq://im/chat?chat_type=wpa&uin=" + enc(btdict, "qq_num") + "&version=1&src_type=web");
}

void HumanServerVC::to_join() {
    // The group the row shows is the group joined.
    open("mqqapi://card/show_pslcard?src_type=internal&version=1&uin=" + enc(btdict, "qq_qun") +
         "&key=" + enc(btdict, "qq_qun_key") + "&card_type=group&source=external");
}

void HumanServerVC::to_call() { open("tel:" + enc(dict, "kefu_phone")); }

void HumanServerVC::copyEmail() {
    const std::string email = foundation::str(dict, "ts_email");
    // Without an address the clipboard keeps what it had, and no message claims a copy.
    if (email.empty()) return;
    ui::Pasteboard::general().setString(email);
    ToolClass::showMessage("已复制到剪切板");
}

void HumanServerVC::linkVip() {
    // Level 2 opens the VIP contact, level 1 offers the upgrade page, and any other level does
    // nothing.
    if (is_vip == 2) {
        open(vip_qq);
        return;
    }
    if (is_vip != 1) return;
    auto vc = std::make_shared<UpdateVIPServiceVC>();
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    // Runs when the upgrade page reports back. With is_vip at 2 the next tap opens the contact
    // instead of the upgrade page, and the text and image change in place since the strip is not
    // built again.
    vc->setSaveClick([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->is_vip = 2;
        if (s->vipLab) s->vipLab->setText("尊敬的VIP用户，有问题请联系");
        if (s->vipLinkBtn) s->vipLinkBtn->setImageNamed("zrv_ser_vipbtn");
        // The strip is at the top, so the page scrolls there to bring the change into view.
        s->mainScroll->setContentOffset(s->mainScroll->minContentOffset(), true);
    });
    if (auto nav = navigationController()) nav->push(vc, true);
}

// ---- the scoring card

double HumanServerVC::headingHeight() const { return (mobBtn && !mobBtn->isHidden()) ? 130 : 80; }

// Builds the card with its heading. The final height waits until the end, because headingHeight
// depends on whether the bind button was made.
void HumanServerVC::addScoreCard(double top) {
    const double W = ui::Screen::width();
    const double cardW = W - 20;
    backView1 = std::make_shared<ui::View>(ui::Rect{10, top, cardW, 0});
    backView1->setBackgroundColor(ui::Color::white());
    backView1->setCornerRadius(5);
    backView1->setIdentifier("HumanServerVC.scoreCard");
    mainScroll->addSubview(backView1);

    backView2 = std::make_shared<ui::View>(ui::Rect{0, 0, cardW, 80});
    auto head = Kit::label({0, 0, cardW, 50}, 16, 0x333333, true);
    head->setText("点击头像，为客服评分");
    head->setTextAlignment(ui::TextAlignment::Center);
    backView2->addSubview(head);
    auto sub = Kit::label({0, 45, cardW, 30}, 14, 0x666666);
    sub->setText("服务好不好，你来评");
    sub->setTextAlignment(ui::TextAlignment::Center);
    backView2->addSubview(sub);
    backView2->addSubview(Kit::imageView({(cardW - 260) / 2, 57, 260, 6}, "zrv_ser_line1"));
    backView1->addSubview(backView2);

    // The bind button is made only for a user without a mobile. It ends at 115, so the heading
    // grows from 80 to 130 and the grid starts lower.
    if (noMobile(userModel)) {
        mobBtn = Kit::button({(cardW - 200) / 2, 85, 200, 30}, "需绑定手机后进行评分哦>>", 13, 0xFF982C, 0xFFFAF6, 15);
        mobBtn->setIdentifier("HumanServerVC.mobBtn");
        mobBtn->addTarget(self<HumanServerVC>(), &HumanServerVC::to_bindMob, ui::TouchUpInside);
        backView2->addSubview(mobBtn);
        backView2->setFrame({0, 0, cardW, 130});
    }
    // Three rows are kept whatever the list holds.
    backView1->setFrame({10, top, cardW, (scoreBtnw + 10) * 3 + headingHeight()});
    // The card's resting frame, to which closeScoreView returns. At 375 wide the height is 3 × 115
    // + 80 = 425, or 475 with the bind button.
    backView1Rect = backView1->frame();
}

void HumanServerVC::getNeedScoreService() {
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    ServerController::getNeedScoreServiceList(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                // A refusal is shown, but addServiceView still runs with whatever scoreAry holds.
                ToolClass::showMessage(ReplyCheck::msg(reply));
            } else if (const Json& data = foundation::member(reply, "data"); data.is_array()) {
                s->scoreAry = data;
            }
            s->addServiceView();
        },
        [](const NetError&) {});
}

void HumanServerVC::addServiceView() {
    // The buttons are made once. Later lists go through applyScores, which changes their marks and
    // adds none.
    if (!backView1 || !scoreBtns.empty()) return;
    const std::size_t n = std::min(scoreAry.size(), kMaxStaff);
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    for (std::size_t i = 0; i < n; ++i) {
        const Json& record = scoreAry[i];
        auto b = ScoreButton::create({0, 0, scoreBtnw, scoreBtnw});
        b->kid = static_cast<std::int32_t>(foundation::integer(record, "kid"));
        b->titleLab->setText(foundation::str(record, "kf_name"));
        b->setIs_scored(static_cast<std::int32_t>(foundation::integer(record, "is_opinion")));
        // addScoreView takes the 100 off again to find the button's row, so the offset must be the
        // same in both places.
        b->setTag(100 + static_cast<int>(i));
        b->setIdentifier("ScoreButton." + std::to_string(i));
        // This action is stored in the button itself; a strong pointer to the button would make it
        // own itself and never be freed.
        std::weak_ptr<ScoreButton> wb = b;
        b->addAction(ui::TouchUpInside, [weak, wb](ui::Control&) {
            auto s = weak.lock();
            auto button = wb.lock();
            if (s && button) s->scoreClick(button);
        });
        backView1->addSubview(b);
        scoreBtns.push_back(b);
    }
    // The buttons were created at the origin and get their places only here.
    layoutGrid();
}

// Fills rows of three from the left. With side 105 and a heading of 80, index 4 is in column 1 and
// row 1, at x 125 and y 195.
void HumanServerVC::layoutGrid() {
    const double side = scoreBtnw;
    const double top = headingHeight();
    for (std::size_t i = 0; i < scoreBtns.size(); ++i) {
        const ui::Rect r{10 + (side + 10) * static_cast<double>(i % 3), top + (side + 10) * static_cast<double>(i / 3),
                         side, side};
        // rect is the place at rest and the frame the place right now; they differ while the
        // answer panel pushes lower rows down.
        scoreBtns[i]->rect = r;
        scoreBtns[i]->setFrame(r);
    }
}

void HumanServerVC::applyScores() {
    // Records are matched by kid: a reordered list must not mark another staff member.
    for (auto& b : scoreBtns) {
        for (const auto& record : scoreAry) {
            // A button whose kid is not in the list keeps its earlier mark.
            if (foundation::integer(record, "kid") != b->kid) continue;
            b->setIs_scored(static_cast<std::int32_t>(foundation::integer(record, "is_opinion")));
            break;
        }
        if (b->is_scored == 0) b->setIs_scored(0);  // drops a highlight
    }
}

void HumanServerVC::scoreClick(const std::shared_ptr<ScoreButton>& button) {
    // viewWillAppear and bindSuccess both read the user again, so a mobile bound on the next page
    // is known here.
    if (noMobile(userModel)) {
        ToolClass::showMessage("绑定手机才可以评价！");
        return;
    }
    // Runs before highlight because it also drops highlights: the earlier choice loses its own,
    // and the new one would be wiped if the order were turned round.
    applyScores();
    // A staff member who already has a score cannot be scored again.
    if (button->is_scored != 0) return;
    button->highlight();
    selectedButton = button;
    // An open panel is closed first, so the new one starts from the resting layout and two are
    // never open together.
    closeScoreView();
    addScoreView(button);
}

void HumanServerVC::addScoreView(const std::shared_ptr<ScoreButton>& button) {
    const double W = ui::Screen::width();
    const double w = W - 60;
    // Placed in the card's coordinates, 10 below the button. The width leaves 20 on each side of
    // the card.
    scoreView = std::make_shared<ui::View>(ui::Rect{20, button->rect.maxY() + 10, w, 50});
    scoreView->setIdentifier("HumanServerVC.scoreView");
    // The button's centre in the panel's own coordinates: 20 off for the panel's left edge and 3
    // for half the pointer. In the first column with side 105 that is 62.5 - 23 = 39.5.
    const double triX = button->rect.midX() - 20 - 3;
    scoreView->addSubview(Kit::imageView({triX, 0, 6, 6}, "zrv_ser_tra"));
    auto pill = std::make_shared<ui::View>(ui::Rect{0, 5, w, 45});
    pill->setCornerRadius(22.5);
    pill->setBorder(1, ToolClass::colorWithHex(0xFF982C));
    pill->setBackgroundColor(ToolClass::colorWithHex(0xFFFAF6));
    scoreView->addSubview(pill);
    // Centres two buttons of 85 with 20 between them. At 375 wide the panel is 315 and the first
    // button starts at 62.5.
    const double x0 = (w - 85 * 2 - 20) / 2;
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    // The helper borrows the local variables because it is used only within this call. The tap
    // action outlives the call and therefore copies the weak pointer and the method pointer.
    auto answer = [&](double x, const std::string& title, std::uint32_t ground, const std::string& icon,
                      void (HumanServerVC::*action)()) {
        auto b = Kit::button({x, (45 - 28) / 2, 85, 28}, title, 12, 0xFFFFFF, ground, 14);
        b->titleEdgeInsets = {0, 30, 0, 0};
        auto img = Kit::imageView({12, 6, 16, 16}, icon);
        // The icon lies on top of the button, so it lets touches through; a tap on it would
        // otherwise miss the button.
        img->setUserInteractionEnabled(false);
        b->addSubview(img);
        b->addAction(ui::TouchUpInside, [weak, action](ui::Control&) {
            if (auto s = weak.lock()) ((*s).*action)();
        });
        pill->addSubview(b);
    };
    answer(x0, "满意", 0xFF982C, "zrv_ser_hao", &HumanServerVC::okClick);
    answer(x0 + 85 + 20, "不满意", 0xAC9CF8, "zrv_ser_cha", &HumanServerVC::noClick);
    backView1->addSubview(scoreView);

    // Tag 104 gives row 1. That row and those above stay put, and only the rows after it make way
    // for the panel.
    const int row = (button->tag() - 100) / 3;
    for (const auto& b : scoreBtns) {
        if ((b->tag() - 100) / 3 <= row) continue;
        // Moved from rect and not from the current frame, so opening panels one after another
        // never adds up the shift.
        b->setFrame(b->rect.offsetBy(0, kPanelRise));
    }
    auto r = backView1Rect;
    backView1->setFrame({r.x(), r.y(), r.width(), r.height() + kPanelRise});
    updateContentHeight();
}

// Works with no panel open too: every button and the card simply return to where they rest.
// scoreClick relies on this.
void HumanServerVC::closeScoreView() {
    if (scoreView) scoreView->removeFromSuperview();
    scoreView.reset();
    for (const auto& b : scoreBtns) b->setFrame(b->rect);
    if (backView1) backView1->setFrame(backView1Rect);
    updateContentHeight();
}

void HumanServerVC::okClick() {
    // Closing leaves selectedButton alone, so its kid can still be read afterwards.
    closeScoreView();
    if (!selectedButton) return;
    sendScore(selectedButton->kid, "", "感谢您对我们工作的肯定");
}

void HumanServerVC::noClick() {
    closeScoreView();
    if (!selectedButton) return;
    // The kid is handed over by value, so the sheet scores the person chosen when it was opened,
    // even if another button is selected later.
    addSendView(selectedButton->kid);
}

void HumanServerVC::addSendView(std::int32_t kid) {
    auto host = OverlayView::hostFor(*this);
    auto sheet = SendQuestionOrAnswerView::create(host->bounds());
    host->addSubview(sheet);
    sheet->tipLab->setText("满意度调查问卷");
    sheet->placeLab->setText("请描述您所不满意的地方，我们将认真听取您的意见并及时改正");
    // The tip takes the input's width and a height of 45, because this text is long.
    const auto tf = sheet->replyText->frame();
    sheet->placeLab->setFrame({3, 0, tf.width(), 45});
    sheet->wordLimit = 100;
    sheet->sendBtn->setTitle("确认评分");
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    sheet->submitText = [weak, kid](const std::string& text) {
        if (auto s = weak.lock()) s->sendScore(kid, text, "我们将努力做到更好");
    };
    // Asked for last, when the sheet is on the host and its texts, limit and callback are in
    // place.
    sheet->replyText->becomeFirstResponder();
}

void HumanServerVC::sendScore(std::int32_t kid, const std::string& remark, const std::string& thanks) {
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    ServerController::scoreService(
        kid, 1, remark,
        [weak, thanks](const Json& reply) {
            // A refused score shows the server's message and changes no mark, so the button can be
            // tried again.
            if (!ReplyCheck::isOk(reply)) {
                ToolClass::showMessage(ReplyCheck::msg(reply));
                return;
            }
            ToolClass::showMessage(thanks);
            // The thanks appear even if the page has been closed; only the refresh needs it. The
            // mark comes from the new list and is not set here.
            if (auto s = weak.lock()) s->getNeedScoreService1();
        },
        [](const NetError&) {});
}

// Fetches the list for buttons that already exist. A refusal, or data that is not a list, keeps
// the old records and marks.
void HumanServerVC::getNeedScoreService1() {
    std::weak_ptr<HumanServerVC> weak = self<HumanServerVC>();
    ServerController::getNeedScoreServiceList(
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                ToolClass::showMessage(ReplyCheck::msg(reply));
                return;
            }
            const Json& data = foundation::member(reply, "data");
            if (!data.is_array()) return;
            s->scoreAry = data;
            s->applyScores();
        },
        [](const NetError&) {});
}

void HumanServerVC::to_bindMob() {
    auto vc = std::make_shared<BindMobVC>();
    vc->setFlag("1");
    // Makes this page the one told of a successful binding, which bindSuccess handles.
    vc->setDelegete(self<HumanServerVC>());
    if (auto nav = navigationController()) nav->push(vc, true);
}

void HumanServerVC::bindSuccess() {
    userModel = TempData::getuserdata();
    // Hidden before layoutGrid runs, because headingHeight looks at this: the grid's top goes from
    // 130 to 80 and every button moves up by 50.
    if (mobBtn) mobBtn->setHidden(true);
    // The panel is only removed here; layoutGrid and the new card frame below reset every place it
    // had shifted.
    if (scoreView) scoreView->removeFromSuperview();
    scoreView.reset();
    // Without a scoring card there is nothing to lay out, but the user read above is already in
    // use.
    if (!backView1) return;
    const double W = ui::Screen::width();
    backView2->setFrame({0, 0, W - 20, 80});
    backView1->setFrame({10, mobView->frame().maxY() + 10, W - 20, (scoreBtnw + 10) * 3 + 80});
    // Stored again at the lower height, or the next closeScoreView would bring back the taller
    // card with room for the bind button.
    backView1Rect = backView1->frame();
    layoutGrid();
    updateContentHeight();
}
