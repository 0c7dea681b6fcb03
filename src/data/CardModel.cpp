/*
 * Ties reply keys to the text and integer members of CardModel, in one table that is built on the
 * first call and returned by reference from then on, so a new member also needs a row here.
 */
#include "data/CardModel.h"

const ModelTable<CardModel>& CardModel::fields() {
    using M = CardModel;
    static const ModelTable<M> table{
        {"gameid", &M::gameid},
        {"gamename", &M::gamename},
        {"gameicon", &M::gameicon},
        {"discount", &M::discount},
        {"dis_discount", &M::dis_discount},
        {"xs_discount_endtime", &M::xs_discount_endtime},
        {"label", &M::label},
        {"genre_name_str", &M::genre_name_str},
        {"amount", &M::amount},
        {"use_cdt", &M::use_cdt},
        {"range", &M::range},
        {"expiry", &M::expiry},
        {"coupon_name", &M::coupon_name},
        {"coupon_id", &M::coupon_id},
        {"game_type", &M::game_type},
        {"status", &M::status},
        {"hide_discount_label", &M::hide_discount_label},
    };
    return table;
}
