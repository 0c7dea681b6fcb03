/*
 * Draws one trade record as a state line with buttons above a card holding picture, title, game
 * and price. The constructor creates all the views once, with the buttons hidden; setGoodsModel
 * then resets the row and picks text, colour and buttons from the record's status. For a running
 * trade the state text comes from showCountdown, fed by a shared ticker the row holds only weakly.
 * Taps go out through callbacks, the buttons reporting just their tag.
 */
#include "trade/TradeRecordCell.h"

#include <algorithm>
#include <cmath>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "shell/ToolClass.h"

namespace {
// kDelete and kCancel both sit on buttons titled "删除", so the tag is the only thing that tells the
// host which one was tapped.
constexpr int kDelete = 101, kUse = 102, kModifyInfo = 103, kModifyPrice = 104, kOffShelf = 105, kPay = 106,
              kCancel = 107;
constexpr double kStateTop = 10, kStateHeight = 23, kCardHeight = 110;
const char* kClosed = "该游戏暂不支持账号交易";

ui::AttributedString coloured(const std::string& text, std::uint32_t colour) {
    ui::AttributedString s(text);
    s.setFont(ui::Font::system(13), 0, s.length());
    s.setColor(ui::Color::fromHex(colour), 0, s.length());
    return s;
}
}  // namespace

TradeRecordCell::TradeRecordCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(ui::Color::white());

    // Starts with no width; setStateText sizes it to each text, which also bounds the area that
    // takes the tap.
    stateLab = Kit::label({15, kStateTop, 0, kStateHeight}, 13, 0x666666);
    stateLab->setIdentifier("TradeRecordCell.state");
    stateLab->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    TradeRecordCell* self = this;  // the recogniser lives in the row's own label
    tap->addAction([self](ui::GestureRecognizer&) { self->stateClick(); });
    stateLab->addGestureRecognizer(tap);
    contentView()->addSubview(stateLab);

    // The 60 and 45 put a button in the rightmost slot, 15 points from the edge. Delete, off and
    // cancel share that slot, so a status may show only one of them. The slots at 110 and 140 both
    // end at W - 65, leaving a gap of 5, and likewise take one button at a time.
    deleteBtn = createBtn("删除", kDelete, false, 60, 45, "delete");
    useBtn = createBtn("如何使用", kUse, true, 140, 75, "use");
    modifyInfoBtn = createBtn("修改", kModifyInfo, true, 110, 45, "modify");
    modifyPriceBtn = createBtn("改价", kModifyPrice, true, 110, 45, "reprice");
    offShelfBtn = createBtn("下架", kOffShelf, true, 60, 45, "off");
    payBtn = createBtn("立即付款", kPay, true, 140, 75, "pay");
    cancelBtn = createBtn("删除", kCancel, false, 60, 45, "cancel");

    reasonLab = Kit::label({15, kStateTop + kStateHeight, W - 30, 32}, 13, 0x999999);
    reasonLab->setNumberOfLines(0);
    reasonLab->setIdentifier("TradeRecordCell.reason");
    contentView()->addSubview(reasonLab);

    backView = std::make_shared<ui::View>(ui::Rect{0, kStateTop + kStateHeight + 10, W, kCardHeight});
    backView->setBackgroundColor(ui::Color::white());
    backView->addSubview(Kit::line({15, 0, W - 30, 0.5}));
    headImg = Kit::imageView({15, 10, 135, 75}, "", 5);
    headImg->setContentMode(ui::ContentMode::AspectFill);
    titleLab = Kit::label({165, 10, W - 180, 40}, 16, 0x333333);
    titleLab->setNumberOfLines(0);
    titleLab->setIdentifier("TradeRecordCell.title");
    nameLab = Kit::label({165, 65, 0, 20}, 12, 0x999999);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setCornerRadius(10);
    nameLab->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    nameLab->setIdentifier("TradeRecordCell.game");
    numLab = Kit::label({W - 15, 65, 0, 20}, 16, 0xFF0000);
    numLab->setTextAlignment(ui::TextAlignment::Right);
    numLab->setIdentifier("TradeRecordCell.amount");
    for (const ui::ViewPtr& v : std::initializer_list<ui::ViewPtr>{headImg, titleLab, nameLab, numLab})
        backView->addSubview(v);
    backView->addSubview(Kit::line({0, kCardHeight - 5, W, 5}));
    contentView()->addSubview(backView);
}

std::shared_ptr<ui::Button> TradeRecordCell::createBtn(const std::string& title, int tag, bool accent,
                                                       double fromRight, double width, const std::string& id) {
    const double W = ui::Screen::width();
    const std::uint32_t colour = accent ? 0xFF982C : 0x666666;
    auto b = Kit::button({W - fromRight, kStateTop, width, kStateHeight}, title, 12, colour, 0xFFFFFF, 11.5);
    b->setBorder(1, ui::Color::fromHex(accent ? 0xFF982C : 0xEEEEEE));
    b->setTag(tag);
    b->setIdentifier("TradeRecordCell." + id);
    b->setHidden(true);
    TradeRecordCell* self = this;  // the button lives in the row
    b->addAction(ui::TouchUpInside, [self, tag](ui::Control&) {
        // The callback is looked up at the tap, so the host may set or replace it after the row is
        // built.
        if (self->cellButtonClick) self->cellButtonClick(tag);
    });
    contentView()->addSubview(b);
    return b;
}

// setGoodsModel hides exactly these before each fill. A button left out of the list would stay
// visible when the row is reused for another status.
std::vector<std::shared_ptr<ui::Button>> TradeRecordCell::buttons() const {
    return {deleteBtn, useBtn, modifyInfoBtn, modifyPriceBtn, offShelfBtn, payBtn, cancelBtn};
}

std::string TradeRecordCell::timeFormatted(int seconds) { return CountdownTicker::secondsOrMinutes(seconds); }

// Underlined because this is the one state whose label reacts to a tap, see stateClick.
ui::AttributedString TradeRecordCell::getAttr() {
    auto text = coloured("审核未通过", 0xFF0000);
    text.setUnderline(0, text.length());
    return text;
}

void TradeRecordCell::setStateText(const ui::AttributedString& text) {
    const double W = ui::Screen::width();
    stateLab->setAttributedText(text);
    const double w = std::ceil(ui::TextLayout::measure(text, ui::Font::system(13), {0, kStateHeight}).width);
    // The cap keeps the text clear of the widest button: on a 375-point screen it ends at 230 at
    // the latest, and a button in the 140 slot begins at 235.
    stateLab->setFrame({15, kStateTop, std::min(w, W - 160), kStateHeight});
}

// Rows are reused, so everything a former record may have left is reset first, and the ticker is
// released even when the new model is null. A null model stops there, with the labels keeping
// their former contents.
void TradeRecordCell::setGoodsModel(std::shared_ptr<GoodsModel> model) {
    goodsModel = std::move(model);
    for (const auto& b : buttons()) b->setHidden(true);
    reasonLab->setHidden(true);
    textColour_ = 0x666666;
    auto ticker = ticker_.lock();
    // A row bound to a record of an earlier fill must not count for this one.
    if (ticker) ticker->unbind(shared_from_this());
    if (!goodsModel) return;
    const GoodsModel& g = *goodsModel;
    const double W = ui::Screen::width();
    const std::string time = ToolClass::getDateFromTimestamp(g.show_time, "（MM-dd HH:mm）");
    double cardTop = kStateTop + kStateHeight + 10;

    const int s = g.goods_status;
    const bool closed = g.game_is_close == 1;
    bool countdown = false;
    // Stays empty only for a countdown, whose text showCountdown writes; every other branch sets
    // it, if only to an empty string.
    std::optional<ui::AttributedString> text;
    auto show = [](const std::shared_ptr<ui::Button>& b) { b->setHidden(false); };
    // Tested before the plain states so that a closed game overrides them. A buyer in state 4 is
    // not caught here and still gets the countdown with pay and cancel; finished, refused and
    // taken-off records also keep their usual look.
    if (closed && (s == 1 || s == 2 || s == 3 || (s == 4 && g.is_seller != 0))) {
        // The seller's notice stays: the row neither counts nor stops the list's ticker.
        textColour_ = 0xFF0000;
        text = coloured(kClosed, textColour_);
        show(offShelfBtn);
    } else if (s == 1) {
        text = coloured("待审核", textColour_);
        show(modifyInfoBtn);
        show(offShelfBtn);
    } else if (s == 2) {
        textColour_ = 0x999999;
        text = coloured("审核中", textColour_);
    } else if (s == 3) {
        text = coloured("出售中", textColour_);
        show(modifyPriceBtn);
        show(offShelfBtn);
    } else if (s == 4) {
        textColour_ = 0x999999;
        countdown = true;
        if (g.is_seller == 0) {
            show(payBtn);
            show(cancelBtn);
        }
    } else if (s == 5) {
        textColour_ = 0x999999;
        text = coloured("已购买    " + time, textColour_);
        // Recolours just the three characters of "已购买"; the time after them stays grey.
        text->setColor(ui::Color::fromHex(0xFF0000), 0, 3);
        show(useBtn);
        show(deleteBtn);
    } else if (s == 10) {
        textColour_ = 0xFF0000;
        text = coloured("已出售" + time, textColour_);
        show(deleteBtn);
    } else if (s == -2) {
        textColour_ = 0x999999;
        text = coloured("已下架", textColour_);
        show(modifyInfoBtn);
        show(deleteBtn);
    } else if (s == -1) {
        textColour_ = 0xFF0000;
        text = getAttr();
        show(modifyInfoBtn);
        show(deleteBtn);
        reasonLab->setText(g.fail_reason);
        reasonLab->setHidden(false);
        // The reason takes the space from 33 to 65, so the card starts at 65 instead of the usual
        // 43.
        cardTop = reasonLab->frame().maxY();
    } else {
        // A state outside the table: no stale text of an earlier record.
        text = coloured("", textColour_);
    }
    if (text) setStateText(*text);

    if (countdown) {
        if (ticker) {
            ticker->start();
            std::weak_ptr<TradeRecordCell> weak = std::static_pointer_cast<TradeRecordCell>(shared_from_this());
            // Bound by row and listing id. The callbacks hold the row weakly, so they don't keep
            // it alive, and a tick after its end does nothing.
            ticker->bind(
                shared_from_this(), std::to_string(g.gid), g.count_down,
                [weak](int left) {
                    if (auto c = weak.lock()) c->showCountdown(left);
                },
                [weak] {
                    auto c = weak.lock();
                    if (c && c->cellCountDownToZero) c->cellCountDownToZero();
                });
        } else {
            // Without a ticker the remaining time is drawn once and stands still.
            showCountdown(g.count_down);
        }
    }

    backView->setFrame({0, cardTop, W, kCardHeight});
    headImg->setImageURL(g.goods_pic, "bt_place_horizon");
    titleLab->setText(g.goods_title);
    ui::AttributedString price("￥" + std::to_string(g.goods_price));
    price.setFont(ui::Font::system(16), 0, price.length());
    // The currency sign is smaller than the digits, 10 against 16.
    price.setFont(ui::Font::system(10), 0, 1);
    // The price is sized first and the game name gets what is left. On a 375-point screen the
    // price takes at most 92, leaving the name 83 plus 10 of padding, so its frame ends at 258 and
    // the price begins at 268. The 10-point gap holds at other widths as long as the room is not
    // clamped to zero.
    const double priceW = std::min(std::ceil(ui::TextLayout::measure(price, ui::Font::system(16), {0, 20}).width),
                                   std::floor((W - 190) / 2));
    numLab->setAttributedText(price);
    const double picBottom = headImg->frame().maxY();
    numLab->setFrame({W - 15 - priceW, picBottom - 20, priceW, 20});
    const double room = std::max(0.0, W - 200 - priceW);
    const double nameW =
        std::min(std::ceil(ui::TextLayout::measure(g.gamename, ui::Font::system(12), {0, 20}).width), room);
    nameLab->setText(g.gamename);
    nameLab->setFrame({165, picBottom - 20, nameW + 10, 20});
}

// Called on each tick, after setGoodsModel has returned, which is why the colour is kept in
// textColour_. 0 or less gives the word without a time.
void TradeRecordCell::showCountdown(int left) {
    // Run out: the word alone until the list comes again.
    auto text = coloured(left >= 1 ? "交易中" + timeFormatted(left) : std::string("交易中"), textColour_);
    // Only "交易中" turns blue; the time keeps the grey.
    text.setColor(ui::Color::fromHex(0x009BF8), 0, 3);
    setStateText(text);
}

void TradeRecordCell::stateClick() {
    // The label takes taps in every state, but only a refused record has a reason to open.
    if (!goodsModel || goodsModel->goods_status != -1) return;
    if (cellReasonClick) cellReasonClick();
}
