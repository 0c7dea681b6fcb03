// The ranking boards: the board chosen at opening, one request of 30 per rowless board, the podium
// and the rows of a reply, replies that overlap, and what a podium card or a row opens.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "CatalogFixture.h"
#include "data/GameModel.h"
#include "home/GameVC.h"
#include "game/MobGameDetailVC.h"
#include "home/RankCell1.h"
#include "home/RankVC.h"
#include "shell/StandIns.h"
#include "platform/ui/RefreshHeader.h"

using catalog::games;
using catalog::ok;
using ui::Automation;

namespace {

const ui::Color kOn = ui::Color::fromHex(0xFF982C);

class RankVCTest : public CatalogFixture {
protected:
    // Board k answers `sizes[k]` games named "榜k-i" of kind k (or `podiumKind` for the podium).
    void answerBoards(std::array<int, 4> sizes) {
        h.reply("gamelist_v3", [sizes](const devserver::RecordedRequest& r) {
            const int k = std::stoi(r.value("game_type").value_or("0"));
            if (k < 1 || k > 3) return ok(nullptr);
            return ok(games(sizes[k], "榜" + std::to_string(k) + "-", k, k * 1000));
        });
    }
    std::shared_ptr<RankVC> open(int kind) {
        auto vc = std::make_shared<RankVC>();
        vc->setGameType(kind);
        push(vc);
        settle();
        return vc;
    }
    std::vector<bool> coloured(const RankVC& vc) const {
        return {vc.btBtn->currentTitleColor() == kOn, vc.cpsBtn->currentTitleColor() == kOn,
                vc.h5Btn->currentTitleColor() == kOn};
    }
};

TEST_F(RankVCTest, OpeningKindChoosesTheBoardAndAsksOnlyIt) {
    answerBoards({0, 30, 30, 30});
    struct Case {
        int kind;
        std::vector<bool> on;
        std::vector<std::string> asked;
        double page;
    };
    const std::vector<Case> cases{{0, {true, false, false}, {"1"}, 0},
                                  {1, {true, false, false}, {"1"}, 0},
                                  {2, {false, true, false}, {"2"}, 1},
                                  {3, {false, false, true}, {"3"}, 2},
                                  {4, {false, false, false}, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        clearRequests();
        auto vc = open(c.kind);
        EXPECT_EQ(coloured(*vc), c.on);
        EXPECT_EQ(sent("gamelist_v3", "game_type"), c.asked);
        EXPECT_EQ(vc->mainScroll->contentOffset().x, c.page * ui::Screen::width());
        if (!c.asked.empty()) {
            EXPECT_EQ(sent("gamelist_v3", "order"), std::vector<std::string>{"ranking"});
            EXPECT_EQ(sent("gamelist_v3", "pagecount"), std::vector<std::string>{"30"});
            EXPECT_EQ(sent("gamelist_v3", "page"), std::vector<std::string>{"1"});
        }
        back();
    }
}

TEST_F(RankVCTest, ThirtyGamesFillPodiumAndRowsThreeFillOnlyThePodium) {
    answerBoards({0, 30, 3, 30});
    auto vc = open(1);
    // First of the reply in the middle card, then rows numbered 4 to 30.
    EXPECT_EQ(vc->rankView1->gameLab1->text(), "榜1-0");
    EXPECT_EQ(vc->rankView1->gameLab2->text(), "榜1-1");
    EXPECT_EQ(vc->rankView1->gameLab3->text(), "榜1-2");
    EXPECT_EQ(vc->rankView1->gameBtn1->currentTitle(), "马上玩");
    EXPECT_LT(vc->rankView1->gameBtn1->frame().y(), vc->rankView1->gameBtn2->frame().y() + 1000);
    ASSERT_EQ(vc->gameTable->numberOfRows(0), 27);
    EXPECT_TRUE(h.shows("榜1-3"));
    vc->gameTable->scrollToRow(ui::IndexPath::forRow(26, 0), ui::TableView::ScrollPosition::Bottom, false);
    h.advance(0.2);
    auto last = std::dynamic_pointer_cast<RankCell1>(vc->gameTable->cellForRow(ui::IndexPath::forRow(26, 0)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->numLab->text(), "30");
    EXPECT_EQ(last->nameLab->text(), "榜1-29");

    // Three games: the podium only; the board stays rowless, so it is asked again each time.
    Automation::tap(vc->cpsBtn);
    settle();
    EXPECT_EQ(vc->rankView2->gameLab1->text(), "榜2-0");
    EXPECT_EQ(vc->zkGameTable->numberOfRows(0), 0);
    h.advance(2.1);  // the tabs' tap throttle
    Automation::tap(vc->btBtn);
    settle();
    h.advance(2.1);
    Automation::tap(vc->cpsBtn);
    settle();
    EXPECT_EQ(sent("gamelist_v3", "game_type"), (std::vector<std::string>{"1", "2", "2"}));

    // A swipe back to the loaded BT board asks nothing.
    const double W = ui::Screen::width();
    const double y = Automation::visibleRect(*vc->mainScroll).y() + 300;
    Automation::drag({W * 0.2, y}, {W * 0.9, y}, 0.3, 12);
    settle(2);
    EXPECT_EQ(coloured(*vc), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sent("gamelist_v3", "game_type").size(), 3u);
}

TEST_F(RankVCTest, OverlappingBoardsEachFillTheirOwn) {
    // The discount board answers after the H5 board was chosen.
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        const int k = std::stoi(r.value("game_type").value_or("0"));
        if (k == 2) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ok(games(10, "榜" + std::to_string(k) + "-", k, k * 1000));
    });
    auto vc = open(4);
    Automation::tap(vc->cpsBtn);
    Automation::tap(vc->h5Btn);
    settle();
    EXPECT_EQ(vc->rankView2->gameLab1->text(), "榜2-0");
    EXPECT_EQ(vc->rankView3->gameLab1->text(), "榜3-0");
    ASSERT_EQ(vc->zkGameTable->numberOfRows(0), 7);
    ASSERT_EQ(vc->h5GameTable->numberOfRows(0), 7);
    EXPECT_EQ(vc->gameAry2.front()->gamename, "榜2-3");
    EXPECT_EQ(vc->gameAry3.front()->gamename, "榜3-3");
    EXPECT_EQ(vc->showType, 3);
}

TEST_F(RankVCTest, PullDownDropsTheRepliesAskedBeforeIt) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    h.reply("gamelist_v3", [calls](const devserver::RecordedRequest&) {
        if (calls->fetch_add(1) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return ok(games(30, "旧", 1));
        }
        return ok(games(30, "新", 1));
    });
    auto vc = std::make_shared<RankVC>();
    // Pulled at once, while the first request is still on its way.
    ToolClass::pushVC(vc);
    ASSERT_TRUE(vc->gameTable);
    for (int i = 0; i < 400 && calls->load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    vc->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(calls->load(), 2);
    EXPECT_EQ(vc->rankView1->gameLab1->text(), "新0");
    EXPECT_EQ(vc->gameAry1.front()->gamename, "新3");
    EXPECT_FALSE(vc->gameTable->refreshHeader()->isRefreshing());
}

// A failed board writes "error <why>" to the console and stays rowless, so choosing it again asks again.
TEST_F(RankVCTest, FailedBoardIsLoggedAndAskedAgainWhenChosenAgain) {
    answerBoards({0, 30, 30, 30});
    auto vc = open(1);
    const auto errors = [this] {
        return std::count_if(h.logs().begin(), h.logs().end(),
                             [](const std::string& l) { return l.rfind("error ", 0) == 0 && l.size() > 6; });
    };
    const auto before = errors();
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    clearRequests();
    ASSERT_TRUE(h.tap("手游榜"));
    settle();
    h.server().clearFaults();
    EXPECT_EQ(errors(), before + 1);
    EXPECT_TRUE(vc->gameAry2.empty());
    EXPECT_EQ(vc->gameAry1.size(), 27u);
    h.advance(2.1);  // the tabs take a tap every 2 s
    ASSERT_TRUE(h.tap("BT榜"));
    settle();
    h.advance(2.1);
    ASSERT_TRUE(h.tap("手游榜"));
    settle();
    EXPECT_EQ(vc->gameAry2.size(), 27u);
    EXPECT_EQ(vc->headAry2.size(), 3u);
}

TEST_F(RankVCTest, PodiumOpensByTheGamesKindRowsByTheBoard) {
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        const int k = std::stoi(r.value("game_type").value_or("0"));
        Json list = games(10, "榜" + std::to_string(k) + "-", 1, k * 1000);
        list[2]["game_type"] = 5;  // third place: a kind the client does not know
        return ok(list);
    });
    auto vc = open(2);
    Automation::tap(byId("RankView.button3"));
    settle();
    auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
    EXPECT_EQ(topClass(), "H5GameDetailVC");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "2002");
    back();
    // A row of the discount board opens the discount screen though its game says BT.
    Automation::tap(vc->zkGameTable->cellForRow(ui::IndexPath::forRow(0, 0)));
    settle();
    EXPECT_EQ(topClass(), "MobGameDetailVC");
    detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "2003");
    back();
    // The search opens the hall on BT.
    Automation::tap(byId("RankVC.search"));
    settle();
    auto hall = std::dynamic_pointer_cast<GameVC>(h.currentVC());
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->gameType, 1);
}

}  // namespace
