/*
 * Lays a dimmed layer with a prize card over the screen, filled from the reply's dictionary. The
 * layout runs from top to bottom: the prize rows give the list its height, and that height fixes
 * the claim button, the card and the close button in turn. The claim button sends the prize's id
 * and takes the layer away once the server accepts; the close button takes it away without a
 * request.
 */
#include "welfare/VIPPrizeAlertView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/UserApi.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/ToolClass.h"

VIPPrizeAlertView::VIPPrizeAlertView(ui::Rect frame, Json dictionary) : ui::View(frame), dict(std::move(dictionary)) {}

// The subviews are built here and not in the constructor, because initSubview needs a shared
// pointer to the view, which does not exist until make_shared has returned.
std::shared_ptr<VIPPrizeAlertView> VIPPrizeAlertView::create(ui::Rect frame, const Json& dictionary) {
    // Data that is not an object becomes an empty object, so the later lookups by key still have a
    // dictionary to read.
    auto v = std::make_shared<VIPPrizeAlertView>(frame, dictionary.is_object() ? dictionary : Json::object());
    v->setBackgroundColor(ui::Color::black(0.4));
    v->initSubview();
    return v;
}

// The texts start at 65, after the 55 wide picture and a gap of 10. On a 375 wide screen the row
// is 245 wide, the same as the list built by initSubview, and the texts get 180.
std::shared_ptr<ui::View> VIPPrizeAlertView::createView(const std::string& title, const std::string& subtitle,
                                                        const std::string& image) {
    auto row = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::width() - 130, 55});
    auto pic = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 55, 55});
    pic->setImageNamed(image);
    row->addSubview(pic);
    auto t = Kit::label({65, 0, row->frame().width() - 65, 20}, 15, 0x4D4D4D, true);
    t->setText(title);
    row->addSubview(t);
    auto s = Kit::label({65, 20, row->frame().width() - 65, 35}, 10, 0x808080);
    s->setNumberOfLines(0);
    s->setText(subtitle);
    row->addSubview(s);
    return row;
}

void VIPPrizeAlertView::initSubview() {
    const double screenW = frame().width();
    const double screenH = frame().height();
    const double W = screenW - 80;
    // With a 375 wide frame W is 295, H about 153 and the list width E 245.
    const double H = W * 461 / 887;
    const double E = W - 50;

    // The card's height stays 0 until the list has been measured; the final frame is set near the
    // end.
    card_ = std::make_shared<ui::View>(ui::Rect{40, 0, W, 0});
    card_->setBackgroundColor(ui::Color::fromHex(0xFEF8F3));
    card_->setCornerRadius(5);
    // The head picture starts at -H / 2, above the card's top edge, and clipping would cut that
    // half off.
    card_->setClipsToBounds(false);
    addSubview(card_);

    auto head = std::make_shared<ui::ImageView>(ui::Rect{0, -H / 2, W, H});
    head->setImageNamed("zrv_vip_head");
    card_->addSubview(head);
    // The card begins 40 from the left, so -40 brings the decoration back to the screen's edge.
    auto deco = std::make_shared<ui::ImageView>(ui::Rect{-40, -H / 2, screenW, screenW * 299 / 1095});
    deco->setImageNamed("zrv_vip_zs");
    card_->addSubview(deco);

    auto deadline = Kit::label({10, H / 2, W - 20, 20}, 11, 0x666666);
    deadline->setTextAlignment(ui::TextAlignment::Center);
    std::int64_t endtime = foundation::toInt(foundation::member(dict, "endtime"));
    // An endtime of 0 leaves the label empty, but it keeps its place, so the list below does not
    // move.
    if (endtime != 0) {
        deadline->setText("截止领取时间  " + ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(endtime),
                                                                            "yyyy-MM-dd"));
    }
    card_->addSubview(deadline);

    // The prize list; its content is laid out from the top, one row after another.
    const double listY = H / 2 + 20 + 10;
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{25, listY, E, 0});
    list->setShowsVerticalScrollIndicator(false);
    list->setShowsHorizontalScrollIndicator(false);
    list->setIdentifier("VIPPrizeAlertView.list");
    mainScroll = list;
    card_->addSubview(list);

    const ui::Font contentFont = ui::Font::system(13);
    const std::string contentText = foundation::toText(foundation::member(dict, "content"));
    auto content = Kit::label({0, 0, E, 0}, 13, 0xFF554D);
    content->setNumberOfLines(0);
    // Drawn the way it is measured, so no line is cut off.
    content->setLineBreakMode(ui::LineBreakMode::CharWrap);
    content->setText(contentText);
    const double contentH = ToolClass::getSpaceLabelHeight(contentText, contentFont, E, 0, 0).height;
    content->setFrame({0, 0, E, contentH});
    list->addSubview(content);
    // y is the top of the next free slot. With a text 40 high the first row lands at 52, the
    // second at 119, and y ends at 186.
    double y = contentH + 12;
    auto addRow = [&](const std::string& title, const std::string& subtitle, const std::string& image) {
        auto row = createView(title, subtitle, image);
        row->setFrame({0, y, E, 55});
        list->addSubview(row);
        y += 55 + 12;
    };
    const std::string intergral = foundation::toText(foundation::member(dict, "intergral"));
    // The number only decides whether the row appears; the title shows the value as the reply's
    // text.
    if (foundation::toInt(foundation::member(dict, "intergral")) > 0) {
        addRow("积分X" + intergral, foundation::toText(foundation::member(dict, "intergral_explain")), "zrv_vip_point");
    }
    const std::string gold = foundation::toText(foundation::member(dict, "gold"));
    if (foundation::toInt(foundation::member(dict, "gold")) > 0) {
        addRow("金币X" + gold, foundation::toText(foundation::member(dict, "gold_explain")), "zrv_vip_gold");
    }
    const Json& coupons = foundation::member(dict, "coupon_names");
    if (coupons.is_array()) {
        // One row per coupon, all with the same explanation; an empty array adds none.
        for (const auto& name : coupons) {
            addRow(foundation::toText(name), foundation::toText(foundation::member(dict, "coupon_explain")),
                   "zrv_vip_voucher");
        }
    }
    if (foundation::toInt(foundation::member(dict, "is_show_tip")) == 1) {
        addRow("神秘大礼", foundation::toText(foundation::member(dict, "tip_explain")), "zrv_vip_gift");
    }
    const double total = y;
    // The head, the gaps and the buttons use up H + 250 from top to bottom, so this cap leaves 60
    // free under the close button. At 375 x 667 the list gets at most about 204; a longer one
    // scrolls. On a very short screen the cap stops at 0 rather than going negative.
    const double cap = std::max(0.0, screenH - H - 310);
    const double listH = total < cap ? total : cap;
    list->setFrame({25, listY, E, listH});
    list->setContentSize({E, total});

    auto claim = std::make_shared<ui::Button>(ui::Rect{(W - 180) / 2, listY + listH + 25, 180, 45});
    claim->setImageNamed("zrv_vip_btn");
    claim->setIdentifier("getGift");
    // The view owns both buttons through its subviews, so their actions hold it weakly to avoid a
    // cycle.
    std::weak_ptr<VIPPrizeAlertView> weak = std::static_pointer_cast<VIPPrizeAlertView>(sharedView());
    claim->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->getGift();
    });
    card_->addSubview(claim);

    const double cardY = H / 2 + 60;
    const double cardH = H / 2 + listH + 120;
    card_->setFrame({40, cardY, W, cardH});

    // It goes on the layer, not the card, as it sits 30 below the card's bottom edge.
    auto close = std::make_shared<ui::Button>(ui::Rect{(screenW - 40) / 2, cardY + cardH + 30, 40, 40});
    close->setImageNamed("zrv_vip_close");
    close->setIdentifier("closeView");
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->closeView();
    });
    addSubview(close);
    // The dimmed layer swallows taps so the screen below stays untouched.
    onTap([] {});
}

// The layer may be closed while the claim is under way, so the reply handler holds it weakly and
// shows its message either way. After a refusal the layer stays, and the user can try again.
void VIPPrizeAlertView::getGift() {
    auto mt_id = static_cast<std::int32_t>(foundation::toInt(foundation::member(dict, "mt_id")));
    std::weak_ptr<VIPPrizeAlertView> weak = std::static_pointer_cast<VIPPrizeAlertView>(sharedView());
    UserApi::getVIPAlertPrize(
        mt_id,
        [weak](const Json& reply) {
            if (ReplyCheck::isOk(reply)) {
                if (auto self = weak.lock()) self->removeFromSuperview();
                ToolClass::showMessage("领取成功");
            } else {
                ToolClass::showMessage(ReplyCheck::msg(reply));
            }
        },
        {});
}

void VIPPrizeAlertView::closeView() { removeFromSuperview(); }
