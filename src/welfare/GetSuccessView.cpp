/*
 * Shows a gift code on a card with two rows, each a dot, a text and a side button, above a grey
 * footer that closes it. create makes the object before initSubview fills it, since the button
 * actions need a weak pointer to the finished shared view. The footer, the side button and the
 * copying are kept apart from this view's state so that another pop-up can use them.
 */
#include "welfare/GetSuccessView.h"

#include "kit/Kit.h"
#include "platform/ui/Pasteboard.h"
#include "shell/ToolClass.h"

namespace {

// A row's dot in front of its text.
std::shared_ptr<ui::View> dot(double y) {
    // A row's text is 20 high, so an offset of 8 puts the middle of the 4-point dot at 10, the
    // middle of the text.
    auto d = Kit::line({10, y + 8, 4, 4}, 0xFF8137);
    return d;
}

}  // namespace

std::shared_ptr<GetSuccessView> GetSuccessView::create(ui::Rect frame, const std::string& num) {
    auto v = std::make_shared<GetSuccessView>(frame, num);
    v->initSubview();
    return v;
}

void GetSuccessView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 210;
    o.title = "恭喜您领号成功！";
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_home_tick";
    build(o);
    auto box = card();
    const double w = box->frame().width();
    std::weak_ptr<GetSuccessView> weak = std::static_pointer_cast<GetSuccessView>(sharedView());

    const double row1 = 40 + 25;
    box->addSubview(dot(row1));
    const std::string saved = "系统已为您保存至“我的礼包”";
    auto savedLab = Kit::label({24, row1, w - 110, 20}, 13, 0x666666);
    // Positions are counted in UTF-16 units, not bytes: size() would count three for each of these
    // Chinese characters in UTF-8.
    savedLab->setAttributedText(ToolClass::labelColor(saved, ui::Color::fromHex(0x009BF8), 6, ui::utf16Length(saved) - 6));
    box->addSubview(savedLab);
    // The button is 30 high and starts 5 above the 20-high text, which gives both the same middle.
    // The text ends at w - 86, six points before the button.
    auto mine = sideButton({w - 80, row1 - 5, 70, 30}, "我的礼包", 3);
    mine->setIdentifier("GetSuccessView.myGift");
    mine->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_myGift();
    });
    box->addSubview(mine);

    // With the first row at 65, this one starts at 65 + 20 + 25 = 110.
    const double row2 = row1 + 20 + 25;
    box->addSubview(dot(row2));
    auto codeLab = Kit::label({24, row2, w - 110, 20}, 15, 0x666666);
    codeLab->setText("兑换码：" + code);
    codeLab->setIdentifier("GetSuccessView.code");
    box->addSubview(codeLab);
    auto copy = sideButton({w - 80, row2 - 5, 70, 30}, "复制", 3);
    copy->setIdentifier("GetSuccessView.copy");
    copy->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->copyDHM();
    });
    box->addSubview(copy);

    addCloseFooter(*this, "GetSuccessView.close");
}

void GetSuccessView::addCloseFooter(OverlayView& popup, const std::string& identifier) {
    auto box = popup.card();
    const double w = box->frame().width(), h = box->frame().height();
    auto footer = Kit::line({0, h - 50, w, 50}, 0xF2F2F2);
    // The close button lies inside this strip, and a parent that takes no touches would keep them
    // from it.
    footer->setUserInteractionEnabled(true);
    auto close = Kit::button({50, 10, w - 100, 30}, "关闭", 15, 0x999999, 0xFFFFFF);
    close->setIdentifier(identifier);
    // The pointer is held as a plain view; the cast back below is valid because popup is an
    // OverlayView.
    std::weak_ptr<ui::View> weak = popup.sharedView();
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = std::static_pointer_cast<OverlayView>(weak.lock())) s->close();
    });
    footer->addSubview(close);
    box->addSubview(footer);
}

std::shared_ptr<ui::Button> GetSuccessView::sideButton(ui::Rect frame, const std::string& title, double cornerRadius) {
    auto b = Kit::button(frame, title, 13, 0xFF8137);
    b->setBorder(1, ui::Color::fromHex(0xFF8137));
    b->setCornerRadius(cornerRadius);
    return b;
}

void GetSuccessView::copyCode(const std::string& code) {
    ui::Pasteboard::general().setString(code);
    ToolClass::showMessage("兑换码已复制到剪切板");
}

void GetSuccessView::to_myGift() {
    // Holds the view until the method ends, so neither the delegate nor close() can free it while
    // it is still in use.
    auto keep = sharedView();
    if (auto d = delegate.lock()) d->getSuccessView_to_mygift();
    close();
}

// Copies the bare code, without the "兑换码：" that the label puts before it.
void GetSuccessView::copyDHM() { copyCode(code); }
