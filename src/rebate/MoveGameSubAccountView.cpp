/*
 * Turns a list of sub-accounts into text lines, shows them in a line picker over the host view and
 * maps the tapped line back to its entry for the delegate. The object itself is no view: it holds
 * the entries and a weak link to the overlay.
 */
#include "rebate/MoveGameSubAccountView.h"

#include <string>
#include <vector>

#include "data/ModelRule.h"
#include "kit/LinePicker.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MoveGameSubAccountView> MoveGameSubAccountView::create(
    const std::shared_ptr<ui::View>& host, const Json& ary, std::weak_ptr<MoveGameSubAccountViewDelegate> delegate) {
    auto view = std::make_shared<MoveGameSubAccountView>();
    view->ary = ary.is_array() ? ary : Json::array();
    view->delegate = std::move(delegate);
    std::vector<std::string> lines;
    // An entry without a usable name still gets an empty line, so that line numbers and entry
    // indexes stay equal.
    for (const Json& e : view->ary) lines.push_back(ModelRule::toText(foundation::member(e, "xh_showname")).value_or(""));
    // With a host 812 high and a status bar of 44, the limit is 812 - 2 * 54 = 704.
    LinePicker::Options o;
    // Centred, so a long list stops 10 below the status bar (and as far above the bottom) and scrolls.
    o.maxHeight = (host ? host->frame().height() : 0) - 2 * (ui::Screen::statusBarHeight() + 10);
    // The picker's callback does not keep this object alive: the caller must hold the returned
    // pointer, or a tap on a line reaches nobody.
    std::weak_ptr<MoveGameSubAccountView> weak = view;
    view->overlay_ = LinePicker::show(
        host, "请选择账号", lines,
        [weak](std::size_t index) {
            if (auto s = weak.lock()) s->btnClick(index);
        },
        o);
    return view;
}

void MoveGameSubAccountView::btnClick(std::size_t index) {
    // Closes first, so the overlay has been told to go before the delegate acts on the choice.
    close();
    if (index >= ary.size()) return;
    if (auto d = delegate.lock()) d->chooseSubAccount(ary[index]);
}

void MoveGameSubAccountView::close() {
    if (auto o = overlay_.lock()) o->close();
}

bool MoveGameSubAccountView::isShown() const {
    auto o = overlay_.lock();
    return o && o->superview();
}
