#pragma once
// One row of the transfer screens: a game that takes transfer points (`transfer_reward_list` of the
// home, `gameinfo` of a game's transfer detail), a reward tier of one game (`transfer_reward_list` of
// the detail) or one of the user's transfer applications (`apply_log`). Each screen reads the fields
// of its kind. The reply key "id" is kept nowhere: tiers and applications go by `index_id`, games by
// `gameid`.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class MoveGameModel : public Model<MoveGameModel> {
public:
    std::string gameicon;
    std::string gamename;
    std::string discount;  // "3.8", shown with "折"
    std::string gameid;
    std::string genre_name;
    std::int32_t game_type = 0;  // 1 BT, 2 discount, 3 H5
    std::string screenshot1;
    std::string screenshot2;
    std::string screenshot3;
    std::string applytime;
    std::string begintime;
    std::string endtime;  // Unix seconds as text
    std::string c1;       // points the tier costs
    std::string index_id;
    std::string reward_content;
    std::string c2_more;  // a second cost text, empty for none
    std::string ex_more;  // the tier's requirement, empty for none
    std::int32_t reward_type = 0;
    std::int32_t rewark_able = 0;  // 1: the tier may be applied for now
    std::int32_t hide_discount_label = 0;

    static const ModelTable<MoveGameModel>& fields();
};
