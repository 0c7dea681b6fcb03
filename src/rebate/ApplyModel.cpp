/*
 * Tells the generic model code which reply key fills which member, through one table that all
 * instances share.
 */
#include "rebate/ApplyModel.h"

const ModelTable<ApplyModel>& ApplyModel::fields() {
    using M = ApplyModel;
    // Built on the first call and reused afterwards. A two-part row uses the same name for key and
    // member; a third text gives the reply's key where the names differ, so id fills aid and
    // typename fills typeName. A member added to the class needs a row here to be filled from a
    // reply.
    static const ModelTable<M> table{
        {"add_app", &M::add_app},
        {"addtime", &M::addtime},
        {"chongzhijine", &M::chongzhijine},
        {"chongzhiriqi", &M::chongzhiriqi},
        {"gameicon", &M::gameicon},
        {"jueseid", &M::jueseid},
        {"type", &M::type},
        {"typeName", &M::typeName, "typename"},
        {"username", &M::username},
        {"youxiqufu", &M::youxiqufu},
        {"aid", &M::aid, "id"},
        {"fankui_type", &M::fankui_type},
        {"fankui_shuoming", &M::fankui_shuoming},
        {"fankui_email", &M::fankui_email},
        {"username_appshow", &M::username_appshow},
        {"dahuishuoming", &M::dahuishuoming},
        {"day_time", &M::day_time},
        {"game_type", &M::game_type},
        {"rest_time", &M::rest_time},
        {"status", &M::status},
        {"sid", &M::sid},
        {"usable_total", &M::usable_total},
        {"default_total", &M::default_total},
        {"xh_showname", &M::xh_showname},
        {"xh_uid", &M::xh_uid},
        {"apply_id", &M::apply_id},
        {"fl_jiaoseid", &M::fl_jiaoseid, ModelTrack},
        {"fl_jiaoseidnote", &M::fl_jiaoseidnote},
        {"user_beizhu", &M::user_beizhu},
        {"prop_beizhu", &M::prop_beizhu},
        {"remark", &M::remark},
        {"jueseming", &M::jueseming},
        {"gameid", &M::gameid},
        {"gamename", &M::gamename},
    };
    return table;
}
