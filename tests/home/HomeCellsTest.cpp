// The home rows refilled on one reused cell: every fill sets what an earlier fill may have changed.
#include <gtest/gtest.h>

#include "data/GameModel.h"
#include "home/GameCell.h"
#include "home/GameCell2.h"
#include "home/GenreView.h"
#include "home/WillPlayGameCell.h"
#include "home/OuterGameCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// The cast is unchecked, so a view tagged in this range must be a Label. A null lookup stays null,
// and callers test for it before use.
std::shared_ptr<ui::Label> tag(ui::TableViewCell& cell, int i) {
    return std::static_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(i));
}
// A slot with no view counts as hidden, so `max` may exceed the labels a cell has. The result says
// how many tags are shown, not which ones.
int shownTags(ui::TableViewCell& cell, int max) {
    int n = 0;
    for (int i = 1; i <= max; ++i) n += tag(cell, i) && !tag(cell, i)->isHidden();
    return n;
}

class HomeCellsTest : public ::testing::Test {
protected:
    // The screen profile is shared by the tests of the process, and GameRowRefills switches it to
    // compact. Setting it on both sides keeps the width checks independent of test order, even
    // when a fatal assertion ends a test early.
    void SetUp() override { ui::Screen::setProfile(ui::DeviceProfile::notched()); }
    void TearDown() override { ui::Screen::setProfile(ui::DeviceProfile::notched()); }
};

TEST_F(HomeCellsTest, GameRowRefills) {
    struct Case {
        const char* what;
        Json game;
        bool firstBadge;
        int tags;
        const char* button;
    };
    Json fourTags = Json::array();
    for (const char* t : {"满V", "送648", "BT", "无限元宝"}) fourTags.push_back({{"biaoqian", t}, {"bgcolor", "#FF6A6A"}});
    // The order matters: the full row comes first, so the bare row after it passes only if the
    // fill hides the badge and all four tags and puts the other button text back. In the third
    // case an unreadable colour must not cost the tag its place.
    const std::vector<Case> cases = {
        {"everything", {{"gamename", "甲"}, {"shoufabiaoqian", "首发"}, {"payrate", "1:100"}, {"biaoqianarr", fourTags}}, true, 4, "申请\n返利"},
        {"nothing", {{"gamename", "乙"}}, false, 0, "福利\n详情"},
        {"one tag, bad colour", {{"gamename", "丙"}, {"biaoqianarr", Json::array({{{"biaoqian", "新"}, {"bgcolor", "zz"}}})}}, false, 1, "福利\n详情"},
        {"an empty payrate counts", {{"gamename", "丁"}, {"payrate", ""}, {"shoufabiaoqian", ""}}, true, 0, "申请\n返利"},
    };
    auto cell = GameCell::create("gameCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cell->setCellData(GameModel::modelWithDict(c.game));
        EXPECT_EQ(cell->nameLab->text(), c.game["gamename"].get<std::string>());
        EXPECT_EQ(!cell->sfLab->isHidden(), c.firstBadge);
        // Only a hidden badge fixes the name's width, at the screen width less 160; beside a shown
        // badge the width is left unchecked.
        if (!c.firstBadge) {
            EXPECT_DOUBLE_EQ(cell->nameLab->frame().width(), ui::Screen::width() - 160);
        }
        EXPECT_EQ(shownTags(*cell, 6), c.tags);
        EXPECT_EQ(cell->tipLab->text(), c.button);
    }
    // Small screens: 8-point tags.
    ui::Screen::setProfile(ui::DeviceProfile::compact());
    // A new cell is made after the profile change, so the compact size applies whether the font is
    // picked at creation or at filling.
    auto small = GameCell::create("gameCell");
    small->setCellData(GameModel::modelWithDict(cases[0].game));
    EXPECT_DOUBLE_EQ(tag(*small, 1)->font().size(), 8);
}

TEST_F(HomeCellsTest, IconAdvertisementRefills) {
    struct Case {
        const char* what;
        Json game;
        std::vector<std::string> tags;
        bool picture;
    };
    // Four comma-separated labels give three tags. The second case then has to clear those tags
    // and swap the picture for `checkLab` on the same cell.
    const std::vector<Case> cases = {
        {"four labels and an icon", {{"title", "广告"}, {"labels", "一,二,三,四"}, {"icon", "http://x/i.png"}}, {"一", "二", "三"}, true},
        {"labels absent, icon absent", {{"title", "广告"}}, {}, false},
        {"labels empty, icon empty", {{"title", "广告"}, {"labels", ""}, {"icon", ""}}, {""}, true},
    };
    auto cell = GameCell2::create("gameCell2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cell->setGameModel(GameModel::modelWithDict(c.game));
        // Fatal, because the loop below dereferences tags 1 to n and must not run on a wrong
        // count.
        ASSERT_EQ(shownTags(*cell, 3), static_cast<int>(c.tags.size()));
        for (std::size_t i = 0; i < c.tags.size(); ++i) EXPECT_EQ(tag(*cell, static_cast<int>(i) + 1)->text(), c.tags[i]);
        EXPECT_EQ(!cell->checkImg->isHidden(), c.picture);
        EXPECT_EQ(!cell->checkLab->isHidden(), !c.picture);
    }
    // Reads what the last case left in the cell, so that case has to stay last.
    EXPECT_DOUBLE_EQ(tag(*cell, 1)->frame().width(), 0);  // the empty tag has no width
}

TEST_F(HomeCellsTest, OuterGameBadgesRefill) {
    struct Case {
        const char* what;
        Json game;
        bool vip, discount;
        std::string discountText;
    };
    // With `dis_discount` 3.5 and `discount` 5 the badge reads 3.5折, so `dis_discount` wins. The
    // first row also carries 3.5 but is game type 1 and shows no discount. Each row that shows a
    // badge is followed by one that must hide it.
    const std::vector<Case> cases = {
        {"BT game with VIP", {{"game_type", 1}, {"game_vip", "V12"}, {"dis_discount", "3.5"}}, true, false, ""},
        {"discount game, none", {{"game_type", 2}, {"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "10"}}, false, false, ""},
        {"discount game, limited", {{"game_type", 2}, {"dis_discount", "3.5"}, {"discount", "5"}}, false, true, "3.5折"},
        {"H5 game, VIP empty", {{"game_type", 3}, {"game_vip", ""}}, false, false, ""},
    };
    auto cell = OuterGameCell::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cell->setGameModel(GameModel::modelWithDict(c.game));
        EXPECT_EQ(!cell->vipImg->isHidden(), c.vip);
        EXPECT_EQ(!cell->discountImg->isHidden(), c.discount);
        if (c.discount) {
            EXPECT_EQ(cell->discountLab->text(), c.discountText);
        }
    }
}

// The genre grid: the kind's pseudo-genres first, then the server's in reply order; a tap reports the
// genre and its position; "全部分类" and "我是有底线的" close it.
TEST_F(HomeCellsTest, GenreGridByKind) {
    Json genres = Json::array({{{"id", "10"}, {"name", "角色扮演"}, {"genre_type", 1}},
                               {{"id", "20"}, {"name", "仙侠"}, {"genre_type", 2}}});
    struct Case {
        int kind;
        std::vector<std::string> names;
    };
    for (const auto& c : {Case{1, {"热门", "新游", "满V", "角色扮演", "仙侠"}},
                          Case{2, {"热门", "新游", "折扣", "有活动", "角色扮演", "仙侠"}},
                          Case{3, {"热门", "新游", "折扣", "有活动", "角色扮演", "仙侠"}}}) {
        SCOPED_TRACE(c.kind);
        const double height = GenreView::heightFor(2, c.kind);
        // The 2 is the number of server genres. Kind 1 adds three pseudo-genres, and the five
        // names fit one row: 35 + 148 = 183. Kinds 2 and 3 add four, and the six names need two
        // rows: 70 + 148 = 218.
        EXPECT_DOUBLE_EQ(height, 35.0 * (c.kind == 1 ? 1 : 2) + 148);
        auto grid = GenreView::create({0, 0, 375, height}, genres, c.kind);
        std::vector<std::string> names;
        for (const auto& g : grid->genreAry) names.push_back(g->name);
        EXPECT_EQ(names, c.names);
        std::vector<std::pair<std::string, int>> taps;
        grid->setClassifyClick([&](std::shared_ptr<GenreModel> g, std::int32_t i) { taps.push_back({g->genre_id, i}); });
        int hall = 0;
        grid->setToGameCenter([&] { ++hall; });
        auto find = [&](const std::string& text) -> ui::ViewPtr {
            // Depth-first search that tests a view before its subviews, so a button is returned
            // ahead of any label inside it; the casts to Button below rely on that. It is a
            // std::function because the lambda has to call itself by name.
            std::function<ui::ViewPtr(const ui::ViewPtr&)> walk = [&](const ui::ViewPtr& v) -> ui::ViewPtr {
                if (auto l = std::dynamic_pointer_cast<ui::Label>(v); l && l->text() == text) return v;
                if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && b->currentTitle() == text) return v;
                for (const auto& sub : v->subviews()) {
                    if (auto hit = walk(sub)) return hit;
                }
                return nullptr;
            };
            return walk(grid);
        };
        EXPECT_TRUE(find("更多好玩游戏·分类查找"));
        EXPECT_TRUE(find("我是有底线的"));
        auto all = std::dynamic_pointer_cast<ui::Button>(find("全部分类"));
        ASSERT_TRUE(all);
        all->sendActions(ui::TouchUpInside);
        EXPECT_EQ(hall, 1);
        auto genre = std::dynamic_pointer_cast<ui::Button>(find("仙侠"));
        ASSERT_TRUE(genre);
        genre->sendActions(ui::TouchUpInside);
        // The position counts the pseudo-genres too, so 仙侠 is reported at 4 for kind 1 and at 5
        // for the others. Comparing the whole list also proves that the earlier tap on 全部分类
        // reported no genre.
        EXPECT_EQ(taps, (std::vector<std::pair<std::string, int>>{{"20", static_cast<int>(c.names.size()) - 1}}));
    }
}

// The strip's game shows the VIP badge for any kind whose `game_vip` is not empty.
TEST_F(HomeCellsTest, StripGameVipBadge) {
    auto cell = WillPlayGameCell::create();
    // Shown, hidden, shown again on one cell, so the fill is checked in both directions.
    for (const auto& [game, vip] : std::vector<std::pair<Json, bool>>{{{{"game_type", 2}, {"game_vip", "V5"}}, true},
                                                                     {{{"game_type", 1}, {"game_vip", ""}}, false},
                                                                     {{{"game_type", 3}, {"game_vip", "V1"}}, true}}) {
        cell->setCellData(GameModel::modelWithDict(game));
        EXPECT_EQ(!cell->vipImg->isHidden(), vip) << game.dump();
    }
}

}  // namespace
