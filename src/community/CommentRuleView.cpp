/*
 * Builds the pop-up with the comment rules, whose card height follows from its wrapped texts.
 * create measures and stacks the texts first, passes the resulting height to the overlay's build,
 * and then moves the texts onto the card. showOver does this for a host view and puts the result
 * on top of it.
 */
#include "community/CommentRuleView.h"

#include <vector>

#include "kit/Kit.h"
#include "platform/ui/Label.h"
#include "shell/ToolClass.h"

namespace {

const char* const kIntro =
    "围绕游戏的画面、玩法、操作、氪金等方面发表你对该游戏的真实看法和体验！其中优质的点评将获随机获得100-300积分奖励哦！";
const char* const kNorms[] = {
    "1、真实：可以不专业，但必须是真实感受；",
    "2、实用：能给其他玩家提供参考性；",
    "3、原创：勿搬运，借鉴他人之作；",
    "4、中立：游戏优缺点都谈谈；",
    "5、丰富：图文并茂更好！（真实的角色和场景截图）",
};
const char* const kClosing = "活动规则最终解释权归APP官方所有";

// A body line: 12 pt 0x999999 with line spacing 2, as tall as it wraps at the text width.
std::shared_ptr<ui::Label> bodyLine(const std::string& text, double x, double y, double width) {
    const ui::Font font = ui::Font::system(12);
    // Font, width and spacing must match those of the text set below, or the label would be too
    // short or too tall. The two helpers take the 0 and the 2 in opposite order.
    const double h = ToolClass::getSpaceLabelHeight(text, font, width, 0, 2).height;
    auto label = Kit::label({x, y, width, h}, font, 0x999999);
    label->setNumberOfLines(0);
    label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, font, text));
    return label;
}

}  // namespace

std::shared_ptr<CommentRuleView> CommentRuleView::create(ui::Rect frame) {
    auto v = std::make_shared<CommentRuleView>(frame);
    v->setIdentifier("CommentRuleView");
    const double C = frame.width() - 40;
    // Body texts are 65 points narrower than the frame: 310 on a 375-wide one.
    const double T = C - 25;

    // The texts decide the card's height, so they are laid out first.
    std::vector<std::shared_ptr<ui::View>> parts;
    auto intro = bodyLine(kIntro, 20, 50, T);
    parts.push_back(intro);
    // The heading starts at x 11 and its title 9 further in, so the title lines up with the body
    // texts at 20. It ends 25 below the intro, and the rules begin at 35.
    auto heading = createView("优质点评规范", {11, intro->frame().maxY() + 5, 200, 20});
    parts.push_back(heading);
    double y = intro->frame().maxY() + 35;
    for (const char* norm : kNorms) {
        auto line = bodyLine(norm, 20, y, T);
        parts.push_back(line);
        y = line->frame().maxY() + 5;
    }
    // At this point the last part is the last rule, so the closing line goes 15 below it. Pushing
    // another part in between would move it.
    auto closing = bodyLine(kClosing, 20, parts.back()->frame().maxY() + 15, T);
    parts.push_back(closing);
    const double H = closing->frame().maxY() + 45;

    Options o;
    o.cardHeight = H;
    o.maskTap = MaskTap::Nothing;
    o.title = "点评规则";
    o.titleIcon = "zrv_msg_rule";
    o.titleSize = 16;
    o.titleBold = false;
    v->build(o);
    // The card is filled after build, which is what receives the measured height.
    for (auto& p : parts) v->card()->addSubview(p);
    auto buttons = v->setActions({{"关闭", 0x999999, {}, true}}, 40, 15);
    for (auto& b : buttons) b->setIdentifier("CommentRuleView.close");
    return v;
}

std::shared_ptr<CommentRuleView> CommentRuleView::showOver(const std::shared_ptr<ui::View>& host) {
    if (!host) return nullptr;
    // Measured for the host's width at this moment. A null host gives no pop-up.
    auto v = create(host->bounds());
    host->addSubview(v);
    return v;
}

std::shared_ptr<ui::View> CommentRuleView::createView(const std::string& title, ui::Rect frame) {
    auto v = std::make_shared<ui::View>(frame);
    // The 4-point dot at y 8 has its centre at 10, the middle of the 20-point title beside it.
    auto dot = std::make_shared<ui::View>(ui::Rect{0, 8, 4, 4});
    dot->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    dot->setCornerRadius(2);
    v->addSubview(dot);
    auto label = Kit::label({9, 0, 150, 20}, 14, 0x333333, true);
    label->setText(title);
    v->addSubview(label);
    return v;
}
