/*
 * Shows one question as a card whose frames are all fixed in the constructor, so filling it never
 * changes the layout. setCellData keeps the model, passes the common parts to fillCommon and then
 * shows or hides the reward. fillCommon takes the cut length and the date as arguments, which
 * leaves the choice of both to its caller.
 */
#include "community/UserAskQuestionCell.h"

#include "community/QuestionText.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<UserAskQuestionCell> UserAskQuestionCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<UserAskQuestionCell>(reuseIdentifier);
}

UserAskQuestionCell::UserAskQuestionCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    const double cw = W - 10;
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    contentView()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    card = std::make_shared<ui::View>(ui::Rect{5, 5, cw, 120});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    contentView()->addSubview(card);

    // Ends 10 before the points word: on a screen 375 wide the name runs from 80 to 275 and the
    // word starts at 285, as cw is 365.
    nameLab = Kit::label({80, 15, W - 180, 15}, 14, 0x999999, true);
    card->addSubview(nameLab);
    questionLab = ui::RichLabel::create({80, 35, W - 100, 45});
    questionLab->setFont(ui::Font::system(14));
    questionLab->setTextColor(ui::Color::fromHex(0x333333));
    card->addSubview(questionLab);
    timeLab = Kit::label({80, 90, 60, 20}, 12, 0x999999);
    card->addSubview(timeLab);
    pointWordLab = Kit::label({cw - 80, 15, 30, 20}, 13, 0xFF982C);
    pointWordLab->setText("积分");
    card->addSubview(pointWordLab);
    // Starts exactly where the 30 wide points word ends, so the two read as one: 285 + 30 = 315
    // for a cw of 365.
    pointBg = Kit::imageView({cw - 50, 15, 35, 20}, "zrv_wd_bg");
    pointLab = Kit::label({0, 0, 35, 20}, 13, 0xFFFFFF);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    pointBg->addSubview(pointLab);
    card->addSubview(pointBg);

    // The order of adding matters: what is put into this layer lies over the texts and the points
    // but under the icon and the answer count. It takes no touches, so it doesn't block the card
    // beneath it.
    middleLayer = std::make_shared<ui::View>(card->bounds());
    middleLayer->setUserInteractionEnabled(false);
    card->addSubview(middleLayer);
    gameIcon = Kit::imageView({10, 15, 60, 60}, "bt_place_head", 10);
    card->addSubview(gameIcon);
    answerLab = Kit::label({cw - 210, 90, 200, 20}, 12, 0x999999);
    answerLab->setTextAlignment(ui::TextAlignment::Right);
    card->addSubview(answerLab);
}

ui::AttributedString UserAskQuestionCell::allAnswers(std::int32_t count) {
    const std::string number = std::to_string(count);
    // The last two arguments are the length and the start of the red part, counted in characters:
    // four stand before the number, so 12 answers colour two characters from position 4. The
    // digits are ASCII, so size() is also their character count.
    return ToolClass::labelColor("查看全部" + number + "个回答", ui::Color::fromHex(0xFF0000), number.size(), 4);
}

void UserAskQuestionCell::fillCommon(const QuestionModel& m, std::size_t cut, std::int32_t date) {
    gameIcon->setImageURL(m.gameicon, "bt_place_head");
    nameLab->setText(m.gamename);
    // The question mark sits within the first line, so the cut text takes the label's two lines.
    questionLab->setMarkup(QuestionText::markup(QuestionText::cut(m.content, cut), 14));
    timeLab->setText(ToolClass::getDateFromTimestamp(date, "MM月dd日"));
    answerLab->setAttributedText(allAnswers(m.a_count));
}

void UserAskQuestionCell::setCellData(std::shared_ptr<QuestionModel> model, std::int32_t) {
    questionModel = std::move(model);
    // A null model is kept as well, but ends the fill here and leaves the views as they were.
    if (!questionModel) return;
    const QuestionModel& m = *questionModel;
    // This card is dated by the question's last answer.
    fillCommon(m, 25, m.last_answer_time);
    // Visibility is set both ways because a reused cell may still show the last question's reward.
    // A reward of 20 reads "+20"; 0 hides the word and the badge, and pointLab goes with the badge
    // that contains it.
    const bool reward = m.reward_intergral != 0;
    pointWordLab->setHidden(!reward);
    pointBg->setHidden(!reward);
    pointLab->setText("+" + std::to_string(m.reward_intergral));
}
