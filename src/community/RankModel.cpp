/*
 * Pairs each reply key of a ranking row with the RankModel member of the same name, in a table
 * built on the first call.
 */
#include "community/RankModel.h"

const ModelTable<RankModel>& RankModel::fields() {
    using M = RankModel;
    static const ModelTable<M> table{
        {"user_nickname", &M::user_nickname},
        {"user_icon", &M::user_icon},
        {"total", &M::total},
        {"user_level", &M::user_level},
        {"uid", &M::uid},
        {"pay_level", &M::pay_level},
        {"sign_level", &M::sign_level},
        {"answer_level", &M::answer_level},
        {"comment_level", &M::comment_level},
    };
    return table;
}
