/*
 * Shows how a coupon is used, on a card that lives inside a transparent carrier view. show()
 * stores the coupon and delegate, puts the view on the host and only then builds, because
 * initSubview() reads the coupon to choose height, lines and buttons. The carrier and its card end
 * together: closing the card runs onClose, which takes the carrier off the host. A gameid of "0"
 * means the coupon is not tied to one game; it gets the link to the explanation page in place of
 * the game button.
 */
#include "welfare/MobUseActionView.h"

#include "data/CardModel.h"
#include "kit/Kit.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"
#include "shell/BaseNavVC.h"
#include "shell/ToolClass.h"
#include "welfare/UnusedVouchersGameVC.h"

namespace {

// A line whose first `head` characters are 0x666666 and the rest 0x999999.
ui::AttributedString twoTone(const std::string& text, std::size_t head) {
    // The whole line is coloured first and the head painted over it, so the order of the two calls
    // matters. Lengths are in UTF-16 units, and the spaces inside a caption count too: "有  效  期："
    // is 8.
    auto out = ToolClass::labelColor(text, ui::Color::fromHex(0x999999), ui::utf16Length(text), 0);
    out.setColor(ui::Color::fromHex(0x666666), 0, head);
    return out;
}

}  // namespace

std::shared_ptr<MobUseActionView> MobUseActionView::show(const std::shared_ptr<ui::View>& host,
                                                         std::shared_ptr<CardModel> model,
                                                         std::weak_ptr<MobUseActionViewDelegate> delegate) {
    // Without a host the view gets an empty frame and is attached to nothing.
    ui::Rect frame = host ? ui::Rect{0, 0, host->frame().width(), host->frame().height()} : ui::Rect{};
    auto v = std::make_shared<MobUseActionView>(frame);
    // A missing model becomes an empty one, so that the build can read cardModel without a null
    // check.
    v->cardModel = model ? std::move(model) : std::make_shared<CardModel>();
    v->delegate = std::move(delegate);
    if (host) host->addSubview(v);
    v->initSubview();
    return v;
}

std::shared_ptr<ui::View> MobUseActionView::createNum(const std::string& text) {
    auto badge = Kit::label({0, 0, 16, 16}, 14, 0xFFFFFF);
    badge->setBackgroundColor(ui::Color::fromHex(0xFF8173));
    badge->setTextAlignment(ui::TextAlignment::Center);
    // Half of the 16-point side, which makes the badge a circle. The caller sets the position.
    badge->setCornerRadius(8);
    badge->setClipsToBounds(true);
    badge->setText(text);
    return badge;
}

void MobUseActionView::initSubview() {
    const double W = ui::Screen::width();
    const bool anyGame = cardModel->gameid == "0";
    OverlayView::Options o;
    o.cardHeight = anyGame && cardModel->game_type == 0 ? 325 : 290;
    o.maskTap = OverlayView::MaskTap::Close;
    o.title = "使用方法";
    o.titleGround = 0xFF8173;
    o.titleBold = false;
    o.titleSize = 15;
    overlay_ = OverlayView::show(sharedView(), o);
    std::weak_ptr<MobUseActionView> weak = std::static_pointer_cast<MobUseActionView>(sharedView());
    // However the card goes (a button or the dimmed area), the pop-up goes with it.
    overlay_->onClose = [weak] {
        if (auto self = weak.lock()) self->removeFromSuperview();
    };
    auto card = overlay_->card();
    card->setIdentifier("MobUseActionView.card");

    // The running top of the next line: 55 for the range, then 80, 105, 140 for the heading and
    // 165, 186, 207 for the steps. The last step ends at 223, and the shorter card is 290 high.
    double y = 40 + 15;
    auto range = Kit::label({20, y, W - 80, 20}, 13, 0x999999);
    range->setIdentifier("MobUseActionView.range");
    if (anyGame) {
        const std::string text = "可用范围：" + cardModel->range + "（限制游戏除外）";
        auto styled = twoTone(text, 5);
        const std::size_t len = ui::utf16Length(text);
        // The suffix "（限制游戏除外）" has 8 characters, so this skips the opening bracket and stops
        // before the closing one. With a 4-character range the line is 17 long and the underline
        // covers 10 to 15. The tap, however, belongs to the whole label.
        styled.setUnderline(len - 7, 6);
        range->setAttributedText(styled);
        range->onTap([weak] {
            if (auto self = weak.lock()) self->to_unuserdGame();
        });
    } else {
        range->setAttributedText(twoTone("可用范围：" + cardModel->range, 5));
    }
    card->addSubview(range);
    y += 25;
    auto expiry = Kit::label({20, y, W - 80, 20}, 13, 0x999999);
    expiry->setAttributedText(twoTone("有  效  期：" + cardModel->expiry + "过期", 8));
    card->addSubview(expiry);
    y += 25;
    auto condition = Kit::label({20, y, W - 80, 20}, 13, 0x999999);
    condition->setAttributedText(twoTone("使用条件：" + cardModel->use_cdt, 5));
    card->addSubview(condition);
    y += 35;
    auto heading = Kit::label({20, y, W - 80, 20}, 13, 0x666666);
    heading->setText("使用方法");
    card->addSubview(heading);
    y += 25;
    const char* steps[3] = {"使用APP账号登录游戏", "在游戏内购买道具", "在支付页面中选择可用的优惠券，完成支付"};
    for (int i = 0; i < 3; ++i) {
        auto badge = createNum(std::to_string(i + 1));
        badge->setFrame({20, y, 16, 16});
        card->addSubview(badge);
        auto step = Kit::label({40, y, W - 100, 16}, 13, 0x999999);
        step->setText(steps[i]);
        card->addSubview(step);
        y += 21;
    }

    std::vector<OverlayView::Action> actions;
    actions.push_back({"我知道了", 0x999999, {}, true});
    if (!anyGame) {
        // This button has a callback of its own, and downGame() closes the card through know()
        // after telling the delegate.
        actions.push_back({"游戏详情", 0xFF8173, [weak] {
                               if (auto self = weak.lock()) self->downGame();
                           },
                           false});
    }
    overlay_->setActions(actions, 40, 15);
}

void MobUseActionView::know() {
    if (overlay_) overlay_->close();
}

void MobUseActionView::downGame() {
    // Closing the card removes this view from its host, which may release the last reference while
    // the method still runs. An expired delegate only means that no game opens; the card closes
    // all the same.
    auto keep = std::static_pointer_cast<MobUseActionView>(sharedView());
    if (auto d = delegate.lock()) d->to_game(cardModel);
    know();
}

void MobUseActionView::to_unuserdGame() {
    // The explanation page comes over whatever is on top; this pop-up stays under it.
    auto top = ToolClass::getCurrentVC();
    if (!top) return;
    auto page = std::make_shared<UnusedVouchersGameVC>();
    page->setBackFlag("1");
    // Presented in a navigation controller of its own, so it does not depend on the stack of the
    // screen below.
    top->present(std::make_shared<BaseNavVC>(page), true);
}
