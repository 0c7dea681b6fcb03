/*
 * Lays out a title between two ornaments and, below it, a row of four bordered counter buttons.
 * create runs initSubview, which builds the fixed parts and a first row of zeros; setUserModel
 * then empties btnView and builds the row again from the model. A tap goes from the button's tag
 * through a weak reference to the delegate, so the view itself opens nothing.
 */
#include "community/UserFooterView.h"

#include <array>
#include <string>
#include <vector>

#include "data/UserModel.h"
#include "kit/Kit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace {

struct Counter {
    const char* icon;
    const char* title;
};
// The position in this table is the index the delegate receives, and it must match the order of
// numbers in setBtnView.
const std::array<Counter, 4> kCounters{{
    {"zrv_user_zj", "足迹"},
    {"zrv_user_dp", "点评"},
    {"zrv_user_hd", "回答"},
    {"zrv_user_dz", "被赞"},
}};

}  // namespace

std::shared_ptr<UserFooterView> UserFooterView::create(ui::Rect frame) {
    auto v = std::make_shared<UserFooterView>(frame);
    // Must wait until make_shared has returned, because setBtnView calls shared_from_this, which
    // needs an owning pointer.
    v->initSubview();
    return v;
}

void UserFooterView::initSubview() {
    const double W = ui::Screen::width();
    addSubview(Kit::line({0, 0, W, 5}));
    nameLab = Kit::label({(W - 150) / 2, 20, 150, 30}, 20, 0x333333, true);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setText("我的游戏人生");
    addSubview(nameLab);
    addSubview(Kit::imageView({nameLab->frame().x() - 18, 27, 18, 16}, "zrv_user_left"));
    addSubview(Kit::imageView({nameLab->frame().maxX(), 27, 18, 16}, "zrv_user_right"));
    btnView = std::make_shared<ui::View>(ui::Rect{0, nameLab->frame().maxY() + 15, W, 97});
    addSubview(btnView);
    setBtnView();
}

void UserFooterView::setUserModel(std::shared_ptr<UserModel> model) {
    userModel = std::move(model);
    // Walks a copy of the child list, since each removal changes the original.
    for (auto& v : std::vector<std::shared_ptr<ui::View>>(btnView->subviews())) v->removeFromSuperview();
    setBtnView();
}

void UserFooterView::setBtnView() {
    const double W = ui::Screen::width();
    // 40 is the two side margins of 20, 42 the three gaps of 14. On a 375-wide screen m is 73.25:
    // the buttons start at 20, 107.25, 194.5 and 281.75, and the last ends at 355.
    const double m = (W - 40 - 42) / 4;
    std::weak_ptr<UserFooterView> weak = std::static_pointer_cast<UserFooterView>(shared_from_this());
    // A null model is allowed and shows four zeros.
    const std::array<std::int32_t, 4> numbers =
        userModel ? std::array<std::int32_t, 4>{userModel->history_count, userModel->comment_verify_count,
                                                userModel->answer_verify_count, userModel->like_total_count}
                  : std::array<std::int32_t, 4>{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const auto& c = kCounters[static_cast<std::size_t>(i)];
        auto btn = std::make_shared<ui::Button>(ui::Rect{(m + 14) * i + 20, 0, m, 97});
        btn->setTag(200 + i);
        btn->setIdentifier(std::string("UserFooterView.") + c.icon);
        btn->setCornerRadius(5);
        btn->setBorder(1, ui::Color::fromHex(0xEEEEEE));
        auto icon = Kit::imageView({(m - 34) / 2, 14, 34, 34}, c.icon);
        btn->addSubview(icon);
        auto title = Kit::label({0, icon->frame().maxY() + 5, m, 15}, 12, 0x666666);
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setText(c.title);
        btn->addSubview(title);
        auto number = Kit::label({0, title->frame().maxY(), m, 20}, 15, 0x666666);
        number->setTextAlignment(ui::TextAlignment::Center);
        number->setText(std::to_string(numbers[static_cast<std::size_t>(i)]));
        btn->addSubview(number);
        // The view owns the button through btnView, so a strong capture here would be a cycle that
        // keeps both alive.
        btn->addAction(ui::TouchUpInside, [weak](ui::Control& b) {
            if (auto s = weak.lock())
                if (auto d = s->delegate.lock()) d->userFooterView_btnClick(b.tag() - 200);
        });
        btnView->addSubview(btn);
    }
}
