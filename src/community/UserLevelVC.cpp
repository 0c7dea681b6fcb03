/*
 * Lays out a scrolling page for one medal, once, in viewDidLoad, from levelType and level, so both
 * must be set before the view loads. titleAndImage turns the pair into the title and picture name.
 * The frames from the title down are each derived from one above, so moving the medal moves the
 * rest of the column with it. The appearance methods hide the navigation bar while this page shows
 * and bring it back when it leaves.
 */
#include "community/UserLevelVC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "kit/Kit.h"
#include "points/AchieveTaskVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace {

// Tests both sides, so 812 matches in either orientation. The close button and the medal then
// start 24 lower: 44 instead of 20, and 103 instead of 79.
bool tallPhone() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

struct Kind {
    const char* name;
    const char* image;
    const char* explanation;  // the picture of the kind's levels
};
// The index is the level type minus one. Both lookups in this file check for 1 to 4 before they
// index.
const std::array<Kind, 4> kKinds{{{"壕气冲天", "hao_", "zrv_user_level1"},
                                  {"签到达人", "qian_", "zrv_user_level2"},
                                  {"点评达人", "ping_", "zrv_user_level3"},
                                  {"乐于助人", "zhu_", "zrv_user_level4"}}};

}  // namespace

// Type 2 at level 3 gives "签到达人·3级勋章" and "qian_3". Level 0 gives "签到达人·暂未点亮" and "qian_0", so an
// unlit medal still names a picture.
std::pair<std::string, std::string> UserLevelVC::titleAndImage(std::int32_t levelType, std::int32_t level) {
    if (levelType < 1 || levelType > 4) return {};
    const Kind& k = kKinds[static_cast<std::size_t>(levelType - 1)];
    std::string title = std::string(k.name) + (level != 0 ? "·" + std::to_string(level) + "级勋章" : "·暂未点亮");
    return {title, k.image + std::to_string(level)};
}

void UserLevelVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    const bool tall = tallPhone();
    // The button actions hold the page weakly, because the page owns the buttons and a strong
    // capture would keep it alive forever.
    std::weak_ptr<UserLevelVC> weak = self<UserLevelVC>();
    const auto [title, image] = titleAndImage(levelType, level);

    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    mainScroll->setIdentifier("UserLevelVC.scroll");
    view()->addSubview(mainScroll);

    auto close = std::make_shared<ui::Button>(ui::Rect{0, tall ? 44.0 : 20.0, 40, 44});
    close->setIdentifier("UserLevelVC.close");
    close->addSubview(Kit::imageView({15, 12, 20, 20}, "zrv_user_closeB"));
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    mainScroll->addSubview(close);

    const double medalW = 78.0 * 100 / 113;
    levelImg = Kit::imageView({(W - medalW) / 2, tall ? 103.0 : 79.0, medalW, 78}, image);
    mainScroll->addSubview(levelImg);

    // The letters show the gradient: a gradient layer masked by the title's layer.
    // 150 wide, or as wide as the title ("点评达人·暂未点亮" is a little wider); the ornaments keep beside it.
    const double titleW =
        std::max(150.0, std::ceil(ui::TextLayout::measure(title, ui::Font::boldSystem(17), {0, 30}).width) + 2);
    const ui::Rect titleFrame{(W - titleW) / 2, levelImg->frame().maxY() + 20, titleW, 30};
    titleLab = std::make_shared<ui::GradientLabel>(titleFrame);
    titleLab->setFont(ui::Font::boldSystem(17));
    titleLab->setTextAlignment(ui::TextAlignment::Center);
    titleLab->setText(title);
    ui::Gradient g;
    g.frame = {0, 0, titleFrame.width(), titleFrame.height()};
    g.colors = {ui::Color::fromHex(0xFBBA12), ui::Color::fromHex(0xFF9019)};
    g.start = {0, 0};
    g.end = {1, 1};
    titleLab->setTextGradient(g);
    mainScroll->addSubview(titleLab);

    // The line is 10 high and starts 10 below the title's top, so it is centred on the 30 high
    // title.
    const double lineY = levelImg->frame().maxY() + 30;
    auto left = Kit::imageView({titleFrame.x() - 57, lineY, 57, 10}, "zrv_user_leftLine");
    mainScroll->addSubview(left);
    mainScroll->addSubview(Kit::imageView({titleFrame.maxX(), lineY, 57, 10}, "zrv_user_rightLine"));

    taskBtn = Kit::button({(W - 258) / 2, left->frame().maxY() + 25, 258, 40}, "升级勋章，可获得海量积分奖励！>>>", 12,
                          0xFF982C);
    taskBtn->setBackgroundImageNamed("zrv_user_rect");
    taskBtn->titleEdgeInsets = {5, 0, 0, 0};
    taskBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        auto s = weak.lock();
        auto nav = s ? s->navigationController() : nullptr;
        if (nav) nav->push(std::make_shared<AchieveTaskVC>(), true);
    });
    mainScroll->addSubview(taskBtn);

    const double picH = (W - 40) * 2061 / 2007;
    const bool known = levelType >= 1 && levelType <= 4;
    explainImg = Kit::imageView({20, taskBtn->frame().maxY() + 30, W - 40, picH},
                                known ? kKinds[static_cast<std::size_t>(levelType - 1)].explanation : "");
    mainScroll->addSubview(explainImg);
    // On a 375 wide screen the picture is about 344 high and starts at 292, or 316 on the tall
    // phone, so the 350 covers what lies above it and leaves a margin below.
    mainScroll->setContentSize({W, picH + 350});
}

void UserLevelVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void UserLevelVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}
