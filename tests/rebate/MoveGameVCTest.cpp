// The transfer home: the header with and without the strip, the grid's kind badges, reloads, refusals
// and where its taps lead.
#include <algorithm>

#include "MoveFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshHeader.h"
#include "rebate/MoveGameCollectionCell.h"
#include "rebate/MoveGameVC.h"
#include "rebate/MyGameCollectionCell.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MovePointDetailVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

using move::application;
using move::game;
using move::home;
using move::ok;
using move::refused;

namespace {

class MoveGameVCTest : public MoveFixture {
protected:
    // The reply is scripted before the push because the screen loads its list on opening. It stays
    // in force for later loads until another reply is set.
    std::shared_ptr<MoveGameVC> open(const Json& data) {
        h.reply("transfer_gamelist", ok(data));
        return push(std::make_shared<MoveGameVC>());
    }
    void back() {
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    // The finder's order need not match the layout, so the cells are sorted by position. Tests can
    // then take index 1 as the second game of the reply.
    static std::vector<std::shared_ptr<MoveGameCollectionCell>> gridCells() {
        std::vector<std::shared_ptr<MoveGameCollectionCell>> out;
        for (auto& v : ui::Automation::findByClass("MoveGameCollectionCell"))
            out.push_back(std::dynamic_pointer_cast<MoveGameCollectionCell>(v));
        // In reading order.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            const ui::Rect ra = rectOf(a), rb = rectOf(b);
            // Cells with the same top are in one line and go left to right; otherwise the higher
            // one comes first.
            return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
        });
        return out;
    }
    // Starts the refresh from code instead of by a drag. idle lets the reply arrive, and the extra
    // half second lets the header settle before anything is measured.
    void pull(const std::shared_ptr<MoveGameVC>& vc) {
        vc->gameCollection->refreshHeader()->beginRefreshing();
        h.idle();
        h.advance(0.5);
    }
};

TEST_F(MoveGameVCTest, ApplyLogShapesDecideTheStripAndTheHeaderHeight) {
    signIn();
    struct Case {
        const char* name;
        Json log;
        bool strip;
        std::size_t items;
    };
    // A missing key and a null value are different cases: without the key the strip still shows,
    // with null it goes away.
    Json missing = home();
    missing.erase("apply_log");
    // The order matters. A case with the strip has to run before the null case, which compares its
    // grid position with the one stored in withStrip.
    const std::vector<Case> cases{
        {"list", Json::array({application("501", "星河战纪", "1765000000"), application("502", "剑影江湖", "")}), true,
         2},
        {"empty", Json::array(), true, 0},
        {"null", nullptr, false, 0},
    };
    double withStrip = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(home(c.log));
        snap(std::string("move-home-") + c.name);
        EXPECT_TRUE(h.shows("停运转游"));
        EXPECT_TRUE(h.shows("我的转游点数：1200"));
        EXPECT_EQ(byId("MoveGameVC.strip") != nullptr, c.strip);
        EXPECT_EQ(ui::Automation::findByClass("MyGameCollectionCell").size(), c.items);
        const double gridTop = rectOf(gridCells().at(0)).y();
        if (c.strip) {
            withStrip = gridTop;
        } else {
            // Without the strip the grid moves up by 105 points.
            EXPECT_NEAR(withStrip - gridTop, 105, 0.5);
        }
        // The grid starts 50 points below the top of this heading, with or without the strip.
        EXPECT_NEAR(rectOf(h.find("领取转游奖励，开始新的征程")).y() + 45 + 5, gridTop, 0.5);
        back();
    }
    // No key at all: the strip shows, empty.
    open(missing);
    EXPECT_TRUE(byId("MoveGameVC.strip"));
    EXPECT_NEAR(rectOf(gridCells().at(0)).y(), withStrip, 0.5);
    // The strip is there but holds no item, so no end time may appear.
    EXPECT_TRUE(h.shows("结束时间：") == false);
    back();
    // The strip's items: name and end time.
    open(home());
    // The expected text goes through the same formatter as the app's helper, so the test does not
    // fix a clock time of its own.
    EXPECT_TRUE(h.shows("结束时间：" + ToolClass::getDateFromTimestamp(1765000000, "yyyy-MM-dd HH:mm")));
}

TEST_F(MoveGameVCTest, NullGamesAndAbsentPointsStillFillTheHeader) {
    signIn();
    Json data = home();
    // The two gaps differ: the games are present but null, while the points key is removed.
    // Neither may keep the header's texts from showing.
    data["transfer_reward_list"] = nullptr;
    data.erase("user_points");
    open(data);
    EXPECT_TRUE(gridCells().empty());
    EXPECT_EQ(textOf("MoveGameVC.points"), "我的转游点数：");
    EXPECT_TRUE(h.shows("游戏停运后，可获得转游点数喔！"));
    EXPECT_TRUE(h.shows("领取转游奖励，开始新的征程"));
}

TEST_F(MoveGameVCTest, BadgesFollowTheKindAndAReusedCellDropsItsBadge) {
    signIn();
    auto vc = open(home());
    auto cells = gridCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->typeLab->text(), "BT");
    // Kind 2 shows its discount, "3.8" with "折" appended, while kinds 1 and 3 show fixed letters.
    EXPECT_EQ(cells[1]->typeLab->text(), "3.8折");
    EXPECT_EQ(cells[2]->typeLab->text(), "H5");
    for (auto& c : cells) EXPECT_FALSE(c->typeLab->isHidden());
    // The "折" is smaller than the discount.
    ASSERT_TRUE(cells[1]->typeLab->attributedText());
    const auto& runs = cells[1]->typeLab->attributedText()->runs();
    // One run at size 7 is enough to pass; runs without a font are skipped.
    bool small = false;
    for (const auto& r : runs)
        if (r.attributes.font && r.attributes.font->size() == 7) small = true;
    EXPECT_TRUE(small);

    // The same cells, now of kind 0 and 5: no badge.
    Json data = home();
    // The second game keeps its discount of 3.8 but has kind 5, which shows that a discount alone
    // brings no badge.
    data["transfer_reward_list"] = Json::array({game("11", 0, "剑影江湖"), game("12", 5, "星河战纪", "3.8")});
    h.reply("transfer_gamelist", ok(data));
    // Reloading the same screen, not opening a new one, is what gives the grid the chance to reuse
    // cells that had a badge.
    pull(vc);
    cells = gridCells();
    ASSERT_EQ(cells.size(), 2u);
    for (auto& c : cells) EXPECT_TRUE(c->typeLab->isHidden());
    EXPECT_FALSE(h.shows("BT"));
    EXPECT_FALSE(vc->gameCollection->refreshHeader()->isRefreshing());
}

TEST_F(MoveGameVCTest, RefusalKeepsTheListsAndNoLoginSignsOut) {
    signIn();
    auto vc = open(home());
    h.reply("transfer_gamelist", refused("服务繁忙"));
    pull(vc);
    EXPECT_TRUE(h.toastShown("服务繁忙"));
    // After a refused reload the three games, the one application and the points are those of the
    // first load, and the refresh header must have stopped.
    EXPECT_EQ(gridCells().size(), 3u);
    EXPECT_EQ(ui::Automation::findByClass("MyGameCollectionCell").size(), 1u);
    EXPECT_TRUE(h.shows("我的转游点数：1200"));
    EXPECT_FALSE(vc->gameCollection->refreshHeader()->isRefreshing());

    h.reply("transfer_gamelist", refused("请先登录", "no_login"));
    pull(vc);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    // A sign-in reloads.
    signIn();
    // Counted after the two refused pulls, so the difference below is the reload after the sign-in
    // and nothing else.
    const auto before = sent("transfer_gamelist");
    h.reply("transfer_gamelist", ok(home()));
    vc->loginSuccess();
    h.idle();
    EXPECT_EQ(sent("transfer_gamelist"), before + 1);
    EXPECT_EQ(h.requests("transfer_gamelist").back().value("username"), "alice");
    EXPECT_EQ(h.requests("transfer_gamelist").back().value("client_type"), "ios");
}

TEST_F(MoveGameVCTest, EveryHomeOnTheStackReloadsAfterAnApplication) {
    signIn();
    auto first = open(home());
    // The second home lies on top of the first and gets the same scripted reply, so two screens
    // are listening when the notification is posted.
    auto second = push(std::make_shared<MoveGameVC>());
    const auto before = sent("transfer_gamelist");
    Json after = home(Json::array({application("501", "星河战纪", "1765000000"), application("777", "萌宠消消乐", "")}),
                      "600");
    h.reply("transfer_gamelist", ok(after));
    foundation::NotificationCenter::defaultCenter().post("applyMoveGameSuccess");
    h.idle();
    h.advance(0.5);
    // One request per home, the covered one included.
    EXPECT_EQ(sent("transfer_gamelist"), before + 2);
    for (auto& vc : {first, second}) {
        // Both members are read directly, because the lower home is not on screen to be searched.
        EXPECT_EQ(vc->myMoveGameAry.size(), 2u);
        EXPECT_EQ(vc->pointLab->text(), "我的转游点数：600");
    }
    // A released home no longer listens.
    back();
    // Popping is not enough: these two pointers still keep the homes alive. Only after both are
    // dropped can the second post show that nobody answers.
    first.reset();
    second.reset();
    const auto now = sent("transfer_gamelist");
    foundation::NotificationCenter::defaultCenter().post("applyMoveGameSuccess");
    h.idle();
    EXPECT_EQ(sent("transfer_gamelist"), now);
}

TEST_F(MoveGameVCTest, TapsOpenTheGameTheApplicationAndThePointsRecord) {
    signIn();
    open(home());
    tapView(gridCells().at(1));
    auto detail = top<MoveGameDetailVC>();
    ASSERT_TRUE(detail);
    // This is the game's gameid; the row's own "id" is "912".
    EXPECT_EQ(detail->gameid, "12");
    nav()->pop(false);
    h.advance(0.5);

    tapView(ui::Automation::first(ui::Automation::findByClass("MyGameCollectionCell")));
    auto result = top<ApplyMoveSuccessVC>();
    ASSERT_TRUE(result);
    // The id comes from the single application in the default home reply.
    EXPECT_EQ(result->index_id, "501");
    nav()->pop(false);
    h.advance(0.5);

    tapText("明细");
    EXPECT_TRUE(top<MovePointDetailVC>());
}

}  // namespace
