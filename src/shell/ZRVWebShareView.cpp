#include "shell/ZRVWebShareView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<ZRVWebShareView> ZRVWebShareView::create(ui::Rect frame, const Json& data) {
    auto v = std::make_shared<ZRVWebShareView>(frame);
    v->shareDic = data;
    v->initSubview();
    return v;
}

void ZRVWebShareView::initSubview() {
    const double w = frame().width(), h = frame().height();
    blackView = std::make_shared<ui::View>(ui::Rect{0, 0, w, h});
    blackView->setBackgroundColor(ui::Color::black(0.4));
    std::weak_ptr<ZRVWebShareView> weak = std::static_pointer_cast<ZRVWebShareView>(sharedView());
    blackView->onTap([weak] {
        if (auto self = weak.lock()) self->removeFromSuperview();
    });
    addSubview(blackView);
    const double side = w / 5;
    backView = std::make_shared<ui::View>(ui::Rect{0, h - side - 20, w, side + 20});
    backView->setBackgroundColor(ui::Color::white());
    addSubview(backView);
    static const char* const titles[] = {"朋友圈", "微信好友", "QQ好友", "QQ空间", "复制链接"};
    static const char* const icons[] = {"bt_invite_1", "bt_invite_2", "bt_invite_3", "bt_invite_4", "bt_invite_5"};
    for (int i = 0; i < 5; ++i) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{side * i, 10, side, side});
        btn->setTag(101 + i);
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{10, 0, side - 20, side - 20});
        icon->setImageNamed(icons[i]);
        btn->addSubview(icon);
        auto caption = std::make_shared<ui::Label>(ui::Rect{0, side - 18, side, 16});
        caption->setText(titles[i]);
        caption->setFont(ui::Font::system(13));
        caption->setTextColor(ui::Color::fromHex(0x666666));
        caption->setTextAlignment(ui::TextAlignment::Center);
        btn->addSubview(caption);
        backView->addSubview(btn);
    }
}
