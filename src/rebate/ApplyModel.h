#pragma once
// One row of the BT rebate and prize screens: a BT game whose rebate can be applied for
// (`rebate_gamelist`), a BT rebate application (`rebate_apply_info`, `rebate_apply_record`) or a
// discount or H5 prize application (`jianglishenqing_list`). Each reply fills the fields of its kind.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class ApplyModel : public Model<ApplyModel> {
public:
    std::string add_app;
    std::string addtime;       // Unix seconds as text
    std::string chongzhijine;  // prize: recharged amount in yuan
    std::string chongzhiriqi;  // prize: recharge date
    std::string gameicon;
    std::string jueseid;
    std::string type;      // prize: "3" returned
    std::string typeName;  // reply key "typename"
    std::string username;
    std::string youxiqufu;
    std::string aid;  // reply key "id"
    std::string fankui_type;
    std::string fankui_shuoming;
    std::string fankui_email;
    std::string username_appshow;
    std::string dahuishuoming;
    std::string day_time;
    std::int32_t game_type = 0;
    std::int32_t rest_time = 0;  // seconds left to apply, counted from the reply
    std::int32_t status = 0;     // BT: 1 waiting, 2 being accepted, 10 issued, -1 withdrawn, -2 failed
    std::string sid;
    std::string usable_total;
    std::string default_total;
    std::string xh_showname;
    std::string xh_uid;
    std::string apply_id;
    // The game's caption for the role-id field. Tracked: a game row without the key still asks for
    // a role id (without a caption); one with the key empty asks for none.
    std::string fl_jiaoseid;
    std::string fl_jiaoseidnote;
    std::string user_beizhu;
    std::string prop_beizhu;
    std::string remark;
    std::string jueseming;
    std::string gameid;
    std::string gamename;

    static const ModelTable<ApplyModel>& fields();
};
