/*
 * Shows one game as a row with icon, name, type, tags, intro and either one wide banner or three
 * upright screenshots. The constructor creates the views for both layouts once, and setGameModel()
 * fills them, hides the set not needed and moves what depends on it. Positions are chained, the
 * name placing the recovery badge and the type line placing the tags, so widths are measured from
 * left to right. rowHeight() has to choose the layout by the same test as setGameModel().
 */
#include "home/BoutiqueGameCell.h"

#include "data/GameModel.h"
#include "home/HomeLook.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kTags = 3;
double W() { return ui::Screen::width(); }
// The banner leaves 10 points on each side and is 2.2 times as wide as high: a 350-point screen
// gives 330 by 150.
double bannerHeight() { return (W() - 20) / 2.2; }
// The 30 points are two side margins of 10 and two gaps of 5, so a 375-point screen gives three
// shots of 115.
double shotWidth() { return (W() - 30) / 3; }
double shotHeight() { return (W() - 30) * 1.67 / 3; }
}  // namespace

std::shared_ptr<BoutiqueGameCell> BoutiqueGameCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<BoutiqueGameCell>(reuseIdentifier);
}

double BoutiqueGameCell::rowHeight(const GameModel& game) {
    // 135 is 80 above the picture, 45 for the intro and 10 left uncovered by backView, where the
    // grey content shows between rows. With a banner on a 350-point screen the row is 150 + 135 =
    // 285.
    return game.gamebanner.empty() ? shotHeight() + 135 : bannerHeight() + 135;
}

BoutiqueGameCell::BoutiqueGameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    auto content = contentView();
    content->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));

    // The frames set here assume the banner layout; setGameModel() corrects them for each game.
    backView = std::make_shared<ui::View>(ui::Rect{0, 0, W(), bannerHeight() + 125});
    backView->setBackgroundColor(ui::Color::white());
    content->addSubview(backView);

    headImg = Kit::imageView({10, 15, 50, 50}, "bt_place_head");
    headImg->setCornerRadius(10);
    headImg->setClipsToBounds(true);
    backView->addSubview(headImg);

    nameLab = Kit::label({70, 15, 150, 30}, 14, 0x333333);
    backView->addSubview(nameLab);

    recoveryLab = Kit::label({nameLab->frame().maxX() + 5, 22, 50, 16}, 10, 0xFFFFFF);
    recoveryLab->setText("可回收");
    recoveryLab->setTextAlignment(ui::TextAlignment::Center);
    recoveryLab->setBackgroundColor(ToolClass::colorWithHex(0x009BF8));
    recoveryLab->setCornerRadius(8);
    recoveryLab->setClipsToBounds(true);
    backView->addSubview(recoveryLab);

    // Not a tap target of its own: the row opens the game.
    detailLab = Kit::label({W() - 90, 15, 80, 30}, 15, 0x009BF8);
    detailLab->setTextAlignment(ui::TextAlignment::Center);
    detailLab->setBorder(1, ToolClass::colorWithHex(0x009BF8));
    detailLab->setCornerRadius(15);
    detailLab->setClipsToBounds(true);
    backView->addSubview(detailLab);

    typeLab = Kit::label({70, nameLab->frame().maxY(), W() - 140, 20}, 12, 0x999999);
    backView->addSubview(typeLab);

    // Banner and screenshots overlap at y 80, which works because setGameModel() shows only one of
    // the two sets.
    gameImg = Kit::imageView({10, 80, W() - 20, bannerHeight()}, "bt_place_horizon");
    backView->addSubview(gameImg);
    double x = 10;
    // Looping over the members' addresses lets each new view be stored in its own field.
    for (auto* shot : {&gameImg1, &gameImg2, &gameImg3}) {
        *shot = Kit::imageView({x, 80, shotWidth(), shotHeight()}, "bt_place_vertical");
        backView->addSubview(*shot);
        x += shotWidth() + 5;
    }

    commentView = std::make_shared<ui::View>(
        ui::Rect{gameImg->frame().maxX() - 126, gameImg->frame().maxY() - 24, 126, 24});
    commentView->setBackgroundColor(ui::Color::black(0.6));
    // Only the top-left corner is rounded, as the badge sits flush in the picture's bottom-right
    // corner.
    commentView->setCornerRadius(5, ui::CornerTopLeft);
    commentView->addSubview(Kit::imageView({5, 4, 16, 16}, "zrv_home_comment"));
    commentLab = Kit::label({25, 0, 100, 24}, 12, 0xFFFFFF);
    commentView->addSubview(commentLab);
    // Added after the pictures so that it lies on top of them.
    backView->addSubview(commentView);

    desLab = Kit::label({10, gameImg->frame().maxY(), W() - 20, 45}, 15, 0x666666);
    desLab->setNumberOfLines(1);
    backView->addSubview(desLab);

    for (int i = 1; i <= kTags; ++i) {
        auto tag = Kit::label({}, 10, 0x999999);
        // setGameModel() finds the labels again by these numbers, 1 to kTags.
        tag->setTag(i);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setBackgroundColor(ui::Color::white());
        tag->setCornerRadius(3);
        tag->setClipsToBounds(true);
        tag->setHidden(true);
        // The tags sit in the content view, above backView; as backView starts at (0, 0),
        // positions taken from typeLab fit both.
        content->addSubview(tag);
    }
}

void BoutiqueGameCell::setGameModel(const std::shared_ptr<GameModel>& model) {
    gameModel = model;
    // A null model is stored, but the row goes on showing what it last displayed.
    if (!model) return;
    const auto& game = *model;
    headImg->setImageURL(game.gameicon, "bt_place_head");

    nameLab->setText(game.gamename);
    const double nameW = HomeLook::textWidth(game.gamename, ui::Font::system(14), 0.5, W() - 210);
    // The name's frame is set first because the badge takes its x from the name's new right edge.
    nameLab->setFrame({headImg->frame().maxX() + 10, 15, nameW, 30});
    recoveryLab->setFrame({nameLab->frame().maxX() + 5, 22, 50, 16});

    // Both branches set the badge and the label text, since a reused row still carries the
    // previous game's state.
    if (game.recycle_discount != 0) {
        recoveryLab->setHidden(false);
        detailLab->setText(std::to_string(game.recycle_discount) + "%回收");
    } else {
        recoveryLab->setHidden(true);
        detailLab->setText("查看详情");
    }

    // Type 3 shows the genre alone; for other types a size of "120" adds " | 120M" to it.
    const std::string type = game.game_type == 3 ? game.genre_name : game.genre_name + " | " + game.apksize + "M";
    typeLab->setText(type);
    const double typeW = HomeLook::textWidth(type, ui::Font::system(12), 0.2, W() - 200);
    typeLab->setFrame({headImg->frame().maxX() + 10, nameLab->frame().maxY(), typeW, 20});

    // The same font is used to draw and to measure a tag, so its box fits its text.
    const ui::Font tagFont = ui::Font::system(HomeLook::isSmallScreen() ? 8 : 10);
    double x = typeLab->frame().maxX() + 5;
    for (int i = 1; i <= kTags; ++i) {
        auto tag = std::dynamic_pointer_cast<ui::Label>(contentView()->viewWithTag(i));
        if (!tag) continue;
        const auto index = static_cast<std::size_t>(i - 1);
        // With fewer than three entries the remaining labels are hidden, or a reused row would
        // show another game's tags; entries after the third are ignored.
        if (index >= game.biaoqianarr.size()) {
            tag->setHidden(true);
            continue;
        }
        const Json& entry = game.biaoqianarr[index];
        const std::string text = foundation::str(entry, "biaoqian");
        const auto colour = ToolClass::colorWithHexString(foundation::member(entry, "bgcolor"));
        tag->setHidden(false);
        tag->setText(text);
        tag->setFont(tagFont);
        // Without a usable colour the text turns black and the border clear, so the tag stays
        // readable but unframed.
        tag->setTextColor(colour.value_or(ui::Color::black()));
        tag->setBorder(1, colour.value_or(ui::Color::clear()));
        const double w = HomeLook::textWidth(text, tagFont, 0.5, W());
        tag->setFrame({x, typeLab->frame().y() + 2, w + 5, 16});
        // A 30-point text at x 200 gets a box from 200 to 235 and the next tag starts at 240,
        // leaving a 5-point gap.
        x += w + 10;
    }

    commentLab->setText(game.comment_count + "个游戏点评");
    desLab->setText(game.game_intro);

    // An empty banner address selects the screenshots, even if their own addresses are empty too.
    const bool shots = game.gamebanner.empty();
    gameImg->setHidden(shots);
    for (const auto& shot : {gameImg1, gameImg2, gameImg3}) shot->setHidden(!shots);
    if (shots) {
        backView->setFrame({0, 0, W(), shotHeight() + 125});
        gameImg1->setImageURL(game.screenshot1, "bt_place_vertical");
        gameImg2->setImageURL(game.screenshot2, "bt_place_vertical");
        gameImg3->setImageURL(game.screenshot3, "bt_place_vertical");
        // Shots and banner differ in height, so the intro and the comment badge are placed again
        // from whichever is shown.
        desLab->setFrame({10, gameImg1->frame().maxY(), W() - 20, 45});
        // The third shot ends at W() - 10, just like the banner, so the badge keeps its x and only
        // its y changes.
        commentView->setFrame({gameImg3->frame().maxX() - 126, gameImg3->frame().maxY() - 24, 126, 24});
    } else {
        // Needed even though the constructor set this height, because the row may last have shown
        // screenshots.
        backView->setFrame({0, 0, W(), bannerHeight() + 125});
        gameImg->setImageURL(game.gamebanner, "bt_place_horizon");
        desLab->setFrame({10, gameImg->frame().maxY(), W() - 20, 45});
        commentView->setFrame({gameImg->frame().maxX() - 126, gameImg->frame().maxY() - 24, 126, 24});
    }
}
