/*
 * Builds a grid of genre buttons five to a row, with a closing band below the last row. The
 * factory fills the genre list first and then lays out once, so later changes to the list do not
 * move or add buttons. A tap carries only its position, which is turned back into a genre and
 * handed to the host's callback; without a callback the tap does nothing.
 */
#include "home/GenreView.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
std::shared_ptr<ui::View> bar(ui::Rect frame, std::uint32_t colour) {
    auto v = std::make_shared<ui::View>(frame);
    v->setBackgroundColor(ToolClass::colorWithHex(colour));
    return v;
}
}  // namespace

std::shared_ptr<GenreView> GenreView::create(ui::Rect frame, const Json& ary, std::int32_t game) {
    auto v = std::make_shared<GenreView>(frame);
    v->gameType = game;
    v->genreAry = GenreModel::genresFor(game, ary);
    // Runs after the constructor because sharedView() needs an owning shared_ptr, and after
    // genreAry is set because the buttons are made from it.
    v->initSubview();
    return v;
}

// The pseudo count must follow GenreModel::genresFor. With 7 server genres, kind 1 has 10 entries
// in 2 rows and gets 218; another kind has 11 in 3 rows and gets 253.
double GenreView::heightFor(std::size_t serverGenres, std::int32_t game) {
    std::size_t pseudo = game == 1 ? 3 : 4;
    return 35 * std::ceil(static_cast<double>(serverGenres + pseudo) / 5) + 148;
}

void GenreView::initSubview() {
    const double W = ui::Screen::width();
    // The 50 is two side margins of 15 and four gaps of 5: a width of 375 gives 65-point buttons,
    // the last ending at 360.
    btnw = (W - 50) / 5;
    setBackgroundColor(ui::Color::white());
    addSubview(bar({0, 0, W, 8}, 0xEEEEEE));

    auto heading = std::make_shared<ui::Label>(ui::Rect{15, 28, 200, 16});
    heading->setFont(ui::Font::system(16));
    heading->setTextColor(ToolClass::colorWithHex(0x333333));
    heading->setText("更多好玩游戏·分类查找");
    addSubview(heading);

    // The view owns the buttons and they own their actions, so a strong capture would keep the
    // view alive for ever.
    std::weak_ptr<GenreView> weak = std::static_pointer_cast<GenreView>(sharedView());
    auto all = std::make_shared<ui::Button>(ui::Rect{W - 90, 23, 75, 25});
    all->setTitle("全部分类");
    all->setFont(ui::Font::system(14));
    all->setTitleColor(ToolClass::colorWithHex(0xFF982C));
    all->setCornerRadius(12.5);
    all->setClipsToBounds(true);
    all->setBorder(1, ToolClass::colorWithHex(0xFF982C));
    all->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock(); self && self->toGameCenter) self->toGameCenter();
    });
    addSubview(all);

    const double top = heading->frame().maxY() + 20;
    double lastBottom = top - 5;
    for (std::size_t i = 0; i < genreAry.size(); ++i) {
        const double c = static_cast<double>(i % 5);
        const double r = static_cast<double>(i / 5);
        auto btn = std::make_shared<ui::Button>(ui::Rect{15 + c * (btnw + 5), top + r * (btnh + 5), btnw, btnh});
        btn->setTitle(genreAry[i]->name);
        btn->setFont(ui::Font::system(14));
        btn->setTitleColor(ToolClass::colorWithHex(0x666666));
        btn->setCornerRadius(5);
        btn->setClipsToBounds(true);
        btn->setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
        btn->setTag(static_cast<int>(10000 + i));
        btn->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
            auto self = weak.lock();
            if (!self || !self->classifyClick) return;
            // A tag below 10000 wraps to a huge unsigned value, so the one comparison rejects both
            // ends.
            auto index = static_cast<std::size_t>(sender.tag() - 10000);
            if (index < self->genreAry.size()) self->classifyClick(self->genreAry[index], static_cast<std::int32_t>(index));
        });
        addSubview(btn);
        lastBottom = btn->frame().maxY();
    }

    auto band = bar({0, lastBottom + 10, W, 80}, 0xF2F2F2);
    auto end = std::make_shared<ui::Label>(ui::Rect{(W - 90) * 0.5, 15, 90, 12});
    end->setText("我是有底线的");
    end->setFont(ui::Font::system(12));
    end->setTextColor(ToolClass::colorWithHex(0x999999));
    end->setTextAlignment(ui::TextAlignment::Center);
    band->addSubview(end);
    band->addSubview(bar({end->frame().x() - 50, 21, 50, 1}, 0x999999));
    band->addSubview(bar({end->frame().maxX(), 21, 50, 1}, 0x999999));
    addSubview(band);
}
