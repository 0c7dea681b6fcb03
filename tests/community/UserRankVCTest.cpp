// The ranking boards in the launched app against scripted replies: choosing boards, what a reply
// shows, the rows, the own line, the cover and the pull, the explanation and a lost sign-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "community/RankModel.h"
#include "community/RefreshView.h"
#include "community/UserRankAlertView.h"
#include "community/UserRankCell.h"
#include "community/UserRankVC.h"
#include "community/UserRankView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "account/LoginVC.h"
#include "kit/LevelBadge.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "shell/NavView.h"
#include "shell/StandIns.h"
#include "support/AppFixture.h"
#include "support/LoginSteps.h"

using ui::Automation;

namespace {

using test::ok;

// Twelve users of a board, the first named after the board; uid 7 (the signed-in user) sixth.
Json rows(const std::string& type, int count = 12) {
    // Values follow from the index: totals fall by ten from 1000 and levels cycle 0 to 5, so the
    // second row has total 990 and level 1. Index 5 carries uid 7 and the others 100 + i, so no
    // uid repeats within the twelve default rows.
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"user_nickname", type + std::to_string(i + 1)},
                        {"user_icon", "http://img.invalid/" + std::to_string(i) + ".png"},
                        {"total", 1000 - i * 10},
                        {"user_level", i % 6},
                        {"uid", i == 5 ? 7 : 100 + i},
                        {"pay_level", 1},
                        {"sign_level", 2},
                        {"answer_level", 3},
                        {"comment_level", 0}});
    }
    return list;
}

// While `custom` is empty the scripted reply names its rows after the type in the request, so a
// nickname found on a board proves which request filled it. Tests that need an own line or a grey
// row must call signIn() before open(), because a board settles that when it is built.
class UserRankVCTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The handler looks at `custom` when a request arrives, not when it is registered, so a
        // test can change the answer halfway without scripting the reply again.
        h.reply("community_ranking_list", [this](const devserver::RecordedRequest& r) {
            const std::string type = r.value("type").value_or("");
            if (custom) return *custom;
            // Place 6 agrees with the uid 7 row at index 5. One measure is a string and the other
            // a number here; the own-line test sends them the other way round, so both forms get
            // read.
            return ok({{"list", rows(type)}, {"my_ranking", 6}, {"got_intergral", "8888"}, {"signed_days", 31}});
        });
    }

    // Hides the base version and changes the uid afterwards, so that by default the user matches
    // the sixth row of rows().
    std::shared_ptr<UserModel> signIn(int uid = 7) {
        auto user = AppFixture::signIn();
        user->uid = uid;
        user->user_icon = "http://img.invalid/me.png";
        return user;
    }
    // The type is set before the push because the board to show and the first request depend on
    // it. With `wait` false the first request is still open on return, which lets a test act
    // before its reply.
    std::shared_ptr<UserRankVC> open(const std::string& type, bool wait = true) {
        auto vc = std::make_shared<UserRankVC>();
        vc->setRankType(type);
        nav()->push(vc, false);
        if (wait) settle();
        return vc;
    }
    // Types in the order the requests arrived. A request without a type is listed as an empty
    // string, so it still counts in the comparisons.
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& r : h.requests("community_ranking_list")) out.push_back(r.value("type").value_or(""));
        return out;
    }
    // The rows the board's table shows, top to bottom.
    static std::vector<std::shared_ptr<UserRankCell>> cells(const UserRankView& board) {
        // Subviews need not lie in screen order, hence the sort by y. An index equals the row
        // number only while the table rests at its top, which is how the tests use it.
        std::vector<std::shared_ptr<UserRankCell>> out;
        for (const auto& v : board.rankTable->subviews())
            if (auto c = std::dynamic_pointer_cast<UserRankCell>(v); c && !c->isHidden()) out.push_back(c);
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->frame().y() < b->frame().y(); });
        return out;
    }
    // Past the 2 s tap throttle of plain buttons.
    void tapTab(const std::string& title) {
        h.advance(2.1);
        // A failed ASSERT leaves this helper but not the calling test, which runs on without the
        // settle; the streamed title then tells which tab was missing.
        ASSERT_TRUE(h.tap(title)) << title;
        settle();
    }

    // A whole reply, state included, given to every ranking request whatever its type until it is
    // reset.
    std::optional<Json> custom;
};

TEST_F(UserRankVCTest, OpensOnTheNamedBoardAndAsksForItOnce) {
    struct Case {
        std::string type;
        int page;
        std::string title;
        std::string asked;
    };
    // The last two cases show the fallback: an unknown or empty type lands on page 3, and
    // `rankType` itself is rewritten to "sign" rather than keeping what was passed in.
    const Case cases[] = {
        {"intergral", 0, "积分榜", "intergral"}, {"pay_week", 1, "土豪榜(周)", "pay_week"},
        {"pay", 2, "土豪榜(总)", "pay"},         {"sign", 3, "签到榜", "sign"},
        {"weekly", 3, "签到榜", "sign"},         {"", 3, "签到榜", "sign"},
    };
    const double W = ui::Screen::width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared in each round, so the single entry expected below also proves that scrolling to
        // the start page on opening sends no second request.
        h.server().clearRequests();
        auto vc = open(c.type);
        EXPECT_EQ(types(), std::vector<std::string>{c.asked});
        // The four boards lie side by side, one screen width each, so "pay" on page 2 rests at an
        // offset of two widths.
        EXPECT_EQ(vc->mainScroll->contentOffset().x, c.page * W);
        EXPECT_EQ(vc->navView->titleLab->text(), c.title);
        EXPECT_EQ(vc->rankType, c.asked);
        EXPECT_TRUE(nav()->isNavigationBarHidden());
        EXPECT_EQ(vc->board(c.page)->rankAry.size(), 12u);
        nav()->pop(false);
        settle();
    }
}

TEST_F(UserRankVCTest, EveryTabAndSwipeAsksForItsBoardAgain) {
    auto vc = open("intergral");
    const double W = ui::Screen::width();
    // The opening request plus five taps make six. The last title is tapped twice in a row to show
    // that the tab already chosen loads again too.
    for (const char* title : {"土豪榜(周)", "土豪榜(总)", "签到榜", "积分榜", "积分榜"}) tapTab(title);
    EXPECT_EQ(types(), (std::vector<std::string>{"intergral", "pay_week", "pay", "sign", "intergral", "intergral"}));
    // The chosen tab is told by its font alone here: bold 15 against regular 14 for another one.
    EXPECT_EQ(vc->jfBtn->titleLabel()->font(), ui::Font::boldSystem(15));
    EXPECT_EQ(vc->thBtn1->titleLabel()->font(), ui::Font::system(14));
    // The caption moves under the chosen tab in 0.14 s.
    EXPECT_EQ(vc->freshLab->frame().x(), 40);

    // Swipes: a page to the left, another, and past the last page (the sign-in board).
    h.server().clearRequests();
    // Four swipes from page 0 reach pages 1, 2 and 3; the fourth has nowhere to go, yet still ends
    // as a scroll and asks for "sign" again.
    for (int i = 0; i < 4; ++i) {
        Automation::drag({300, 500}, {40, 500}, 0.15);
        settle(1);
    }
    EXPECT_EQ(types(), (std::vector<std::string>{"pay_week", "pay", "sign", "sign"}));
    EXPECT_EQ(vc->mainScroll->contentOffset().x, 3 * W);
    EXPECT_EQ(vc->navView->titleLab->text(), "签到榜");
}

TEST_F(UserRankVCTest, AReplyFillsTheBoardItWasAskedFor) {
    // tapTab() would not do for the switch below, since it advances the clock first and would give
    // the first reply time to arrive.
    auto vc = open("intergral", false);
    // Switched before the first reply came.
    ASSERT_TRUE(h.tap("土豪榜(总)"));
    settle();
    // Both in flight at once: the server may take them in either order.
    auto asked = types();
    std::sort(asked.begin(), asked.end());
    ASSERT_EQ(asked, (std::vector<std::string>{"intergral", "pay"}));
    // Each nickname starts with the type its request carried, so a reply put on the board now
    // showing, instead of the one it was asked for, would fail here.
    EXPECT_EQ(RankModel::modelWithDict(vc->jfRankView->rankAry.at(0))->user_nickname, "intergral1");
    EXPECT_EQ(RankModel::modelWithDict(vc->thRankView2->rankAry.at(0))->user_nickname, "pay1");
    // The page between the two was passed over without being chosen, so it asked for nothing and
    // holds nothing.
    EXPECT_TRUE(vc->thRankView1->rankAry.empty());
}

TEST_F(UserRankVCTest, TheOwnLineShowsThePlaceAndTheBoardsMeasure) {
    signIn();
    struct Case {
        std::string tab;
        Json ranking;
        std::string place;
        std::string tip;
        bool measure;
        std::string caption;
        std::string value;
    };
    // Places 1 to 30 count as listed, so 30 prints NO.30 while 0 and 31 read as not listed. A
    // numeric string such as "12" is accepted, and text that is no number is treated like 0. The
    // spending boards have no measure, whatever the reply carries.
    const Case cases[] = {
        {"积分榜", 0, "我的排名：未上榜", "请再接再厉哦~", true, "累计获得积分", "8888"},
        {"积分榜", 1, "我的排名：NO.1", "恭喜榜上有名", true, "累计获得积分", "8888"},
        {"签到榜", 30, "我的排名：NO.30", "恭喜榜上有名", true, "累签(天)", "31"},
        {"签到榜", 31, "我的排名：未上榜", "请再接再厉哦~", true, "累签(天)", "31"},
        {"土豪榜(周)", "x", "我的排名：未上榜", "请再接再厉哦~", false, "", ""},
        {"土豪榜(总)", "12", "我的排名：NO.12", "恭喜榜上有名", false, "", ""},
    };
    auto vc = open("intergral");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab + " " + c.ranking.dump());
        // `custom` is replaced before the tap because the tap sends the request. The rows play no
        // part in this test, so one name serves for all boards.
        custom = ok({{"list", rows("b")}, {"my_ranking", c.ranking}, {"got_intergral", 8888}, {"signed_days", "31"}});
        tapTab(c.tab);
        // The tap has already changed `rankType`, so pageOf() leads to the board just loaded and
        // the table needs no page column.
        auto board = vc->board(UserRankVC::pageOf(vc->rankType));
        ASSERT_TRUE(board->footView);
        EXPECT_EQ(board->rankLab->text(), c.place);
        EXPECT_EQ(board->footTipLab1->text(), c.tip);
        EXPECT_EQ(!board->pointLab->isHidden(), c.measure);
        EXPECT_EQ(!board->footTipLab2->isHidden(), c.measure);
        // Caption and value are compared only where they are visible; the spending cases leave
        // their expected texts empty.
        if (c.measure) {
            EXPECT_EQ(board->footTipLab2->text(), c.caption);
            EXPECT_EQ(board->pointLab->text(), c.value);
        }
        // The own line is 94 points high and fixed to the lower edge of the board, not to the
        // rows, so scrolling does not enter into its place.
        EXPECT_EQ(board->footView->frame(), (ui::Rect{0, board->frame().height() - 94, ui::Screen::width(), 94}));
    }
}

TEST_F(UserRankVCTest, RowsShowPlacesLevelsMedalsAndTheOwnRow) {
    signIn();
    auto vc = open("intergral");
    auto shown = cells(*vc->jfRankView);
    // Index 5, the signed-in user's row, is the last one looked at below, so six visible cells are
    // enough.
    ASSERT_GE(shown.size(), 6u);
    // The third place has its badge and crown, the fourth its number.
    EXPECT_FALSE(shown[2]->rankImg->isHidden());
    EXPECT_FALSE(shown[2]->crownImg->isHidden());
    EXPECT_TRUE(shown[2]->rankLab->isHidden());
    EXPECT_EQ(shown[2]->rankImg->image()->name, "zrv_user_rank3");
    EXPECT_EQ(shown[2]->crownImg->image()->name, "zrv_user_crown3");
    EXPECT_TRUE(shown[3]->rankImg->isHidden());
    EXPECT_TRUE(shown[3]->crownImg->isHidden());
    EXPECT_EQ(shown[3]->rankLab->text(), "4");
    // Level 0 (the first row): no badge, the medals still show.
    EXPECT_TRUE(shown[0]->levelBg->isHidden());
    // The reply gives the four medals the different levels 1, 2, 3 and 0, so a mix-up shows in an
    // image name. From left to right they take pay, sign, comment and answer level, which is not
    // the order of the fields in rows().
    EXPECT_EQ(shown[0]->levelImg1->image()->name, "hao_1");
    EXPECT_EQ(shown[0]->levelImg2->image()->name, "qian_2");
    EXPECT_EQ(shown[0]->levelImg3->image()->name, "ping_0");
    EXPECT_EQ(shown[0]->levelImg4->image()->name, "zhu_3");
    EXPECT_FALSE(shown[1]->levelBg->isHidden());
    EXPECT_EQ(shown[1]->levelLab->text(), "青铜");
    // The badge follows the measured width of the nickname, five points behind it, so its x has to
    // be derived and cannot be a constant.
    EXPECT_EQ(shown[1]->levelBg->frame().x(), shown[1]->titleLab->frame().maxX() + 5);
    // Points board: "总积分" over the total, no arrow.
    EXPECT_EQ(shown[1]->tipLab->text(), "总积分");
    // Second row: 1000 - 1 * 10.
    EXPECT_EQ(shown[1]->pointLab->text(), "990");
    EXPECT_TRUE(shown[1]->arrImg->isHidden());
    // The signed-in user's row is grey, the others white.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(shown[i]->contentView()->backgroundColor(), ui::Color::fromHex(i == 5 ? 0xF2F2F2 : 0xFFFFFF)) << i;

    // A spending board: the arrow, no measure.
    tapTab("土豪榜(周)");
    auto spending = cells(*vc->thRankView1);
    ASSERT_FALSE(spending.empty());
    EXPECT_FALSE(spending[0]->arrImg->isHidden());
    EXPECT_TRUE(spending[0]->tipLab->isHidden());
    EXPECT_TRUE(spending[0]->pointLab->isHidden());
}

TEST_F(UserRankVCTest, ARowOpensThatUsersHomePage) {
    signIn();
    auto vc = open("intergral");
    struct Case {
        std::size_t row;
        int mode;
        int uid;
    };
    // Row 5 has the user's own uid and opens in mode 1; row 1 has uid 100 + 1 and opens in mode 2.
    for (const Case c : {Case{5, 1, 7}, Case{1, 2, 101}}) {
        // The cells are collected anew in each round, since the table was left and shown again in
        // between.
        auto shown = cells(*vc->jfRankView);
        ASSERT_GT(shown.size(), c.row);
        Automation::tap(shown[c.row]);
        settle();
        auto home = std::dynamic_pointer_cast<UserHomeVC>(h.currentVC());
        ASSERT_TRUE(home);
        EXPECT_EQ(home->otherUser, c.mode);
        EXPECT_EQ(home->uid, c.uid);
        nav()->pop(false);
        settle();
    }
}

TEST_F(UserRankVCTest, BoardsBuiltSignedOutHaveNoOwnLineEvenAfterASignIn) {
    auto vc = open("intergral");
    EXPECT_FALSE(vc->jfRankView->footView);
    // The reply does contain uid 7, so white rows here come from the missing user and not from a
    // missing match.
    for (const auto& c : cells(*vc->jfRankView))
        EXPECT_EQ(c->contentView()->backgroundColor(), ui::Color::white());
    signIn();
    // The tap loads the rows again with a user present, which shows that a reload does not rebuild
    // the board or add the own line later.
    tapTab("积分榜");
    EXPECT_FALSE(vc->jfRankView->footView);
    for (const auto& c : cells(*vc->jfRankView))
        EXPECT_EQ(c->contentView()->backgroundColor(), ui::Color::white());
}

TEST_F(UserRankVCTest, AnEmptyOrMissingListShowsNoRowsAndAnEmptyCover) {
    signIn();
    auto vc = open("intergral");
    // Rows must be there first; otherwise the empty tables below would not prove that a reply
    // clears what was shown before.
    ASSERT_FALSE(cells(*vc->jfRankView).empty());
    // The last shape has two elements but no usable row, so a check for an empty array is not
    // enough: entries that are not rows must be dropped as well.
    for (Json list : {Json::array(), Json(""), Json({{"a", 1}}), Json::array({"not a row", 5})}) {
        SCOPED_TRACE(list.dump());
        custom = ok({{"list", list}, {"my_ranking", 0}});
        tapTab("积分榜");
        EXPECT_TRUE(cells(*vc->jfRankView).empty());
        EXPECT_EQ(vc->jfRankView->headTipLab->text(), "");
        EXPECT_EQ(vc->jfRankView->headImg->image()->name, "bt_head");
        EXPECT_FALSE(vc->jfRankView->backImg->image());
        EXPECT_EQ(vc->jfRankView->rankLab->text(), "我的排名：未上榜");
    }
    // Back to the default reply, to show that the empty cover is not a lasting state and takes the
    // first user's name again.
    custom.reset();
    tapTab("积分榜");
    EXPECT_EQ(vc->jfRankView->headTipLab->text(), "恭喜“intergral1”占领了封面");
}

TEST_F(UserRankVCTest, TheCoverStretchesAndTheTopBarSwapsWithTheScroll) {
    auto vc = open("intergral");
    auto board = vc->jfRankView;
    const double W = ui::Screen::width();
    // At rest the table is scrolled 240 points above its first row, which leaves room for the
    // cover. The cover is 254 high and so reaches 14 points below the start of the rows.
    EXPECT_EQ(board->rankTable->contentOffset().y, -240);
    EXPECT_EQ(board->headView->frame(), (ui::Rect{0, -240, W, 254}));
    // The cover's top follows the offset and its height becomes the 300 points pulled, so no gap
    // opens above it. Measured in those 300, the pictures end 40 above the lower edge, the head
    // starts 84 above it (216) and the caption 114 above it (186).
    board->rankTable->setContentOffset({0, -300});
    EXPECT_EQ(board->headView->frame(), (ui::Rect{0, -300, W, 300}));
    EXPECT_EQ(board->backImg->frame(), (ui::Rect{0, 0, W, 260}));
    EXPECT_EQ(board->maskImg->frame(), (ui::Rect{0, 0, W, 260}));
    EXPECT_EQ(board->headImg->frame(), (ui::Rect{(W - 88) / 2, 216, 88, 88}));
    EXPECT_EQ(board->headTipLab->frame(), (ui::Rect{0, 186, W, 20}));

    // Pushed up: the bar turns white with its title, the caption goes; back at rest they swap back.
    board->rankTable->setContentOffset({0, -100});
    settle(0.2);
    EXPECT_EQ(vc->navView->backgroundColor(), ui::Color::white());
    EXPECT_FALSE(vc->navView->titleLab->isHidden());
    EXPECT_TRUE(vc->freshLab->isHidden());
    // The last subview lies on top. The two bars trade places in that order as well as in colour,
    // so the order decides which one covers the other.
    EXPECT_EQ(vc->view()->subviews().back(), vc->navView);
    board->rankTable->setContentOffset({0, -240});
    settle(0.2);
    EXPECT_EQ(vc->navView->backgroundColor().a, 0);
    EXPECT_TRUE(vc->navView->titleLab->isHidden());
    EXPECT_FALSE(vc->freshLab->isHidden());
    EXPECT_EQ(vc->view()->subviews().back(), vc->btnView);
}

TEST_F(UserRankVCTest, APullPastAHundredPointsAsksAgainOnceAndTheSpinnerStopsASecondLater) {
    auto vc = open("intergral");
    auto spinner = vc->jfRankView->refreshView;
    // A new board fades its spinner out at once.
    settle(1);
    EXPECT_EQ(spinner->refreshStyle, RefreshView::Idle);
    EXPECT_EQ(spinner->frame().y(), -30);
    // Drops the request made on opening, so that what is counted below comes from the pull.
    h.server().clearRequests();
    Automation::drag({187, 300}, {187, 700}, 0.6, 20);
    EXPECT_EQ(spinner->refreshStyle, RefreshView::Ready);
    // The table's way back after the release starts the load.
    h.advance(0.1);
    EXPECT_EQ(types(), std::vector<std::string>{"intergral"});
    EXPECT_TRUE(spinner->isSpinning());
    // Time since the release is now 0.9 s, still inside the spinner's second; the next step
    // reaches 1.2 s, where the fade has begun but not ended. The alpha is therefore read from the
    // presentation and not from the final value.
    h.advance(0.8);
    EXPECT_TRUE(spinner->isSpinning());
    h.advance(0.3);
    EXPECT_LT(spinner->presentationAlpha(), 1);  // fading out
    settle(1);
    EXPECT_FALSE(spinner->isSpinning());
    EXPECT_EQ(spinner->refreshStyle, RefreshView::Idle);
    // Compared a second time because the table's way back and the spinner's end both pass through
    // the scroll code, and neither may start another load.
    EXPECT_EQ(types(), std::vector<std::string>{"intergral"});
}

TEST_F(UserRankVCTest, TheSpinnersDelayedStopOutlivesNoScreen) {
    // A weak pointer watches the screen without keeping it alive. The inner scope ends the test's
    // own reference, so whatever still held the screen afterwards would be the app's.
    std::weak_ptr<UserRankVC> gone;
    {
        auto vc = open("intergral");
        gone = vc;
        Automation::drag({187, 300}, {187, 700}, 0.6, 20);
        h.idle();
        nav()->pop(false);
    }
    // Two seconds run past the delayed stop, so it comes due after the screen was popped; it must
    // neither need the screen nor hold on to it.
    settle(2);
    EXPECT_TRUE(gone.expired());
}

TEST_F(UserRankVCTest, TheExplanationIsMeasuredAndClosesOnlyByItsButton) {
    signIn();
    open("intergral");
    ASSERT_TRUE(Automation::tap(Automation::first(Automation::findByIdentifier("UserRankView.help"))));
    settle();
    auto alert = std::dynamic_pointer_cast<UserRankAlertView>(Automation::first(Automation::findByClass("UserRankAlertView")));
    ASSERT_TRUE(alert);
    double texts = 0;
    for (const auto& t : alert->texts) {
        EXPECT_GT(t->frame().height(), 2 * 12);  // two lines each
        texts += t->frame().height();
    }
    // 245 points are the fixed parts of the card and the rest is the measured texts: texts adding
    // up to 200 give a card of 445. Changing a text therefore needs no change here.
    EXPECT_EQ(alert->card()->frame().height(), 245 + texts);
    EXPECT_DOUBLE_EQ(alert->card()->frame().midY(), alert->frame().midY());
    EXPECT_EQ(alert->texts[0]->frame().width(), alert->card()->frame().width() - 25);
    EXPECT_EQ(alert->texts[3]->frame().width(), 300);
    EXPECT_TRUE(h.shows("有人的地方，就有江湖，就会有排行榜！"));
    // find() counts bytes, not characters: the picture's placeholder takes three bytes in UTF-8
    // and each blank one, so the text starts at byte 5.
    EXPECT_EQ(alert->texts[3]->text().find("累计签到天数排名，实时更新。\n"), 3u + 2u);  // picture, two blanks
    // A point outside the card. The explanation has to stay up, unlike a sheet that closes on a
    // tap beside it.
    h.tapAt(10, 20);
    settle();
    EXPECT_TRUE(alert->superview());
    ASSERT_TRUE(h.tap("我知道了"));
    settle();
    EXPECT_FALSE(alert->superview());
}

TEST_F(UserRankVCTest, ALostSignInPresentsTheLoginAndASignInAsksAgainOnce) {
    signIn();
    // The message becomes the toast, while "no_login" in the data is what clears the user and
    // brings up the login.
    custom = Json{{"state", "error"}, {"msg", "请先登录"}, {"data", "no_login"}};
    auto vc = open("sign");
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The cast makes both sides pointers to the same base class, so one address is compared with
    // the other even if that base does not lie at the start of the object.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    // Reset before signing in, because the board asks again right after it and would otherwise be
    // refused once more.
    custom.reset();
    h.server().clearRequests();
    // Signing in again on the login screen.
    h.reply("login", ok({{"username", "demo"}, {"auth", "auth-1"}, {"token", "tok-1"}, {"uid", 7}, {"mob", ""},
                         {"pingtaibi", "3"}}));
    // The helper asserts inside itself; this wrapper stops the test if it fails, instead of going
    // on with a half-filled login screen.
    ASSERT_NO_FATAL_FAILURE(test::typeDemoLogin(h));
    settle(1);
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(types(), std::vector<std::string>{"sign"});
}

}  // namespace
