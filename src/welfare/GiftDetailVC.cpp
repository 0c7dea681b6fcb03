/*
 * Shows one gift as a scrolling page and claims it for the signed-in user. viewDidLoad layers the
 * scroll view, the bar over it and the fixed claim button, and initSubview stacks the text bands,
 * each placed by the height of those before it. A tap on the button runs through getGift: sign-in
 * first, then a bound mobile number, then the request. A good reply opens the code pop-up, whose
 * delegate is this screen.
 */
#include "welfare/GiftDetailVC.h"

#include "account/BindMobVC.h"
#include "account/LoginVC.h"
#include "data/GiftModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "welfare/MobGetGiftTipView.h"
#include "welfare/MyGiftVC.h"

namespace {

constexpr double kHeader = 125;
bool notched() { return ui::Screen::height() == 812; }
// The band texts start at x 30 and leave 20 on the right. Measuring and layout both use this
// width, so a wrapped text gets the height it needs.
double bodyWidth() { return ui::Screen::width() - 50; }
// The font size must stay equal to the 12 that addBand gives its labels, or lines would be cut or
// spaced too widely.
double measure(const std::string& text) {
    return ToolClass::getSpaceLabelHeight(text, ui::Font::system(12), bodyWidth(), 0, 0).height;
}
std::string when(const std::string& seconds) {
    return ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(foundation::toInt(Json(seconds))),
                                           "yyyy-MM-dd HH:mm");
}

}  // namespace

void GiftDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    // An empty model stands in when none was set, so that the code below can use giftModel without
    // testing it.
    if (!giftModel) giftModel = std::make_shared<GiftModel>();
    auto me = self<GiftDetailVC>();

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    mainScroll->setBackgroundColor(ui::Color::clear());
    mainScroll->setIdentifier("GiftDetailVC.scroll");
    mainScroll->setDelegate(me);
    view()->addSubview(mainScroll);

    // Added after the scroll view, so it lies above the content, and starts fully transparent to
    // let the header picture show through.
    navView = NavView::create({0, 0, W, notched() ? 88.0 : 64.0});
    navView->setBackgroundColor(ui::Color::white().withAlpha(0));
    navView->limitHeight = kHeader;
    navView->title = giftModel->cardname;
    if (navView->titleLab) navView->titleLab->setText(giftModel->cardname);
    std::weak_ptr<GiftDetailVC> weak = me;
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    // This screen offers neither sharing nor downloads: the handlers do nothing and both buttons
    // are hidden.
    navView->shareClick = [] {};
    navView->downManagerClick = [] {};
    if (navView->shareBtn) navView->shareBtn->setHidden(true);
    if (navView->downBtn) navView->downBtn->setHidden(true);
    view()->addSubview(navView);

    initSubview();

    // Fixed on the screen, above the notch's inset: it does not scroll.
    auto claim = Kit::button({38, H - 50 - (notched() ? 34 : 0), W - 76, 30}, "领取礼包", 14, 0xFFFFFF, 0xFF982C, 15);
    // On a screen 812 high the button's top is 812 - 50 - 34 = 728; on one 667 high it is 617.
    claim->setIdentifier("GiftDetailVC.claim");
    claim->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->getGift();
    });
    view()->addSubview(claim);
}

void GiftDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

// A need_pay_type of 1 asks for a total over the period, any other value for a single charge. Type
// 1 with a total of "100" gives "1.活动期间累计充值达到100元，可领取该礼包".
std::vector<std::string> GiftDetailVC::requirementLines(const GiftModel& gift) {
    std::vector<std::string> lines;
    lines.push_back(std::string(gift.need_pay_type == 1 ? "1.活动期间累计充值达到" : "1.活动期间单笔充值达到") +
                    gift.need_pay_total + "元，可领取该礼包");
    // Only exactly "0" means no end; "00" is a time like any other.
    if (gift.need_pay_end == "0") lines.push_back("2.活动时间为：长期有效");
    else lines.push_back("2.活动时间为：" + when(gift.need_pay_begin) + "~" + when(gift.need_pay_end));
    lines.push_back("3.该礼包领完即止，达到要求的亲亲请尽快领取哦");
    return lines;
}

void GiftDetailVC::initSubview() {
    const double W = ui::Screen::width();
    const GiftModel& gift = *giftModel;

    mainScroll->addSubview(Kit::imageView({0, 0, W, kHeader}, "zrv_home_giftBg"));
    // Centred between the back button's width on either side: a long name is cut before the arrow.
    auto name = Kit::label({44, 50, W - 88, 30}, 15, 0xFFFFFF, true);
    name->setIdentifier("GiftDetailVC.name");
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setText(gift.cardname);
    mainScroll->addSubview(name);

    // Both counts are texts, so they are turned into numbers first: "100" in all and "37" taken
    // give 63.
    const long long stock = foundation::toInt(Json(gift.cardcountall)) - foundation::toInt(Json(gift.cardcountget));
    auto badge = Kit::label({(W - 100) / 2, 90, 100, 24}, 12, 0xFFFFFF);
    badge->setBackgroundColor(ui::Color::fromHex(0xF6A92F));
    // Half the badge's height of 24, which makes its ends round.
    badge->setCornerRadius(12);
    badge->setClipsToBounds(true);
    badge->setTextAlignment(ui::TextAlignment::Center);
    badge->setText("库存：" + std::to_string(stock));
    badge->setIdentifier("GiftDetailVC.stock");
    mainScroll->addSubview(badge);

    double y = kHeader;
    // Each requirement line is 5 taller than its text.
    y += addBand(y, "领取要求（必看）", requirementLines(gift), 5);
    // Each call returns the height it used, so a longer text above moves the later bands down and
    // also lengthens the scrolled content.
    y += addBand(y, "礼包内容", {gift.cardcontent}, 0);
    y += addBand(y, "使用方法", {gift.cardusage}, 0);
    y += addBand(y, "有效期", {gift.youxiaoqi}, 0);
    // Room for the last band to clear the claim button.
    mainScroll->setContentSize({W, y + 50 + (notched() ? 34 : 0)});
}

// Adds a titled white band at y and returns its height. Lines measured at 15 and 30 with an extra
// of 5 take 20 and 35, so the body is 55 and the band 55 + 75 = 130.
double GiftDetailVC::addBand(double y, const std::string& title, const std::vector<std::string>& lines,
                             double extra) {
    const double W = ui::Screen::width();
    // The height is unknown until the lines are measured, so the band starts at 0 and gets its
    // real frame further down.
    auto band = std::make_shared<ui::View>(ui::Rect{0, y, W, 0});
    band->setBackgroundColor(ui::Color::white());
    band->setIdentifier("GiftDetailVC.band." + title);

    auto marker = Kit::line({15, 23, 4, 14}, 0xFF982C);
    marker->setCornerRadius(2);
    band->addSubview(marker);
    auto titleLab = Kit::label({30, 20, 200, 20}, 15, 0x333333);
    const std::string must = "（必看）";
    // The length test comes first because the subtraction would wrap around for a title shorter
    // than the suffix.
    if (title.size() > must.size() && title.compare(title.size() - must.size(), must.size(), must) == 0) {
        // size() counts bytes but the colouring counts UTF-16 units: "领取要求（必看）" is 24 bytes in
        // UTF-8 and 8 units, so the last 4 are coloured.
        const std::size_t n = ui::utf16Length(title);
        titleLab->setAttributedText(ToolClass::labelColor(title, ui::Color::fromHex(0xCC3333), 4, n - 4));
    } else {
        titleLab->setText(title);
    }
    band->addSubview(titleLab);

    double body = 0;
    for (const auto& line : lines) {
        const double h = measure(line) + extra;
        auto lab = Kit::label({30, 60 + body, bodyWidth(), h}, 12, 0x999999);
        lab->setNumberOfLines(0);
        lab->setText(line);
        band->addSubview(lab);
        body += h;
    }
    // The 75 is the 60 above the first line plus 15 below the last.
    const double height = body + 75;
    band->setFrame({0, y, W, height});
    band->addSubview(Kit::line({15, height - 0.5, W - 15, 0.5}));
    mainScroll->addSubview(band);
    return height;
}

void GiftDetailVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // The scroll view gets its delegate before the bar is created, hence the test.
    if (navView) navView->setNavAlpha(sv.contentOffset().y);
}

// ---- claiming

void GiftDetailVC::presentLogin() { LoginVC::presentFrom(self<GiftDetailVC>(), false); }

// Each missing condition ends the attempt with its own screen, and the request is sent only when a
// user is stored and has a mobile number.
void GiftDetailVC::getGift() {
    auto user = TempData::getuserdata();
    if (!user) {
        // Nothing is re-run after a sign-in: the user taps again.
        presentLogin();
        return;
    }
    if (user->mob.empty()) {
        showBindGate();
        return;
    }
    // Neither the stock nor the kind is looked at: the server decides.
    std::weak_ptr<GiftDetailVC> weak = self<GiftDetailVC>();
    // The reply can arrive after the screen has been left; the weak pointer then fails to lock and
    // the reply is dropped.
    ServerController::getGift(
        giftModel->cardid, user->username, user->token, giftModel->gameid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                // The code is nested: {"data": {"card": "AB12"}} gives "AB12".
                const std::string code =
                    foundation::toText(foundation::member(foundation::member(reply, "data"), "card"));
                auto popup = GetSuccessView::create(s->view()->bounds(), code);
                popup->setDelegate(std::static_pointer_cast<GetSuccessViewDelegate>(s));
                s->view()->addSubview(popup);
                return;
            }
            ReplyCheck::showToast(ReplyCheck::msg(reply));
            if (ReplyCheck::isNoLogin(reply)) {
                // The stored user is dropped before the sign-in opens, so if that is cancelled the
                // next tap asks for a sign-in again instead of sending the refused token.
                TempData::setuserdata(nullptr);
                s->presentLogin();
            }
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// The gate with its own texts over the screen's own view.
void GiftDetailVC::showBindGate() { MobGetGiftTipView::showOver(*view(), self<GiftDetailVC>()); }

// Called by the code pop-up just before it closes itself. The gift's own game type is handed to
// the list before it is pushed, with 0 if there is no model.
void GiftDetailVC::getSuccessView_to_mygift() {
    auto vc = std::make_shared<MyGiftVC>();
    vc->setGame_type(giftModel ? giftModel->game_type : 0);
    if (auto nav = navigationController()) nav->push(vc, true);
}
