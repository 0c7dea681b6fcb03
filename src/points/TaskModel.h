#pragma once
// One task of the task lists (new-user, daily, achievement, time-limited), or one day of the sign-in
// calendar: the server sends both in the same shape. The reply key "description" fills
// task_description.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class TaskModel : public Model<TaskModel> {
public:
    // Calendar days only.
    std::string day_time;
    std::int32_t intergral = 0;
    std::int32_t is_sign = 0;   // 1 signed
    std::int32_t is_today = 0;  // 1 today, 0 a day before, other values a day after

    std::string task_description;  // reply key "description"
    std::string task_icon;         // a package picture, or a picture URL for time-limited cards
    std::string task_name;
    std::int32_t finished_count = 0;
    std::int32_t status = 0;  // -1 not taken, 0 in progress, 1 reward ready, 10 finished
    std::int32_t task_count = 0;
    std::int32_t task_type = 0;
    std::int32_t tid = 0;
    std::int32_t reward_intergral = 0;

    // Time-limited tasks only.
    std::string gameid;  // "0": the task belongs to no game
    std::int32_t game_type = 0;
    std::int32_t count_down = 0;  // seconds left when the list arrived
    std::int32_t endtime = 0;     // Unix seconds

    static const ModelTable<TaskModel>& fields();
};
