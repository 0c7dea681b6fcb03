/*
 * Builds the card in two passes over the same four sections, because the card's height has to be
 * in the options before the card is built. The first pass creates and measures the rich texts and
 * keeps them in the view's texts; the second stacks heading and text pairs downwards from the
 * motto and puts each text in its final place.
 */
#include "community/UserRankAlertView.h"

#include "kit/Kit.h"

namespace {

struct Section {
    const char* title;
    const char* markup;
};

// In the markup, a line break is a break of the text.
const Section kSections[] = {
    {"积分榜", "<img src='zrv_user_tra2.png'><font size=12>  累计获得的积分总量排名，实时更新。\n     累计下来，我有一个亿，我吹牛了吗？</font>"},
    {"土豪榜(周)", "<img src='zrv_user_tra2.png'><font size=12>  前一周累计充值总额排名，每周一0点更新。\n     努力搬砖，我也要金榜题名~</font>"},
    {"土豪榜(总)", "<img src='zrv_user_tra2.png'><font size=12>  用户累计充值总额排名，实时更新。\n     抬头仰望的，不是星空，是大神！</font>"},
    {"签到榜", "<img src='zrv_user_tra2.png'><font size=12>  累计签到天数排名，实时更新。\n     坚持就是胜利，真的没说错！</font>"},
};

}  // namespace

std::shared_ptr<UserRankAlertView> UserRankAlertView::create(ui::Rect frame) {
    auto v = std::make_shared<UserRankAlertView>(frame);
    v->setIdentifier("UserRankAlertView");
    const double cw = frame.width() - 40;

    // The card's height follows the texts, so they are measured first.
    double textsHeight = 0;
    // The loops count to a literal 4 and the card's height assumes the same number, so a new
    // section means changing all three.
    for (int i = 0; i < 4; ++i) {
        const double w = i < 2 ? cw - 25 : 300;
        auto text = std::make_shared<ui::RichLabel>(ui::Rect{20, 0, w, 0});
        text->setFont(ui::Font::system(12));
        text->setTextColor(ui::Color::fromHex(0x999999));
        text->setMarkup(kSections[i].markup);
        const double h = text->sizeThatFits({w, 0}).height;
        text->setFrame({20, 0, w, h});
        textsHeight += h;
        v->texts.push_back(text);
    }

    Options o;
    // The 245 is 65 down to the motto's bottom, 4 × 30 for each section's heading and the gaps
    // around it, and 60 left under the last text for the button.
    o.cardHeight = 245 + textsHeight;
    o.maskTap = MaskTap::Nothing;
    o.title = "排行榜";
    o.titleIcon = "zrv_user_rank4";
    o.titleSize = 16;
    o.titleBold = false;
    v->build(o);
    auto card = v->card();

    auto motto = Kit::label({20, 50, cw - 40, 15}, 12, 0x999999);
    motto->setText("有人的地方，就有江湖，就会有排行榜！");
    motto->setAdjustsFontSizeToFitWidth(true);
    card->addSubview(motto);

    double bottom = motto->frame().maxY();
    for (int i = 0; i < 4; ++i) {
        auto heading = std::make_shared<ui::View>(ui::Rect{11, bottom + 5, 200, 20});
        auto dot = std::make_shared<ui::View>(ui::Rect{0, 8, 4, 4});
        dot->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        dot->setCornerRadius(2);
        heading->addSubview(dot);
        auto title = Kit::label({9, 0, 150, 20}, 14, 0x333333, true);
        title->setText(kSections[i].title);
        heading->addSubview(title);
        card->addSubview(heading);
        auto& text = v->texts[static_cast<std::size_t>(i)];
        // Only the position changes here; the size must stay as measured, or the card's height no
        // longer fits.
        text->setFrame({20, heading->frame().maxY() + 5, text->frame().width(), text->frame().height()});
        card->addSubview(text);
        bottom = text->frame().maxY();
    }
    v->setActions({{"我知道了", 0x999999, {}, true}}, 50, 15);
    return v;
}
