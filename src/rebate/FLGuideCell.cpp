/*
 * Draws a question row in two states, with the answer views built once at zero height and sized
 * when the row opens. setCellData() fills the head; setMsgModel() stores the model and forces
 * layoutSubviews(), which reads isExpand to show or hide the answer. rowHeight() and the layout
 * both rely on answerHeight(), so font, width and kern have to stay the same where text is
 * measured and where it is drawn.
 */
#include "rebate/FLGuideCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kKern = 0.5;
}

FLGuideCell::FLGuideCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = contentView();
    content->setClipsToBounds(true);
    numLab = createNum();
    content->addSubview(numLab);
    // The width leaves room for the arrow, its margin, the mark and 10 points of gaps: on a screen
    // 375 wide it is 254.
    titleLabel = Kit::label({45, 10, W - 45 - 30 - 14 - 22 - 10, 30}, answerFont(), 0x666666);
    content->addSubview(titleLabel);
    hotImg = Kit::imageView({0, 17.5, 22, 15}, "bt_cen_hot");
    hotImg->setIdentifier("FLGuideCell.hot");
    hotImg->setHidden(true);
    content->addSubview(hotImg);
    content->addSubview(Kit::imageView({W - 30 - 14, 18, 14, 14}, "bt_right"));
    content->addSubview(Kit::line({0, kHeadHeight - 0.5, W, 0.5}));

    answerView = Kit::line({0, kHeadHeight, W, 0}, 0xF2F2F2);
    answerView->setHidden(true);
    contentView1 = Kit::line({10, 10, W - 20, 0}, 0xFFFFFF);
    contentView1->setCornerRadius(3);
    contentLab = Kit::label({10, 0, W - 40, 0}, answerFont(), 0x666666);
    contentLab->setNumberOfLines(0);
    contentLab->setIdentifier("FLGuideCell.answer");
    contentView1->addSubview(contentLab);
    answerView->addSubview(contentView1);
    content->addSubview(answerView);
}

// 20 x 20, rounded but for the bottom-right corner.
std::shared_ptr<ui::Label> FLGuideCell::createNum() {
    auto lab = Kit::label({15, 15, 20, 20}, 12, 0xFFFFFF);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setBackgroundColor(ui::Color::fromHex(0xFFA22C));
    lab->setCornerRadius(10, ui::CornerTopLeft | ui::CornerTopRight | ui::CornerBottomLeft);
    lab->setClipsToBounds(true);
    return lab;
}

ui::Font FLGuideCell::answerFont() { return ui::Font::system(13 * ui::Screen::width() / 375); }

double FLGuideCell::answerHeight(const std::string& msg) {
    return ToolClass::getSpaceLabelHeight(msg, answerFont(), ui::Screen::width() - 40, kKern, 0).height;
}

double FLGuideCell::rowHeight(const MsgModel& model) {
    // The 80 is the 50-point head plus the 30 the answer area adds around the text. A text 40 high
    // gives a box of 50, an area of 70 and a row of 120.
    return model.isExpand ? answerHeight(model.msg) + 80 : kHeadHeight;
}

void FLGuideCell::setCellData(const std::shared_ptr<MsgModel>& model, ui::IndexPath index) {
    titleLabel->setText(model ? model->title : "");
    numLab->setText(std::to_string(index.row + 1));
    // The mark depends on position, not on the model: only the third row shows it. It is set on
    // each call because a reused cell may come from another row.
    hotImg->setHidden(index.row != 2);
    // The mark follows the question's text.
    const double textW = titleLabel->sizeThatFits({0, 0}).width;
    // Capping at the label's width keeps a long question from pushing the mark into the arrow. On
    // a screen 375 wide the mark starts at 304 at most and ends at 326, before the arrow at 331.
    const double x = 45 + std::min(textW, titleLabel->frame().width()) + 5;
    hotImg->setFrame({x, 17.5, 22, 15});
}

void FLGuideCell::setMsgModel(std::shared_ptr<MsgModel> model) {
    msgModel = std::move(model);
    // Layout is forced here because a new model or a flipped isExpand need not change the cell's
    // bounds, and the answer would otherwise keep its old state.
    setNeedsLayout();
    layoutIfNeeded();
}

void FLGuideCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double W = ui::Screen::width();
    if (msgModel && msgModel->isExpand) {
        const double t = answerHeight(msgModel->msg);
        answerView->setHidden(false);
        answerView->setFrame({0, kHeadHeight, W, t + 30});
        contentView1->setFrame({10, 10, W - 20, t + 10});
        contentLab->setFrame({10, 0, W - 40, t + 10});
        contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(0, kKern, answerFont(), msgModel->msg));
    } else {
        contentLab->setText("");
        answerView->setHidden(true);
    }
}
