// The task record by the model rule: "description" into task_description, numbers also from text,
// a missing key empty or 0.
#include <gtest/gtest.h>

#include "points/TaskModel.h"

namespace {

TEST(TaskModelTest, KeysByTheModelRule) {
    struct Case {
        Json dict;
        std::string description, icon, gameid;
        int tid, status, finished, count, reward;
    };
    const Case cases[] = {
        {{{"description", "每日签到一次"}, {"tid", 7}, {"status", 1}, {"finished_count", 2}, {"task_count", 5},
          {"reward_intergral", 30}, {"task_icon", "zrv_task_qian"}, {"gameid", "0"}},
         "每日签到一次", "zrv_task_qian", "0", 7, 1, 2, 5, 30},
        // Numbers sent as text; a key task_description is not the reply's.
        {{{"tid", "17"}, {"status", "10"}, {"finished_count", " 3 "}, {"task_count", "4.5"}, {"reward_intergral", "x"},
          {"task_description", "不是它"}, {"gameid", 12}},
         "", "", "12", 17, 10, 3, 4, 0},
        // Nothing given: status 0 (in progress) and empty texts.
        {Json::object(), "", "", "", 0, 0, 0, 0, 0},
        // Not a dictionary at all.
        {Json::array({1, 2}), "", "", "", 0, 0, 0, 0, 0},
        {{{"tid", nullptr}, {"status", -1}, {"description", 5}}, "5", "", "", 0, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto t = TaskModel::modelWithDict(c.dict);
        ASSERT_TRUE(t);
        SCOPED_TRACE(c.dict.dump());
        EXPECT_EQ(t->task_description, c.description);
        EXPECT_EQ(t->task_icon, c.icon);
        EXPECT_EQ(t->gameid, c.gameid);
        EXPECT_EQ(t->tid, c.tid);
        EXPECT_EQ(t->status, c.status);
        EXPECT_EQ(t->finished_count, c.finished);
        EXPECT_EQ(t->task_count, c.count);
        EXPECT_EQ(t->reward_intergral, c.reward);
    }
}

TEST(TaskModelTest, CalendarDays) {
    auto day = TaskModel::modelWithDict({{"day_time", "12-16"}, {"intergral", "20"}, {"is_sign", 1}, {"is_today", 2},
                                         {"count_down", 3600}, {"endtime", "1700000000"}});
    EXPECT_EQ(day->day_time, "12-16");
    EXPECT_EQ(day->intergral, 20);
    EXPECT_EQ(day->is_sign, 1);
    EXPECT_EQ(day->is_today, 2);
    EXPECT_EQ(day->count_down, 3600);
    EXPECT_EQ(day->endtime, 1700000000);
}

}  // namespace
