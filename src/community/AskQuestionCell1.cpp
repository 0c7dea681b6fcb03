/*
 * Lays out one answer row whose height follows its text. The constructor makes the views, and
 * setQuestionModel fills them and places those that depend on the content: the medals follow the
 * nickname, and the date follows the answer. The static height measures the text with the same
 * helper as setQuestionModel, so the row the table reserves fits what is drawn in it. The avatar's
 * tap handler is kept apart from the model and has to be set again when a row is reused.
 */
#include "community/AskQuestionCell1.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// The width is that of contentLab, 60 on the left and 15 on the right; changing one without the
// other would cut the text or leave a gap.
double textHeight(const std::string& text) {
    return ToolClass::getSpaceLabelHeight(text, ui::Font::system(14), ui::Screen::width() - 75, 0, 0).height;
}

}  // namespace

std::shared_ptr<AskQuestionCell1> AskQuestionCell1::create(const std::string& reuseIdentifier) {
    return std::make_shared<AskQuestionCell1>(reuseIdentifier);
}

AskQuestionCell1::AskQuestionCell1(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    contentView()->setBackgroundColor(ui::Color::white());
    auto cv = contentView();

    headImg = Kit::imageView({15, 15, 35, 35}, "bt_place_head", 17.5);
    cv->addSubview(headImg);
    headBtn = std::make_shared<ui::Button>(ui::Rect{15, 15, 35, 35});
    headBtn->setIdentifier("AskQuestionCell1.head");
    // headClick is read at the time of the tap, so a handler set later is the one that runs. The
    // local copy keeps it alive even if it is replaced while running.
    headBtn->addAction(ui::TouchUpInside, [this](ui::Control&) {
        if (auto f = headClick) f();
    });
    cv->addSubview(headBtn);

    LevelBadge::Style badge;
    badge.icon = {5, 3, 10, 10};
    badge.name = {14, 0, 20, 16};
    badge.fontSize = 8;
    badge.colour = 0xDB6D0A;
    levelBadge = LevelBadge::create({14, 45, 37, 16}, badge);
    cv->addSubview(levelBadge);

    nameLab = Kit::label({60, 15, 0, 20}, 13, 0x999999, true);
    cv->addSubview(nameLab);
    medalView = std::make_shared<ui::View>(ui::Rect{60, 15, 74, 20});
    // A step of 19 puts the fourth medal at 57; with its width of 17 it ends at 74, the width of
    // medalView.
    for (std::size_t i = 0; i < medals.size(); ++i) {
        medals[i] = Kit::imageView({19.0 * static_cast<double>(i), 0, 17, 20});
        medalView->addSubview(medals[i]);
    }
    cv->addSubview(medalView);

    pointWordLab = Kit::label({W - 80, 15, 30, 20}, 13, 0xFF982C);
    pointWordLab->setTextAlignment(ui::TextAlignment::Center);
    pointWordLab->setText("积分");
    cv->addSubview(pointWordLab);
    pointBg = Kit::imageView({W - 50, 15, 35, 20}, "zrv_wd_bg");
    cv->addSubview(pointBg);
    pointLab = Kit::label({0, 0, 35, 20}, 13, 0xFFFFFF);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    pointBg->addSubview(pointLab);

    contentLab = Kit::label({60, 45, W - 75, 0}, 14, 0x333333);
    contentLab->setNumberOfLines(0);
    cv->addSubview(contentLab);
    timeLab = Kit::label({W - 115, 0, 100, 20}, 13, 0x999999);
    timeLab->setTextAlignment(ui::TextAlignment::Right);
    cv->addSubview(timeLab);
}

// The 85 is 45 above the text, 10 between text and date, 20 for the date and 10 below it.
double AskQuestionCell1::height(const QuestionModel& model) { return textHeight(model.content) + 85; }

void AskQuestionCell1::setQuestionModel(std::shared_ptr<QuestionModel> model) {
    questionModel = std::move(model);
    if (!questionModel) return;
    const QuestionModel& m = *questionModel;
    const double W = ui::Screen::width();
    headImg->setImageURL(m.user_icon, "bt_head");
    levelBadge->setLevel(m.user_level);

    nameLab->setText(m.user_nickname);
    // With points, a long nickname is cut where its medals still end before "积分".
    const double nameMax = m.reward_intergral != 0 ? pointWordLab->frame().x() - 5 - 79 - 60 : W - 214;
    // The 79 is the gap of 5 and the 74 of the medals. At a width of 375 the limit with points is
    // 295 - 144 = 151: the name ends at 211, the medals run from 216 to 290, and "积分" starts at
    // 295. Without points the limit is 161.
    const double nameW =
        std::min(ToolClass::getSpaceLabelHeight(m.user_nickname, ui::Font::boldSystem(13), W, 0, 0).width, nameMax);
    nameLab->setFrame({60, 15, nameW, 20});
    medalView->setFrame({nameLab->frame().maxX() + 5, 15, 74, 20});
    const auto names = LevelBadge::medalImages(m.pay_level, m.sign_level, m.comment_level, m.answer_level);
    // medalImages has to give at least as many names as there are medals, and in the order of the
    // views.
    for (std::size_t i = 0; i < medals.size(); ++i) medals[i]->setImageNamed(names[i]);

    const bool reward = m.reward_intergral != 0;
    pointWordLab->setHidden(!reward);
    pointBg->setHidden(!reward);
    pointLab->setHidden(!reward);
    pointLab->setText("+" + std::to_string(m.reward_intergral));

    const double h = textHeight(m.content);
    contentLab->setFrame({60, 45, W - 75, h});
    contentLab->setText(m.content);
    timeLab->setFrame({W - 115, contentLab->frame().maxY() + 10, 100, 20});
    timeLab->setText(ToolClass::getDateFromTimestamp(m.add_time, "MM月dd日"));
}
