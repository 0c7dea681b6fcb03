/*
 * Fills an overlay card with the online hours and hints, sized to its text. The sections are
 * measured first, then the card is built with that height and the same sections are laid on it;
 * the second action runs link, which calls linkClick and closes.
 */
#include "service/ServiceLinkQQView.h"

#include "service/ServicePopupText.h"

namespace {

const std::vector<ServicePopupText::Section>& sections() {
    static const std::vector<ServicePopupText::Section> all = {
        {"客服QQ在线时间", {{"工作日 09:00-18:00 20:00-22:30", 0x009BF8}, {"节假日 10:00-22:00", 0x009BF8}}},
        {"温馨提示",
         {{"1、非在线时间，可能无法及时回复您，请先留言客服，在线后立即为您处理！", 0x999999},
          {"2、若无法正常跳转联系客服，请选择QQ/火狐/谷歌浏览器打开！", 0x999999}}},
    };
    return all;
}

constexpr double kHeader = 40;
constexpr double kTop = 15;
constexpr double kButtons = 40;

}  // namespace

std::shared_ptr<ServiceLinkQQView> ServiceLinkQQView::create(ui::Rect frame) {
    auto v = std::make_shared<ServiceLinkQQView>(frame);
    v->setIdentifier("ServiceLinkQQView");
    v->initSubview();
    return v;
}

void ServiceLinkQQView::initSubview() {
    // The text is measured at this width but laid out at the card's real width, so the two must
    // stay equal for the height to fit.
    const double cardW = frame().width() - 40;
    const double content = kHeader + kTop + ServicePopupText::height(sections(), cardW);
    // If the sections take 150, content is 205 and the card 255 high.
    build(ServicePopupText::options("客服QQ", content + 50));
    ServicePopupText::add(*this, sections(), kHeader + kTop);
    std::weak_ptr<ServiceLinkQQView> weak = std::static_pointer_cast<ServiceLinkQQView>(sharedView());
    setActions({{"关闭", 0x999999, {}, true},
                {"联系客服", 0xFF982C,
                 [weak] {
                     if (auto s = weak.lock()) s->link();
                 },
                 false}},
               kButtons, 15);
}

void ServiceLinkQQView::link() {
    // Holds the view through the callback and close, should linkClick drop the last other
    // reference.
    auto keep = sharedView();
    if (auto f = linkClick) f();
    close();
}
