// The ranking rows filled one game after another in the same reused cell: places, badges, info
// lines, tags, the comment line and the first-release tag.
#include <gtest/gtest.h>

#include "data/GameModel.h"
#include "home/RankCell1.h"
#include "home/RankCell2.h"
#include "home/RankCell3.h"
#include "platform/ui/Screen.h"

namespace {

// The fields in extra replace the basic ones, and a null stays in the dictionary as a null, which
// the case "no discount texts" relies on.
std::shared_ptr<GameModel> game(Json extra) {
    Json g{{"gameid", "1"}, {"gamename", "游戏"}, {"genre_name", "角色"}, {"apksize", "120"},
           {"comment_count", "0"}, {"game_intro", "简介"}};
    for (auto& [k, v] : extra.items()) g[k] = v;
    return GameModel::modelWithDict(g);
}
Json tags(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Json{{"biaoqian", "标" + std::to_string(i)}, {"bgcolor", "#FF0000"}});
    return list;
}
// Counts the visible views with tags 1 to max. Each of them must exist in the cell, hidden or not,
// because the lookup is dereferenced at once.
int shownTags(ui::TableViewCell& cell, int max) {
    int n = 0;
    for (int i = 1; i <= max; ++i) n += cell.contentView()->viewWithTag(i)->isHidden() ? 0 : 1;
    return n;
}

class RankCellTest : public ::testing::Test {
protected:
    // The profile is shared by the whole process and one test changes it, so it is put back for
    // the tests that follow.
    void TearDown() override { ui::Screen::setProfile(ui::DeviceProfile::notched()); }
};

// The place is the row plus 4, so row 0 shows "4" and row 26 shows "30".
TEST_F(RankCellTest, DiscountRowInOneReusedCell) {
    struct Case {
        const char* name;
        Json fields;
        int row;
        std::string place;
        bool recycle;
        std::string badge;  // "" no discount badge
        bool gradient;
        std::string type;
        int tags;
        bool intro;
    };
    // The order matters, as each row has to undo the one before. A recyclable game shows its own
    // label instead of the 5折 its discount would give. "limited" takes 3.8 over 5, and its info
    // line is the size alone, while "full price" with two tags keeps the genre.
    const std::vector<Case> cases{
        {"recyclable", {{"recycle_discount", 1}, {"discount", "5"}}, 0, "4", true, "", false, "120M | 角色", 0, true},
        {"limited", {{"dis_discount", "3.8"}, {"discount", "5"}, {"biaoqianarr", tags(3)}}, 1, "5", false, "3.8折", true,
         "120M", 3, true},
        {"full price", {{"dis_discount", "0"}, {"discount", "10"}, {"biaoqianarr", tags(2)}}, 2, "6", false, "", false,
         "120M | 角色", 2, true},
        {"plain", {{"dis_discount", "0"}, {"discount", "6"}, {"comment_count", "12"}}, 3, "7", false, "6折", false,
         "120M | 角色", 0, false},
        {"hidden", {{"hide_discount_label", "1"}, {"discount", "6"}}, 4, "8", false, "", false, "120M | 角色", 0, true},
        {"no discount texts", {{"dis_discount", nullptr}}, 26, "30", false, "", false, "120M | 角色", 0, true},
    };
    RankCell2 cell("RankCell2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell.setCellData(game(c.fields), ui::IndexPath::forRow(c.row, 0));
        EXPECT_EQ(cell.numLab->text(), c.place);
        EXPECT_EQ(!cell.recoveryLab->isHidden(), c.recycle);
        EXPECT_EQ(!cell.disImg->isHidden(), !c.badge.empty());
        if (!c.badge.empty()) {
            EXPECT_EQ(cell.disLab->text(), c.badge);
            EXPECT_EQ(!cell.disLayer->isHidden(), c.gradient);
            // The badge starts exactly where the name ends, so it moves with the length of the
            // name.
            EXPECT_EQ(cell.disImg->frame().x(), cell.nameLab->frame().maxX());
        }
        EXPECT_EQ(cell.typeLab->text(), c.type);
        EXPECT_EQ(shownTags(cell, 3), c.tags);
        EXPECT_EQ(!cell.desLab->isHidden(), c.intro);
        // The intro and the comment line exclude each other: a comment_count of "0" shows the
        // intro, 12 shows the comments in its place.
        EXPECT_EQ(cell.commentLab->isHidden(), c.intro);
        if (!c.intro) { EXPECT_EQ(cell.commentLab->text(), "12个游戏点评"); }
    }
}

TEST_F(RankCellTest, H5RowShowsTheGenreAloneAndItsTagsAfterIt) {
    RankCell3 cell("RankCell3");
    cell.setCellData(game({{"biaoqianarr", tags(4)}, {"dis_discount", "2"}}), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(cell.typeLab->text(), "角色");
    // The game has four tags, but the count looks at tags 1 to 3 only.
    EXPECT_EQ(shownTags(cell, 3), 3);
    auto first = cell.contentView()->viewWithTag(1);
    // The tags follow the genre text with a gap of 5, so a longer genre pushes them to the right.
    EXPECT_DOUBLE_EQ(first->frame().x(), cell.typeLab->frame().maxX() + 5);
    EXPECT_DOUBLE_EQ(first->frame().y(), 48);
    EXPECT_EQ(cell.disLab->text(), "2折");
    EXPECT_EQ(cell.headImg->corner().radius, 12);
}

TEST_F(RankCellTest, BtRowTagLinesAndFirstReleaseTag) {
    const double W = ui::Screen::width();
    RankCell1 cell("RankCell1");
    // Five tags: three on the first line, two on the second; a short name keeps the tag beside it.
    cell.setCellData(game({{"biaoqianarr", tags(5)}, {"shoufabiaoqian", "首发"}}), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(shownTags(cell, 6), 5);
    EXPECT_EQ(cell.contentView()->viewWithTag(3)->frame().y(), 52);
    // The second line lies 20 below the first, and tag 4 starts again at the left, at x 98.
    EXPECT_EQ(cell.contentView()->viewWithTag(4)->frame().y(), 72);
    EXPECT_EQ(cell.contentView()->viewWithTag(4)->frame().x(), 98);
    EXPECT_FALSE(cell.sfLab->isHidden());
    EXPECT_EQ(cell.sfLab->frame().x(), cell.nameLab->frame().maxX());
    EXPECT_LT(cell.nameLab->frame().width(), W - 220);
    // Eight tags show six; a long name is cut at W - 172 and the tag ends 22 before the edge.
    cell.setCellData(game({{"biaoqianarr", tags(8)}, {"shoufabiaoqian", ""},
                           {"gamename", "一个名字非常非常非常非常非常非常长的游戏"}}),
                     ui::IndexPath::forRow(1, 0));
    // The cell was showing five tags, so the sixth must be made visible again for this game.
    EXPECT_EQ(shownTags(cell, 6), 6);
    EXPECT_EQ(cell.nameLab->frame().width(), W - 172);
    EXPECT_EQ(cell.sfLab->frame().maxX(), W - 22);
    // No first-release tag: the tag hides, the name takes W - 122; two tags hide the other four.
    cell.setCellData(game({{"biaoqianarr", tags(2)}}), ui::IndexPath::forRow(2, 0));
    EXPECT_TRUE(cell.sfLab->isHidden());
    // The name gets 50 more than the W - 172 it had beside the tag.
    EXPECT_EQ(cell.nameLab->frame().width(), W - 122);
    EXPECT_EQ(shownTags(cell, 6), 2);
    EXPECT_EQ(cell.numLab->text(), "6");
}

// The profile is set before each cell is built and filled, and each size gets a new cell, so
// nothing is carried over from the other screen.
TEST_F(RankCellTest, TagFontFollowsTheScreenHeight) {
    ui::Screen::setProfile(ui::DeviceProfile::small());
    RankCell2 small("RankCell2");
    small.setCellData(game({{"biaoqianarr", tags(1)}}), ui::IndexPath::forRow(0, 0));
    // The lookup by tag gives a plain view, so it is cast to a label before its font can be read:
    // 8 on the small screen, 10 on the standard one.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(small.contentView()->viewWithTag(1))->font().size(), 8);
    ui::Screen::setProfile(ui::DeviceProfile::standard());
    RankCell2 standard("RankCell2");
    standard.setCellData(game({{"biaoqianarr", tags(1)}}), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(standard.contentView()->viewWithTag(1))->font().size(), 10);
}

}  // namespace
