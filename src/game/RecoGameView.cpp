/*
 * Shows up to four recommended games in one row, with a title above and an end-of-page band below.
 * The raw records are filtered into gameAry once, and each cell remembers its index there. A tap
 * goes through gameClick, which turns that record into a fresh model for the delegate.
 */
#include "game/RecoGameView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Button.h"

std::shared_ptr<RecoGameView> RecoGameView::create(ui::Rect frame, std::shared_ptr<GameModel> game) {
    auto v = std::make_shared<RecoGameView>(frame);
    v->setBackgroundColor(ui::Color::white());
    v->initSubview(game ? *game : GameModel());
    return v;
}

void RecoGameView::initSubview(const GameModel& shown) {
    const double W = frame().width();
    // Four equal columns between margins of 10: a width of 375 gives 88.75 each.
    w = (W - 20) / 4;
    // Records are kept as the reply gave them; a tap makes the copy it hands on.
    for (const auto& entry : shown.like_game_list) {
        // A game is not recommended on its own page. Filtering before the limit of four lets a
        // later record take the freed place.
        if (GameModel::modelWithDict(entry)->gameid == shown.gameid) continue;
        gameAry.push_back(entry);
    }

    addSubview(Kit::line({0, 0, W, 5}, 0xF2F2F2));
    auto title = Kit::label({20, 20, 250, 25}, 18, 0x333333, true);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.5);
    title->setText("猜你喜欢");
    addSubview(title);
    addSubview(Kit::line({0, 50, W, 0.5}, 0xF2F2F2));

    // sharedView needs a shared owner, so this method runs from create after make_shared and
    // cannot move into the constructor.
    std::weak_ptr<RecoGameView> weak = std::static_pointer_cast<RecoGameView>(sharedView());
    // With fewer than four games the columns on the right stay empty; with none, the title and the
    // band are still drawn.
    const std::size_t count = std::min<std::size_t>(gameAry.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        auto game = GameModel::modelWithDict(gameAry[i]);
        auto cell = std::make_shared<ui::Button>(ui::Rect{10 + static_cast<double>(i) * w, 60.5, w, 120});
        cell->setTag(static_cast<int>(i));
        cell->setIdentifier("RecoGameView.game" + std::to_string(i));
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{(w - 60) / 2, 0, 60, 60});
        icon->setCornerRadius(12);
        icon->setClipsToBounds(true);
        icon->setImageURL(game->gameicon, "bt_place_head");
        cell->addSubview(icon);
        auto name = Kit::label({5, 68, w - 10, 20}, 13, 0x666666);
        name->setTextAlignment(ui::TextAlignment::Center);
        name->setText(game->gamename);
        cell->addSubview(name);
        // The name ends at 88, so the tag spans 93 to 113 inside the cell's height of 120.
        auto tag = Kit::label({(w - 60) / 2, name->frame().maxY() + 5, 60, 20}, 9, 0xFF982C);
        tag->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
        tag->setCornerRadius(10);
        tag->setClipsToBounds(true);
        tag->setTextAlignment(ui::TextAlignment::Center);
        tag->setText(game->label);
        cell->addSubview(tag);
        // Captured by value as a position in gameAry, so reordering that list after the cells are
        // built would open the wrong game.
        const int index = static_cast<int>(i);
        cell->addAction(ui::TouchUpInside, [weak, index](ui::Control&) {
            if (auto s = weak.lock()) s->gameClick(index);
        });
        addSubview(cell);
    }

    auto band = Kit::line({0, 180, W, 100}, 0xF2F2F2);
    auto end = Kit::label({(W - 100) / 2, 50, 100, 30}, 12, 0x999999);
    end->setTextAlignment(ui::TextAlignment::Center);
    end->setText("我是有底线的");
    band->addSubview(end);
    // The two marks touch the ends of the text: at width 375 it spans 137.5 to 237.5 and they
    // start at 107.5 and 237.5. Both centre on y 65, as the text does.
    band->addSubview(Kit::imageView({(W - 100) / 2 - 30, 62, 30, 6}, "zrv_h5_left"));
    band->addSubview(Kit::imageView({(W + 100) / 2, 62, 30, 6}, "zrv_h5_right"));
    addSubview(band);
}

void RecoGameView::gameClick(int index) {
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= gameAry.size()) return;
    auto game = GameModel::modelWithDict(gameAry[static_cast<std::size_t>(index)]);
    if (auto d = delegate.lock()) d->recoGameView_to_gameDetial(game);
}
