/*
 * Lays out a timeline row once in the constructor, then fits it to a game in setCellData. Because
 * the table reuses cells, setCellData sets both outcomes of its choices (line end, point picture,
 * time or "当前", tag shown or hidden), so nothing of the game shown before remains.
 */
#include "community/MyTracksCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
// Left edge of the 1-wide line. The points are placed from it so that their middle falls on the
// line's: 85 - 5.5 + 6 = 85.5 for the large one, 85 - 3.5 + 4 = 85.5 for the small one.
constexpr double kLineX = 85;
}

std::shared_ptr<MyTracksCell> MyTracksCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<MyTracksCell>(reuseIdentifier);
}

MyTracksCell::MyTracksCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    auto content = contentView();
    dateLab = Kit::label({0, 40, 75, 15}, 11, 0x999999);
    dateLab->setTextAlignment(ui::TextAlignment::Right);
    dateLab->setIdentifier("MyTracksCell.date");
    content->addSubview(dateLab);
    timeLab = Kit::label({0, 55, 75, 15}, 11, 0x999999);
    timeLab->setTextAlignment(ui::TextAlignment::Right);
    timeLab->setIdentifier("MyTracksCell.time");
    content->addSubview(timeLab);
    lineView = Kit::line({kLineX, 0, 1, kHeight});
    lineView->setIdentifier("MyTracksCell.line");
    content->addSubview(lineView);
    pointImg = Kit::imageView({kLineX - 5.5, 49, 12, 12}, "zrv_user_point1");
    pointImg->setIdentifier("MyTracksCell.point");
    content->addSubview(pointImg);
    headImg = Kit::imageView({96, 30, 50, 50}, "", 10);
    content->addSubview(headImg);
    titleLab = Kit::label({156, 30, W - 150, 15}, 14, 0x666666);
    content->addSubview(titleLab);
    for (auto& tag : tagLabs) {
        // The tags start with no width; setCellData measures each text and places them.
        tag = Kit::label({156, titleLab->frame().maxY() + 17, 0, 16}, 10, 0x999999);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setBorder(1, ui::Color::fromHex(0xEEEEEE));
        tag->setCornerRadius(3);
        tag->setIdentifier("MyTracksCell.tag");
        content->addSubview(tag);
    }
}

void MyTracksCell::setCellData(int style, const std::shared_ptr<GameModel>& gameModel, ui::IndexPath index) {
    if (!gameModel) return;
    const GameModel& m = *gameModel;
    const double W = ui::Screen::width();

    // At the end of the timeline the line stops at 55, the middle of the point (51 + 4) and of the
    // row, so nothing leads on to a next row.
    if (style == 2) {
        lineView->setFrame({kLineX, 0, 1, 55});
        pointImg->setFrame({kLineX - 3.5, 51, 8, 8});
        pointImg->setImageNamed("zrv_user_point2");
    } else {
        lineView->setFrame({kLineX, 0, 1, kHeight});
        pointImg->setFrame({kLineX - 5.5, 49, 12, 12});
        pointImg->setImageNamed("zrv_user_point1");
    }

    if (index.row == 0 && m.is_close != 1) {
        // 30 high takes the room of both labels, 40 to 70, and centres the larger text beside the
        // point.
        dateLab->setFrame({0, 40, 75, 30});
        dateLab->setFont(ui::Font::system(16));
        dateLab->setText("当前");
        timeLab->setText("");
    } else {
        dateLab->setFrame({0, 40, 75, 15});
        dateLab->setFont(ui::Font::system(11));
        const std::string when = ToolClass::getDateFromTimestamp(
            ModelRule::toInt32(Json(m.times)).value_or(0), "yyyy-MM-dd HH:mm:ss");
        // The text splits at its space into day and time. Without a space, substr takes the whole
        // text as the day and the time stays blank.
        const auto space = when.find(' ');
        dateLab->setText(when.substr(0, space));
        timeLab->setText(space == std::string::npos ? "" : when.substr(space + 1));
    }

    headImg->setImageURL(m.gameicon, "bt_place_head");
    titleLab->setText(m.gamename);

    // Small phones get the smaller tag font.
    const double H = ui::Screen::height();
    const ui::Font font = ui::Font::system(H == 480 || H == 568 ? 8 : 10);
    double x = 156;
    std::size_t used = 0;
    for (const Json& t : m.biaoqianarr) {
        if (used == tagLabs.size()) break;
        // A tag without text (a null arrives as an empty text) would be an empty bordered chip.
        if (!t.is_string() || t.get_ref<const std::string&>().empty()) continue;
        const std::string text = t.get<std::string>();
        const double w = ToolClass::getSpaceLabelHeight(text, font, W, 0.5, 0).width;
        auto& tag = tagLabs[used++];
        tag->setFont(font);
        tag->setText(text);
        // The tag is 5 wider than its text and the next starts 5 after it: a text 30 wide gives a
        // tag from 156 to 191, then one at 196.
        tag->setFrame({x, titleLab->frame().maxY() + 17, w + 5, 16});
        tag->setHidden(false);
        x += w + 10;
    }
    // Tags left over from a game with more labels are emptied and hidden.
    for (; used < tagLabs.size(); ++used) {
        tagLabs[used]->setText("");
        tagLabs[used]->setHidden(true);
    }
}
