/*
 * Lays a fixed list of tips on an overlay card in two passes. The first measures the wrapped
 * height of the tips, because build needs the card's height before anything can be placed; the
 * second places dots and labels with the stored heights.
 */
#include "service/QuestionHelpView.h"

#include "kit/Kit.h"
#include "platform/ui/Font.h"
#include "shell/ToolClass.h"

const std::vector<std::string>& QuestionHelpView::tips() {
    static const std::vector<std::string> all = {
        "想要：想要APP上搭载怎样的新功能？",
        "体验：APP使用中，有遇到哪些问题/疑惑？",
        "心情：你喜欢APP哪里？想要得到怎样的延伸？",
        "感想：你不喜欢APP哪里，想要得到怎样的改善？",
        "建议：随便说说，你对APP有哪些好的建议？",
        "推荐：你用过哪些功能或体验较好的游戏APP？好在哪里？",
    };
    return all;
}

std::shared_ptr<QuestionHelpView> QuestionHelpView::create(ui::Rect frame) {
    auto v = std::make_shared<QuestionHelpView>(frame);
    v->initSubview();
    return v;
}

void QuestionHelpView::initSubview() {
    const double cardW = frame().width() - 40;
    // A tip starts at x 34 and keeps 20 free on the right, 54 together: a frame 375 wide gives a
    // cardW of 335 and tips 281 wide.
    const double tipW = cardW - 54;
    const ui::Font font = ui::Font::system(12);
    std::vector<double> heights;
    double sum = 0;
    for (const auto& t : tips()) {
        heights.push_back(ToolClass::getSpaceLabelHeight(t, font, tipW, 0, 0).height);
        sum += heights.back() + 10;
    }
    Options o;
    o.cardHeight = sum + 120;
    o.title = "帮助";
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_ser_help1";
    o.maskTap = MaskTap::Nothing;
    build(o);

    double y = contentTop() + 20;
    for (std::size_t i = 0; i < tips().size(); ++i) {
        // The dot hangs from the tip's top, so it stays beside the first line when the tip wraps.
        auto dot = Kit::line({20, y + 6, 4, 4}, 0xFF982C);
        dot->setCornerRadius(2);
        card()->addSubview(dot);
        auto lab = Kit::label({34, y, tipW, heights[i]}, font, 0x666666);
        lab->setNumberOfLines(0);
        lab->setText(tips()[i]);
        card()->addSubview(lab);
        y += heights[i] + 10;
    }
    setActions({{"我知道了", 0x999999, {}, true}}, 40, 15);
}
