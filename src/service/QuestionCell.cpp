/*
 * Draws an answer card whose only variable height is the measured answer, so entry, setCellData
 * and rowHeight have to agree. entry measures the text and stores rowH in the dictionary,
 * rowHeight turns it into the height of the row, and setCellData sizes the label and moves the
 * band by it.
 */
#include "service/QuestionCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
const ui::Font& answerFont() {
    static const ui::Font font = ui::Font::system(13);
    return font;
}
double rowHOf(const Json& dict) {
    return foundation::number(dict, "rowH");
}
}  // namespace

QuestionCell::QuestionCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    auto mark = Kit::line({15, 23, 4, 14}, 0xFF982C);
    mark->setCornerRadius(2);
    content->addSubview(mark);
    nameLab = Kit::label({30, 20, W - 40, 20}, 15, 0x333333);
    content->addSubview(nameLab);
    contentLab = Kit::label({15, 60, W - 30, 0}, 13, 0x666666);
    contentLab->setNumberOfLines(0);
    content->addSubview(contentLab);
    lineView = Kit::line({0, 80, W, 5});
    content->addSubview(lineView);
}

void QuestionCell::setCellData(const Json& dict) {
    const double W = ui::Screen::width();
    const double rowH = rowHOf(dict);
    nameLab->setText(foundation::str(dict, "title"));
    contentLab->setFrame({15, 60, W - 30, rowH});
    contentLab->setAttributedText(
        ToolClass::getAttributedStringWithLineSpace(5, 0, answerFont(), foundation::str(dict, "content")));
    // The band starts 20 below the answer and ends at the row's edge: with rowH 40 the answer
    // spans 60 to 100, the band 120 to 125, and rowHeight gives 125.
    lineView->setFrame({0, 60 + rowH + 20, W, 5});
}

Json QuestionCell::entry(const std::string& title, const std::string& content) {
    // Font, width, kern and spacing must match those in setCellData, or the answer is clipped or
    // leaves a gap.
    const double rowH = ToolClass::getSpaceLabelHeight(content, answerFont(), ui::Screen::width() - 30, 0, 5).height;
    return Json{{"title", title}, {"content", content}, {"rowH", rowH}};
}

double QuestionCell::rowHeight(const Json& dict) { return rowHOf(dict) + 85; }
