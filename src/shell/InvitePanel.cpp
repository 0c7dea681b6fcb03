/*
 * Adds a dimming mask and a 300-point panel to a host view and takes both away again in two
 * chained animations. show() hands the two views back through its reference parameters, and the
 * caller must keep them to pass to close().
 */
#include "shell/InvitePanel.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

void InvitePanel::show(const std::shared_ptr<ui::View>& host, const Json& inviteInfo,
                       std::shared_ptr<ui::View>& mask, std::shared_ptr<YQView>& yqView,
                       std::function<void()> maskClick) {
    if (!host) return;
    const double w = ui::Screen::width(), h = ui::Screen::height();
    mask = std::make_shared<ui::View>(ui::Rect{0, 0, w, h});
    mask->setBackgroundColor(ui::Color::black(0.4));
    mask->setIdentifier("invite-mask");
    mask->onTap(std::move(maskClick));
    host->addSubview(mask);
    // Starts just below the screen and slides up by its height: on an 812-point screen y goes from
    // 812 to 512.
    yqView = YQView::create(ui::Rect{0, h, w, 300}, inviteInfo);
    host->addSubview(yqView);
    auto panel = yqView;
    ui::Animation::animate(0.25, [panel, w, h] { panel->setFrame({0, h - 300, w, 300}); });
}

void InvitePanel::close(const std::shared_ptr<ui::View>& mask, const std::shared_ptr<YQView>& yqView,
                        std::function<void()> done) {
    if (!mask || !yqView) return;
    const double w = ui::Screen::width(), h = ui::Screen::height();
    // The callbacks copy both pointers, so the views last until the end even if the caller drops
    // its own.
    ui::Animation::animate(
        0.25, [yqView, w, h] { yqView->setFrame({0, h, w, 300}); },
        [mask, yqView, done = std::move(done)](bool) {
            ui::Animation::animate(
                0.15, [mask] { mask->setAlpha(0); },
                [mask, yqView, done](bool) {
                    mask->removeFromSuperview();
                    yqView->removeFromSuperview();
                    if (done) done();
                });
        });
}
