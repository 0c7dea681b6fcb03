// The prize application records: the replies (null, an empty list, records, an expired login, other
// refusals, a transport failure), the rows with their badges, names, amounts and dates, and what
// the row's button, the row and the bar open.
#include "RebateFixture.h"
#include "platform/ui/RefreshHeader.h"
#include "rebate/ApplyModel.h"
#include "rebate/H5ApplyRecordCell.h"
#include "rebate/H5ApplyRecordVC.h"
#include "rebate/H5ApplyDetailVC.h"
#include "shell/StandIns.h"
#include "support/LocalZone.h"

using rebate::ok;
using rebate::refused;

namespace {

// Drives the prize record screen through a scripted server reply and checks its stored list, its
// visible views and the screens it opens. The server handler hands out the fixture's current
// answer when a request arrives, so a test sets the answer first and then opens, pulls or signs in
// to load it. Opening signs in beforehand, pushes the screen and waits until the load has settled.
// Rows are scrolled into view before they are read, because the table is asked for the cell at
// that position.
Json record(const std::string& id, const std::string& name, Json type, const std::string& amount,
            const std::string& addtime = "1765900800") {
    Json r{{"id", id}, {"gamename", name}, {"chongzhijine", amount}, {"addtime", addtime}};
    // A null type leaves the key out of the record altogether, which is a different input from an
    // empty string.
    if (!type.is_null()) r["type"] = std::move(type);
    return r;
}

class H5ApplyRecordVCTest : public RebateFixture {
protected:
    void SetUp() override {
        RebateFixture::SetUp();
        signIn();
        // The lambda reads the member when a request comes in, so assigning a new answer between
        // two loads changes the second reply without registering again.
        h.reply("jianglishenqing_list", [this](const devserver::RecordedRequest&) { return answer; });
    }
    // The kind has to be set before the push, as the load that follows sends it as game_type.
    std::shared_ptr<H5ApplyRecordVC> open(int kind = 2) {
        auto vc = std::make_shared<H5ApplyRecordVC>();
        vc->setGame_type(kind);
        push(vc);
        h.idle();
        return vc;
    }
    // Gives null if the table has no cell there or the cell is of another class, so callers that
    // can't be sure assert on it first.
    std::shared_ptr<H5ApplyRecordCell> row(const std::shared_ptr<H5ApplyRecordVC>& vc, int r) {
        vc->recordTable->scrollToRow({0, r}, ui::TableView::ScrollPosition::Middle, false);
        h.advance(0.01);
        return std::dynamic_pointer_cast<H5ApplyRecordCell>(vc->recordTable->cellForRow({0, r}));
    }
    // A view that isn't found and one that is found but hidden both count as not visible.
    bool visible(const std::string& id) {
        auto v = byId(id);
        return v && ui::Automation::isVisible(*v);
    }
    Json answer = ok(Json::array());
};

TEST_F(H5ApplyRecordVCTest, AsksForTheWholeListOfItsKind) {
    answer = ok(Json::array({record("5101", "剑影传说", "1", "648")}));
    open(3);
    // Asserted rather than expected, since the next line indexes the first request.
    ASSERT_EQ(sent("jianglishenqing_list"), 1u);
    const auto r = h.requests("jianglishenqing_list")[0];
    // The fallback text tells an absent id from an empty one: the parameter must be sent, with
    // nothing in it.
    EXPECT_EQ(r.value("id").value_or("<absent>"), "");
    EXPECT_EQ(r.value("appid").value_or(""), "12");
    EXPECT_EQ(r.value("game_type").value_or(""), "3");
    EXPECT_EQ(r.value("username").value_or(""), "alice");
    EXPECT_EQ(r.value("token").value_or(""), "tk1");
    EXPECT_TRUE(h.shows("奖励申请明细"));
    EXPECT_TRUE(byId("own-back"));
    for (const auto& note : H5ApplyRecordVC::notes()) EXPECT_TRUE(h.shows(note)) << note;
    // Without this count the loop above would also pass on an empty list of notes.
    EXPECT_EQ(H5ApplyRecordVC::notes().size(), 3u);
}

TEST_F(H5ApplyRecordVCTest, Replies) {
    struct Case {
        const char* name;
        Json reply;
        std::vector<std::string> names;
        bool table, picture, login;
    };
    // Null and an empty list differ: null hides the table and its notes and shows the picture,
    // while an empty list leaves the table up with no rows. Both refusals keep the rows that were
    // loaded before.
    const Case cases[] = {
        {"null", ok(nullptr), {}, false, true, false},
        {"empty list", ok(Json::array()), {}, true, false, false},
        {"records in order",
         ok(Json::array({record("1", "剑影传说", "1", "648"), record("2", "三国征途", "3", "200"),
                         record("3", "萌宠霸业", "1", "98")})),
         {"剑影传说", "三国征途", "萌宠霸业"}, true, false, false},
        {"refusal: silent, kept", refused("忙"), {"旧记录"}, true, false, false},
        {"expired login", refused("请先登录", "no_login"), {"旧记录"}, true, false, true},
    };
    const double W = ui::Screen::width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        // The first load leaves one old record on screen, so that a reply which keeps the list can
        // be told from one which clears it.
        answer = ok(Json::array({record("9", "旧记录", "1", "1")}));
        auto vc = open();
        answer = c.reply;
        // The screen stays the same and only the answer has changed, so what follows shows the
        // effect of a reload on rows already there.
        pullDown(vc->recordTable);
        auto login = LoginVC::current();
        ASSERT_EQ(bool(login), c.login);
        // Stays empty in the cases without a login screen, so the lock further down fails and the
        // second load is skipped.
        std::weak_ptr<LoginVCDelegate> delegate;
        if (login) {
            EXPECT_FALSE(TempData::getuserdata());
            EXPECT_EQ(login->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
            // Kept so that the test can report the sign-in itself after the login screen has been
            // dismissed.
            delegate = login->delegate;
            login->dismiss(false);
            h.advance(0.5);
        }
        std::vector<std::string> names;
        for (const auto& m : vc->applyAry) names.push_back(m->gamename);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(visible("H5ApplyRecordVC.table"), c.table);
        EXPECT_EQ(visible("H5ApplyRecordVC.notes"), c.table);
        EXPECT_EQ(visible("H5ApplyRecordVC.none"), c.picture);
        // The picture keeps a 750 to 271 shape over the full width: at a width of 375 it is 135.5
        // high.
        if (c.picture) { EXPECT_EQ(vc->noneImg->frame(), (ui::Rect{0, 180, W, W * 271 / 750})); }
        EXPECT_TRUE(h.toasts().empty());
        // However the reply turned out, the pull must have ended, or the header would go on
        // spinning.
        EXPECT_NE(vc->recordTable->refreshHeader()->state(), ui::RefreshState::Refreshing);
        if (auto d = delegate.lock()) {
            // Signing in loads again.
            answer = ok(Json::array({record("5", "仙侠奇缘", "1", "500")}));
            // The expired login cleared the user data, so it has to be back before the delegate is
            // told and the list is asked for again.
            signIn();
            d->loginSuccess();
            h.idle();
            h.advance(0.1);
            EXPECT_TRUE(h.shows("仙侠奇缘"));
        }
        nav()->popToRoot(false);
        h.advance(1);
    }
}

TEST_F(H5ApplyRecordVCTest, NullThenRecordsAfterASignIn) {
    answer = ok(nullptr);
    auto vc = open();
    EXPECT_TRUE(visible("H5ApplyRecordVC.none"));
    EXPECT_FALSE(visible("H5ApplyRecordVC.notes"));
    answer = ok(Json::array({record("5", "仙侠奇缘", "1", "500")}));
    // Called directly, with no login screen involved: the reload alone must bring back the table
    // and hide the picture.
    vc->loginSuccess();
    h.idle();
    h.advance(0.1);
    EXPECT_FALSE(visible("H5ApplyRecordVC.none"));
    EXPECT_TRUE(visible("H5ApplyRecordVC.notes"));
    EXPECT_TRUE(h.shows("仙侠奇缘"));
}

TEST_F(H5ApplyRecordVCTest, ATransportFailureEndsThePull) {
    // The first load has to succeed before the faults are set, so that there is a row which the
    // failed pull could lose.
    answer = ok(Json::array({record("5", "仙侠奇缘", "1", "500")}));
    auto vc = open();
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    pullDown(vc->recordTable);
    h.advance(2);
    h.server().clearFaults();
    EXPECT_NE(vc->recordTable->refreshHeader()->state(), ui::RefreshState::Refreshing);
    EXPECT_TRUE(h.shows("仙侠奇缘"));
}

TEST_F(H5ApplyRecordVCTest, RowsBadgesNamesAmountsAndDates) {
    // The default addtime is 16:00 UTC on 2025-12-16, which is midnight of the 17th in Shanghai.
    // In a zone further west the rows would show the day before.
    test::LocalZone zone("Asia/Shanghai");
    const std::string longName = "一个名字非常非常非常非常非常非常非常非常长的游戏";
    answer = ok(Json::array({record("1", "剑影传说", "3", "68"), record("2", "三国征途", "1", "200"),
                             record("3", "萌宠霸业", nullptr, "98"), record("4", "仙侠奇缘", "", "30"),
                             record("5", longName, 2, "128")}));
    auto vc = open();
    struct Case {
        const char* badge;
        std::uint32_t colour;
        const char* amount;
    };
    // Of the types tried, only "3" gives the returned badge. "1", a missing type, an empty string
    // and the number 2 all fall to the accepted one.
    const Case cases[] = {{"退回", 0xFF982C, "+68元"},
                          {"已受理", 0xFF8A8A, "+200元"},
                          {"已受理", 0xFF8A8A, "+98元"},
                          {"已受理", 0xFF8A8A, "+30元"},
                          {"已受理", 0xFF8A8A, "+128元"}};
    const double W = ui::Screen::width();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(vc, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->stateLab->text(), cases[i].badge);
        EXPECT_EQ(cell->stateLab->backgroundColor(), ui::Color::fromHex(cases[i].colour));
        EXPECT_EQ(cell->numLab->text(), cases[i].amount);
        EXPECT_EQ(cell->timeLab->text(), "2025-12-17");
        // The badge right after the name.
        EXPECT_EQ(cell->stateLab->frame().x(), cell->nameLab->frame().maxX() + 5);
        EXPECT_LE(cell->nameLab->frame().width(), W - 150);
    }
    // A long name stops where its badge still ends 5 before the date (W - 90).
    EXPECT_EQ(row(vc, 4)->nameLab->frame().width(), W - 160);
    // With a width of 375 the name is 215 wide, the badge ends at 280 or before, and the date
    // starts at 285.
    EXPECT_LE(row(vc, 4)->stateLab->frame().maxX(), W - 95);
    // A short name keeps a narrower label, so its badge sits close to the text instead of at the
    // limit.
    EXPECT_LT(row(vc, 0)->nameLab->frame().width(), W - 160);
}

TEST_F(H5ApplyRecordVCTest, WhatARowAndTheBarOpen) {
    answer = ok(Json::array({record("5101", "剑影传说", "1", "648"), record("5102", "三国征途", "1", "200")}));
    auto vc = open(3);
    // A row tap opens nothing.
    ui::Automation::tap(row(vc, 0)->numLab);
    h.advance(1);
    EXPECT_EQ(top<H5ApplyRecordVC>(), vc);
    // The second row is used so that opening the first record by mistake would give 5101 and fail.
    ui::Automation::tap(row(vc, 1)->detailBtn);
    h.advance(1);
    auto detail = top<H5ApplyDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->aid, "5102");
    EXPECT_EQ(detail->game_type, 3);
    // Back: no reload (the detail asks for its one application).
    auto listLoads = [this] {
        std::size_t n = 0;
        // The detail screen calls the same endpoint with an id, so only requests with an empty or
        // absent id count as loads of the list.
        for (const auto& r : h.requests("jianglishenqing_list")) n += r.value("id").value_or("").empty() ? 1 : 0;
        return n;
    };
    nav()->pop(false);
    h.advance(1);
    EXPECT_EQ(listLoads(), 1u);
    tapId("H5ApplyRecordVC.service", 1);
    EXPECT_TRUE(top<ServiceVC>());
    nav()->pop(false);
    h.advance(1);
    tapId("own-back", 1);
    EXPECT_NE(top<H5ApplyRecordVC>(), vc);
    // Still the one load from opening: coming back from the detail and from the service screen
    // asked for nothing more.
    EXPECT_EQ(listLoads(), 1u);
}

}  // namespace
