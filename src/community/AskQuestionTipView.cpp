/*
 * Builds the card that explains how to ask and answer, and lays it over a screen. showOver finds
 * the host view and create does the rest: it stacks texts and headings from top to bottom, derives
 * the card's height from where they end, and only then builds the card and puts them on it. The
 * running value bottom links these steps.
 */
#include "community/AskQuestionTipView.h"

#include "kit/Kit.h"
#include "shell/ToolClass.h"

namespace {

const char* kIntro = "想对新接触的游戏有更多的了解？游戏问答----让萌新有地方问，让大神来为您解答。";
const char* kManners[] = {
    "<img src='zrv_user_tra2.png'><font size=12>  理性提问，中肯发言；</font>",
    "<img src='zrv_user_tra2.png'><font size=12>  问的清楚，答的明白。</font>",
};
const char* kRules[] = {"1、每日单个游戏最多发起2条提问；", "2、每日前10条回复均可获得50积分奖励。"};

// A grey 12-point text with line spacing 2, as high as it needs at that width.
std::shared_ptr<ui::Label> spacedText(const std::string& text, double y, double w) {
    // Measured with the font, width and line spacing of the text set below; if one of them
    // differed, the last line could be cut.
    const ui::Font font = ui::Font::system(12);
    const double h = ToolClass::getSpaceLabelHeight(text, font, w, 0, 2).height;
    auto label = Kit::label({20, y, w, h}, font, 0x999999);
    label->setNumberOfLines(0);
    label->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, font, text));
    return label;
}

// The orange square and the bold heading.
std::shared_ptr<ui::View> heading(const char* text, double y) {
    auto v = std::make_shared<ui::View>(ui::Rect{11, y, 200, 20});
    auto dot = std::make_shared<ui::View>(ui::Rect{0, 8, 4, 4});
    dot->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    dot->setCornerRadius(2);
    v->addSubview(dot);
    auto title = Kit::label({9, 0, 150, 20}, 14, 0x333333, true);
    title->setText(text);
    v->addSubview(title);
    return v;
}

}  // namespace

std::shared_ptr<AskQuestionTipView> AskQuestionTipView::showOver(ui::ViewController& screen) {
    auto host = OverlayView::hostFor(screen);
    auto v = create(host->bounds());
    host->addSubview(v);
    return v;
}

std::shared_ptr<AskQuestionTipView> AskQuestionTipView::create(ui::Rect frame) {
    auto v = std::make_shared<AskQuestionTipView>(frame);
    v->setIdentifier("AskQuestionTipView");
    // For a frame 375 wide, cw is 335 and w is 310. The texts start at 20 and so end at 330, 5
    // short of cw.
    const double cw = frame.width() - 40;
    const double w = cw - 25;

    // The card's height follows its content, so the content is laid out first.
    std::vector<std::shared_ptr<ui::View>> content;
    double bottom = 40 + 10;
    auto intro = spacedText(kIntro, bottom, w);
    content.push_back(intro);
    bottom = intro->frame().maxY();
    content.push_back(heading("问答礼仪", bottom + 5));
    // Steps over the heading: 5 of gap and 20 of height. If the intro ends at 100, the heading
    // runs from 105 to 125 and the first line starts at 130.
    bottom += 25;
    for (const char* markup : kManners) {
        auto line = std::make_shared<ui::RichLabel>(ui::Rect{20, 0, w, 0});
        line->setFont(ui::Font::system(12));
        line->setTextColor(ui::Color::fromHex(0x999999));
        line->setMarkup(markup);
        // The markup mixes a picture with text, so the label itself is asked for its height before
        // it is placed.
        const double h = line->sizeThatFits({w, 0}).height;
        line->setFrame({20, bottom + 5, w, h});
        v->markupLines.push_back(line);
        content.push_back(line);
        bottom = line->frame().maxY();
    }
    content.push_back(heading("问答需知", bottom + 5));
    bottom += 25;
    for (const char* rule : kRules) {
        auto line = spacedText(rule, bottom + 5, w);
        content.push_back(line);
        bottom = line->frame().maxY();
    }

    Options o;
    // The 50 is the same value handed to setActions below, kept free under the last rule after a
    // gap of 5.
    o.cardHeight = bottom + 5 + 50;
    o.maskTap = MaskTap::Nothing;
    o.title = "问答须知";
    o.titleIcon = "zrv_msg_rule";
    o.titleSize = 16;
    o.titleBold = false;
    // The card's height has to be known here, and the content is added to the card afterwards.
    v->build(o);
    for (auto& c : content) v->card()->addSubview(c);
    v->setActions({{"我知道了", 0x999999, {}, true}}, 50, 15);
    return v;
}
