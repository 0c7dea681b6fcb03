/*
 * Pairs keys with the members of the user record in one table, which fields() builds at its first
 * call and returns by reference. labels takes its entries as raw Json, and autologin carries the
 * ModelClientSide mark.
 */
#include "data/UserModel.h"

const ModelTable<UserModel>& UserModel::fields() {
    using M = UserModel;
    // Being static, the table is built once, also when threads race to the first call; it holds
    // member pointers, not values, so one table serves every UserModel object.
    static const ModelTable<M> table{
        {"pingtaibi", &M::pingtaibi},
        {"token", &M::token},
        {"username", &M::username},
        {"mob", &M::mob},
        {"auth", &M::auth},
        {"autologin", &M::autologin, ModelClientSide},
        {"tgid", &M::tgid},
        {"uid", &M::uid},
        {"is_special", &M::is_special},
        {"user_nickname", &M::user_nickname},
        {"user_icon", &M::user_icon},
        {"sfzname", &M::sfzname},
        {"sfzid", &M::sfzid},
        {"has_pay_pwd", &M::has_pay_pwd},
        {"comment_got_total", &M::comment_got_total},
        {"share_got_total", &M::share_got_total},
        {"labels", &M::labels},
        {"intergral", &M::intergral},
        {"receive_intergral", &M::receive_intergral},
        {"answer_level", &M::answer_level},
        {"comment_level", &M::comment_level},
        {"history_count", &M::history_count},
        {"intergral_ranking", &M::intergral_ranking},
        {"pay_level", &M::pay_level},
        {"pay_week_ranking", &M::pay_week_ranking},
        {"sign_level", &M::sign_level},
        {"sign_rangking", &M::sign_rangking},
        {"user_level", &M::user_level},
        {"comment_verify_count", &M::comment_verify_count},
        {"answer_verify_count", &M::answer_verify_count},
        {"like_total_count", &M::like_total_count},
    };
    return table;
}
