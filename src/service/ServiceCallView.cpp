/*
 * Fills an overlay card with the phone hours and two actions, one that just closes and one that
 * goes through call. The caller sets callClick after create; it is looked up at the tap.
 */
#include "service/ServiceCallView.h"

#include "service/ServicePopupText.h"

namespace {

const std::vector<ServicePopupText::Section>& sections() {
    static const std::vector<ServicePopupText::Section> all = {
        {"客服电话接通时间", {{"工作日 09:00-18:00", 0x009BF8}}},
        {"", {{"※非接通时间，电话联系将无法接通，请联系客服QQ为您服务！", 0x999999}}},
    };
    return all;
}

}  // namespace

std::shared_ptr<ServiceCallView> ServiceCallView::create(ui::Rect frame) {
    auto v = std::make_shared<ServiceCallView>(frame);
    v->setIdentifier("ServiceCallView");
    v->initSubview();
    return v;
}

void ServiceCallView::initSubview() {
    build(ServicePopupText::options("客服电话", 200));
    ServicePopupText::add(*this, sections(), 40 + 15);
    // A strong pointer in the action would make the view own itself through its own button.
    std::weak_ptr<ServiceCallView> weak = std::static_pointer_cast<ServiceCallView>(sharedView());
    setActions({{"关闭", 0x999999, {}, true},
                {"立即拨打", 0xFF982C,
                 [weak] {
                     if (auto s = weak.lock()) s->call();
                 },
                 false}},
               40, 15);
}

void ServiceCallView::call() {
    // Keeps the view alive until close returns, even if callClick releases the last other
    // reference. With no callClick set, the card just closes.
    auto keep = sharedView();
    if (auto f = callClick) f();
    close();
}
