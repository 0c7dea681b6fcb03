/*
 * Builds the scrolling welfare page of a game as a stack of blocks: offers and activities,
 * introduction, servers, gifts, guides and recommended games. setGameModel clears the stack and
 * rebuilds it, working out each height from the model before the block is created. When a block
 * opens or folds it reports a change in height, which goes to restack. Taps travel the other way,
 * from rows and blocks through the methods here to the delegate, and are dropped when the delegate
 * is gone.
 */
#include "game/GameWelfareScroll.h"

#include <functional>

#include "kit/Kit.h"
#include "kit/MarkedTitle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// Two entries give 125, three give 165; from four on the block starts at a fixed 200 and can
// change through chargeActView_showMore. Zero lets the block take no room.
double actHeight(std::size_t n) {
    if (n == 0) return 0;
    if (n <= 3) return 40.0 * static_cast<double>(n) + 45;
    return 200;
}

// One welfare row: a badge, one line of text and the arrow; the whole row is the button.
std::shared_ptr<ui::Button> welfareRow(double y, double W, const std::string& badge, std::uint32_t badgeColour,
                                       const ui::AttributedString& text, double textW, bool hairline,
                                       std::shared_ptr<ui::Label>* title = nullptr) {
    auto row = std::make_shared<ui::Button>(ui::Rect{0, y, W, 40});
    row->setBackgroundColor(ui::Color::white());
    auto b = Kit::label({20, 10, 50, 20}, 10, 0xFFFFFF);
    b->setCornerRadius(10);
    b->setClipsToBounds(true);
    b->setTextAlignment(ui::TextAlignment::Center);
    b->setBackgroundColor(ui::Color::fromHex(badgeColour));
    b->setText(badge);
    row->addSubview(b);
    auto t = Kit::label({80, 10, textW, 20}, 13, 0x666666);
    t->setAttributedText(text);
    row->addSubview(t);
    // Hands the label out so that a caller can still place something beside the text.
    if (title) *title = t;
    row->addSubview(Kit::imageView({W - 30, 13, 14, 14}, "bt_right"));
    if (hairline) row->addSubview(Kit::line({20, 39.5, W - 20, 0.5}));
    return row;
}

}  // namespace

std::shared_ptr<GameWelfareScroll> GameWelfareScroll::create(ui::Rect frame) {
    auto v = std::make_shared<GameWelfareScroll>(frame);
    v->initScroll("GameWelfareScroll.mainScroll");
    return v;
}

// The ranges are counted by hand from the sentence, in UTF-16 units. With "3.5" and "6" the first
// accent covers units 1 to 4, number and sign; the date starts at 3 + 1 + 7 = 11, since seven
// fixed characters stand before it. A changed wording needs new offsets.
ui::AttributedString GameWelfareScroll::limitedDiscountText(const GameModel& g) {
    const std::int64_t end = foundation::toInt(Json(g.xs_discount_endtime));
    const std::string when = ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(end), "MM月dd日 HH:mm");
    const std::string text = "享" + g.dis_discount + "折（原" + g.discount + "折），" + when + "截止";
    ui::AttributedString s(text);
    const ui::Color accent = ui::Color::fromHex(0xF126D7);
    const std::size_t dis = ui::utf16Length(g.dis_discount), disc = ui::utf16Length(g.discount);
    s.setColor(accent, 1, dis + 1);
    s.setColor(accent, dis + disc + 7, ui::utf16Length(when));
    return s;
}

// Fills the first block from the top and returns its height, because the view itself starts with
// height 0. One price row, a task row and two activities come to 160.
double GameWelfareScroll::buildCouponView() {
    const double W = ui::Screen::width();
    const GameModel& g = *gameModel;
    couponView = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    couponView->setBackgroundColor(ui::Color::white());
    couponView->setIdentifier("GameWelfareScroll.coupons");
    std::weak_ptr<GameWelfareScroll> weak = std::static_pointer_cast<GameWelfareScroll>(sharedView());
    double y = 0;
    auto add = [&](const std::string& badge, std::uint32_t colour, const ui::AttributedString& text,
                   void (GameWelfareScroll::*tap)()) {
        auto row = welfareRow(y, W, badge, colour, text, W - 110, true);
        // The action outlives this function, so it copies the weak pointer and the member pointer;
        // capturing by reference would leave both dangling.
        row->addAction(ui::TouchUpInside, [weak, tap](ui::Control&) {
            if (auto s = weak.lock()) ((*s).*tap)();
        });
        couponView->addSubview(row);
        y += 40;
        return row;
    };
    const auto plain = [](const std::string& t) { return ui::AttributedString(t); };

    // One price row at most, by precedence.
    if (g.recycle_discount != 0) {
        add("账号回收", 0xFF982C,
            plain("《" + g.gamename + "》享" + std::to_string(g.recycle_discount) + "%回收，申请回收"),
            &GameWelfareScroll::toAccountRecovery);
    } else if (g.hide_discount_label != "0") {
    } else if (g.dis_discount != "0") {
        // Reached when there is no recycling offer and the discount is not hidden. A set
        // hide_discount_label ends the choice without a price row, though the task and coupon rows
        // can still follow.
        auto row = add("限时折扣", 0xFF982C, limitedDiscountText(g), &GameWelfareScroll::toIntroduceDiscount);
        // The badge is a gradient under its white text.
        auto badge = row->subviews().front();
        // The badge is found as the first subview, so welfareRow must go on adding it first. Its
        // flat colour is cleared to let the gradient, of the same size and corner radius, show
        // from left to right.
        badge->setBackgroundColor(ui::Color::clear());
        badge->addGradient({{0, 0, 50, 20},
                            {ui::Color::fromHex(0xC000FF), ui::Color::fromHex(0xF126D7)},
                            {},
                            {0, 0.5},
                            {1, 0.5},
                            10});
    } else if (g.discount != "10") {
        add("自动折扣", 0xFF982C, plain("自动打折，游戏内直充即享" + g.discount + "折优惠"),
            &GameWelfareScroll::toIntroduceDiscount);
    }
    if (g.time_task_intergral != 0) {
        add("限时任务", 0x11A8FF, plain("充值额外送，" + std::to_string(g.time_task_intergral) + "积分来拿"),
            &GameWelfareScroll::toTask);
    }
    if (g.coupon_amount != 0) {
        add("代金券", 0x11A8FF, plain("该游戏有代金券可领，免费领取！"), &GameWelfareScroll::toGameVochers);
    }

    // The row tags are positions in this list, so entries left from an earlier model would make
    // taps open the wrong activity.
    actAry.clear();
    const auto& acts = g.dujiahuodong;
    for (std::size_t i = 0; i < acts.size(); ++i) {
        auto act = ActModel::modelWithDict(acts[i]);
        actAry.push_back(act);
        std::shared_ptr<ui::Label> title;
        auto row = welfareRow(y, W, act->title2, 0xFF6D6D, ui::AttributedString(act->title), W - 130,
                              i + 1 < acts.size(), &title);
        // actClick takes the 1000 off again: the third activity has tag 1002 and index 2.
        const int tag = 1000 + static_cast<int>(i);
        row->setTag(tag);
        if (act->is_newest == "1") {
            // The mark follows the title, which is cut before it rather than covered.
            auto mark = Kit::imageView({0, 5, 25, 15}, "zrv_home_new");
            row->addSubview(mark);
            // The limit is W - 50, the right edge of the title's frame and 20 points short of the
            // arrow; 325 on a 375 screen.
            MarkedTitle::place(*title, *mark, 80 + W - 130);
        }
        row->addAction(ui::TouchUpInside, [weak, tag](ui::Control&) {
            if (auto s = weak.lock()) s->actClick(tag);
        });
        couponView->addSubview(row);
        y += 40;
    }
    return y;
}

void GameWelfareScroll::setGameModel(std::shared_ptr<GameModel> model) {
    // The blocks and the tap methods read this member, so it is replaced before anything is built;
    // null becomes an empty model.
    gameModel = model ? std::move(model) : std::make_shared<GameModel>();
    clearStack();
    const double W = ui::Screen::width();
    const GameModel& g = *gameModel;
    auto me = std::static_pointer_cast<GameWelfareScroll>(sharedView());

    const double blockH = buildCouponView();
    stack(couponView, blockH);

    const double S = GameInfoView::stripHeight(W);
    const double L = GameInfoView::introHeight(W, g);
    // A long text is folded: 70 above it, 49 of text, 10, a button of 20 and 10 below make 159. A
    // short one needs 70 and its own height. At W = 375 a text of 30 points gives about 339.3, a
    // long one about 398.3.
    const double infoH = L > 49 ? S + 159 : S + L + 70;
    infoView = GameInfoView::create({0, 0, W, infoH}, gameModel);
    infoView->setDelegate(me);
    stack(infoView, infoH);

    // The empty picture at the full width plus 40 above it; servers and gifts share this height
    // when their lists are empty.
    const double none = W * 271 / 750 + 40;
    const std::size_t servers = g.serverlist.size();
    const double serverH = servers > 0 ? 40.0 * static_cast<double>(servers) + 50 : none;
    serverView = GameServerView::create({0, 0, W, serverH}, gameModel);
    stack(serverView, serverH);

    const std::size_t gifts = g.cardlist.size();
    // Two gifts take 210 and three 290; with more the block starts at 340 and grows or shrinks
    // through giftView_showMore.
    const double giftH = gifts == 0 ? none : gifts <= 3 ? 80.0 * static_cast<double>(gifts) + 50 : 340;
    giftView = GiftView::create({0, 0, W, giftH}, gameModel);
    giftView->setDelegate(me);
    stack(giftView, giftH);

    const double glH = actHeight(g.gonglv_list.size());
    glView = ChargeActView::create({0, 0, W, glH}, gameModel, 2);
    glView->setDelegate(me);
    stack(glView, glH, glH == 0);

    recoView = RecoGameView::create({0, 0, W, 280}, gameModel);
    recoView->setDelegate(me);
    stack(recoView, 280);

    // Testing both sides recognises an 812-point screen in either orientation; it gets 34 points
    // more at the bottom.
    const bool notched = ui::Screen::height() == 812 || ui::Screen::width() == 812;
    // Adds up the same heights that were given to stack, so a new block has to be counted here
    // too.
    setContentHeight(blockH + infoH + serverH + giftH + glH + 280 + (notched ? 34 : 0));
}

// ---- taps ----

void GameWelfareScroll::toAccountRecovery() {
    // The model is read at the moment of the tap, so the delegate gets the game now shown.
    if (auto d = delegate.lock()) d->gameWelfareScroll_toAccountRecovery(gameModel);
}
void GameWelfareScroll::toIntroduceDiscount() {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toIntroduceDiscount();
}
void GameWelfareScroll::toTask() {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toTask(gameModel);
}
void GameWelfareScroll::toGameVochers() {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toGameVochers(gameModel);
}
void GameWelfareScroll::actClick(int tag) {
    const int i = tag - 1000;
    // Rejects a tag outside the current list, the negative case before the cast to an unsigned
    // type.
    if (i < 0 || static_cast<std::size_t>(i) >= actAry.size()) return;
    if (auto d = delegate.lock()) d->gameWelfareScroll_toActDetail(actAry[static_cast<std::size_t>(i)]);
}

void GameWelfareScroll::chargeActView_showMore(double height, const std::string&, ChargeActView& view) {
    // This callback names its sender, so the right block is restacked without relying on glView.
    restack(view, height);
}
// The height is a signed difference: opening a 120-point introduction adds 71, folding it takes 71
// away.
void GameWelfareScroll::gameInfoView_showMore(double height, const std::string&) { restack(*infoView, height); }
void GameWelfareScroll::gameServerView_showMore(double height, const std::string&) { restack(*serverView, height); }
void GameWelfareScroll::giftView_showMore(double height, const std::string&) { restack(*giftView, height); }

void GameWelfareScroll::chargeActView_to_actDetail(std::shared_ptr<ActModel> act, ChargeActView&) {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toActDetail(std::move(act));
}
void GameWelfareScroll::chargeActView_toH5ApplyPrize(ChargeActView&) {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toApplyPrize(gameModel);
}
void GameWelfareScroll::giftView_toLogin() {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toLogin();
}
void GameWelfareScroll::giftView_toBindMobile() {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toBindMobile();
}
void GameWelfareScroll::giftView_toMyGift() {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toMyGift(gameModel);
}
void GameWelfareScroll::giftView_toGiftDetail(std::shared_ptr<GiftModel> gift) {
    if (auto d = delegate.lock()) d->gameWelfareScroll_toGiftDetail(std::move(gift));
}
void GameWelfareScroll::recoGameView_to_gameDetial(std::shared_ptr<GameModel> game) {
    // Passes on the recommended game that was tapped, not the game of this page.
    if (auto d = delegate.lock()) d->gameWelfareScroll_toGameDetail(std::move(game));
}
