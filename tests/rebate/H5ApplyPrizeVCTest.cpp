// The prize application list: its openers and requests, the notice replies and the carousel they
// make, the rows built from games and days, the empty picture, the panes, and what the rows open.
#include "RebateFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/SegmentedControl.h"
#include "rebate/ATCarouselView.h"
#include "rebate/ApplyH5PrizeNowVC.h"
#include "rebate/ApplyGameCell.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/H5ApplyPrizeVC.h"
#include "rebate/H5ApplyRecordVC.h"
#include "rebate/H5FLGuideView.h"
#include "shell/BaseNavVC.h"
#include "shell/StandIns.h"

using rebate::ok;
using rebate::refused;

namespace {

// One day of a game as the server sends it. The list makes one row from each such day.
Json day(const std::string& d, const std::string& total) {
    return Json{{"day", d}, {"total", total}, {"jiangli_jilu", nullptr}};
}
// A null days argument leaves the key out altogether, while an empty array puts in an empty list.
// For a key that is present but null, a test sets it afterwards.
Json game(const std::string& name, Json days, const std::string& id = "1001") {
    Json g{{"gamename", name}, {"usershowname", "小号1"}, {"gameicon", ""},       {"gameid", id},
           {"fl_jiaoseid", ""}, {"fl_jiaoseidnote", ""}, {"username", "xh1"}};
    if (!days.is_null()) g["days"] = std::move(days);
    return g;
}
// The titles count from 1, so notices(3) gives "公告1" to "公告3".
Json notices(int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(Json{{"title", "公告" + std::to_string(i + 1)}, {"msg", ""}});
    return a;
}

class H5ApplyPrizeVCTest : public RebateFixture {
protected:
    // The replies are functions that read tips and games when a request arrives. A test can
    // therefore assign a member and pull down to get a new answer, without scripting the operation
    // again.
    void SetUp() override {
        RebateFixture::SetUp();
        signIn();
        h.reply("shenqingfanlitishi", [this](const devserver::RecordedRequest&) { return tips; });
        h.reply("jianglishenqing_gamelist", [this](const devserver::RecordedRequest&) { return games; });
    }
    // The kind is set before the push because the screen sends its requests on opening, and they
    // carry the kind.
    std::shared_ptr<H5ApplyPrizeVC> open(int kind) {
        auto vc = std::make_shared<H5ApplyPrizeVC>();
        vc->setGame_type(kind);
        push(vc);
        h.idle();
        return vc;
    }
    // The operations sent, in order, of these two.
    std::vector<std::string> order() const {
        // Other operations are left out and repeats are kept, so a comparison with kBoth checks
        // the order and also that each was sent once.
        std::vector<std::string> apis;
        for (const auto& r : h.requests()) {
            const auto api = r.value("api").value_or("");
            if (api == "shenqingfanlitishi" || api == "jianglishenqing_gamelist") apis.push_back(api);
        }
        return apis;
    }
    std::vector<std::shared_ptr<ATCarouselView>> carousels() {
        std::vector<std::shared_ptr<ATCarouselView>> out;
        for (const auto& v : ui::Automation::findByIdentifier("H5ApplyPrizeVC.carousel"))
            out.push_back(std::dynamic_pointer_cast<ATCarouselView>(v));
        return out;
    }
    bool shown(const std::string& id) {
        auto v = byId(id);
        return v && ui::Automation::isVisible(*v);
    }
    // The row is scrolled into view before its cell is asked for. The result is null if there is
    // no cell or it is of another class, so callers assert it where that matters.
    std::shared_ptr<ApplyGameCell> row(const std::shared_ptr<H5ApplyPrizeVC>& vc, int r) {
        vc->gameTable->scrollToRow({0, r}, ui::TableView::ScrollPosition::Middle, false);
        h.advance(0.01);
        return std::dynamic_pointer_cast<ApplyGameCell>(vc->gameTable->cellForRow({0, r}));
    }

    // The defaults give two notices and a single row, one game with one day. They are fresh for
    // each test, since each test gets its own fixture.
    Json tips = ok(notices(2));
    Json games = ok(Json::array({game("剑影传说", Json::array({day("2026-12-15", "648")}))}));
};

using Apis = std::vector<std::string>;
// The notices come first and the list follows their reply. A refusal still lets the list be asked
// for; a transport failure does not.
const Apis kBoth{"shenqingfanlitishi", "jianglishenqing_gamelist"};

TEST_F(H5ApplyPrizeVCTest, OpenersTitlesAndRequests) {
    struct Case {
        const char* name;
        int hubRow;  // -1: pushed with the kind
        int kind;
        const char* title;
    };
    const Case cases[] = {
        {"hub discount row", 1, 2, "折扣奖励申请"},
        {"hub H5 row", 2, 3, "H5奖励申请"},
        {"a detail's welfare tab (discount game)", -1, 2, "折扣奖励申请"},
        {"the H5 player", -1, 3, "H5奖励申请"},
        {"no kind", -1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of the previous opener would otherwise be counted in order().
        h.server().clearRequests();
        std::shared_ptr<H5ApplyPrizeVC> vc;
        if (c.hubRow >= 0) {
            // The hub's row sets the kind itself, as row + 1, so kind in the table is only the
            // expected value here. In the other cases it is also the input.
            push(std::make_shared<ChooseApplyGameTypeVC>());
            tapId("ChooseApplyGameTypeVC.row" + std::to_string(c.hubRow), 1);
            vc = top<H5ApplyPrizeVC>();
        } else {
            vc = open(c.kind);
        }
        ASSERT_TRUE(vc);
        EXPECT_EQ(vc->title(), c.title);
        EXPECT_EQ(order(), kBoth);
        for (const auto& r : h.requests()) {
            if (r.value("api") != "shenqingfanlitishi" && r.value("api") != "jianglishenqing_gamelist") continue;
            EXPECT_EQ(r.value("game_type").value_or(""), std::to_string(c.kind));
            EXPECT_EQ(r.value("username").value_or(""), "alice");
            EXPECT_EQ(r.value("token").value_or(""), "tk1");
        }
        EXPECT_TRUE(h.shows("申请记录"));
        EXPECT_TRUE(h.shows("温馨提示：请尽快申请您的奖励，避免逾期无法申请！"));
        EXPECT_FALSE(byId("own-back"));
        EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
        EXPECT_FALSE(nav()->isNavigationBarHidden());
        nav()->popToRoot(false);
        h.advance(1);
    }
}

TEST_F(H5ApplyPrizeVCTest, PresentedWithItsOwnBack) {
    auto vc = std::make_shared<H5ApplyPrizeVC>();
    vc->setGame_type(3);
    vc->setBackFlag("1");
    nav()->topViewController()->present(std::make_shared<BaseNavVC>(vc), false);
    h.advance(1);
    ASSERT_TRUE(byId("own-back"));
    tapId("own-back", 1);
    EXPECT_FALSE(vc->presentingViewController());
}

TEST_F(H5ApplyPrizeVCTest, NoticeReplies) {
    struct Case {
        const char* name;
        Json reply;
        bool row;       // the notice row shown
        int carousels;  // on the screen
        const char* toast;
        bool login;
    };
    // Null and an empty list hide the notice row. A refusal leaves the row as it was built, shown
    // but without a carousel. In all five cases the list is still asked for.
    const Case cases[] = {
        {"null", ok(nullptr), false, 0, nullptr, false},
        {"empty list", ok(Json::array()), false, 0, nullptr, false},
        {"notices", ok(notices(3)), true, 1, nullptr, false},
        {"refusal", refused("公告暂不可用"), true, 0, "公告暂不可用", false},
        {"expired login", refused("请先登录", "no_login"), true, 0, "请先登录", true},
    };
    const double W = ui::Screen::width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expired case clears the user data, so each pass signs in again before its screen
        // opens.
        signIn();
        h.server().clearRequests();
        tips = c.reply;
        auto vc = open(2);
        EXPECT_EQ(order(), kBoth);
        EXPECT_EQ(vc->tipView->isHidden(), !c.row);
        EXPECT_EQ(carousels().size(), std::size_t(c.carousels));
        // The warning line and the list move up with the row hidden.
        EXPECT_EQ(vc->warnLab->frame().y(), c.row ? 40 : 0);
        // The warning line takes 30: with the notice row the list starts at 40 + 30 = 70, without
        // it at 0 + 30 = 30. Its bottom edge stays at the pane's end, so hiding the row makes the
        // list 40 taller instead of just moving it.
        EXPECT_EQ(vc->gameTable->frame().y(), c.row ? 70 : 30);
        EXPECT_EQ(vc->gameTable->frame().maxY(), vc->listView->frame().height());
        if (c.toast) { EXPECT_TRUE(h.toastShown(c.toast)); }
        auto login = LoginVC::current();
        EXPECT_EQ(bool(login), c.login);
        if (login) {
            EXPECT_FALSE(TempData::getuserdata());
            // Unlike the login from the hub, this one has the list as its delegate, so the list
            // hears of the sign-in and can load again.
            EXPECT_EQ(login->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
            login->dismiss(false);
            h.advance(0.5);
        }
        EXPECT_EQ(vc->gameTable->frame().width(), W);
        nav()->popToRoot(false);
        h.advance(1);
    }
}

TEST_F(H5ApplyPrizeVCTest, NoticesTwiceLeaveOneCarouselAndOneTimer) {
    tips = ok(notices(3));
    auto vc = open(2);
    auto first = carousels();
    ASSERT_EQ(first.size(), 1u);
    std::weak_ptr<ATCarouselView> old = first[0];
    // The strong reference has to go, or the old carousel would live on in this vector and the
    // weak pointer could not expire.
    first.clear();
    EXPECT_TRUE(h.shows("公告1"));
    tips = ok(notices(2));
    pullDown(vc->gameTable);
    // The pull closed at once.
    EXPECT_NE(vc->gameTable->refreshHeader()->state(), ui::RefreshState::Refreshing);
    auto now = carousels();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_TRUE(now[0]->isTimerRunning());
    // An expired pointer proves more than a missing view: neither the screen nor a running timer
    // still holds the old carousel.
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(now[0]->hornAry.size(), 2u);
    EXPECT_TRUE(now[0]->isScrollDorectionPortrait());
    EXPECT_EQ(now[0]->frame(), (ui::Rect{50, 0, ui::Screen::width() - 80, 30}));
    // By now the carousel has moved one step by itself, from the first notice to the second, which
    // is page 1.
    h.advance(5.5);
    EXPECT_EQ(now[0]->pageControl->currentPage(), 1);
    // Null afterwards hides the row; items bring it back with a fresh carousel.
    tips = ok(nullptr);
    pullDown(vc->gameTable);
    EXPECT_TRUE(vc->tipView->isHidden());
    tips = ok(notices(1));
    pullDown(vc->gameTable);
    EXPECT_FALSE(vc->tipView->isHidden());
    ASSERT_EQ(carousels().size(), 1u);
    // The replaced carousel is still held by now, so its address cannot have been reused and the
    // comparison is reliable. It is also why its timer can be asked about on the next line.
    EXPECT_NE(carousels()[0], now[0]);
    EXPECT_FALSE(now[0]->isTimerRunning());
    // Leaving the screen releases it and its carousel, timer and all.
    std::weak_ptr<H5ApplyPrizeVC> gone = vc;
    std::weak_ptr<ATCarouselView> last = carousels()[0];
    // The test's own references are dropped before the screen is popped, so whatever still kept
    // the screen or a carousel alive would be the app's. The 6 seconds cover more than the 5.5 in
    // which a step was seen above.
    now.clear();
    vc.reset();
    nav()->popToRoot(false);
    h.advance(6);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(last.expired());
}

TEST_F(H5ApplyPrizeVCTest, ATransportFailureOfTheNoticesAsksNoList) {
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    auto vc = open(2);
    h.advance(2);
    h.server().clearFaults();
    EXPECT_TRUE(h.logged("error "));
    // A refused reply is still a reply and lets the list be loaded; here there was none, so the
    // list is not asked for at all.
    EXPECT_EQ(sent("jianglishenqing_gamelist"), 0u);
    EXPECT_TRUE(vc->gameAry.empty());
}

TEST_F(H5ApplyPrizeVCTest, RowsFromGamesAndDays) {
    struct Case {
        const char* name;
        Json data;
        std::vector<std::string> rows;  // "name day total"
        bool picture;
    };
    Json nullDays = game("剑影传说", Json::array());
    // The key is present with a null value, which game() cannot produce because it drops a null
    // days.
    nullDays["days"] = nullptr;
    Json overriding = game("三国征途", Json::array({Json{{"day", "2026-12-16"}, {"total", "200"}, {"gamename", "日里的名字"}}}));
    // The first case gives 3 + 0 + 1 = 4 rows, in the order of the games and then of their days; a
    // game without days adds none. Where a day has a gamename of its own, the game's value wins.
    // The picture belongs to null data alone: an empty list shows neither rows nor picture.
    const Case cases[] = {
        {"three days, then none, then two games",
         Json::array({game("剑影传说", Json::array({day("12-14", "328"), day("12-15", "648"), day("12-16", "98")})),
                      game("萌宠霸业", Json::array()), game("仙侠奇缘", Json::array({day("12-16", "500")}))}),
         {"剑影传说 12-14 328", "剑影传说 12-15 648", "剑影传说 12-16 98", "仙侠奇缘 12-16 500"},
         false},
        {"days missing", Json::array({game("剑影传说", nullptr)}), {}, false},
        {"days null", Json::array({nullDays}), {}, false},
        {"a game key over a day key", Json::array({overriding}), {"三国征途 2026-12-16 200"}, false},
        {"null", nullptr, {}, true},
        {"empty list", Json::array(), {}, false},
    };
    // One screen goes through every case, so each pull has to replace the rows of the case before
    // and not add to them, and the picture has to go away again after null.
    auto vc = open(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        games = ok(c.data);
        pullDown(vc->gameTable);
        std::vector<std::string> rows;
        for (const auto& r : vc->gameAry)
            rows.push_back(foundation::str(r, "gamename") + " " + foundation::str(r, "day") + " " +
                           foundation::str(r, "total"));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(vc->gameTable->numberOfRows(0), int(c.rows.size()));
        EXPECT_EQ(!vc->noneImg->isHidden(), c.picture);
    }
    // Every row carries its day's keys and the game's seven.
    games = ok(Json::array({Json{{"gamename", "剑影传说"}, {"usershowname", "小号1"}, {"gameicon", "i"},
                                 {"gameid", "1001"}, {"fl_jiaoseid", nullptr}, {"username", "xh1"},
                                 {"days", Json::array({Json{{"day", "12-15"}, {"total", "648"},
                                                            {"jiangli_jilu", Json::array({Json{{"jueseming", "剑心"}}})}}})}}}));
    pullDown(vc->gameTable);
    ASSERT_EQ(vc->gameAry.size(), 1u);
    const Json& r = vc->gameAry[0];
    for (const char* key : {"day", "total", "jiangli_jilu", "gamename", "usershowname", "gameicon", "gameid",
                            "fl_jiaoseid", "fl_jiaoseidnote", "username"})
        EXPECT_TRUE(r.contains(key)) << key;
    // A null value and a missing key both end up as an empty string, so a row has the key in
    // either case.
    EXPECT_EQ(r["fl_jiaoseid"], "");
    EXPECT_EQ(r["fl_jiaoseidnote"], "");
    EXPECT_EQ(r["jiangli_jilu"][0]["jueseming"], "剑心");
}

TEST_F(H5ApplyPrizeVCTest, RefusedListKeepsTheRows) {
    struct Case {
        const char* name;
        Json reply;
        bool login;
    };
    const Case cases[] = {
        {"refusal", refused("列表暂不可用"), false},
        {"expired login", refused("请先登录", "no_login"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        games = ok(Json::array({game("剑影传说", Json::array({day("12-15", "648")}))}));
        auto vc = open(3);
        ASSERT_TRUE(h.shows("游戏名称：剑影传说"));
        games = c.reply;
        pullDown(vc->gameTable);
        EXPECT_TRUE(h.toastShown(foundation::str(c.reply, "msg")));
        auto login = LoginVC::current();
        ASSERT_EQ(bool(login), c.login);
        // Kept weak, as the login itself holds it: the screen stays alive through vc, and the
        // pointer is still good after the login is dismissed.
        std::weak_ptr<LoginVCDelegate> delegate;
        if (login) {
            delegate = login->delegate;
            login->dismiss(false);
            h.advance(0.5);
        }
        EXPECT_TRUE(h.shows("游戏名称：剑影传说"));
        // Empty after a plain refusal, so this part runs for the expired login only.
        if (auto d = delegate.lock()) {
            // Signing in loads again, notices first.
            h.server().clearRequests();
            games = ok(Json::array({game("三国征途", Json::array({day("12-16", "200")}))}));
            // The user data has to be back before the delegate is told, because loading reads it
            // for the requests. The delegate is called by hand, as the login screen was dismissed
            // without being filled in.
            signIn();
            d->loginSuccess();
            h.idle();
            h.advance(0.1);
            EXPECT_EQ(order(), kBoth);
            EXPECT_TRUE(h.shows("游戏名称：三国征途"));
        }
        nav()->popToRoot(false);
        h.advance(1);
    }
}

TEST_F(H5ApplyPrizeVCTest, ThePicturesTwoHeights) {
    const double W = ui::Screen::width();
    games = ok(nullptr);
    // Notices refused: nothing was laid out for them.
    tips = refused("忙");
    auto vc = open(2);
    ASSERT_FALSE(vc->noneImg->isHidden());
    // With a width of 375 the height is 375 * 385 / 750 = 192.5 while the notices are refused.
    // Once a null reply has hidden their row it is 375 * 391 / 750 = 195.5, and the picture moves
    // up to 30 with the list.
    EXPECT_DOUBLE_EQ(vc->noneImg->frame().height(), W * 385 / 750);
    EXPECT_EQ(vc->noneImg->frame().y(), vc->gameTable->frame().y());
    tips = ok(nullptr);
    pullDown(vc->gameTable);
    EXPECT_DOUBLE_EQ(vc->noneImg->frame().height(), W * 391 / 750);
    EXPECT_EQ(vc->noneImg->frame().y(), 30);
    // Games again hide it.
    games = ok(Json::array({game("剑影传说", Json::array({day("12-15", "648")}))}));
    pullDown(vc->gameTable);
    EXPECT_TRUE(vc->noneImg->isHidden());
    EXPECT_TRUE(h.shows("游戏名称：剑影传说"));
}

TEST_F(H5ApplyPrizeVCTest, ARowAndWhatItOpens) {
    games = ok(Json::array({game("剑影传说", Json::array({day("2026-12-15", "648"), day("2026-12-16", "98")}))}));
    auto vc = open(2);
    EXPECT_TRUE(h.shows("游戏名称：剑影传说"));
    EXPECT_TRUE(h.shows("充值时间：2026-12-15"));
    EXPECT_TRUE(h.shows("可申请金额：648元 （小号1）"));
    EXPECT_TRUE(h.shows("立即\n申请"));
    auto cell = row(vc, 0);
    ASSERT_TRUE(cell);
    // The caption grey, the name darker.
    ASSERT_TRUE(cell->nameLab->attributedText());
    const auto& name = *cell->nameLab->attributedText();
    // The caption "游戏名称：" has five characters, 0 to 4, so index 5 is the first of the name. The
    // caption may have no colour of its own in the text; then the label's colour counts.
    EXPECT_EQ(name.attributesAt(0).color.value_or(cell->nameLab->textColor()), ui::Color::fromHex(0x999999));
    EXPECT_EQ(name.attributesAt(5).color, ui::Color::fromHex(0x666666));
    EXPECT_EQ(vc->heightForRow(*vc->gameTable, {0, 0}), 80);
    // A row tap opens nothing.
    ui::Automation::tap(cell->timeLab);
    h.advance(1);
    EXPECT_EQ(top<H5ApplyPrizeVC>(), vc);
    // The second row's button: the form with the row and the kind.
    auto second = row(vc, 1);
    ui::Automation::tap(second->applyBtn);
    h.advance(1);
    auto form = top<ApplyH5PrizeNowVC>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->game_type, 2);
    // The second day is expected, which shows that the button hands over its own row and not the
    // first one.
    EXPECT_EQ(foundation::str(form->gameDic, "day"), "2026-12-16");
    EXPECT_EQ(foundation::str(form->gameDic, "gameid"), "1001");
    // A successful application elsewhere reloads, notices first.
    h.server().clearRequests();
    // The form still covers the list at this moment, so the list listens while it is not on top.
    foundation::NotificationCenter::defaultCenter().post("applyH5PrizeSuccess");
    h.idle();
    EXPECT_EQ(order(), kBoth);
    nav()->pop(false);
    h.advance(1);
    // The records, with the kind.
    tapText("申请记录", 1);
    auto records = top<H5ApplyRecordVC>();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->game_type, 2);
    EXPECT_TRUE(records->hidesBottomBarWhenPushed);
}

TEST_F(H5ApplyPrizeVCTest, ThePanesKeepTheListAndItsOffset) {
    Json days = Json::array();
    // Twenty rows of 80 make 1600, meant to be more than the pane can show, so that the drag has
    // something to scroll.
    for (int i = 1; i <= 20; ++i) days.push_back(day("12-" + std::to_string(i), std::to_string(i * 10)));
    games = ok(Json::array({game("剑影传说", days)}));
    auto vc = open(2);
    const auto r = ui::Automation::visibleRect(*vc->gameTable);
    ui::Automation::drag({r.midX(), r.maxY() - 20}, {r.midX(), r.y() + 20}, 0.3, 10);
    // The scroll has to come to rest before its offset is noted, or the comparison at the end
    // would see the rest of the movement.
    h.advance(3);
    const auto offset = vc->gameTable->contentOffset();
    // With an offset of 0 the later comparison would hold even if switching panes sent the list
    // back to its top.
    ASSERT_GT(offset.y, 0);
    tapText("奖励指南");
    EXPECT_TRUE(vc->listView->isHidden());
    EXPECT_FALSE(vc->guideView->isHidden());
    EXPECT_TRUE(h.shows("奖励是返还到哪里呢？"));
    EXPECT_EQ(vc->guideView->frame(), vc->listView->frame());
    tapText("奖励申请");
    EXPECT_FALSE(vc->listView->isHidden());
    EXPECT_TRUE(vc->guideView->isHidden());
    EXPECT_EQ(vc->gameTable->contentOffset(), offset);
    EXPECT_EQ(vc->gameAry.size(), 20u);
    // The one request is from opening the screen. Switching panes hides and shows the views and
    // loads nothing.
    EXPECT_EQ(sent("jianglishenqing_gamelist"), 1u);
}

}  // namespace
