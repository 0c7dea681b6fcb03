/*
 * Builds the repair-tool prompt from fixed texts and sizes it around them. The two texts are
 * measured first, because the panel, the card inside it and the install button all take their
 * places from the measured heights. Both buttons reach the view through weak pointers and end in
 * removeFromSuperview, the install path then going on to the URL opener. The layout runs once, so
 * a later change of frame does not move the panel.
 */
#include "game/InstallToolView.h"

#include "game/InstallTexts.h"
#include "game/TrustVC.h"
#include "kit/Kit.h"
#include "net/RequestRoad.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"

namespace {

ui::AttributedString toolText(const char* text) {
    ui::AttributedString s(text, {ui::Font::system(13), ui::Color::fromHex(0x999999), {}, false, false, 0.5});
    s.paragraph().lineSpacing = 1.5;
    return s;
}

}  // namespace

// Use this instead of the constructor: initSubviews calls shared_from_this, which needs the view
// to be owned by a shared_ptr already.
std::shared_ptr<InstallToolView> InstallToolView::create(ui::Rect frame) {
    auto v = std::make_shared<InstallToolView>(frame);
    v->setBackgroundColor(ui::Color::black(0.4));
    // A tap on the cover itself runs an empty handler, so it does not close the prompt.
    v->onTap([] {});
    v->initSubviews();
    return v;
}

void InstallToolView::initSubviews() {
    const double panelW = frame().width() - 80, textW = panelW - 40;
    auto first = toolText(InstallTexts::toolLine1);
    auto second = toolText(InstallTexts::toolLine2);
    const double h1 = ui::TextLayout::measure(first, ui::Font::system(13), {textW, 0}).height;
    const double h2 = ui::TextLayout::measure(second, ui::Font::system(13), {textW, 0}).height;
    // The 328 is the 40 above the card plus the card's own 288: the texts start at 175, then come
    // 10 between them, 25 before the button, 35 for the button and 43 below it. Change it together
    // with the card's height.
    const double panelH = 328 + h1 + h2;
    backView = std::make_shared<ui::View>(ui::Rect{40, (frame().height() - panelH) / 2, panelW, panelH});
    addSubview(backView);

    std::weak_ptr<InstallToolView> weak = std::static_pointer_cast<InstallToolView>(shared_from_this());
    auto closeBtn = Kit::button({panelW - 30, 0, 30, 30}, "", 12, 0xFFFFFF);
    closeBtn->setImageNamed("xm_close");
    closeBtn->setIdentifier("InstallToolView.close");
    // The view owns the button, so a strong pointer here would keep the view alive for good.
    closeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->close();
    });
    backView->addSubview(closeBtn);
    // Half a point wide from panelW - 15.25, the line is centred under the 30 wide close button
    // and joins it to the card at 40.
    backView->addSubview(Kit::line({panelW - 15.25, 30, 0.5, 10}, 0xEEEEEE));

    auto card = std::make_shared<ui::View>(ui::Rect{0, 40, panelW, 288 + h1 + h2});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(10);
    backView->addSubview(card);
    auto picture = Kit::imageView({(panelW - 93) / 2, 30, 93, 100}, "zrv_cen_tool");
    card->addSubview(picture);
    auto title = Kit::label({0, 140, panelW, 25}, 18, 0x333333, true);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("防闪退修复工具");
    card->addSubview(title);
    auto l1 = Kit::label({20, 175, textW, h1}, 13, 0x999999);
    l1->setNumberOfLines(0);
    l1->setAttributedText(first);
    card->addSubview(l1);
    auto l2 = Kit::label({20, 175 + h1 + 10, textW, h2}, 13, 0x999999);
    l2->setNumberOfLines(0);
    l2->setAttributedText(second);
    card->addSubview(l2);
    auto install = Kit::button({(panelW - 150) / 2, 175 + h1 + 10 + h2 + 25, 150, 35}, "立即安装（1秒）", 14, 0xFFFFFF,
                               0x009BF8, 17.5);
    install->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->installToolNow();
    });
    card->addSubview(install);

    // Zooms in from half its size once, in 0.25 s, and stays.
    backView->setTransform(ui::Transform::scale(0.5, 0.5));
    ui::Animation::animate(0.25, [b = backView] { b->setTransform(ui::Transform::scale(1, 1)); });
}

void InstallToolView::close() { removeFromSuperview(); }

void InstallToolView::installToolNow() {
    removeFromSuperview();
    ui::Application::shared().openURL(TrustVC::host("repair_tool_host") + "/index.php/index/createmoblieconfig?tgid=" +
                                      RequestRoad::gettgid() + "&appid=" + TrustVC::kAppId);
}
