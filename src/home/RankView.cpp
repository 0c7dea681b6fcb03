/*
 * Draws three cards from a table of measures and passes taps on them to a delegate. create makes
 * the object and then builds its views, setViewData later fills them, and taps from icons and
 * buttons meet in open. The arrays in both steps share one order, index 0 being first place, so a
 * card's views and its model must keep the same index. A card can be tapped before it is filled;
 * its model is then null and nothing happens.
 */
#include "home/RankView.h"

#include "data/GameModel.h"
#include "kit/Kit.h"
#include "shell/ToolClass.h"

namespace {

// One card's measures: where it stands, its rank picture and the gaps of its lines.
struct Card {
    // Counts from 1: place - 1 picks the rank picture, and 100 + place is the button's tag.
    int place;
    double iconInset;  // the icon's side is the card's inner width a less this
    double iconY;
    double rankSide, rankY;
    // From the icon's bottom to the name's top.
    double nameGap;
    double genreH, genreFont;
    // The colour behind the button's white title.
    std::uint32_t ground;
};

}  // namespace

// Building is a second step because initSubview calls shared_from_this, which needs a shared_ptr
// to own the object already; in the constructor it would fail.
std::shared_ptr<RankView> RankView::create(ui::Rect frame, const std::string& background) {
    auto v = std::make_shared<RankView>(frame);
    v->initSubview(background);
    return v;
}

void RankView::initSubview(const std::string& background) {
    const double W = frame().width();
    setBackgroundColor(ui::Color::white());
    bgImg = Kit::imageView(bounds(), background);
    addSubview(bgImg);
    auto holder = std::make_shared<ui::View>(bounds());
    addSubview(holder);

    // The 60 is two margins of 15, two gaps of 10 and the 10 by which the middle card is wider.
    // For W = 375, a is 105 and the cards span 15 to 120, 130 to 245 and 255 to 360.
    const double a = (W - 60) / 3;
    const ui::Rect frames[3] = {{(W - (a + 10)) / 2, 39, a + 10, a + 77},
                                {15, 49, a, a + 60},
                                {(W - (a + 10)) / 2 + a + 10 + 10, 49, a, a + 60}};
    const Card cards[3] = {{1, 26, 18, 49, -25, 8, 12, 12, 0xFF8F19},
                           {2, 40, 15, 45, -19, 7, 11, 11, 0x9487FB},
                           {3, 40, 15, 45, -19, 10, 11, 11, 0x11A8FF}};
    std::shared_ptr<ui::ImageView>* icons[3] = {&headImg1, &headImg2, &headImg3};
    std::shared_ptr<ui::Label>* names[3] = {&gameLab1, &gameLab2, &gameLab3};
    std::shared_ptr<ui::Label>* genres[3] = {&genreLab1, &genreLab2, &genreLab3};
    std::shared_ptr<ui::Button>* buttons[3] = {&gameBtn1, &gameBtn2, &gameBtn3};
    // Weak, as the cards inside this view keep the closures.
    std::weak_ptr<RankView> weak = std::static_pointer_cast<RankView>(shared_from_this());

    for (int i = 0; i < 3; ++i) {
        const Card& c = cards[i];
        const double w = frames[i].width();
        auto card = std::make_shared<ui::View>(frames[i]);
        card->setBackgroundColor(ui::Color::white());
        // Clipping stays off: the rank picture starts at a negative y and would lose its top.
        card->setCornerRadius(5);
        holder->addSubview(card);

        // The rank picture stands out above the card's top edge.
        static const char* const placePictures[] = {"bt_rank_1", "bt_rank_2", "bt_rank_3"};
        card->addSubview(Kit::imageView({(w - c.rankSide) / 2, c.rankY, c.rankSide, c.rankSide},
                                        placePictures[c.place - 1]));

        // With a = 105 the first icon is 79 wide and the other two are 65.
        const double side = a - c.iconInset;
        auto icon = Kit::imageView({(w - side) / 2, c.iconY, side, side}, "", 12);
        icon->setIdentifier("RankView.icon" + std::to_string(c.place));
        icon->onTap([weak, i] {
            auto self = weak.lock();
            if (!self) return;
            if (i == 0) self->to_detail1();
            if (i == 1) self->to_detail2();
            if (i == 2) self->to_detail3();
        });
        card->addSubview(icon);
        *icons[i] = icon;

        auto name = Kit::label({5, icon->frame().maxY() + c.nameGap, w - 10, 14}, 15, 0x666666);
        name->setTextAlignment(ui::TextAlignment::Center);
        card->addSubview(name);
        *names[i] = name;

        auto genre = Kit::label({0, name->frame().maxY() + 6, w, c.genreH}, c.genreFont, 0x999999);
        genre->setTextAlignment(ui::TextAlignment::Center);
        card->addSubview(genre);
        *genres[i] = genre;

        // Lines stack from the icon down, so one changed gap moves all below it. In the first
        // card, for a = 105, the icon ends at 97, the name at 119, the genre at 137 and the button
        // at 170, inside a height of 182.
        auto btn = Kit::button({(w - 66) / 2, genre->frame().maxY() + 8, 66, 25}, "", 13, 0xFFFFFF, c.ground, 12);
        btn->setTag(100 + c.place);
        btn->setIdentifier("RankView.button" + std::to_string(c.place));
        // The cast holds because this action is added to a ui::Button.
        btn->addAction(ui::TouchUpInside, [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->btnClick(static_cast<ui::Button&>(sender));
        });
        card->addSubview(btn);
        *buttons[i] = btn;
    }
}

void RankView::setViewData(const std::vector<std::shared_ptr<GameModel>>& games) {
    // The fixed indexes below depend on this count.
    if (games.size() != 3) return;
    model1 = games[0];
    model2 = games[1];
    model3 = games[2];
    const std::shared_ptr<GameModel>* models[3] = {&model1, &model2, &model3};
    std::shared_ptr<ui::ImageView>* icons[3] = {&headImg1, &headImg2, &headImg3};
    std::shared_ptr<ui::Label>* names[3] = {&gameLab1, &gameLab2, &gameLab3};
    std::shared_ptr<ui::Label>* genres[3] = {&genreLab1, &genreLab2, &genreLab3};
    std::shared_ptr<ui::Button>* buttons[3] = {&gameBtn1, &gameBtn2, &gameBtn3};
    for (int i = 0; i < 3; ++i) {
        const auto& game = *models[i];
        // A null entry leaves the card's views alone, but its model is now null, so its taps are
        // ignored.
        if (!game) continue;
        (*icons[i])->setImageURL(game->gameicon, "bt_place_head");
        (*names[i])->setText(game->gamename);
        (*genres[i])->setText(game->genre_name);
        (*buttons[i])->setTitle("马上玩");
    }
}

void RankView::btnClick(ui::Button& btn) {
    // The cases match the tags set in initSubview, 100 plus the place.
    switch (btn.tag()) {
        case 101: open(model1); break;
        case 102: open(model2); break;
        case 103: open(model3); break;
        default: break;
    }
}

void RankView::to_detail1() { open(model1); }
void RankView::to_detail2() { open(model2); }
void RankView::to_detail3() { open(model3); }

void RankView::open(const std::shared_ptr<GameModel>& model) {
    // A card without a game ignores taps.
    if (!model) return;
    // The delegate is held weakly; if it is gone, the tap is dropped.
    if (auto d = delegate.lock()) d->to_detail(model);
}
