// A game collection: the request by id, rows of every kind opening their own detail screen, a reply
// without a list, replies of odd shapes and a refusal.
#include "CatalogFixture.h"
#include "game/MobGameDetailVC.h"
#include "home/GameCollectVC.h"
#include "shell/BaseNavVC.h"

using catalog::games;
using catalog::ok;
using catalog::refused;
using ui::Automation;

namespace {

// Scripts the server's "game_container" reply, shows the screen for one id, then compares its
// title, description strip, rows and recorded requests with that reply. The reply has to be set
// before the screen appears, since open() sets the id, pushes the screen and waits for it to
// settle. The presented case builds the screen by hand instead, because it needs a back flag and a
// navigation wrapper around it. Where a request count is checked, it stays at one for the whole
// visit, whatever is tapped or dragged.
class GameCollectVCTest : public CatalogFixture {
protected:
    std::shared_ptr<GameCollectVC> open(const std::string& id) {
        auto vc = std::make_shared<GameCollectVC>();
        vc->setAllId(id);
        push(vc);
        settle();
        return vc;
    }
    // A row whose cell the table doesn't return becomes "(not shown)", so the result keeps one
    // entry per row and a failed comparison tells which row it was.
    std::vector<std::string> rowClasses(const GameCollectVC& vc) const {
        std::vector<std::string> out;
        for (int i = 0; i < vc.gameTable->numberOfRows(0); ++i) {
            auto cell = vc.gameTable->cellForRow(ui::IndexPath::forRow(i, 0));
            out.push_back(cell ? cell->className() : "(not shown)");
        }
        return out;
    }
};

TEST_F(GameCollectVCTest, EveryKindTakesItsRowAndOpensItsDetailScreen) {
    // Four one-game lists are joined, with kinds 1, 2, 3 and 0 and ids 201 to 204, so each row can
    // be told apart by its id once its detail screen is open.
    Json list = games(1, "BT", 1, 201);
    list.push_back(games(1, "折扣", 2, 202)[0]);
    list.push_back(games(1, "H5", 3, 203)[0]);
    list.push_back(games(1, "未知", 0, 204)[0]);
    h.reply("game_container", ok({{"title", "暑期合集"}, {"description", "精选好游戏"}, {"list", list}}));
    auto vc = open("7");
    EXPECT_EQ(sent("game_container", "id"), std::vector<std::string>{"7"});
    EXPECT_EQ(sent("game_container", "client_type"), std::vector<std::string>{"ios"});
    EXPECT_EQ(vc->title(), "暑期合集");
    EXPECT_TRUE(h.shows("暑期合集"));
    EXPECT_TRUE(h.shows("精选好游戏"));
    EXPECT_EQ(rowClasses(*vc), (std::vector<std::string>{"GameCell", "MobGameCell", "H5GameCell", "H5GameCell"}));

    struct Case {
        int row;
        std::string screen, gameid;
    };
    // Kind 0 has no screen of its own: row 3 takes the H5 cell and the H5 detail screen, just as
    // kind 3 does in row 2.
    const std::vector<Case> cases{{0, "GameDetailVC", "201"},
                                  {1, "MobGameDetailVC", "202"},
                                  {2, "H5GameDetailVC", "203"},
                                  {3, "H5GameDetailVC", "204"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(Automation::tap(vc->gameTable->cellForRow(ui::IndexPath::forRow(c.row, 0))));
        settle();
        EXPECT_EQ(topClass(), c.screen);
        // The id is read through MobGameDetailVC for every row, so the cast also requires the
        // other two detail screens to derive from it.
        auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->gameid, c.gameid);
        // Without going back, the next pass would tap a row of a list that is covered by this
        // detail screen.
        back();
    }
    // Asked once: coming back shows the same rows without a new request.
    EXPECT_EQ(h.requests("game_container").size(), 1u);
    EXPECT_EQ(vc->gameAry.size(), 4u);
}

// Whatever the reply's shape, the screen shows what it can and nothing crashes.
TEST_F(GameCollectVCTest, RepliesWithoutAListOrOfOddShapes) {
    struct Case {
        const char* name;
        Json reply;
        std::string title, description;
    };
    // The first three cases carry good texts beside an unusable list, so a bad list must not cost
    // the title or description. In the last two there is no dictionary to read, and both texts
    // come out empty.
    const std::vector<Case> cases{
        {"list null", ok({{"title", "空合集"}, {"description", "敬请期待"}, {"list", nullptr}}), "空合集", "敬请期待"},
        {"list missing", ok({{"title", "空合集"}, {"description", "敬请期待"}}), "空合集", "敬请期待"},
        {"list not a list", ok({{"title", "空合集"}, {"description", "敬请期待"}, {"list", "none"}}), "空合集",
         "敬请期待"},
        {"texts null", ok({{"title", nullptr}, {"description", nullptr}, {"list", Json::array()}}), "", ""},
        {"data not a dictionary", ok("nothing"), "", ""},
        {"data null", ok(nullptr), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("game_container", c.reply);
        auto vc = open("8");
        EXPECT_EQ(vc->title(), c.title);
        EXPECT_EQ(vc->desLab->text(), c.description);
        EXPECT_EQ(vc->gameTable->numberOfRows(0), 0);
        EXPECT_EQ(topClass(), "GameCollectVC");
        back();
    }
}

TEST_F(GameCollectVCTest, RefusalToastsAndLeavesTheScreenEmpty) {
    h.reply("game_container", refused("合集不存在"));
    auto vc = open("9");
    EXPECT_TRUE(h.toastShown("合集不存在"));
    EXPECT_EQ(vc->title(), "");
    EXPECT_EQ(vc->desLab->text(), "");
    EXPECT_EQ(vc->gameTable->numberOfRows(0), 0);
    // No refresh of any kind: a pull on the empty table asks nothing.
    const double y = Automation::visibleRect(*vc->gameTable).y();
    // Starts 50 points below the table's top edge and moves 350 points down, the gesture that
    // would start a refresh. The wait after it gives a request time to show up in the count.
    Automation::drag({187, y + 50}, {187, y + 400}, 0.3, 12);
    settle(2);
    EXPECT_EQ(h.requests("game_container").size(), 1u);
}

// A description longer than the strip wraps inside it; the strip and the rows keep their places.
TEST_F(GameCollectVCTest, LongDescriptionWrapsInTheStrip) {
    std::string longText;
    for (int i = 0; i < 8; ++i) longText += "精选BT、折扣与H5三类好游戏，开服即送满级VIP。";
    h.reply("game_container", ok({{"title", "长合集"}, {"description", longText}, {"list", games(2, "游戏", 1)}}));
    auto vc = open("10");
    const ui::Rect lab = Automation::visibleRect(*vc->desLab);
    const ui::Rect table = Automation::visibleRect(*vc->gameTable);
    EXPECT_EQ(lab.height(), 50);
    // Zero means no limit on lines, so the text wraps as far as the fixed height of 50 allows.
    EXPECT_EQ(vc->desLab->numberOfLines(), 0);
    EXPECT_EQ(table.y(), lab.y() + 50);
    EXPECT_EQ(vc->gameTable->numberOfRows(0), 2);
}

// Presented with backFlag "1" it has its own back button, which dismisses it.
TEST_F(GameCollectVCTest, PresentedWithBackFlagDismissesByItsOwnBack) {
    h.reply("game_container", ok({{"title", "合集"}, {"description", ""}, {"list", games(1, "游戏", 2)}}));
    // Kept before presenting: the presenter is the one that can tell at the end whether the screen
    // is gone.
    auto home = h.currentVC();
    auto vc = std::make_shared<GameCollectVC>();
    vc->setAllId("3");
    vc->setBackFlag("1");
    home->present(std::make_shared<BaseNavVC>(vc), false, {});
    settle();
    EXPECT_EQ(vc->gameTable->numberOfRows(0), 1);
    auto own = byId("own-back");
    ASSERT_TRUE(own);
    Automation::tap(own);
    settle();
    EXPECT_FALSE(home->presentedViewController());
}

}  // namespace
