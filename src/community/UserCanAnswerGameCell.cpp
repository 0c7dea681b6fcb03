/*
 * Draws one game tile from a QuestionModel, either a game with its number of requests or the
 * "more" tile. setQuestionModel fills the labels and asks for a layout, and layoutSubviews places
 * them from the tile's width. Both call build first, so the views exist whichever runs first.
 */
#include "community/UserCanAnswerGameCell.h"

#include "kit/Kit.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

UserCanAnswerGameCell::UserCanAnswerGameCell(ui::Rect frame) : ui::CollectionViewCell(frame) {}

ui::AttributedString UserCanAnswerGameCell::helpText(std::int32_t count) {
    // 99 is shown as it is, 100 becomes "99+". The colour range starts at 1, after "有", and its
    // length is that of the text shown: 3 for "99+".
    const std::string number = count > 99 ? "99+" : std::to_string(count);
    return ToolClass::labelColor("有" + number + "条求助", ui::Color::fromHex(0x11A8FF), ui::Utf16::length(number), 1);
}

// The tile is laid out for its width once the flow layout gave it one.
void UserCanAnswerGameCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    build();
    const double w = bounds().width();
    // Each part hangs from the one above. At a width of 110 the icon is 74 square and ends at 85,
    // the name at 109, the help line at 130 and the button at 165.
    iconImg->setFrame({18, 11, w - 36, w - 36});
    nameLab->setFrame({5, iconImg->frame().maxY() + 10, w - 10, 14});
    helpLab->setFrame({5, nameLab->frame().maxY() + 9, w - 10, 12});
    btnLab->setFrame({15, helpLab->frame().maxY() + 10, w - 30, 25});
}

void UserCanAnswerGameCell::build() {
    // Runs once per tile; a second pass would stack another set of views on a reused one.
    if (built_) return;
    built_ = true;
    auto cv = contentView();
    cv->setBackgroundColor(ui::Color::white());
    cv->setCornerRadius(5);
    cv->setClipsToBounds(true);
    iconImg = Kit::imageView({}, "bt_place_head", 15);
    cv->addSubview(iconImg);
    nameLab = Kit::label({}, 14, 0x666666);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    cv->addSubview(nameLab);
    helpLab = Kit::label({}, 12, 0x999999);
    helpLab->setTextAlignment(ui::TextAlignment::Center);
    cv->addSubview(helpLab);
    btnLab = Kit::label({}, 13, 0xFFFFFF);
    btnLab->setTextAlignment(ui::TextAlignment::Center);
    btnLab->setCornerRadius(12.5);
    btnLab->setClipsToBounds(true);
    cv->addSubview(btnLab);
}

void UserCanAnswerGameCell::setQuestionModel(std::shared_ptr<QuestionModel> model) {
    build();
    questionModel = std::move(model);
    if (!questionModel) return;
    const QuestionModel& m = *questionModel;
    // Both branches set the same properties, because a reused tile may change from one kind to the
    // other.
    if (m.isMore()) {
        iconImg->setImageNamed("zrv_wd_more");
        nameLab->setText("更多回答");
        helpLab->setText("快去帮助TA");
        btnLab->setText("查看");
        btnLab->setTextColor(ui::Color::fromHex(0xFF8F19));
        btnLab->setBackgroundColor(ui::Color::fromHex(0xFFF1E2));
    } else {
        iconImg->setImageURL(m.gameicon, "bt_place_head");
        nameLab->setText(m.gamename);
        helpLab->setAttributedText(helpText(m.question_count));
        btnLab->setText("帮帮TA");
        btnLab->setTextColor(ui::Color::white());
        btnLab->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    }
    setNeedsLayout();
}
