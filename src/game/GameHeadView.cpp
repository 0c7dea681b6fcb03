/*
 * Lays out the header from top to bottom in a single pass. The common part comes first and returns
 * the panel's top, from which one of two layouts places its tag rows and size line downwards. The
 * questions block and the closing line are measured from the bottom of the frame instead, so the
 * frame's height decides the room between the two groups. Later subviews lie over earlier ones,
 * which makes the order of the steps part of the design. A tap on the button comes back through
 * to_ask and leaves by askClick with the game.
 */
#include "game/GameHeadView.h"

#include <string>

#include "kit/Kit.h"
#include "net/JsonFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {

std::shared_ptr<ui::ImageView> iconView(ui::Rect frame, const std::string& url) {
    auto v = std::make_shared<ui::ImageView>(frame);
    v->setImageURL(url, "bt_place_head");
    // AspectFill lets the picture reach past its frame, so it has to be clipped; the rounded
    // corners of the card's icon need the clipping as well.
    v->setContentMode(ui::ContentMode::AspectFill);
    v->setClipsToBounds(true);
    return v;
}

}  // namespace

std::shared_ptr<GameHeadView> GameHeadView::create(ui::Rect frame, std::shared_ptr<GameModel> gameModel) {
    auto v = std::make_shared<GameHeadView>(frame);
    // A null game becomes an empty model, because the building steps below dereference gameModel
    // without a test.
    v->gameModel = gameModel ? std::move(gameModel) : std::make_shared<GameModel>();
    v->setBackgroundColor(ui::Color::white());
    // Comes before the layouts: they need the returned top, and their labels must lie over the
    // white panel added in here.
    double panelTop = v->initCommon();
    if (v->gameModel->game_type == 1) v->initBTView(panelTop);
    else v->initOtherView(panelTop);
    v->addwdView();
    v->addSubview(Kit::line({0, frame.height() - 5, ui::Screen::width(), 5}));
    return v;
}

// The pieces meet at one edge, S + 174. With a status bar of 20 the card spans 64 to 194, the fade
// 164 to 194, and the panel starts at 194. Moving one of them means moving the others and the
// returned value.
double GameHeadView::initCommon() {
    const double W = ui::Screen::width();
    const double S = ui::Screen::statusBarHeight();
    const bool bt = gameModel->game_type == 1;
    bgImg = iconView({0, 0, W, 200}, gameModel->gameicon);
    addSubview(bgImg);
    bgBlur = std::make_shared<ui::BlurView>(ui::Rect{0, 0, W, 200}, ui::BlurView::Style::Light);
    addSubview(bgBlur);

    auto panel = std::make_shared<ui::View>(ui::Rect{0, S + 174, W, bt ? 100.0 : 80.0});
    panel->setBackgroundColor(ui::Color::white());
    panel->setIdentifier("GameHeadView.panel");
    addSubview(panel);

    // The backdrop fades into the panel.
    auto fade = std::make_shared<ui::View>(ui::Rect{0, S + 144, W, 30});
    // White throughout; the mask's alpha, rising from 0 to 1 over the 30 points, makes the
    // transition. The card is added later and so is not covered by it.
    fade->setBackgroundColor(ui::Color::white());
    ui::Gradient mask;
    mask.frame = {0, 0, W, 30};
    mask.colors = {ui::Color::white().withAlpha(0), ui::Color::white()};
    fade->setMaskGradient(mask);
    addSubview(fade);

    auto card = std::make_shared<ui::View>(ui::Rect{15, S + 44, W - 30, 130});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    card->setIdentifier("GameHeadView.card");
    addSubview(card);
    auto icon = iconView({(W - 30 - 75) / 2, 20, 75, 75}, gameModel->gameicon);
    icon->setCornerRadius(12);
    card->addSubview(icon);
    auto name = Kit::label({0, 105, W - 30, 25}, 18, 0x333333, true);
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setText(gameModel->gamename);
    card->addSubview(name);
    if (!bt) addBadge(*card);
    return S + 174;
}

// Places the labels from x = 0 and centres the row afterwards, when its width is known. Text
// widths of 20 and 30 give labels at 0 and 35, 30 and 40 wide, and x ends at 80; on a 375 screen
// the row then starts at 147.5. An empty list still gives a row of full height and no width, so
// what is placed below by maxY does not move up.
std::shared_ptr<ui::View> GameHeadView::tagRow(const std::vector<Json>& tags, double y, const TagStyle& style) {
    const double W = ui::Screen::width();
    const ui::Font font = ui::Font::system(style.fontSize);
    auto row = std::make_shared<ui::View>(ui::Rect{0, y, 0, style.rowHeight});
    double x = 0;
    for (const Json& raw : tags) {
        Json tag = JsonFormat::changeType(raw);
        std::string text = foundation::str(tag, "biaoqian");
        double w = ToolClass::getSpaceLabelHeight(text, font, W, 0.5, 0).width;
        auto label = Kit::label({x, 0, w + 10, style.labelHeight}, font,
                                style.coloured ? 0xFFFFFF : 0x666666);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setText(text);
        label->setCornerRadius(style.cornerRadius);
        label->setClipsToBounds(true);
        if (style.coloured) {
            if (auto c = ToolClass::colorWithHexString(foundation::member(tag, "bgcolor"))) label->setBackgroundColor(*c);
        } else {
            label->setBorder(ui::Border{1, ui::Color::fromHex(0xEEEEEE)});
        }
        row->addSubview(label);
        x += w + 15;
    }
    row->setFrame({(W - x) / 2, y, x, style.rowHeight});
    return row;
}

// The first test wins: a game of type 3, or one with size "0", shows its introduction alone,
// whatever else is set. Otherwise size "120" with introduction "fun" gives 120M | “fun”, and with
// no introduction just 120M.
std::string GameHeadView::sizeLine(const GameModel& game) {
    if (game.game_type == 3 || game.apksize == "0") return "“" + game.game_intro + "”";
    if (game.game_intro.empty()) return game.apksize + "M";
    return game.apksize + "M | “" + game.game_intro + "”";
}

void GameHeadView::initBTView(double panelTop) {
    const double W = ui::Screen::width();
    TagStyle outlined{20, 20, 10, false, 10};
    auto top = tagRow(gameModel->top_biaoqianarr, panelTop + 10, outlined);
    top->setIdentifier("GameHeadView.tags");
    addSubview(top);
    double y = top->frame().maxY() + 5;
    auto size = Kit::label({20, y, W - 40, 20}, 13, 0x666666);
    size->setTextAlignment(ui::TextAlignment::Center);
    // Composed here and not through sizeLine, so a change to that function does not reach this
    // layout.
    size->setText(gameModel->apksize + "M | “" + gameModel->game_intro + "”");
    size->setIdentifier("GameHeadView.size");
    addSubview(size);
    auto coloured = tagRow(gameModel->biaoqianarr, size->frame().maxY() + 10, TagStyle{16, 18, 10, true, 9});
    coloured->setIdentifier("GameHeadView.tags2");
    addSubview(coloured);
}

// One tag row in the default style, then the size line. With panelTop at 194 they take 204 to 222
// and 227 to 247, and the panel ends at 274.
void GameHeadView::initOtherView(double panelTop) {
    const double W = ui::Screen::width();
    auto top = tagRow(gameModel->top_biaoqianarr, panelTop + 10, TagStyle{});
    top->setIdentifier("GameHeadView.tags");
    addSubview(top);
    auto size = Kit::label({20, top->frame().maxY() + 5, W - 40, 20}, 13, 0x666666);
    size->setTextAlignment(ui::TextAlignment::Center);
    size->setText(sizeLine(*gameModel));
    size->setIdentifier("GameHeadView.size");
    addSubview(size);
}

// The badge has one state, chosen in this order: recycling, hidden, plain discount, limited
// discount with the old one struck through. A recycle_discount of 80 therefore shows 80% even when
// hide_discount_label is set.
void GameHeadView::addBadge(ui::View& card) {
    const GameModel& g = *gameModel;
    auto badge = std::make_shared<ui::ImageView>(ui::Rect{card.frame().width() - 70, 0, 55, 62});
    badge->setIdentifier("GameHeadView.badge");
    auto label = Kit::label({2.5, 18, 50, 20}, 20, 0xFFFFFF);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setIdentifier("GameHeadView.badgeText");
    badge->addSubview(label);
    card.addSubview(badge);
    // Ranges count UTF-16 units. For "6.5" the large font covers units 0 to 2 and the small one
    // the single unit at 3, which is the sign after the number.
    auto withSmallZhe = [](const std::string& number) {
        ui::AttributedString s(number + "折");
        s.setFont(ui::Font::system(20), 0, ui::Utf16::length(number));
        s.setFont(ui::Font::system(9), ui::Utf16::length(number), 1);
        return s;
    };
    if (g.recycle_discount != 0) {
        badge->setImageNamed("zrv_mob_discountBg1");
        // Two lines need the whole badge, so the label grows from its one-line frame and its line
        // limit is lifted.
        label->setFrame({0, 0, 55, 62});
        label->setNumberOfLines(0);
        label->setText(std::to_string(g.recycle_discount) + "%\n回收");
    } else if (g.hide_discount_label != "0") {
        badge->setHidden(true);
        label->setHidden(true);
    } else if (g.dis_discount == "0") {
        if (g.discount == "10") return;  // no discount: the badge stays empty
        badge->setImageNamed("zrv_mob_discountBg1");
        label->setAttributedText(withSmallZhe(g.discount));
    } else {
        badge->setImageNamed("zrv_mob_discountBg2");
        label->setAttributedText(withSmallZhe(g.dis_discount));
        auto was = Kit::label({2.5, 40, 50, 11}, 11, 0xFFFFFF);
        was->setTextAlignment(ui::TextAlignment::Center);
        ui::AttributedString s(g.discount + "折", {.font = ui::Font::system(11), .color = ui::Color::white()});
        // The strike covers the whole old price, the sign included.
        s.setStrikethrough(0, s.length());
        was->setAttributedText(s);
        was->setIdentifier("GameHeadView.badgeWas");
        badge->addSubview(was);
    }
}

// Hangs from the bottom edge: in a frame 334 high the block spans 259 to 319, and the closing line
// of create starts at 329.
void GameHeadView::addwdView() {
    const double W = ui::Screen::width();
    const double H = frame().height();
    wdView = std::make_shared<ui::View>(ui::Rect{10, H - 75, W - 20, 60});
    wdView->setBackgroundColor(ui::Color::white());
    addSubview(wdView);
    wdView->addSubview(Kit::imageView({0, 0, W - 20, 10}, "zrv_wd_line1"));
    wdView->addSubview(Kit::imageView({0, 50, W - 20, 10}, "zrv_wd_line2"));

    const ui::Color red = ui::Color::fromHex(0xFF6C6C);
    auto first = Kit::label({15, 10, W - 125, 25}, 14, 0x333333, true);
    first->setIdentifier("GameHeadView.players");
    if (gameModel->play_user_count != 0) {
        std::string n = std::to_string(gameModel->play_user_count);
        // The last two arguments are length and start. The number begins at 1, after the one
        // leading character; 120 players colour units 1 to 3.
        first->setAttributedText(ToolClass::labelColor("有" + n + "人玩过该游戏", red, ui::Utf16::length(n), 1));
    } else {
        first->setText("游戏好不好玩，问问大家吧！");
    }
    wdView->addSubview(first);

    auto second = Kit::label({15, 35, W - 125, 15}, 12, 0x999999);
    second->setIdentifier("GameHeadView.questions");
    if (gameModel->question_count != 0) {
        std::string q = std::to_string(gameModel->question_count);
        std::string a = std::to_string(gameModel->answer_count);
        auto s = ToolClass::labelColor("共" + q + "条问题，收到" + a + "个回答，去逛逛吧！", red, ui::Utf16::length(q), 1);
        // Seven fixed characters precede the answer count, one before the question count and six
        // after it. With 12 questions the count starts at 9. Rewording the sentence means counting
        // again.
        s.setColor(red, ui::Utf16::length(q) + 7, ui::Utf16::length(a));
        second->setAttributedText(s);
    } else {
        second->setText("游戏好不好玩？怎么玩？赶紧请教大神吧！");
    }
    wdView->addSubview(second);

    // Starts at W - 110, exactly where the two text labels end, and leaves 15 points to the
    // block's right edge.
    auto ask = Kit::button({W - 20 - 90, 15, 75, 30}, "向Ta请教", 13, 0xFFFFFF, 0xFF6C6C, 15);
    // The view owns the button and the button owns the action, so a strong pointer here would keep
    // all of them alive for good. sharedView needs an owning pointer to exist already, which is
    // why the building happens in create and not in the constructor.
    std::weak_ptr<GameHeadView> weak = std::static_pointer_cast<GameHeadView>(sharedView());
    ask->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_ask();
    });
    wdView->addSubview(ask);
}

void GameHeadView::to_ask() {
    // An empty std::function throws when called, so a tap before setAskClick has to be ignored.
    if (askClick) askClick(gameModel);
}
