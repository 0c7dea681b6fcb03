/*
 * Lays out an interaction row once and fills it from the model in setMsgModel, without reading the
 * store. The static helpers turn the type and time into text and keep no state.
 */
#include "community/MsgCell1.h"

#include "kit/Kit.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

MsgCell1::MsgCell1(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setBackgroundColor(ui::Color::white());
    auto content = contentView();
    headImg = Kit::imageView({20, 20, 30, 30}, "bt_head", 15);
    headImg->setIdentifier("MsgCell1.head");
    const double x = headImg->frame().maxX() + 10;
    titleLab = Kit::label({x, 20, W - 200, 30}, 13, 0x999999);
    titleLab->setIdentifier("MsgCell1.title");
    timeLab = Kit::label({W - 150, 20, 130, 30}, 13, 0x999999);
    timeLab->setTextAlignment(ui::TextAlignment::Right);
    timeLab->setIdentifier("MsgCell1.time");
    const double below = timeLab->frame().maxY();
    contentLab = Kit::label({x, below + 6, W - 140, 30}, 14, 0x666666);
    contentLab->setIdentifier("MsgCell1.content");
    lookImg = Kit::imageView({W - 70, below + 13, 16, 16}, "zrv_msg_msg");
    lookLab = Kit::label({lookImg->frame().maxX() + 4, below + 6, 30, 30}, 13, 0x009BF8);
    lookLab->setText("查看");
    for (const ui::ViewPtr& v : {ui::ViewPtr(headImg), ui::ViewPtr(titleLab), ui::ViewPtr(timeLab),
                                 ui::ViewPtr(contentLab), ui::ViewPtr(lookImg), ui::ViewPtr(lookLab)})
        content->addSubview(v);
    content->addSubview(Kit::line({0, 99.5, W, 0.5}));
}

// Compares formatted dates, not a difference in seconds: 23:59 and 00:01 are two minutes apart but
// fall on different days, while 00:01 and 23:59 of one date match.
bool MsgCell1::isToday(std::int32_t time) {
    const auto now = static_cast<std::int32_t>(foundation::MainLoop::main().wallTime());
    return ToolClass::getDateFromTimestamp(time, "yyyy-MM-dd") == ToolClass::getDateFromTimestamp(now, "yyyy-MM-dd");
}

std::string MsgCell1::timeText(std::int32_t time) {
    if (isToday(time)) return "今日  " + ToolClass::getDateFromTimestamp(time, "HH:mm");
    return ToolClass::getDateFromTimestamp(time, "yyyy/MM/dd HH:mm");
}

std::string MsgCell1::actionText(std::int32_t type) {
    if (type == 1 || type == 3) return "   赞了我";
    if (type == 2) return "   回复了我";
    return "";
}

void MsgCell1::setMsgModel(std::shared_ptr<MsgModel> model) {
    msgModel = std::move(model);
    if (!msgModel) return;
    headImg->setImageURL(msgModel->user_icon, "bt_head");
    const std::string action = actionText(msgModel->type);
    // A type without an action text blanks the title outright, since a reused cell would otherwise
    // keep the name of its previous row. For the others the name's range is measured in UTF-16
    // units, not bytes: a name of two Chinese characters is 2 units long but 6 bytes in UTF-8, and
    // a byte count would colour the action as well.
    if (action.empty()) {
        titleLab->setText("");
    } else {
        // The name stands out from the grey action.
        titleLab->setAttributedText(ToolClass::labelColor(msgModel->user_nickname + action, ui::Color::fromHex(0x333333),
                                                          ui::Utf16::length(msgModel->user_nickname), 0));
    }
    timeLab->setText(timeText(msgModel->add_time));
    contentLab->setText(msgModel->content);
}
