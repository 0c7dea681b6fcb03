/*
 * Turns the bank list into picker lines and a tapped line back into its bank. The names are built
 * in the order of accAry, one per entry, so the line's index finds the full dictionary for the
 * delegate.
 */
#include "points/ChooseBankView.h"

#include <string>

#include "kit/LinePicker.h"

std::shared_ptr<ChooseBankView> ChooseBankView::show(const std::shared_ptr<ui::View>& host, std::vector<Json> accAry,
                                                     std::weak_ptr<ChooseBankViewDelegate> delegate) {
    auto view = std::make_shared<ChooseBankView>();
    view->accAry = std::move(accAry);
    view->delegate = std::move(delegate);
    std::vector<std::string> names;
    names.reserve(view->accAry.size());
    for (const Json& bank : view->accAry) names.push_back(foundation::str(bank, "bank_name"));

    // Weak, because the view holds the overlay and a strong capture in its callback could keep
    // both alive.
    std::weak_ptr<ChooseBankView> weak = view;
    LinePicker::Options o;
    o.fixedHeight = kCardHeight;
    view->overlay_ = LinePicker::show(host, "请选择银行", names, [weak](std::size_t i) {
        auto self = weak.lock();
        if (!self || i >= self->accAry.size()) return;
        if (auto d = self->delegate.lock()) d->chooseBank(self->accAry[i]);
    }, o);
    view->overlay_->setIdentifier("ChooseBankView");
    return view;
}
