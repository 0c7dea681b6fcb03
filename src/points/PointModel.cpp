/*
 * Ties each reply key to the member it fills, so that the shared Model code can build a PointModel
 * from a JSON object.
 */
#include "points/PointModel.h"

const ModelTable<PointModel>& PointModel::fields() {
    using M = PointModel;
    // Built once, on the first call, and shared by later ones; the reference returned stays valid
    // until the program ends.
    static const ModelTable<M> table{
        {"gid", &M::gid},
        {"goods_intergral", &M::goods_intergral},
        {"ptb_amount", &M::ptb_amount},
        {"amount", &M::amount},
        {"add_time", &M::add_time},
        {"goods_name", &M::goods_name},
        {"goods_pic", &M::goods_pic},
        {"type_name", &M::type_name},
        {"coupon_id", &M::coupon_id},
        {"goods_type", &M::goods_type},
        {"total_count", &M::total_count},
        {"get_count", &M::get_count},
        {"intergral", &M::intergral},
        {"user_limit_count", &M::user_limit_count},
        {"game_type", &M::game_type},
        {"use_cdt", &M::use_cdt},
        {"coupon_name", &M::coupon_name},
        {"range", &M::range},
        {"expiry", &M::expiry},
    };
    return table;
}
