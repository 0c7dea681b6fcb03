// The "赚金" tab: the centre's replies, the level pill, the shortcuts and rows, and the upgrade guide.
#include <algorithm>

#include "PointsFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "points/AchieveTaskVC.h"
#include "points/DayTaskVC.h"
#include "points/PointDetailVC.h"
#include "points/UpgradeGuideVC.h"
#include "points/UserTaskCenterVC.h"
#include "shell/StandIns.h"

using points::ok;
using points::refused;
using points::textsIn;
using ui::Automation;

namespace {

// Drives the task centre through its tab with stubbed replies and reads the outcome back from the
// views by identifier, text and frame. A test stubs intergral_task_center before it opens the tab,
// because the screen asks for its data as it is built and again as it appears. Going to "首页" and
// back makes the same centre ask once more, which is how one test feeds it several replies. The
// reply also decides the session: is_login 0 removes the user held by TempData, so a test that
// needs a user afterwards signs in again.
class UserTaskCenterVCTest : public PointsFixture {
protected:
    // The rows top to bottom: their kind and the texts they show.
    std::vector<std::pair<std::string, std::vector<std::string>>> rows() {
        // The limit row exists for some replies and not for others, so rows are found by prefix
        // and not by a fixed list of names.
        auto found = Automation::findAll([](const ui::View& v) {
            return v.identifier().rfind("UserTaskCenterVC.row.", 0) == 0;
        });
        // Sorting by the top edge gives the order the user sees, whatever order the search
        // returned.
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a->frame().y() < b->frame().y(); });
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        // The prefix is 21 characters long, so "UserTaskCenterVC.row.day" leaves "day".
        for (auto& r : found) out.emplace_back(r->identifier().substr(21), textsIn(r));
        return out;
    }
    // Index of the large marker of the level strip, -1 for none.
    int largeMarker() {
        auto strip = byId("UserTaskCenterVC.levels");
        // -2 keeps an absent strip apart from a strip without a large marker, so a case expecting
        // -1 fails if the strip was not found.
        if (!strip) return -2;
        int index = 0;
        for (const auto& v : strip->subviews()) {
            if (v->subviews().empty()) continue;  // the line and the dots
            // Width 38 tells the large marker from the others. The index counts markers and not
            // subviews, so a line or dot that comes first does not shift it.
            if (v->frame().width() == 38) return index;
            ++index;
        }
        return -1;
    }
};

TEST_F(UserTaskCenterVCTest, RepliesAsOneTable) {
    signIn();
    struct Case {
        Json data;
        std::string pill;
        bool badge;
        int marker;
        std::string rank;
        std::vector<std::string> order;
        std::vector<std::string> status;  // per shown row: 未完成, 已完成 or "" (none)
        bool signedIn;
    };
    const std::vector<std::string> four{"sign", "day", "new", "achieve"};
    const std::vector<std::string> five{"limit", "sign", "day", "new", "achieve"};
    // Levels 1 and 3 enlarge markers 0 and 2, while 0 and 7 enlarge none. Ranks 1 and 30 are shown
    // as NO.1 and NO.30; 31, 0, -1 and an absent rank read as unranked. A sign_flag, dt_flag or
    // nt_flag of 1 makes the sign, day or new row 未完成; 0, 2 or no flag gives 已完成. has_time_task
    // adds the limit row for 1 and for the string "2", but not for 0 or when absent.
    const Case cases[] = {
        {{{"is_login", 1}, {"user_level", 3}, {"intergral_ranking", 30}, {"sign_flag", 1}, {"nt_flag", 0}, {"dt_flag", 2},
          {"has_time_task", 1}},
         "黄金", true, 2, "NO.30", five, {"", "未完成", "已完成", "已完成", ""}, true},
        {{{"is_login", 1}, {"user_level", 0}, {"intergral_ranking", 31}, {"dt_flag", 1}, {"has_time_task", 0}},
         "未开启", false, -1, "本周:未上榜", four, {"已完成", "未完成", "已完成", ""}, true},
        {{{"is_login", 1}, {"user_level", 7}, {"intergral_ranking", 0}, {"nt_flag", 1}},
         "", true, -1, "本周:未上榜", four, {"已完成", "已完成", "未完成", ""}, true},
        {{{"is_login", 1}, {"user_level", 1}, {"intergral_ranking", 1}, {"has_time_task", "2"}},
         "青铜", true, 0, "NO.1", five, {"", "已完成", "已完成", "已完成", ""}, true},
        // Signed out on the server: the session user goes, the marker still follows the level.
        {{{"is_login", 0}, {"user_level", 3}, {"intergral_ranking", -1}, {"sign_flag", 1}},
         "请登录", false, 2, "本周:未上榜", four, {"未完成", "已完成", "已完成", ""}, false},
        {{{"is_login", 0}, {"user_level", 7}}, "请登录", false, -1, "本周:未上榜", four,
         {"已完成", "已完成", "已完成", ""}, false},
        // Not a dictionary: the defaults.
        {"nothing", "请登录", false, -1, "本周:未上榜", four, {"已完成", "已完成", "已完成", ""}, false},
    };
    // The handler reads the reply through this shared pointer, so assigning to *current changes
    // the next answer without stubbing again.
    auto current = std::make_shared<Json>();
    h.reply("intergral_task_center", [current](const devserver::RecordedRequest&) { return ok(*current); });
    *current = cases[0].data;
    openTab();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // A case with is_login 0 leaves no session user. Without a new sign-in the next signed-out
        // case would find the user already gone and prove nothing.
        if (!TempData::getuserdata()) signIn();
        *current = c.data;
        // Leaving and returning is what triggers the new request. The centre is not rebuilt, so a
        // pill, marker or row left over from the case before would fail the checks.
        h.tap("首页");
        settle();
        openTab();
        auto pill = byId("UserTaskCenterVC.level");
        ASSERT_TRUE(pill);
        auto texts = textsIn(pill);
        EXPECT_EQ(texts.empty() ? "" : texts[0], c.pill);
        // A hidden image counts as no badge, so the image view may stay inside the pill for levels
        // that have none.
        bool badge = false;
        for (auto& v : pill->subviews())
            if (dynamic_cast<ui::ImageView*>(v.get()) && !v->isHidden()) badge = true;
        EXPECT_EQ(badge, c.badge);
        EXPECT_EQ(largeMarker(), c.marker);
        EXPECT_TRUE(h.shows(c.rank));
        auto shown = rows();
        // Stops here on a wrong count, because the loop below uses the same index for order and
        // status and would read past their ends.
        ASSERT_EQ(shown.size(), c.order.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.order[i]) << i;
            const auto& t = shown[i].second;
            const std::string status = points::has(t, "未完成") ? "未完成" : points::has(t, "已完成") ? "已完成" : "";
            EXPECT_EQ(status, c.status[i]) << i;
        }
        // One dot per unfinished row: the first case has one 未完成 and so one dot, the signed-out
        // default has none.
        EXPECT_EQ(Automation::findByIdentifier("UserTaskCenterVC.dot").size(),
                  static_cast<std::size_t>(std::count(c.status.begin(), c.status.end(), "未完成")));
        EXPECT_EQ(TempData::getuserdata() != nullptr, c.signedIn);
        // The content ends under the last row with the tab-bar allowance of the notched phone.
        auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(byId("UserTaskCenterVC.scroll"));
        ASSERT_TRUE(scroll);
        // Each row adds 70: four rows give 330 + 280 + 26 + 83 = 719, five give 789.
        EXPECT_EQ(scroll->contentSize().height, 330 + 70.0 * static_cast<double>(c.order.size()) + 26 + 83);
    }
}

TEST_F(UserTaskCenterVCTest, AsksWhenBuiltAndAtEveryAppearanceAndWritesTheWaitingPoints) {
    auto user = signIn();
    h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 2}, {"receive_intergral", "150"}}));
    openTab();
    EXPECT_EQ(sent("intergral_task_center"), 2u);  // built, then shown
    auto label = std::dynamic_pointer_cast<ui::Label>(byId("UserTaskCenterVC.waiting"));
    ASSERT_TRUE(label && label->attributedText());
    const auto& text = *label->attributedText();
    EXPECT_EQ(text.text(), "您今日还有150积分未领取哟~");
    // Five characters, 您今日还有, stand before the number, so 150 takes indexes 5 to 7. Checking every
    // index also catches gold that spills onto the words around it.
    for (std::size_t i = 0; i < text.length(); ++i) {
        auto colour = text.attributesAt(i).color;
        const bool gold = colour && *colour == ui::Color::fromHex(0xFADE4B);
        EXPECT_EQ(gold, i >= 5 && i < 8) << i;
    }
    // The object handed out at sign-in and the one TempData returns are both checked, so a holder
    // of either sees the new points.
    EXPECT_EQ(user->receive_intergral, "150");
    EXPECT_EQ(TempData::getuserdata()->receive_intergral, "150");

    // Another tab and back: asked again. A refusal keeps the header and says why.
    h.reply("intergral_task_center", refused("服务器繁忙", "no_login"));
    ASSERT_TRUE(h.tap("首页"));
    settle();
    openTab();
    // Two requests came from building and showing; the return adds one, since the centre already
    // exists.
    EXPECT_EQ(sent("intergral_task_center"), 3u);
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    // The refusal carries no_login, yet here it neither raises the login screen nor drops the
    // user. The level and the waiting points of the last good reply stay on screen.
    EXPECT_FALSE(LoginVC::current());
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_EQ(textsIn(byId("UserTaskCenterVC.level")), std::vector<std::string>{"白银"});
    EXPECT_TRUE(h.shows("您今日还有150积分未领取哟~"));
}

TEST_F(UserTaskCenterVCTest, ThePillSignsInOnlyWhenSignedOut) {
    signIn();
    h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 4}}));
    openTab();
    tapId("UserTaskCenterVC.level");
    EXPECT_FALSE(LoginVC::current());

    h.reply("intergral_task_center", ok({{"is_login", 0}, {"user_level", 0}}));
    ASSERT_TRUE(h.tap("首页"));
    settle();
    openTab();
    EXPECT_FALSE(TempData::getuserdata());
    // Counted after the signed-out reply has arrived, so the check at the end measures just what
    // the login callback causes.
    const std::size_t before = sent("intergral_task_center");
    tapId("UserTaskCenterVC.level", 1);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The login screen holds its delegate weakly, hence the lock. The test then calls loginSuccess
    // on it directly, without going through a real sign-in.
    EXPECT_TRUE(std::dynamic_pointer_cast<UserTaskCenterVC>(login->delegate.lock()));
    EXPECT_EQ(login->flag, "");
    // A sign-in asks again.
    login->delegate.lock()->loginSuccess();
    settle();
    EXPECT_EQ(sent("intergral_task_center"), before + 1);
}

TEST_F(UserTaskCenterVCTest, EachRowAndShortcutOpensItsScreen) {
    signIn();
    // has_time_task has to be set here, or there would be no limit row to tap.
    h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}, {"has_time_task", 1}}));
    h.reply("intergral_daily_task", ok({{"intergral", "10"}}));
    h.reply("intergral_achieve_task", ok({{"intergral", "10"}}));
    struct Case {
        std::string id, screen;
    };
    const Case cases[] = {
        {"UserTaskCenterVC.row.limit", "TimeLimitTaskVC"}, {"UserTaskCenterVC.row.sign", "SignTaskVC"},
        {"UserTaskCenterVC.row.day", "DayTaskVC"},         {"UserTaskCenterVC.row.new", "NoviceTaskVC"},
        {"UserTaskCenterVC.row.achieve", "AchieveTaskVC"}, {"UserTaskCenterVC.help", "UpgradeGuideVC"},
    };
    openTab();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Waits out the tap throttle; otherwise a tap soon after the previous one could be
        // swallowed and the old screen checked.
        throttle();
        tapId(c.id, 1);
        EXPECT_EQ(topClass(), c.screen);
        // The root plus one pushed screen. popTop restores the single root, so the count holds for
        // each case.
        EXPECT_EQ(nav()->viewControllers().size(), 2u);
        popTop();
    }
    const std::pair<std::string, std::string> shortcuts[] = {
        {"名人堂", "UserRankVC"}, {"积分商城", "PointShopVC"}, {"升级攻略", "UpgradeGuideVC"}};
    for (const auto& [text, screen] : shortcuts) {
        throttle();
        ASSERT_TRUE(h.tap(text)) << text;
        settle(1);
        EXPECT_EQ(topClass(), screen);
        // The rank screen must be opened with the "intergral" ranking. The other two shortcuts
        // skip this check because the cast yields null for them.
        if (auto rank = std::dynamic_pointer_cast<UserRankVC>(h.currentVC())) { EXPECT_EQ(rank->rankType, "intergral"); }
        popTop();
    }
}

TEST_F(UserTaskCenterVCTest, UpgradeGuideIsOneTallPictureAndAsksNothing) {
    h.reply("intergral_task_center", ok({{"is_login", 0}}));
    openTab();
    // Forgets the requests made by opening the tab, so the checks below start from zero.
    h.server().clearRequests();
    tapId("UserTaskCenterVC.help", 1);
    auto guide = std::dynamic_pointer_cast<UpgradeGuideVC>(h.currentVC());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->title(), "升级攻略");
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    const double w = ui::Screen::width();
    // The height follows the screen width in the ratio 2427 to 750: a width of 375 would give
    // 1213.5.
    EXPECT_DOUBLE_EQ(guide->scrollView->contentSize().height, w * 2427 / 750);
    EXPECT_TRUE(h.requests().empty());
    // Back on the centre: the bar is hidden again and the centre asks again.
    popTop();
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    // Counted since the requests were cleared, so this one is the centre asking on its
    // reappearance.
    EXPECT_EQ(sent("intergral_task_center"), 1u);
}

}  // namespace

namespace {

// The tab's own centre has no way back; one pushed by the points screens shows the arrow, which
// goes back to the opener, and the tab bar returns with it.
TEST_F(UserTaskCenterVCTest, APushedCentreHasABackButtonTheTabRootHasNone) {
    signIn();
    h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
    h.reply("intergral_detail", ok(Json::array()));
    h.reply("intergral_flush", ok({{"intergral", "10"}}));
    openTab();
    // The root centre is kept to compare against at the end, as a second object of the same class
    // is pushed later.
    auto root = top<UserTaskCenterVC>();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->navView->backBtn->isHidden());

    auto detail = push(std::make_shared<PointDetailVC>());
    EXPECT_TRUE(h.app()->kbVC->kbTabbar->isHidden());
    ASSERT_TRUE(h.tap("赚积分>"));
    settle(1);
    auto centre = std::dynamic_pointer_cast<UserTaskCenterVC>(h.currentVC());
    ASSERT_TRUE(centre);
    // Root centre, points detail and the new centre: the link pushes another centre and does not
    // return to the tab's own.
    EXPECT_EQ(nav()->viewControllers().size(), 3u);
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    ASSERT_FALSE(centre->navView->backBtn->isHidden());
    EXPECT_TRUE(h.app()->kbVC->kbTabbar->isHidden());
    tapView(centre->navView->backBtn, 1);
    // Compared by identity: the arrow must lead back to this very detail screen, not to the root
    // or to a fresh copy.
    EXPECT_EQ(h.currentVC(), detail);
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    popTop();
    EXPECT_FALSE(h.app()->kbVC->kbTabbar->isHidden());
    EXPECT_EQ(h.currentVC(), root);
    // Checked again because the pushed centre showed its arrow, and that must not carry over to
    // the root.
    EXPECT_TRUE(root->navView->backBtn->isHidden());
}

}  // namespace
