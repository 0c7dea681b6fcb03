/*
 * Builds a scrolling panel of filter buttons and reports the tapped choice to the delegate as a
 * list, a kind and a position in that list. setGenreAry triggers the whole build, which reads
 * gameType and selectedIndex to decide what is shown and marked. A zone tap rewrites backAry, the
 * list to hand back, and swaps the visible order buttons. A tap on an order or a genre sets
 * clickIndex and ends in choose, which calls the delegate.
 */
#include "home/GameClassifyView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"

namespace {

// All buttons share one scroll view and are found again by tag, so the ranges must stay apart: 100
// to 102 for zones, -5 to -1 for orders, from 10000 for play styles and from 100000 for the other
// genres.
constexpr int kZoneTags[] = {100, 101, 102};
// These tags equal the numeric ids of the pseudo-genres, which lets build compare a tag directly
// with selectedIndex.
constexpr int kSortTags[] = {-5, -4, -3, -2, -1};

void zoneLook(ui::Button& b, bool chosen) {
    b.setBackgroundColor(ui::Color::fromHex(chosen ? 0xFF982C : 0xF2F2F2));
    b.setTitleColor(chosen ? ui::Color::white() : ui::Color::fromHex(0x666666));
}

void choiceLook(ui::Button& b, bool marked) {
    b.setBackgroundColor(ui::Color::fromHex(marked ? 0xFFF9F3 : 0xF2F2F2));
    // The unmarked border has the colour of the fill, so it is there but does not show.
    b.setBorder(1, ui::Color::fromHex(marked ? 0xFF982C : 0xF2F2F2));
    b.setTitleColor(ui::Color::fromHex(marked ? 0xFF982C : 0x666666));
}

std::shared_ptr<GenreModel> pseudo(const char* id, const char* name) {
    auto g = std::make_shared<GenreModel>();
    g->genre_id = id;
    g->name = name;
    return g;
}

bool isScreen812() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

}  // namespace

std::shared_ptr<GameClassifyView> GameClassifyView::create(ui::Rect frame) {
    return std::make_shared<GameClassifyView>(frame);
}

GameClassifyView::GameClassifyView(ui::Rect frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
    setIdentifier("GameClassifyView");
}

std::shared_ptr<ui::Button> GameClassifyView::createBtn(const std::string& title, int tag) {
    // btnw is 0 until build works it out; build also gives each button its final frame.
    auto b = std::make_shared<ui::Button>(ui::Rect{0, 0, btnw, 28});
    b->setTitle(title);
    b->setFont(ui::Font::system(14));
    b->setCornerRadius(14);
    b->setClipsToBounds(true);
    b->setTag(tag);
    zoneLook(*b, false);
    return b;
}

std::shared_ptr<ui::Button> GameClassifyView::createBtn1(const std::string& title, int tag) {
    auto b = std::make_shared<ui::Button>(ui::Rect{0, 0, btnw, btnh});
    b->setTitle(title);
    b->setFont(ui::Font::system(14));
    b->setCornerRadius(5);
    b->setClipsToBounds(true);
    b->setTag(tag);
    choiceLook(*b, false);
    return b;
}

// Meant for one call per panel: build adds a scroll view and appends to the group lists without
// emptying them.
void GameClassifyView::setGenreAry(GenreList list) {
    genreAry = std::move(list);
    build();
}

void GameClassifyView::build() {
    const double w = frame().width();
    scrollView = std::make_shared<ui::ScrollView>(bounds());
    scrollView->setScrollsToTop(false);
    scrollView->setAlwaysBounceVertical(true);
    addSubview(scrollView);
    // Two margins of 20 and three gaps of 8 take 64 points. A panel 312.5 wide gives buttons of
    // (312.5 - 64) / 4 = 62.125.
    btnw = (w - 64) / 4;
    btnh = 35;
    distance = 8;

    std::weak_ptr<GameClassifyView> weak = std::static_pointer_cast<GameClassifyView>(sharedView());
    // Wraps a member function as a button action. The view owns its buttons through the scroll
    // view, so a strong pointer in the action would keep the view alive for good.
    auto on = [weak](void (GameClassifyView::*handler)(ui::Button&)) {
        return [weak, handler](ui::Control& sender) {
            auto self = weak.lock();
            if (auto b = dynamic_cast<ui::Button*>(&sender); self && b) ((*self).*handler)(*b);
        };
    };
    auto heading = [&](double y, const std::string& text) {
        auto l = Kit::label({20, y, 100, 30}, 15, 0x333333, true);
        l->setText(text);
        scrollView->addSubview(l);
        return l;
    };
    auto separator = [&](double y) {
        auto l = Kit::line({20, y, w - 40, 0.5});
        scrollView->addSubview(l);
        return l;
    };

    // Zones.
    auto zq = heading(isScreen812() ? 44 : 20, "专区");
    double x = 20;
    const char* zoneTitles[] = {"BT版", "折扣", "H5"};
    for (int i = 0; i < 3; ++i) {
        auto b = createBtn(zoneTitles[i], kZoneTags[i]);
        b->setFrame({x, zq->frame().maxY() + 10, btnw, 28});
        b->addAction(ui::TouchUpInside, on(&GameClassifyView::zqBtnClick));
        // Zones 0 to 2 stand for kinds 1 to 3, so a gameType of 0 marks none of them.
        zoneLook(*b, gameType == i + 1);
        scrollView->addSubview(b);
        x = b->frame().maxX() + 8;
    }

    // Orders and pseudo-genres: "满V" and the pair "折扣(低)", "有活动" share a place.
    auto sep1 = separator(zone(100)->frame().maxY() + 10);
    auto px = heading(sep1->frame().maxY() + 10, "排序");
    const double sy = px->frame().maxY() + 10;
    auto hot = createBtn1("热门", -5);
    hot->setFrame({20, sy, btnw, btnh});
    auto fresh = createBtn1("新游", -4);
    fresh->setFrame({hot->frame().maxX() + 8, sy, btnw, btnh});
    auto full = createBtn1("满V", -3);
    full->setFrame({fresh->frame().maxX() + 8, sy, btnw, btnh});
    auto cheap = createBtn1("折扣(低)", -2);
    // The 10 extra points push the last button of this row to w - 10, where a row of four plain
    // buttons ends at w - 20.
    cheap->setFrame({fresh->frame().maxX() + 8, sy, btnw + 10, btnh});
    auto event = createBtn1("有活动", -1);
    event->setFrame({cheap->frame().maxX() + 8, sy, btnw, btnh});
    for (const auto& b : {hot, fresh, full, cheap, event}) {
        b->addAction(ui::TouchUpInside, on(&GameClassifyView::sortBtnClick));
        scrollView->addSubview(b);
    }
    // Number of leading pseudo-genres in genreAry to skip, because they already have the buttons
    // above: three for kind 1, four otherwise.
    std::size_t start = 0;
    if (gameType == 1) {
        cheap->setHidden(true);
        event->setHidden(true);
        start = 3;
    } else {
        full->setHidden(true);
        start = 4;
    }
    // A hidden button is left unmarked even if its tag matches, as with -3 when the kind is 2.
    for (int tag : kSortTags) {
        auto b = sortButton(tag);
        if (b && !b->isHidden() && tag == selectedIndex) choiceLook(*b, true);
    }

    // The server's genres by group.
    for (std::size_t i = start; i < genreAry.size(); ++i) {
        // Null entries get no button but stay in genreAry, so the positions of the others do not
        // shift.
        if (!genreAry[i]) continue;
        (genreAry[i]->genre_type == 1 ? wayAry : typeAry).push_back(genreAry[i]);
    }
    // Lays out one group four to a row and returns the bottom of its last button, or top for an
    // empty list. Each tag is baseTag plus the index in the group, which genreTap reverses.
    auto grid = [&](const GenreList& list, double top, int baseTag, void (GameClassifyView::*handler)(ui::Button&),
                    std::vector<std::shared_ptr<ui::Button>>& into) {
        double bottom = top;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto b = createBtn1(list[i]->name, baseTag + static_cast<int>(i));
            // With btnw 62.125, item 5 falls in column 1 of row 1: x = 20 + 70.125 = 90.125 and y
            // = top + 43.
            b->setFrame({20 + static_cast<double>(i % 4) * (btnw + distance),
                         top + static_cast<double>(i / 4) * (btnh + distance), btnw, btnh});
            b->addAction(ui::TouchUpInside, on(handler));
            if (foundation::toInt(Json(list[i]->genre_id)) == selectedIndex) choiceLook(*b, true);
            scrollView->addSubview(b);
            into.push_back(b);
            bottom = b->frame().maxY();
        }
        return bottom;
    };
    auto sep2 = separator(hot->frame().maxY() + 10);
    auto way = heading(sep2->frame().maxY() + 10, "游戏玩法");
    double wayBottom = grid(wayAry, way->frame().maxY() + 14, 10000, &GameClassifyView::wayBtnClick, wayBtnAry);
    // Without play styles the next group still sits below the heading.
    if (wayAry.empty()) wayBottom = way->frame().maxY();
    auto sep3 = separator(wayBottom + 11);
    auto types = heading(sep3->frame().maxY() + 14, "类型&题材");
    double typeBottom = grid(typeAry, types->frame().maxY() + 14, 100000, &GameClassifyView::typeBtnClick, typeBtnAry);
    if (typeAry.empty()) typeBottom = types->frame().maxY();

    // Without a zone tap the list goes back as it came, so positions refer to the same entries.
    backAry = genreAry;
    scrollView->setContentSize({w, typeBottom + 16});
}

std::shared_ptr<ui::Button> GameClassifyView::zone(int tag) const {
    return scrollView ? std::dynamic_pointer_cast<ui::Button>(scrollView->viewWithTag(tag)) : nullptr;
}

// zone looks up any tag in the scroll view, so the orders share it.
std::shared_ptr<ui::Button> GameClassifyView::sortButton(int tag) const { return zone(tag); }

void GameClassifyView::zqBtnClick(ui::Button& button) {
    // Starting again from genreAry keeps repeated zone taps from converting a list that is already
    // converted.
    backAry = genreAry;
    for (int tag : kZoneTags) {
        if (auto b = zone(tag)) zoneLook(*b, false);
    }
    zoneLook(button, true);
    auto full = sortButton(-3), cheap = sortButton(-2), event = sortButton(-1);
    if (button.tag() == 100) {
        if (full) full->setHidden(false);
        if (cheap) cheap->setHidden(true);
        if (event) event->setHidden(true);
        // Only type changes here. gameType keeps the kind the panel was opened with, which is the
        // kind genreAry was made for.
        type = 1;
        // Only a list that holds the other kinds' four pseudo-genres is converted.
        if (gameType != 1 && backAry.size() >= 4) {
            // The end of the range is exclusive, so positions 2 and 3 go: ids -5, -4, -2, -1, 7
            // become -5, -4, -3, 7.
            backAry.erase(backAry.begin() + 2, backAry.begin() + 4);
            backAry.insert(backAry.begin() + 2, pseudo("-3", "满V"));
        }
    } else {
        if (full) full->setHidden(true);
        if (cheap) cheap->setHidden(false);
        if (event) event->setHidden(false);
        type = button.tag() == 101 ? 2 : 3;
        if (gameType == 1 && backAry.size() >= 3) {
            backAry.erase(backAry.begin() + 2);
            // Both inserts go to position 2, so the later one comes first: -2 ends at 2 and -1 at
            // 3, as sortBtnClick expects.
            backAry.insert(backAry.begin() + 2, pseudo("-1", "有活动"));
            backAry.insert(backAry.begin() + 2, pseudo("-2", "折扣"));
        }
    }
    for (int tag : kSortTags) {
        if (auto b = sortButton(tag)) choiceLook(*b, false);
    }
    for (const auto& b : wayBtnAry) choiceLook(*b, false);
    for (const auto& b : typeBtnAry) choiceLook(*b, false);
}

void GameClassifyView::sortBtnClick(ui::Button& button) {
    for (const auto& b : wayBtnAry) choiceLook(*b, false);
    for (const auto& b : typeBtnAry) choiceLook(*b, false);
    for (int tag : kSortTags) {
        if (auto b = sortButton(tag)) choiceLook(*b, false);
    }
    choiceLook(button, true);
    // The result is a position in backAry, not an id. Tags -3 and -2 both give 2, because a list
    // holds one or the other there.
    switch (button.tag()) {
        case -5: clickIndex = 0; break;
        case -4: clickIndex = 1; break;
        case -3: clickIndex = 2; break;
        case -2: clickIndex = 2; break;
        default: clickIndex = 3; break;
    }
    choose();
}

void GameClassifyView::wayBtnClick(ui::Button& button) { genreTap(button, wayAry, 10000); }

void GameClassifyView::typeBtnClick(ui::Button& button) { genreTap(button, typeAry, 100000); }

void GameClassifyView::genreTap(ui::Button& button, const GenreList& group, int baseTag) {
    for (int tag : kSortTags) {
        if (auto b = sortButton(tag)) choiceLook(*b, false);
    }
    for (const auto& b : wayBtnAry) choiceLook(*b, false);
    for (const auto& b : typeBtnAry) choiceLook(*b, false);
    choiceLook(button, true);
    // A tag below baseTag wraps to a huge index and is refused by the next line.
    const auto i = static_cast<std::size_t>(button.tag() - baseTag);
    if (i >= group.size()) return;
    // The position in the list handed back (after a zone tap, the converted one); the last match.
    const std::string id = group[i]->genre_id;
    // Stays -1 when the id is not in backAry; the hall's refreshTable ignores a negative position.
    clickIndex = -1;
    for (std::size_t k = 0; k < backAry.size(); ++k) {
        if (backAry[k] && backAry[k]->genre_id == id) clickIndex = static_cast<std::int32_t>(k);
    }
    choose();
}

void GameClassifyView::choose() {
    auto keep = sharedView();  // the hall removes the panel from its answer
    // backAry is passed by reference, so a delegate that lets go of the panel has to copy the list
    // first.
    if (auto d = delegate.lock()) d->gameClassifyView_chooseType(backAry, type, clickIndex);
}
