/*
 * Runs the spinner as a cycle of Idle, Ready, Loading and back to Idle. The owner's scroll reports
 * drive the first steps through contentOffsetY, and a release at Ready starts the turn and the
 * load. The owner then ends the cycle with removeAnimation, without which the style stays Loading
 * and no further pull can start a load.
 */
#include "community/RefreshView.h"

#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Spin.h"

std::shared_ptr<RefreshView> RefreshView::create(ui::Rect frame) {
    auto v = std::make_shared<RefreshView>(frame);
    v->imgView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, frame.width(), frame.height()});
    v->imgView->setContentMode(ui::ContentMode::AspectFit);
    v->imgView->setImageNamed("zrv_user_down");
    v->addSubview(v->imgView);
    v->setIdentifier("RefreshView");
    return v;
}

void RefreshView::setRefreshStyle(long style) {
    refreshStyle = style;
    auto img = imgView;
    switch (style) {
        case Idle:
            img->setImageNamed("zrv_user_down");
            ui::Animation::animate(0.2, [img] { img->setTransform(ui::Transform()); });
            break;
        case Ready:
            img->setImageNamed("zrv_user_down");
            ui::Animation::animate(0.2, [img] { img->setTransform(ui::Transform::rotation(std::numbers::pi)); });
            break;
        case Loading:
            img->setImageNamed("zrv_user_circle");
            break;
        default:
            break;
    }
}

bool RefreshView::isSpinning() const { return ui::Spin::isSpinning(*imgView, kSpinKey); }

void RefreshView::startAnimation(const std::function<void()>& started) {
    if (!ui::Spin::start(imgView, kSpinKey, 0.7)) return;
    if (started) started();
}

// The style stays Loading during the fade, so scroll reports neither move the spinner nor start a
// load until park sets Idle.
void RefreshView::removeAnimation() {
    if (!isSpinning()) return;
    std::weak_ptr<RefreshView> weak = std::static_pointer_cast<RefreshView>(shared_from_this());
    ui::Animation::animate(0.7, [this] { setAlpha(0); }, [weak](bool) {
        if (auto s = weak.lock()) s->park();
    });
}

void RefreshView::park() {
    setFrame({(ui::Screen::width() - loadFrame.width()) / 2, -loadFrame.height(), loadFrame.width(), loadFrame.height()});
    setAlpha(1);
    ui::Spin::stop(*imgView, kSpinKey);
    setRefreshStyle(Idle);
}

void RefreshView::contentOffsetY(double d, bool dragging, const std::function<void()>& load) {
    if (d < 0) return;
    // While loading, the spinner rests at loadFrame and no longer follows the pull. Before that
    // its bottom edge sits at d: with a height of 40, a pull of 30 puts its top at -10.
    if (refreshStyle != Loading)
        setFrame({loadFrame.x(), d - loadFrame.height(), loadFrame.width(), loadFrame.height()});
    if (dragging) {
        if (refreshStyle == Idle && d >= refreshOffset) setRefreshStyle(Ready);
        else if (refreshStyle == Ready && d < refreshOffset) setRefreshStyle(Idle);
        return;
    }
    // Ready is entered only while dragging, so a scroll that passes refreshOffset without a finger
    // loads nothing.
    if (refreshStyle != Ready) return;
    setRefreshStyle(Loading);
    ui::Animation::animate(0.2, [this] { setFrame(loadFrame); });
    startAnimation(load);
}
