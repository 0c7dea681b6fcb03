/*
 * Builds the seller sheet and runs its tick, code and confirm steps. showOver creates the view,
 * lays it out through fill and adds it to the host; the caller then sets gameid and
 * containSellClick on the returned sheet, which are read only when a button is tapped. The tick
 * arms the confirm button, and confirming passes the typed code on after the sheet has closed.
 * Sending the sale itself is left to that callback.
 */
#include "trade/TradeContainSellView.h"

#include "kit/CodeCountdown.h"
#include "kit/Kit.h"
#include "kit/NumberedTerms.h"
#include "net/TradeApi.h"
#include "shell/ToolClass.h"

namespace {
// Display text only: the fee named here is not computed in this code, and the net amount arrives
// ready made as num.
const std::vector<std::string> kTerms = {
    "提交出售申请后，审核人员会冻结待售小号，无法登陆；",
    "若审核不通过，或者您选择下架商品，可重新登录游戏获得小号；",
    "若小号出售成功，则该小号在游戏中所有区服的角色将会一同出售；",
    "出售成功将收取5%手续费（最低5元），剩余收益以金币形式发送至您的账号内；",
    "交易完成后，不支持找回。",
};
constexpr double kHeadH = 40, kTickH = 20, kCodeH = 40, kNumH = 20, kBtnH = 35, kBtnW = 120;

// Sets ground and shadow as a pair; tickSellRule calls it again to switch the confirm button
// between grey and orange.
void shade(ui::Button& b, std::uint32_t ground, std::uint32_t shadow) {
    b.setBackgroundColor(ui::Color::fromHex(ground));
    ui::Shadow look;
    look.color = ui::Color::fromHex(shadow);
    look.offset = {2, 2};
    look.opacity = 0.7;
    look.radius = 1;
    b.setShadow(look);
}
}  // namespace

std::shared_ptr<TradeContainSellView> TradeContainSellView::showOver(const std::shared_ptr<ui::View>& host,
                                                                     const std::string& num) {
    // fill asks for sharedView(), so the view has to be owned by a shared_ptr before fill runs.
    auto v = std::make_shared<TradeContainSellView>(host ? host->bounds() : ui::Rect{});
    v->setIdentifier("TradeContainSellView");
    v->fill(num);
    if (host) host->addSubview(v);
    return v;
}

void TradeContainSellView::fill(const std::string& num) {
    const double cw = frame().width() - 40;
    // The buttons belong to this view, so a strong pointer in their actions would form a cycle and
    // the sheet would never be freed.
    std::weak_ptr<TradeContainSellView> weak = std::static_pointer_cast<TradeContainSellView>(sharedView());

    // The card is as tall as its content: lay it out on a holder first.
    auto body = std::make_shared<ui::View>(ui::Rect{0, kHeadH, cw, 0});
    double y = NumberedTerms::add(body, 15, 15, cw - 30, kTerms) + 12;

    tickBtn = std::make_shared<ui::Button>(ui::Rect{15, y, 150, kTickH});
    tickBtn->setIdentifier("TradeContainSellView.tick");
    tickImg = Kit::imageView({0, (kTickH - 14) / 2, 14, 14}, "zrv_tra_untick1");
    tickBtn->addSubview(tickImg);
    auto read = Kit::label({20, 0, 130, kTickH}, 12, 0x333333, true);
    read->setText("我已阅读卖家须知");
    tickBtn->addSubview(read);
    tickBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->tickSellRule();
    });
    body->addSubview(tickBtn);
    y += kTickH + 12;

    auto codeBox = std::make_shared<ui::View>(ui::Rect{15, y, cw - 30, kCodeH});
    codeBox->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    codeBox->setCornerRadius(5);
    // With cw 335 the box is 305 wide: the field spans 10 to 210, the code button 213 to 298, and
    // 7 stay free at the right.
    codeText = ui::TextField::create({10, 0, cw - 30 - 10 - 85 - 10, kCodeH});
    codeText->setFont(ui::Font::system(14));
    codeText->setTextColor(ui::Color::fromHex(0x666666));
    codeText->setKeyboardType(ui::KeyboardType::NumberPad);
    codeText->setPlaceholder("请输入验证码");
    codeText->setIdentifier("TradeContainSellView.code");
    codeBox->addSubview(codeText);
    codeBtn = Kit::button({cw - 30 - 85 - 7, (kCodeH - 26) / 2, 85, 26}, "获取验证码", 13, 0xFFFFFF, 0xFF982C, 13);
    codeBtn->setIdentifier("TradeContainSellView.getCode");
    codeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->getCode();
    });
    codeBox->addSubview(codeBtn);
    body->addSubview(codeBox);
    // One lock for every sheet: a code asked on a sheet since closed still holds.
    countdown_ = CodeCountdown::attach(
        codeBtn, CodeCountdown::Options::restyled("TradeContainSellView", ui::Color::fromHex(0xC1C1C1), std::nullopt,
                                                  ui::Color::fromHex(0xFF982C), std::nullopt));
    y += kCodeH + 10;

    numLab = Kit::label({15, y, cw - 30, kNumH}, 12, 0xFF0000);
    numLab->setText("本次出售可得" + num);
    numLab->setIdentifier("TradeContainSellView.num");
    body->addSubview(numLab);
    y += kNumH + 12;

    // Centres two buttons 120 wide with a gap of 30. With cw 335, left is 32.5, the second button
    // starts at 182.5 and 32.5 remain on its right.
    const double left = (cw - 2 * kBtnW - 30) / 2;
    cancelBtn = Kit::button({left, y, kBtnW, kBtnH}, "取消出售", 14, 0xFFFFFF, 0xC1C1C1, kBtnH / 2);
    shade(*cancelBtn, 0xC1C1C1, 0x939393);
    cancelBtn->setIdentifier("TradeContainSellView.cancel");
    cancelBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->cancelSell();
    });
    body->addSubview(cancelBtn);
    containBtn = Kit::button({left + kBtnW + 30, y, kBtnW, kBtnH}, "确认出售", 14, 0xFFFFFF, 0xC1C1C1, kBtnH / 2);
    shade(*containBtn, 0xC1C1C1, 0x939393);
    containBtn->setIdentifier("TradeContainSellView.contain");
    // Matches the unticked start; tickSellRule is what turns it on.
    containBtn->setUserInteractionEnabled(false);
    containBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->containSell();
    });
    body->addSubview(containBtn);
    y += kBtnH + 20;
    // Only now is the content's height known, so body gets its real frame here and the card its
    // height from the same y.
    body->setFrame({0, kHeadH, cw, y});

    Options o;
    o.cardHeight = kHeadH + y;
    o.title = "卖家须知";
    o.titleIcon = "zrv_msg_rule";
    o.titleSize = 16;
    o.titleBold = false;
    // The card has to be built before card() can take the body.
    build(o);
    card()->setClipsToBounds(false);  // the buttons' shadows
    card()->addSubview(body);
}

void TradeContainSellView::tickSellRule() {
    // The button's selected flag is the only record of the tick; picture, colours and touch all
    // follow from it.
    const bool on = !tickBtn->isSelected();
    tickBtn->setSelected(on);
    tickImg->setImageNamed(on ? "zrv_tra_tick" : "zrv_tra_untick1");
    shade(*containBtn, on ? 0xFF982C : 0xC1C1C1, on ? 0xD06B00 : 0x939393);
    containBtn->setUserInteractionEnabled(on);
}

void TradeContainSellView::getCode() {
    // Captures the countdown and not the sheet: the reply matters only to the countdown, and is
    // dropped once that is gone.
    std::weak_ptr<CodeCountdown> code = countdown_;
    TradeApi::getTradeCode(
        gameid,
        [code](const Json& reply) {
            if (auto c = code.lock()) c->reply(reply);
        },
        {});
}

void TradeContainSellView::cancelSell() { close(); }

void TradeContainSellView::containSell() {
    const std::string code = codeText->text();
    // Only an empty field is stopped here; the sheet stays open so the user can type the code.
    if (code.empty()) {
        ToolClass::showMessage("请输入验证码");
        return;
    }
    // close() may drop the last other owner, and containSellClick is read after it, so this
    // reference keeps the sheet alive until the callback returns.
    auto keep = std::static_pointer_cast<TradeContainSellView>(sharedView());
    endEditing();
    close();
    if (keep->containSellClick) keep->containSellClick(code);
}
