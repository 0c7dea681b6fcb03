/*
 * Builds the header of the task screens once, in create(), and afterwards only resizes and
 * recolours what is there. Hosts reach the subviews through the public pointers, so the parts have
 * to exist before anyone dresses them. New points take two steps: the host writes pointLab's text,
 * then calls setPoint with the same text to size the label and move the refresh button. Button
 * taps go to the two stored callbacks, which are looked up at the moment of the tap and may
 * therefore be set late or left empty.
 */
#include "points/TaskPointView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace {
constexpr double kBoxHeight = 65;
constexpr double kCaptionX = 15, kCaptionWidth = 56;  // "我的积分" in 14 pt
}  // namespace

std::shared_ptr<TaskPointView> TaskPointView::create(ui::Rect frame) {
    auto v = std::make_shared<TaskPointView>(frame);
    // Building waits until a shared_ptr owns the view, because build() asks sharedView() for one
    // to make the buttons' weak references.
    v->build();
    return v;
}

void TaskPointView::build() {
    const double w = ui::Screen::width();
    const double h = frame().height();

    bgImg = Kit::imageView({0, 0, w, w * 827 / 1125}, "zrv_task_bg2");
    addSubview(bgImg);

    // desLab below is placed from the same value, so badge and description move together: the
    // description starts at 126, or at 150 on a screen 812 points high.
    const double badgeY = ui::Screen::height() == 812 ? 100 : 76;
    taskBgView = std::make_shared<ui::View>(ui::Rect{0, badgeY, 112, 30});
    taskBgView->setBackgroundColor(ui::Color::fromHex(0x23B1D9));
    taskBgView->setCornerRadius(15, ui::CornerTopRight | ui::CornerBottomRight);
    addSubview(taskBgView);
    taskImg = Kit::imageView({12, 5, 20, 20}, "zrv_task_logo2");
    taskBgView->addSubview(taskImg);
    taskLab = Kit::label({37, 0, 75, 30}, 17, 0xFFFFFF, true);
    taskBgView->addSubview(taskLab);

    pointView = std::make_shared<ui::View>(ui::Rect{15, h - kBoxHeight, w - 30, kBoxHeight});
    pointView->setBackgroundColor(ui::Color::white());
    pointView->setCornerRadius(5);
    addSubview(pointView);
    pointTitleLab = Kit::label({kCaptionX, 0, kCaptionWidth, kBoxHeight}, 14, 0x333333);
    pointTitleLab->setText("我的积分");
    pointView->addSubview(pointTitleLab);

    pointLab = Kit::label({kCaptionX + kCaptionWidth + 5, 0, 0, kBoxHeight}, 14, 0xFF8F19);
    pointLab->setText("0");
    pointView->addSubview(pointLab);

    // The view owns the buttons and the buttons own their handlers, so a strong pointer captured
    // here would keep the view alive for ever.
    std::weak_ptr<TaskPointView> weak = std::static_pointer_cast<TaskPointView>(sharedView());
    refreshBtn = std::make_shared<ui::Button>(ui::Rect{0, (kBoxHeight - 20) / 2, 20, 20});
    refreshBtn->setIdentifier("TaskPointView.refresh");
    refreshBtn->setImageNamed("zrv_task_fresh2");
    refreshBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        auto s = weak.lock();
        if (s && s->refreshClick) s->refreshClick();
    });
    pointView->addSubview(refreshBtn);

    shopBtn = Kit::button({w - 30 - 13 - 100, (kBoxHeight - 30) / 2, 100, 30}, "积分商城", 13, 0xFF8F19, 0xF6F6F6, 15);
    shopBtn->setIdentifier("TaskPointView.shop");
    // The inset of 28 is where the icon ends (12 + 16), which keeps the title clear of it.
    shopBtn->titleEdgeInsets = {0, 28, 0, 0};
    shopBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        auto s = weak.lock();
        if (s && s->shopClick) s->shopClick();
    });
    pointView->addSubview(shopBtn);
    shopImg = Kit::imageView({12, 7, 16, 16}, "zrv_task_shop1");
    shopBtn->addSubview(shopImg);

    desLab = Kit::label({15, badgeY + 30 + 20, w - 30, 50}, 13, 0xFFFFFF);
    desLab->setNumberOfLines(0);
    addSubview(desLab);

    // The refresh button was created at x 0; this call gives it its place after the "0", so it has
    // to follow the creation of both views.
    setPoint(pointLab->text());
}

void TaskPointView::setColor(const ui::Color& c) {
    color = c;
    // build() sets no shadow, so the box has none until the host calls this.
    pointView->setShadow({c, {0, 0}, 0.3, 3});
}

void TaskPointView::setPoint(const std::string& text) {
    point = text;
    const double maxWidth = std::max(0.0, ui::Screen::width() - 225);
    // Measuring against a huge width gives the text's natural one-line width, which is then
    // capped. On a 375-point screen the cap is 150; a text 30 wide puts the button at 76 + 30 + 5
    // = 111, and an empty one at 81.
    const double width =
        text.empty() ? 0 : std::min(maxWidth, ui::TextLayout::measure(text, ui::Font::system(14), {1e6, kBoxHeight}).width);
    ui::Rect f = pointLab->frame();
    pointLab->setFrame({f.x(), f.y(), width, f.height()});
    ui::Rect r = refreshBtn->frame();
    refreshBtn->setFrame({f.x() + width + 5, r.y(), r.width(), r.height()});
}

// The description keeps its height (50 points, or what the host gave it) unless its lines need
// more: the fonts here set lines taller than the phone's, and three lines must not lose the last one.
void TaskPointView::layoutSubviews() {
    ui::View::layoutSubviews();
    const ui::Rect f = desLab->frame();
    const double need = desLab->sizeThatFits({f.width(), 0}).height;
    // The grown height becomes the floor of the next pass, so a shorter text does not shrink the
    // label; setting its frame again does.
    desLab->setFrame({f.x(), f.y(), f.width(), std::max(f.height(), need)});
}
