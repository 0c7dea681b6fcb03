/*
 * Lays out a notice row with fixed frames once, in the constructor, and fills it anew for each use
 * in setCellData. The model mainly supplies the mid; the values shown come from the stored row,
 * with the model's own as a fallback.
 */
#include "community/MsgCell.h"

#include "data/DBHelper.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

MsgCell::MsgCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setBackgroundColor(ui::Color::white());
    auto content = contentView();
    iconImg = Kit::imageView({20, 20, 30, 30}, "bt_msg_xt");
    typeLab = Kit::label({iconImg->frame().maxX() + 10, 20, 65, 30}, 15, 0x333333, true);
    typeLab->setIdentifier("MsgCell.kind");
    newImg = Kit::imageView({typeLab->frame().maxX(), 25, 20, 10}, "bt_msg_new");
    newImg->setIdentifier("MsgCell.new");
    timeLab = Kit::label({W - 150, 20, 130, 30}, 13, 0x999999);
    timeLab->setTextAlignment(ui::TextAlignment::Right);
    timeLab->setIdentifier("MsgCell.time");
    titleLab = Kit::label({iconImg->frame().maxX() + 10, timeLab->frame().maxY() + 6, W - 100, 30}, 14, 0x666666);
    titleLab->setIdentifier("MsgCell.title");
    // The list names ViewPtr for each entry because images and labels have different pointer
    // types, and the loop needs a common one.
    for (const ui::ViewPtr& v : {ui::ViewPtr(iconImg), ui::ViewPtr(typeLab), ui::ViewPtr(newImg),
                                 ui::ViewPtr(timeLab), ui::ViewPtr(titleLab)})
        content->addSubview(v);
    content->addSubview(Kit::line({0, 99.5, W, 0.5}));
}

std::string MsgCell::kindText(int pageType) {
    switch (pageType) {
        case 1:
        case 11:
            return "系统消息";
        case 2:
            return "客服消息";
        case 3:
            return "活动消息";
        default:
            return "";
    }
}

void MsgCell::setCellData(const std::shared_ptr<MsgModel>& model) {
    if (!model) return;
    // Starts from the model's values and overwrites them if the mid is found in the table. A
    // notice deleted meanwhile still shows its kind, title and read state.
    int pageType = model->page_type;
    int read = model->read;
    std::string title = model->title;
    std::int64_t date = 0;
    bool stored = false;
    {
        DBHelper db;
        auto rows = db.getOneMsg(model->mid);
        if (rows.next()) {
            pageType = rows.intForColumn("page_type");
            read = rows.intForColumn("read");
            title = rows.stringForColumn("title");
            date = rows.longForColumn("date");
            stored = true;
        }
        db.close();
    }
    typeLab->setText(kindText(pageType));
    newImg->setHidden(read != 0);
    // Only the stored row supplies a date here, so a notice that is gone gets an empty time and
    // not the one for 0.
    timeLab->setText(stored ? ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(date), "yyyy/MM/dd HH:mm") : "");
    titleLab->setText(title);
}
