/*
 * Ties the names of TaskModel's fields to its members, in one table for tasks and calendar days
 * alike; a new field needs an entry here.
 */
#include "points/TaskModel.h"

const ModelTable<TaskModel>& TaskModel::fields() {
    using M = TaskModel;
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const ModelTable<M> table{
        {"day_time", &M::day_time},
        {"intergral", &M::intergral},
        {"is_sign", &M::is_sign},
        {"is_today", &M::is_today},
        {"task_description", &M::task_description, "description"},
        {"task_icon", &M::task_icon},
        {"task_name", &M::task_name},
        {"finished_count", &M::finished_count},
        {"status", &M::status},
        {"task_count", &M::task_count},
        {"task_type", &M::task_type},
        {"tid", &M::tid},
        {"reward_intergral", &M::reward_intergral},
        {"gameid", &M::gameid},
        {"game_type", &M::game_type},
        {"count_down", &M::count_down},
        {"endtime", &M::endtime},
    };
    return table;
}
