#include "shell/YQView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<YQView> YQView::create(ui::Rect frame, const Json& dic) {
    auto v = std::make_shared<YQView>(frame);
    v->shareDic = dic.is_object() ? dic : Json::object();
    v->initSubview();
    return v;
}

void YQView::initSubview() {
    const double w = frame().width();
    auto white = std::make_shared<ui::View>(ui::Rect{0, 20, w, frame().height() - 20});
    white->setBackgroundColor(ui::Color::white());
    addSubview(white);
    static const char* const titles[] = {"朋友圈", "微信好友", "QQ好友", "QQ空间", "复制链接"};
    static const char* const icons[] = {"bt_invite_1", "bt_invite_2", "bt_invite_3", "bt_invite_4", "bt_invite_5"};
    const double side = w / 5;
    for (int i = 0; i < 5; ++i) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{side * i, 0, side, side});
        btn->setTag(101 + i);
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{10, 4, side - 20, side - 20});
        icon->setImageNamed(icons[i]);
        btn->addSubview(icon);
        auto caption = std::make_shared<ui::Label>(ui::Rect{0, side - 16, side, 16});
        caption->setText(titles[i]);
        caption->setFont(ui::Font::system(13));
        caption->setTextColor(ui::Color::fromHex(0x666666));
        caption->setTextAlignment(ui::TextAlignment::Center);
        btn->addSubview(caption);
        white->addSubview(btn);
    }
    auto line = std::make_shared<ui::View>(ui::Rect{10, side + 10, w - 20, 0.5});
    line->setBackgroundColor(ui::Color::fromHex(0xBEEFEF));
    white->addSubview(line);
    auto face = std::make_shared<ui::Label>(ui::Rect{0, side + 20, w, 20});
    face->setText("面对面邀请");
    face->setFont(ui::Font::system(16));
    face->setTextColor(ui::Color::fromHex(0x666666));
    face->setTextAlignment(ui::TextAlignment::Center);
    white->addSubview(face);
}
