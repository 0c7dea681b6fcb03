// The task lists and the points withdrawal with long texts and many rows, on each phone: the task
// rows lie inside their card, texts never lie over each other, more than six withdrawal options
// push the confirm button and the tips down instead of lying under them, the task lists' bar is opaque
// wherever the header's texts pass under it, even at a short list's end, and the sign-in screen shows
// its whole summary with the badge clear of the calendar.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "PointsFixture.h"
#include "platform/ui/ScrollView.h"
#include "points/AchieveTaskVC.h"
#include "points/DayTaskVC.h"
#include "points/NoviceTaskVC.h"
#include "points/PointWihtDrawVC.h"
#include "points/SignTaskVC.h"
#include "support/LayoutCheck.h"

using points::ok;
namespace layout = test::layout;

namespace {

const std::string kLongName = "连续七天登录游戏并完成全部日常副本挑战任务";
const std::string kLongText = "完成该任务需要在游戏内连续登录七天并且每天都完成日常副本与竞技场挑战各三次以上";

Json task(int tid, int status) {
    return Json{{"tid", tid},          {"status", status},       {"task_name", kLongName},
                {"finished_count", 12}, {"task_count", 100},      {"reward_intergral", 123456},
                {"description", kLongText}, {"task_icon", "zrv_task_jf"}};
}
Json tasks() {
    Json items = Json::array();
    int tid = 1;
    for (int status : {0, 1, 10, 0, 1}) items.push_back(task(tid++, status));
    items.push_back(task(10, 1));  // the daily list's own reward line
    return ok({{"intergral", "123456789"}, {"list", items}});
}

class LongDataPointsTest : public layout::OnPhones<PointsFixture> {
protected:
    void SetUp() override {
        layout::OnPhones<PointsFixture>::SetUp();
        signIn();
        h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
        openTab();
    }
};

}  // namespace

TEST_P(LongDataPointsTest, TaskRowsLieInsideTheirCard) {
    struct Case {
        const char* list;
        const char* api;
        std::function<std::shared_ptr<ui::ViewController>()> make;
    };
    const Case cases[] = {
        {"new-user", "intergral_new_task", [] { return std::make_shared<NoviceTaskVC>(); }},
        {"daily", "intergral_daily_task", [] { return std::make_shared<DayTaskVC>(); }},
        {"achievement", "intergral_achieve_task", [] { return std::make_shared<AchieveTaskVC>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        h.reply(c.api, tasks());
        push(c.make());
        auto card = byId("TaskListVC.card");
        ASSERT_TRUE(card);
        auto rows = ui::Automation::findByClass("EveryTaskView");
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            EXPECT_TRUE(layout::insideCard(row));
            EXPECT_TRUE(layout::noTextsOverlap(row));
        }
        EXPECT_TRUE(layout::insideCard(card));
        popTop();
    }
}

TEST_P(LongDataPointsTest, ManyWithdrawalOptionsPushTheButtonAndTipsDown) {
    for (int count : {4, 7, 12}) {
        SCOPED_TRACE(count);
        Json options = Json::array();
        for (int i = 0; i < count; ++i) options.push_back(Json{{"rmb", std::to_string(1000 + i)}, {"intergral", 100000 + i}});
        h.reply("intergral_flush", ok({{"intergral", "600"}}));
        h.reply("intergral_cash_data", ok({{"bank_info", ""}, {"cash_list", options}}));
        auto vc = push(std::make_shared<PointWihtDrawVC>());
        auto confirm = byId("PointWihtDrawVC.confirm");
        ASSERT_TRUE(confirm);
        auto amount = confirm->superview();
        // Every option above the confirm button, inside the amount section.
        for (const auto& v : amount->subviews())
            if (v->className() == "MoneyButton") EXPECT_LE(v->frame().maxY() + 10, confirm->frame().y());
        EXPECT_TRUE(layout::insideCard(amount));
        // The page scrolls to its last tip, and no text lies over another anywhere on the way.
        auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(amount->superview());
        ASSERT_TRUE(scroll);
        EXPECT_TRUE(layout::noTextsOverlap(scroll));
        scroll->setContentOffset(scroll->maxContentOffset(), false);
        settle(0.1);
        EXPECT_TRUE(layout::noTextsOverlap(scroll));
        EXPECT_GE(scroll->contentSize().height, amount->frame().maxY());
        popTop();
    }
}

TEST_P(LongDataPointsTest, TheBarIsOpaqueWhereverTheHeadersTextsLieUnderIt) {
    struct Case {
        const char* list;
        const char* api;
        int tasks;
        std::function<std::shared_ptr<TaskListVC>()> make;
    };
    const Case cases[] = {
        // Lists that scroll a little (less than the header's height) on one phone or another.
        {"daily, three tasks", "intergral_daily_task", 3, [] { return std::make_shared<DayTaskVC>(); }},
        {"daily, four tasks", "intergral_daily_task", 4, [] { return std::make_shared<DayTaskVC>(); }},
        {"daily, five tasks", "intergral_daily_task", 5, [] { return std::make_shared<DayTaskVC>(); }},
        {"achievement, four tasks", "intergral_achieve_task", 4, [] { return std::make_shared<AchieveTaskVC>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Json items = Json::array();
        for (int i = 0; i < c.tasks; ++i) items.push_back(task(1 + i, 0));
        h.reply(c.api, ok({{"intergral", "123456789"}, {"list", items}}));
        auto vc = push(c.make());
        auto scroll = vc->scrollView;
        ASSERT_TRUE(scroll);
        const double end = scroll->maxContentOffset().y;
        const ui::Rect bar = layout::onScreen(*vc->navView);
        int under = 0;
        for (double y = 0; y <= end + 0.5; y += std::max(1.0, end / 40)) {
            scroll->setContentOffset({0, std::min(y, end)}, false);
            settle(0.05);
            bool textUnder = false;
            for (const auto& t : layout::texts(vc->headView))
                if (t.rect.intersects(bar) && t.rect.maxY() > bar.y() + 0.5) textUnder = true;
            if (!textUnder) continue;
            ++under;
            EXPECT_GE(vc->navView->backgroundColor().a, 0.999) << "offset " << scroll->contentOffset().y;
            // Over an opaque bar the title is dark.
            EXPECT_EQ(vc->navView->titleLab->textColor(), ui::Color::fromHex(0x666666));
        }
        // A list that scrolls at all takes the header's title tag under the bar at its end.
        if (end > 20) {
            EXPECT_GT(under, 0);
        }
        popTop();
    }
}

TEST_P(LongDataPointsTest, TheSignInSummaryIsWholeAndItsBadgeClearsTheCalendar) {
    Json days = Json::array();
    for (int i = 1; i <= 5; ++i)
        days.push_back({{"day_time", "12-" + std::to_string(i)}, {"is_today", i == 5 ? 1 : 0}, {"is_sign", i < 5 ? 1 : 0},
                        {"intergral", 40}});
    for (auto [continued, total] : {std::pair{3, 12}, std::pair{365, 1234}}) {
        SCOPED_TRACE(total);
        h.reply("intergral_sign_page", ok({{"sign_list", days}, {"continued_days", continued}, {"signed_days", total},
                                           {"sign_intergral", 40}, {"intergral", "2590"}}));
        auto vc = push(std::make_shared<SignTaskVC>());
        settle(0.5);
        EXPECT_TRUE(layout::nothingCut(vc->signDayLab));
        auto badge = byId("SignTaskVC.badgeImage");
        ASSERT_TRUE(badge);
        EXPECT_FALSE(layout::onScreen(*badge).intersects(layout::onScreen(*vc->collection)));
        // The summary ends before the sign button.
        EXPECT_LE(layout::onScreen(*vc->signDayLab).maxX(), layout::onScreen(*byId("SignTaskVC.sign")).x());
        EXPECT_TRUE(layout::noTextsOverlap(vc->headView));
        popTop();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LongDataPointsTest, layout::phones());
