/*
 * Turns a Json array of sub-accounts into a list of names, shows them in a LinePicker inside this
 * view, and maps the picked line back to its entry. A choice goes through btnClick, which closes
 * the view and then tells the delegate.
 */
#include "rebate/TrumpetView.h"

#include "data/ModelRule.h"
#include "kit/LinePicker.h"

std::shared_ptr<TrumpetView> TrumpetView::create(ui::Rect frame, const Json& ary) {
    auto v = std::make_shared<TrumpetView>(frame);
    // Anything but an array leaves the list empty.
    if (ary.is_array()) v->trumpetAry.assign(ary.begin(), ary.end());
    v->initSubview();
    return v;
}

void TrumpetView::initSubview() {
    std::vector<std::string> names;
    for (const auto& entry : trumpetAry) {
        std::string name;
        // An entry without a readable name still gets an empty line, so line i stays entry i of
        // trumpetAry.
        if (entry.is_object() && entry.contains("username")) name = ModelRule::toText(entry["username"]).value_or("");
        names.push_back(name);
    }
    std::weak_ptr<TrumpetView> weak = std::static_pointer_cast<TrumpetView>(sharedView());
    picker_ = LinePicker::show(sharedView(), "请选择账号", names, [weak](std::size_t i) {
        if (auto s = weak.lock()) s->btnClick(100 + static_cast<int>(i));
    });
    // The picker closes itself on a choice or a mask tap; the view it lives in goes with it.
    picker_->onClose = [weak] {
        if (auto s = weak.lock()) s->removeFromSuperview();
    };
}

void TrumpetView::btnClick(int tag) {
    // The entry is passed by reference out of trumpetAry after the view has left its parent, so
    // keep must hold the view through the delegate call.
    auto keep = sharedView();
    const int i = tag - 100;
    close();
    if (i < 0 || static_cast<std::size_t>(i) >= trumpetAry.size()) return;
    if (auto d = delegate.lock()) d->chooseTrumpet(trumpetAry[static_cast<std::size_t>(i)]);
}

void TrumpetView::close() {
    auto keep = sharedView();
    if (picker_) picker_->close();
    removeFromSuperview();
}
