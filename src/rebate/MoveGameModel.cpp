/*
 * Maps reply keys to the model's members for the shared Model base, one table for every kind of
 * row the class can hold.
 */
#include "rebate/MoveGameModel.h"

const ModelTable<MoveGameModel>& MoveGameModel::fields() {
    using M = MoveGameModel;
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. A new member needs an entry here to be part of the mapping.
    static const ModelTable<M> table{
        {"gameicon", &M::gameicon},
        {"gamename", &M::gamename},
        {"discount", &M::discount},
        {"gameid", &M::gameid},
        {"genre_name", &M::genre_name},
        {"game_type", &M::game_type},
        {"screenshot1", &M::screenshot1},
        {"screenshot2", &M::screenshot2},
        {"screenshot3", &M::screenshot3},
        {"applytime", &M::applytime},
        {"begintime", &M::begintime},
        {"endtime", &M::endtime},
        {"c1", &M::c1},
        {"index_id", &M::index_id},
        {"reward_content", &M::reward_content},
        {"c2_more", &M::c2_more},
        {"ex_more", &M::ex_more},
        {"reward_type", &M::reward_type},
        {"rewark_able", &M::rewark_able},
        {"hide_discount_label", &M::hide_discount_label},
    };
    return table;
}
