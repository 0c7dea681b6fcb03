/*
 * Shows a game's gift packs as rows 80 high and carries out the taps on them. The raw list is
 * copied from the game on creation, and a row's index leads each tap back to its entry there. A
 * claim passes through checks for type, login, screen and bound mobile number before a request is
 * sent, and the reply is shown on the view of the current screen. Taps that need another screen,
 * and changes in height, go to the weakly held delegate. Replies can arrive after the section or
 * the screen has gone, so both are held weakly while waiting.
 */
#include "game/GiftView.h"

#include <algorithm>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GiftDetailView.h"
#include "game/WelfareHeader.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewController.h"
#include "shell/ToolClass.h"
#include "welfare/MobGetGiftTipView.h"
#include "welfare/TaohaoSuccessView.h"

namespace {

// What is left is the total less the number taken: 100 and 37 give 63.
int stockOf(const GiftModel& gift) {
    return static_cast<int>(foundation::toInt(Json(gift.cardcountall)) - foundation::toInt(Json(gift.cardcountget)));
}

// The view pop-ups of this tap go on: the screen on top.
std::shared_ptr<ui::View> topView() {
    auto top = ToolClass::getCurrentVC();
    // Null when there is no current controller, so callers have to check before adding a pop-up.
    return top ? top->view() : nullptr;
}

}  // namespace

std::shared_ptr<GiftView> GiftView::create(ui::Rect frame, std::shared_ptr<GameModel> game) {
    auto v = std::make_shared<GiftView>(frame);
    // A null game becomes an empty model, so the rest of the class can read gameModel unchecked
    // and shows the placeholder.
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->giftAry = v->gameModel->cardlist;
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    return v;
}

void GiftView::initSubview() {
    const double W = frame().width();
    WelfareHeader::addTopLine(*this);
    WelfareHeader::add(*this, "bt_home_gift2", "游戏礼包");
    std::weak_ptr<GiftView> weak = std::static_pointer_cast<GiftView>(sharedView());

    auto mine = std::make_shared<ui::Button>(ui::Rect{W - 80, 15, 80, 25});
    auto mineLab = Kit::label({0, 0, 50, 25}, 12, 0x999999);
    mineLab->setText("我的礼包");
    mine->addSubview(mineLab);
    mine->addSubview(Kit::imageView({50, 4.5, 14, 14}, "bt_right"));
    mine->setIdentifier("GiftView.myGift");
    mine->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->getSuccessView_to_mygift();
    });
    addSubview(mine);

    // With no packs the method ends here, leaving giftView and moreBtn null; expandGift checks for
    // that. The picture keeps its 750 by 271 shape, so a width of 375 gives a height of 135.5.
    if (giftAry.empty()) {
        auto none = Kit::imageView({0, 40, W, W * 271 / 750}, "bt_none4");
        none->setIdentifier("GiftView.none");
        addSubview(none);
        return;
    }
    // Two packs give two rows and no button; five give three rows and the button that shows the
    // rest.
    buildRows(std::min<std::size_t>(giftAry.size(), 3));
    if (giftAry.size() > 3) {
        moreBtn = CheckAllBtn::create({0, giftView->frame().maxY() + 10, W, 20}, "查看全部礼包");
        moreBtn->setIdentifier("GiftView.more");
        moreBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->expandGift();
        });
        addSubview(moreBtn);
    }
}

void GiftView::buildRows(std::size_t count) {
    ui::Point origin{0, 50};
    // On a rebuild the old block is taken out first and its origin reused, so the new rows appear
    // in the same place instead of on top of the old ones.
    if (giftView) {
        origin = giftView->frame().origin;
        giftView->removeFromSuperview();
    }
    giftView = std::make_shared<ui::View>(ui::Rect{origin.x, origin.y, frame().width(), 80.0 * static_cast<double>(count)});
    for (std::size_t i = 0; i < count; ++i) {
        auto gift = GiftModel::modelWithDict(giftAry[i]);
        giftView->addSubview(createView(static_cast<int>(i), *gift));
    }
    addSubview(giftView);
}

// The index sets the row's position and is captured by its buttons, so it has to be the pack's
// place in giftAry.
std::shared_ptr<ui::View> GiftView::createView(int index, const GiftModel& gift) {
    const double W = frame().width();
    std::weak_ptr<GiftView> weak = std::static_pointer_cast<GiftView>(sharedView());
    auto row = std::make_shared<ui::View>(ui::Rect{0, 80.0 * index, W, 80});
    row->setTag(1000 + index);

    auto name = Kit::label({20, 10, W - 120, 20}, 14, 0x666666, true);
    name->setText(gift.cardname);
    row->addSubview(name);
    const int stock = stockOf(gift);
    auto stockLab = Kit::label({20, 30, 80, 20}, 13, 0x999999);
    stockLab->setText("剩余：" + std::to_string(stock));
    row->addSubview(stockLab);
    auto content = Kit::label({20, 50, W - 40, 20}, 13, 0x999999);
    content->setText(gift.cardcontent);
    row->addSubview(content);

    std::string title = "领取";
    std::uint32_t ground = 0xFF982C;
    // The type is tested before the stock, so a type 2 pack keeps "查看" even at zero. For other
    // types 50 issued out of 50 gives "淘号", and anything else leaves "领取".
    if (gift.card_type == 2) {
        title = "查看";
        ground = 0xFF6C6C;
    } else if (stock == 0) {
        title = "淘号";
        ground = 0xCCCCCC;
    }
    auto action = Kit::button({W - 80, 15, 60, 30}, title, 14, 0xFFFFFF, ground, 15);
    action->setTag(1000 + index);
    action->setIdentifier("GiftView.action" + std::to_string(index));
    action->addAction(ui::TouchUpInside, [weak, index](ui::Control&) {
        if (auto s = weak.lock()) s->lqClick(index);
    });
    row->addSubview(action);

    if (gift.card_type == 2) {
        const ui::Font font = ui::Font::system(12);
        // The measured width is limited to W - 200 and gets 10 of padding: a text 46 wide makes a
        // tag of 56. The radius of 10 is half the height, which rounds the ends fully.
        const double tw = ui::TextLayout::measure(gift.label, font, {W - 200, 20}).width;
        auto tag = Kit::label({100, 30, tw + 10, 20}, font, 0xFF6C6C);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setBorder(1, ui::Color::fromHex(0xFF6C6C));
        tag->setCornerRadius(10);
        tag->setText(gift.label);
        row->addSubview(tag);
    } else {
        auto link = std::make_shared<ui::Button>(ui::Rect{100, 30, 60, 20});
        ui::AttributedString t("使用说明");
        t.setUnderline(0, t.length());
        t.setColor(ui::Color::fromHex(0xFF982C), 0, t.length());
        t.setFont(ui::Font::system(13), 0, t.length());
        link->setAttributedTitle(t);
        link->setTag(1000 + index);
        link->setIdentifier("GiftView.usage" + std::to_string(index));
        link->addAction(ui::TouchUpInside, [weak, index](ui::Control&) {
            if (auto s = weak.lock()) s->giftDetail(index);
        });
        row->addSubview(link);
        row->addSubview(Kit::imageView({160, 34, 12, 12}, "zrv_home_giftArr"));
    }
    return row;
}

std::shared_ptr<GiftModel> GiftView::giftAt(int index) const {
    // The sign is checked before the cast, which would turn a negative index into a huge one. Both
    // tap handlers give up on the null result.
    if (index < 0 || static_cast<std::size_t>(index) >= giftAry.size()) return nullptr;
    return GiftModel::modelWithDict(giftAry[static_cast<std::size_t>(index)]);
}

// ---- taps ----

void GiftView::lqClick(int index) {
    auto gift = giftAt(index);
    if (!gift) return;
    // Holds the view until the method ends, in case a delegate call takes it off the screen and
    // drops the last other reference.
    auto keep = sharedView();
    auto d = delegate.lock();
    // Type 1 alone is claimed in place. This comes before the login check, so the other types
    // reach their detail screen without a user.
    if (gift->card_type != 1) {
        if (d) d->giftView_toGiftDetail(gift);
        return;
    }
    auto user = TempData::getuserdata();
    if (!user) {
        if (d) d->giftView_toLogin();
        return;
    }
    auto host = topView();
    if (!host) return;
    // A user without a mobile number gets the binding prompt instead of a request. Its callback
    // looks up the delegate when tapped, as the section may be gone by then.
    if (user->mob.empty()) {
        auto gate = MobGetGiftTipView::create(host->bounds());
        std::weak_ptr<GiftView> weak = std::static_pointer_cast<GiftView>(sharedView());
        gate->setBindClick([weak] {
            auto s = weak.lock();
            if (!s) return;
            if (auto dd = s->delegate.lock()) dd->giftView_toBindMobile();
        });
        host->addSubview(gate);
        return;
    }
    // The same comparison that gave the row its "淘号" title: equal counts mean nothing is left, so
    // an issued code is asked for instead of a new one.
    if (foundation::toInt(Json(gift->cardcountall)) == foundation::toInt(Json(gift->cardcountget))) taoCard(*gift, host);
    else getCard(*gift, host);
}

void GiftView::taoCard(const GiftModel& gift, std::weak_ptr<ui::View> host) {
    // The user is dereferenced without a check, here and in getCard; both rely on lqClick having
    // found one just before.
    auto user = TempData::getuserdata();
    ServerController::getGiftByTaohao(
        user->username, user->token, gift.cardid,
        [host](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            const Json& data = foundation::member(reply, "data");
            auto h = host.lock();
            // A reply without a data object, or one that arrives after the screen has gone, ends
            // without a message.
            if (!data.is_object() || !h) return;
            h->addSubview(TaohaoSuccessView::create(h->bounds(), foundation::toText(foundation::member(data, "card"))));
        },
        {});
}

void GiftView::getCard(const GiftModel& gift, std::weak_ptr<ui::View> host) {
    auto user = TempData::getuserdata();
    std::weak_ptr<GiftView> weak = std::static_pointer_cast<GiftView>(sharedView());
    ServerController::getGift(
        gift.cardid, user->username, user->token, gameModel->gameid,
        [weak, host](const Json& reply) {
            if (ReplyCheck::isOk(reply)) {
                auto h = host.lock();
                if (!h) return;
                const std::string code = foundation::toText(foundation::member(foundation::member(reply, "data"), "card"));
                auto popup = GetSuccessView::create(h->bounds(), code);
                // The section becomes the pop-up's delegate, so the pop-up's way to the user's
                // gifts ends in getSuccessView_to_mygift. If the section has gone, the code is
                // still shown.
                if (auto s = weak.lock()) popup->setDelegate(std::static_pointer_cast<GiftView>(s));
                h->addSubview(popup);
                return;
            }
            ReplyCheck::showToast(ReplyCheck::msg(reply));
            if (ReplyCheck::isNoLogin(reply)) {
                // The stored user is dropped before the section is looked up, so it goes even if
                // the section no longer exists. Otherwise the next tap would pass the login check
                // with the same refused session.
                TempData::setuserdata(nullptr);
                auto s = weak.lock();
                if (!s) return;
                if (auto d = s->delegate.lock()) d->giftView_toLogin();
            }
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

void GiftView::giftDetail(int index) {
    auto gift = giftAt(index);
    auto host = topView();
    if (!gift || !host) return;
    // The pop-up is created with these same bounds, so its texts are measured for the width they
    // will be drawn in.
    const double W = host->bounds().width();
    const double h1 = GiftDetailView::textHeight(gift->cardcontent, W);
    const double h2 = GiftDetailView::textHeight(gift->cardusage, W);
    host->addSubview(GiftDetailView::create(host->bounds(), h1, h2, *gift));
}

void GiftView::expandGift() {
    if (!moreBtn) return;
    const double n = static_cast<double>(giftAry.size());
    // The button's selected flag is the record of whether the list is open, so it is read before
    // the rebuild and set to the new state afterwards.
    const bool expand = !moreBtn->isSelected();
    buildRows(expand ? giftAry.size() : 3);
    moreBtn->setFrame({0, giftView->frame().maxY() + 10, frame().width(), 20});
    moreBtn->setSelected(expand);
    auto keep = sharedView();
    // Sent once the rows and the button are in place. The value is the change against three rows:
    // 5 packs give 160 on opening and -160 on closing.
    if (auto d = delegate.lock()) d->giftView_showMore(expand ? n * 80 - 240 : 240 - n * 80, "gift");
}

void GiftView::getSuccessView_to_mygift() {
    if (auto d = delegate.lock()) d->giftView_toMyGift();
}
