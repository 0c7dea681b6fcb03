/*
 * Builds the subviews of a question row once, in the constructor, and leaves texts, visibility and
 * the answer box's layout to setQuestionModel. A reused row can therefore go from two answers to
 * none without its views being made again. The table asks the static height for the row's size,
 * while setQuestionModel sizes the box inside it. Both work from the number of entries in
 * answer_list, so their numbers have to change together.
 */
#include "community/AskQuestionCell.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

std::size_t answerCount(const QuestionModel& m) { return m.answer_list.size(); }

std::string answerText(const QuestionModel& m, std::size_t i) {
    return i < m.answer_list.size() ? foundation::toText(m.answer_list[i]) : std::string();
}

}  // namespace

std::shared_ptr<AskQuestionCell> AskQuestionCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<AskQuestionCell>(reuseIdentifier);
}

AskQuestionCell::AskQuestionCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    contentView()->setBackgroundColor(ui::Color::white());
    auto cv = contentView();
    cv->addSubview(Kit::imageView({15, 11, 21, 18}, "zrv_wd_wen"));
    contentLab = Kit::label({45, 10, W - 60, 20}, 16, 0x333333, true);
    cv->addSubview(contentLab);

    answerBox = std::make_shared<ui::View>(ui::Rect{45, 40, W - 60, 40});
    answerBox->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    answerBox->setCornerRadius(5);
    cv->addSubview(answerBox);
    cv->addSubview(Kit::imageView({36, 48.5, 14, 23}, "zrv_wd_tra"));

    noneLab = Kit::label({10, 10, 200, 20}, 12, 0x999999);
    noneLab->setText("暂无回答，快来帮帮他~");
    answerBox->addSubview(noneLab);
    answerIcon1 = Kit::imageView({10, 10, 20, 20}, "zrv_wd_da");
    answerIcon2 = Kit::imageView({10, 40, 20, 20}, "zrv_wd_da");
    answerLab1 = Kit::label({35, 10, W - 100, 20}, 14, 0x333333);
    answerLab2 = Kit::label({35, 40, W - 100, 20}, 14, 0x333333);
    allLab = Kit::label({10, 40, 200, 20}, 12, 0x999999);
    timeLab = Kit::label({W - 135, 40, 60, 20}, 12, 0x999999);
    timeLab->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{answerIcon1, answerIcon2, answerLab1,
                                                                          answerLab2, allLab, timeLab})
        answerBox->addSubview(v);
}

// The box starts at 40 and has 10 below it, so each height is the boxHeight of setQuestionModel
// plus 50: 40, 70 and 100 give 90, 120 and 150.
double AskQuestionCell::height(const QuestionModel& model) {
    const std::size_t n = answerCount(model);
    return n == 0 ? 90 : n == 1 ? 120 : 150;
}

// The red range starts at 4, after the four characters of "查看全部". Digits take one byte each, so
// the byte count of the number is also its length in characters: 12 gives a range of 2.
ui::AttributedString AskQuestionCell::allAnswers(std::int32_t count) {
    const std::string number = std::to_string(count);
    return ToolClass::labelColor("查看全部" + number + "个回答", ui::Color::fromHex(0xFF0000), number.size(), 4);
}

void AskQuestionCell::setQuestionModel(std::shared_ptr<QuestionModel> model) {
    questionModel = std::move(model);
    // A null model is stored, but the row keeps the texts and layout it had.
    if (!questionModel) return;
    const QuestionModel& m = *questionModel;
    const double W = ui::Screen::width();
    contentLab->setText(m.content);
    const std::size_t n = answerCount(m);
    const double boxHeight = n == 0 ? 40 : n == 1 ? 70 : 100;
    answerBox->setFrame({45, 40, W - 60, boxHeight});
    noneLab->setHidden(n != 0);
    answerIcon1->setHidden(n < 1);
    answerLab1->setHidden(n < 1);
    answerIcon2->setHidden(n < 2);
    answerLab2->setHidden(n < 2);
    allLab->setHidden(n == 0);
    timeLab->setHidden(n == 0);
    // answerText gives an empty string past the end of the list, so a label hidden here also loses
    // the answer of the row's earlier question.
    answerLab1->setText(answerText(m, 0));
    answerLab2->setText(answerText(m, 1));
    // The link goes 10 below the last answer shown: one answer ends at 30, so 40; two end at 60,
    // so 70. Its 20 points and 10 of margin then fill the box to 70 or 100.
    const double linkY = n >= 2 ? 70 : 40;
    allLab->setFrame({10, linkY, 200, 20});
    // The number comes from a_count, not from the size of answer_list, which decides the layout.
    allLab->setAttributedText(allAnswers(m.a_count));
    timeLab->setFrame({W - 135, linkY, 60, 20});
    timeLab->setText(ToolClass::getDateFromTimestamp(m.last_answer_time, "MM-dd"));
}
